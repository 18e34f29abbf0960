// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/descrizione/FrmDescrizione.h"

#include "ui/controls/OrtografiaTesto.h"
#include "ui/controls/TestoCasella.h"
#include "ui/descrizione/AnteprimaDescrizione.h"
#include "ui/descrizione/FrmIndirizzo.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// A label above its field, the field's name for a screen reader.
QWidget* ConEtichetta(const QString& testo, QWidget* campo, QWidget* parent) {
    auto* riquadro = new QWidget(parent);
    auto* colonna = new QVBoxLayout(riquadro);
    colonna->setContentsMargins(0, 0, 0, 0);
    auto* etichetta = new QLabel(testo, riquadro);
    etichetta->setBuddy(campo);
    colonna->addWidget(etichetta);
    colonna->addWidget(campo, 1);
    return riquadro;
}
} // namespace

FrmDescrizione::FrmDescrizione(const QString& descrizione, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_originale(descrizione) {
    setObjectName(QStringLiteral("FrmDescrizione"));
    setWindowTitle(QStringLiteral("Modifica descrizione"));
    resize(960, 560);

    barraFormattazione = new QToolBar(this);
    barraFormattazione->setObjectName(QStringLiteral("barraFormattazione"));
    barraFormattazione->setAccessibleName(QStringLiteral("Formattazione"));
    barraFormattazione->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* divisore = new QSplitter(Qt::Horizontal, this);
    txtSorgente = new QPlainTextEdit;
    txtSorgente->setObjectName(QStringLiteral("txtSorgente"));
    txtSorgente->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtSorgente->setTabChangesFocus(true);
    txtSorgente->setPlainText(TestoCasella::PerCasella(descrizione));
    // What the box shows of it: line breaks of any kind are one there.
    m_mostrata = Sorgente();
    OrtografiaTesto::Installa(txtSorgente);
    txtSorgente->installEventFilter(this);
    txtAnteprima = new AnteprimaDescrizione;
    txtAnteprima->setObjectName(QStringLiteral("txtAnteprima"));
    divisore->addWidget(ConEtichetta(QStringLiteral("Sorgente HTML:"), txtSorgente, divisore));
    divisore->addWidget(ConEtichetta(QStringLiteral("Anteprima:"), txtAnteprima, divisore));

    using Stile = FormattazioneHtml::Stile;
    const auto formatta = [this](Stile stile) {
        return [this, stile] {
            Esegui([stile](const QString& sorgente, qsizetype da, qsizetype a) {
                return FormattazioneHtml::Formatta(sorgente, da, a, stile);
            });
        };
    };
    const auto elenca = [this](FormattazioneHtml::Elenco elenco) {
        return [this, elenco] {
            Esegui([elenco](const QString& sorgente, qsizetype da, qsizetype a) {
                return FormattazioneHtml::Elenca(sorgente, da, a, elenco);
            });
        };
    };
    const QKeySequence nessuno;
    Comando("mnGrassetto", QStringLiteral("Grassetto"), QKeySequence(Qt::CTRL | Qt::Key_B),
            formatta(Stile::Grassetto));
    Comando("mnCorsivo", QStringLiteral("Corsivo"), QKeySequence(Qt::CTRL | Qt::Key_I),
            formatta(Stile::Corsivo));
    Comando("mnCollegamento", QStringLiteral("Collegamento..."), QKeySequence(Qt::CTRL | Qt::Key_K),
            [this] { Collegamento(); });
    barraFormattazione->addSeparator();
    Comando("mnElencoPuntato", QStringLiteral("Elenco puntato"), nessuno,
            elenca(FormattazioneHtml::Elenco::Puntato));
    Comando("mnElencoNumerato", QStringLiteral("Elenco numerato"), nessuno,
            elenca(FormattazioneHtml::Elenco::Numerato));
    barraFormattazione->addSeparator();
    Comando("mnImmagine", QStringLiteral("Immagine..."), nessuno, [this] { Immagine(); });
    Comando("mnParagrafo", QStringLiteral("Paragrafo"), nessuno, formatta(Stile::Paragrafo));

    auto* pulsanti = new QDialogButtonBox(this);
    QPushButton* cmdOK = pulsanti->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("OK (Ctrl+Invio)"));
    QPushButton* cmdAnnulla =
        pulsanti->addButton(QStringLiteral("Annulla"), QDialogButtonBox::RejectRole);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(barraFormattazione);
    colonna->addWidget(divisore, 1);
    colonna->addWidget(pulsanti);

    // The look follows the typing after a pause, so that a long description does not slow it.
    m_aggiorna = new QTimer(this);
    m_aggiorna->setSingleShot(true);
    m_aggiorna->setInterval(200);
    connect(m_aggiorna, &QTimer::timeout, this, [this] { txtAnteprima->Mostra(Sorgente()); });
    connect(txtSorgente, &QPlainTextEdit::textChanged, m_aggiorna,
            static_cast<void (QTimer::*)()>(&QTimer::start));
    txtAnteprima->Mostra(Sorgente());
    txtSorgente->setFocus();
}

