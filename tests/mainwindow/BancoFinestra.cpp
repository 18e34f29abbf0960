// SPDX-License-Identifier: GPL-3.0-or-later
#include "BancoFinestra.h"

#include "model/ItemTable.h"
#include "platform/ImpostazioniUtente.h"
#include "ui/itemdialog/FrmEditFeed.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolBar>

// Keeps a real main window running for a test and works it as a user would, through its menus,
// toolbar and dialogs. Construction empties the settings store and then opens the window; Riavvia
// closes that window and builds another on the same store, which is how tests see what survives a
// restart. Replies and file names are queued before the command that needs them, since a dialog
// takes its answer as soon as it comes up. Widgets are found by object name.
RispostaMessaggio DialoghiRegistrati::MessaggioDettagliato(const QString& testo,
                                                           PulsantiMessaggio pulsanti,
                                                           IconaMessaggio icona,
                                                           const QString& titolo,
                                                           const QString& dettaglio) {
    // Noted before the reply is given, so entry i tells the cursor state at the moment box i
    // appeared.
    ClessidraAiBox.append(QApplication::overrideCursor() != nullptr);
    return DialoghiScriptati::MessaggioDettagliato(testo, pulsanti, icona, titolo, dettaglio);
}

BancoFinestra::BancoFinestra() {
    // Has to come before Riavvia, because the new window reads the recent files from this store.
    SvuotaArchivio();
    Riavvia();
}

// Destroying the window asks nothing: whatever the test left unsaved is dropped.
BancoFinestra::~BancoFinestra() = default;

void BancoFinestra::SvuotaArchivio() {
    QSettings archivio(ImpostazioniUtente::PercorsoArchivio(), QSettings::IniFormat);
    archivio.clear();
    archivio.sync();
}

void BancoFinestra::Riavvia() {
    // The constructor calls this with no window yet, so there is nothing to close the first time.
    if (m_finestra) {
        Chiudi();
    }
    m_finestra = std::make_unique<FrmMain>();
    m_finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_finestra.get()));
}

void BancoFinestra::Chiudi() {
    QVERIFY(m_finestra->close());
    m_finestra.reset();
}

QAction* BancoFinestra::Pulsante(const QString& chiave) const {
    // The key is the text held in the action's data, not its object name or caption. A key that no
    // button has gives null.
    const auto pulsanti = Controllo<QToolBar>(QStringLiteral("Toolbar1"))->actions();
    for (QAction* pulsante : pulsanti) {
        if (pulsante->data().toString() == chiave) {
            return pulsante;
        }
    }
    return nullptr;
}

QString BancoFinestra::Fixture(const QString& nome) {
    return QStringLiteral(TESSAVO_FIXTURES "/mainwindow/") + nome;
}

QString BancoFinestra::Copia(const QString& nome) const {
    const QString copia = m_cartella.filePath(nome);
    // QFile::copy refuses to overwrite, so an earlier copy of the same name is removed first.
    QFile::remove(copia);
    if (!QFile::copy(Fixture(nome), copia)) {
        qFatal("Fixture mancante: %s", qPrintable(nome));
    }
    // A copy takes over the permissions of its source. Tests save over this file, so it is made
    // writable even if the fixture is read-only.
    QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return copia;
}

void BancoFinestra::ApriConDialogo(const QString& percorso) {
    dialoghi.AccodaFile(percorso);
    Voce(QStringLiteral("mnApri"))->trigger();
}

void BancoFinestra::AggiungiItem(const QString& titolo, const QString& link) {
    bool compilato = false;
    // The click below does not return until the item dialog closes. The timer is therefore set
    // first and fires inside the dialog's own event loop, where the active modal widget is the
    // form to fill in.
    QTimer::singleShot(0, [&compilato, titolo, link] {
        auto* dialogo = qobject_cast<FrmEditFeed*>(QApplication::activeModalWidget());
        if (dialogo == nullptr) {
            return;
        }
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(titolo);
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtLink"))->setText(link);
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QStringLiteral("cmdSalva")),
                          Qt::LeftButton);
        // Lets the caller tell a dialog that was filled in from one that did not open.
        compilato = true;
    });
    QTest::mouseClick(Controllo<QPushButton>(QStringLiteral("cmdAggiungi")), Qt::LeftButton);
    QVERIFY2(compilato, "La finestra dell'item non si è aperta");
}

QStringList BancoFinestra::Titoli() const {
    QStringList titoli;
    const ItemTable& items = m_finestra->Items();
    for (int i = 0; i < items.Conteggio(); ++i) {
        titoli.append(items.Valore(ItemTable::ColTitolo, i));
    }
    return titoli;
}

QStringList BancoFinestra::Recenti() const {
    QStringList voci;
    const auto azioni = Controllo<QMenu>(QStringLiteral("mnrecenti"))->actions();
    for (const QAction* voce : azioni) {
        // Hidden actions remain in the menu, so only the visible ones make up the list a user
        // sees.
        if (voce->isVisible()) {
            voci.append(voce->text());
        }
    }
    return voci;
}
