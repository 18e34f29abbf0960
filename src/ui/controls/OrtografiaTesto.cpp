// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/OrtografiaTesto.h"

#include "platform/ControlloOrtografico.h"
#include "ui/controls/CaricamentoDizionario.h"
#include "ui/controls/EvidenziatoreOrtografico.h"
#include "ui/controls/OrtografiaRiga.h"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace {
std::vector<QPointer<EvidenziatoreOrtografico>>& Evidenziatori() {
    static std::vector<QPointer<EvidenziatoreOrtografico>> tutti;
    return tutti;
}

std::vector<QPointer<OrtografiaRiga>>& Righe() {
    static std::vector<QPointer<OrtografiaRiga>> tutte;
    return tutte;
}

void RiguardaTutti() {
    for (const auto& evidenziatore : Evidenziatori()) {
        if (evidenziatore) {
            evidenziatore->rehighlight();
        }
    }
    for (const auto& riga : Righe()) {
        if (riga) {
            riga->Riguarda();
        }
    }
}

// A list of watched fields drops those gone, so that it does not grow with every dialog opened.
template <typename T> void Aggiungi(std::vector<QPointer<T>>& lista, T* nuovo) {
    std::erase_if(lista, [](const QPointer<T>& vecchio) { return vecchio.isNull(); });
    lista.emplace_back(nuovo);
}

// Made with the first field checked, gone with the process: a reading under way ends first.
CaricamentoDizionario& Caricamento() {
    static CaricamentoDizionario caricamento;
    static const QMetaObject::Connection riguarda =
        QObject::connect(&caricamento, &CaricamentoDizionario::Cambiato, &RiguardaTutti);
    return caricamento;
}
} // namespace

const ControlloOrtografico* OrtografiaTesto::Controllo() {
    return Caricamento().Corrente();
}

bool OrtografiaTesto::InCarica() {
    return Caricamento().InCarica();
}

void OrtografiaTesto::ImpostaLingua(const QString& lingua) {
    Caricamento().Richiedi(lingua);
}

void OrtografiaTesto::AggiungiAlDizionario(const QString& parola) {
    Caricamento().AggiungiAlDizionario(parola);
    RiguardaTutti();
}

void OrtografiaTesto::Installa(QPlainTextEdit* casella) {
    Caricamento().Prepara();
    new OrtografiaTesto(casella);
}

void OrtografiaTesto::Installa(QLineEdit* campo) {
    Caricamento().Prepara();
    Aggiungi(Righe(), new OrtografiaRiga(campo));
}

OrtografiaTesto::OrtografiaTesto(QPlainTextEdit* casella)
    : QObject(casella), m_casella(casella),
      m_evidenziatore(new EvidenziatoreOrtografico(casella->document())) {
    Aggiungi(Evidenziatori(), m_evidenziatore);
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
        MostraMenu(richiesta->pos(), richiesta->globalPos());
        return true;
    }
    return QObject::eventFilter(oggetto, evento);
}

void OrtografiaTesto::MostraMenu(const QPoint& posizione, const QPoint& globale) {
    std::unique_ptr<QMenu> menu(m_casella->createStandardContextMenu(posizione));
    const QTextCursor cursore = m_casella->cursorForPosition(posizione);
    const QTextBlock blocco = cursore.block();
    int inizio = 0;
    const QString parola = ParolaIn(blocco.text(), cursore.positionInBlock(), &inizio);
    const int assoluto = blocco.position() + inizio;
    QPointer<QPlainTextEdit> casella(m_casella);
    AggiungiVoci(*menu, parola, [casella, assoluto, parola](const QString& con) {
        if (casella) {
            QTextCursor modifica(casella->document());
            modifica.setPosition(assoluto);
            modifica.setPosition(assoluto + static_cast<int>(parola.size()),
                                 QTextCursor::KeepAnchor);
            modifica.insertText(con);
        }
    });
    menu->exec(globale);
}

void OrtografiaTesto::AggiungiVoci(QMenu& menu, const QString& parola,
                                   const std::function<void(const QString&)>& sostituisci) {
    const ControlloOrtografico* controllo = Controllo();
    if (parola.isEmpty() || controllo == nullptr || controllo->Corretta(parola)) {
        return;
    }
    QAction* primo = menu.actions().value(0);
    const QStringList suggerimenti = controllo->Suggerimenti(parola).mid(0, 8);
    for (const QString& suggerimento : suggerimenti) {
        QAction* voce = new QAction(suggerimento, &menu);
        voce->setObjectName(QStringLiteral("mnSuggerimento"));
        connect(voce, &QAction::triggered, &menu,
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
    connect(aggiungi, &QAction::triggered, &menu, [parola] { AggiungiAlDizionario(parola); });
    menu.insertAction(primo, aggiungi);
    menu.insertSeparator(primo);
}