QAction* FrmDescrizione::Comando(const char* nome, const QString& testo, const QKeySequence& tasto,
                                 const std::function<void()>& azione) {
    QAction* comando = barraFormattazione->addAction(testo);
    comando->setObjectName(QLatin1String(nome));
    comando->setShortcut(tasto);
    QString suggerimento = testo;
    suggerimento.remove(QLatin1String("..."));
    if (!tasto.isEmpty()) {
        suggerimento += QStringLiteral(" (") + tasto.toString(QKeySequence::NativeText) + u')';
    }
    comando->setToolTip(suggerimento);
    connect(comando, &QAction::triggered, this, azione);
    return comando;
}

bool FrmDescrizione::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == txtSorgente && evento->type() == QEvent::ShortcutOverride) {
        // The box takes Ctrl+K for itself (delete to the end of the line): the bar's keys win.
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const QKeySequence sequenza(tasto->keyCombination());
        for (const QAction* comando : barraFormattazione->actions()) {
            if (!comando->shortcut().isEmpty() && comando->shortcut() == sequenza) {
                evento->ignore();
                return true;
            }
        }
    }
    if (oggetto == txtSorgente && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        if (invio && tasto->modifiers().testFlag(Qt::ControlModifier)) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

QString FrmDescrizione::Sorgente() const {
    return TestoCasella::Grezzo(*txtSorgente);
}

bool FrmDescrizione::Modificata() const {
    return txtSorgente->document()->isModified() && Sorgente() != m_mostrata;
}

QString FrmDescrizione::Descrizione() const {
    return Modificata() ? TestoCasella::Leggi(*txtSorgente) : m_originale;
}

void FrmDescrizione::Esegui(
    const std::function<ModificaSorgente(const QString&, qsizetype, qsizetype)>& fai) {
    const QTextCursor scelta = txtSorgente->textCursor();
    const ModificaSorgente modifica =
        fai(Sorgente(), scelta.selectionStart(), scelta.selectionEnd());
    QTextCursor cursore(txtSorgente->document());
    cursore.setPosition(static_cast<int>(modifica.inizio));
    cursore.setPosition(static_cast<int>(modifica.inizio + modifica.lunghezza),
                        QTextCursor::KeepAnchor);
    cursore.insertText(modifica.testo);
    cursore.setPosition(static_cast<int>(modifica.selezioneDa));
    cursore.setPosition(static_cast<int>(modifica.selezioneA), QTextCursor::KeepAnchor);
    txtSorgente->setTextCursor(cursore);
    txtSorgente->setFocus();
}

void FrmDescrizione::Collegamento() {
    FrmIndirizzo richiesta(FrmIndirizzo::Tipo::Collegamento, QString(), this);
    if (richiesta.exec() != QDialog::Accepted) {
        return;
    }
    const QString indirizzo = richiesta.Indirizzo();
    Esegui([indirizzo](const QString& sorgente, qsizetype da, qsizetype a) {
        return FormattazioneHtml::Collegamento(sorgente, da, a, indirizzo);
    });
}

void FrmDescrizione::Immagine() {
    const QString scelta =
        txtSorgente->textCursor().selectedText().replace(QChar::ParagraphSeparator, u' ');
    FrmIndirizzo richiesta(FrmIndirizzo::Tipo::Immagine, scelta, this);
    if (richiesta.exec() != QDialog::Accepted) {
        return;
    }
    const QString indirizzo = richiesta.Indirizzo();
    const QString alternativo = richiesta.Alternativo();
    Esegui([indirizzo, alternativo](const QString&, qsizetype da, qsizetype a) {
        return FormattazioneHtml::Immagine(da, a, indirizzo, alternativo);
    });
}
