// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/OrtografiaTesto.h"

#include "platform/ControlloOrtografico.h"
#include "ui/controls/EvidenziatoreOrtografico.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {
std::unique_ptr<ControlloOrtografico>& Corrente() {
    static std::unique_ptr<ControlloOrtografico> controllo;
    return controllo;
}

std::vector<QPointer<EvidenziatoreOrtografico>>& Evidenziatori() {
    static std::vector<QPointer<EvidenziatoreOrtografico>> tutti;
    return tutti;
}

void RiguardaTutti() {
    for (const auto& evidenziatore : Evidenziatori()) {
        if (evidenziatore) {
            evidenziatore->rehighlight();
        }
    }
}
} // namespace

ControlloOrtografico& OrtografiaTesto::Controllo() {
    if (!Corrente()) {
        Corrente() = std::make_unique<ControlloOrtografico>();
    }
    return *Corrente();
}

void OrtografiaTesto::ImpostaLingua(const QString& lingua) {
    QString dizionario = ControlloOrtografico::DizionarioPer(lingua);
    if (dizionario.isEmpty()) {
        dizionario = ControlloOrtografico::DizionarioPer(QStringLiteral("it"));
    }
    if (Corrente() && Corrente()->Dizionario() == dizionario) {
        return;
    }
    Corrente() = std::make_unique<ControlloOrtografico>(lingua);
    RiguardaTutti();
}

void OrtografiaTesto::Installa(QPlainTextEdit* casella) {
    new OrtografiaTesto(casella);
}

OrtografiaTesto::OrtografiaTesto(QPlainTextEdit* casella)
    : QObject(casella), m_casella(casella),
      m_evidenziatore(new EvidenziatoreOrtografico(casella->document())) {
    Evidenziatori().emplace_back(m_evidenziatore);
    casella->installEventFilter(this);
}

QString OrtografiaTesto::ParolaIn(const QString& testo, int posizione, int* inizio) {
    for (const auto& [da, parola] : EvidenziatoreOrtografico::Parole(testo)) {
        if (posizione >= da && posizione <= da + parola.size()) {
            if (inizio != nullptr) {
                *inizio = static_cast<int>(da);
            }
            return parola;
        }
    }
    return QString();
}

bool OrtografiaTesto::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == m_casella && evento->type() == QEvent::ContextMenu) {
        const auto* richiesta = static_cast<QContextMenuEvent*>(evento);
        std::unique_ptr<QMenu> menu(m_casella->createStandardContextMenu(richiesta->pos()));
        AggiungiVoci(*menu, richiesta->pos());
        menu->exec(richiesta->globalPos());
        return true;
    }
    return QObject::eventFilter(oggetto, evento);
}

void OrtografiaTesto::AggiungiVoci(QMenu& menu, const QPoint& posizione) {
    const QTextCursor cursore = m_casella->cursorForPosition(posizione);
    const QTextBlock blocco = cursore.block();
    int inizio = 0;
    const QString parola = ParolaIn(blocco.text(), cursore.positionInBlock(), &inizio);
    if (parola.isEmpty() || Controllo().Corretta(parola)) {
        return;
    }
    QAction* primo = menu.actions().value(0);
    const int assoluto = blocco.position() + inizio;
    const auto sostituisci = [this, assoluto, parola](const QString& con) {
        QTextCursor modifica(m_casella->document());
        modifica.setPosition(assoluto);
        modifica.setPosition(assoluto + static_cast<int>(parola.size()), QTextCursor::KeepAnchor);
        modifica.insertText(con);
    };
    const QStringList suggerimenti = Controllo().Suggerimenti(parola).mid(0, 8);
    for (const QString& suggerimento : suggerimenti) {
        QAction* voce = new QAction(suggerimento, &menu);
        voce->setObjectName(QStringLiteral("mnSuggerimento"));
        connect(voce, &QAction::triggered, this,
                [sostituisci, suggerimento] { sostituisci(suggerimento); });
        menu.insertAction(primo, voce);
    }
    if (suggerimenti.isEmpty()) {
        QAction* nessuno = new QAction(QStringLiteral("(nessun suggerimento)"), &menu);
        nessuno->setEnabled(false);
        menu.insertAction(primo, nessuno);
    }
    QAction* aggiungi = new QAction(QStringLiteral("Aggiungi al dizionario"), &menu);
    aggiungi->setObjectName(QStringLiteral("mnAggiungiDizionario"));
    connect(aggiungi, &QAction::triggered, this, [parola] {
        Controllo().AggiungiAlDizionario(parola);
        RiguardaTutti();
    });
    menu.insertAction(primo, aggiungi);
    menu.insertSeparator(primo);
}
