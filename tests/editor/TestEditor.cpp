// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "ImmaginiDiProva.h"
#include "format/XmlConservato.h"
#include "model/ItemTable.h"
#include "publish/ArchivioMedia.h"
#include "ui/PuntatoreMouse.h"
#include "ui/controls/QZInputNumerico.h"
#include "ui/descrizione/FrmDescrizione.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/ComandiItem.h"
#include "ui/main/FrmMain.h"
#include "ui/main/FrmVerifica.h"
#include "ui/main/GUI.h"
#include "ui/main/Griglia.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString Podcast = QStringLiteral(TESSAVO_FIXTURES "/conservazione/podcast.xml");

// The items as the table holds them, what is kept of each included, and the grid's cells.
struct Stato {
    QList<QStringList> righe;
    QStringList griglia;
    int corrente = 0;

    bool operator==(const Stato&) const = default;
};

// Whether the pointer was the hourglass when a dialog of type T was being made: when its first
// child was put in it.
template <typename T> class PuntatoreNelFarla : public QObject {
public:
    std::optional<bool> clessidra;

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (!clessidra && evento->type() == QEvent::ChildAdded && qobject_cast<T*>(oggetto)) {
            clessidra = PuntatoreMouse::InClessidra();
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

// Acts on a modal dialog of type T once it runs; closes it if the action left it open, so that
// a failing check never leaves the test waiting.
template <typename T> void AlDialogo(std::function<void(T&)> azione) {
    QTimer::singleShot(0, [azione] {
        auto* dialogo = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        azione(*dialogo);
        if (dialogo->isVisible()) {
            dialogo->reject();
        }
    });
}

void Salva(FrmEditFeed& dialogo, const QString& titolo) {
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(titolo);
    dialogo.findChild<QLineEdit*>(QStringLiteral("txtLink"))->setText(QStringLiteral("http://n/"));
    QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdSalva")), Qt::LeftButton);
}

struct LiberaDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};

// The value of an attribute of every element of that name that has it, in document order;
// without an attribute, the text of each element.
QStringList Valori(const QString& percorso, const char* elemento, const char* attributo = nullptr) {
    std::unique_ptr<xmlDoc, LiberaDocumento> documento(
        xmlReadFile(QFile::encodeName(percorso).constData(), nullptr, XML_PARSE_NONET));
    QStringList valori;
    std::function<void(const xmlNode*)> visita = [&](const xmlNode* nodo) {
        for (; nodo != nullptr; nodo = nodo->next) {
            if (nodo->type == XML_ELEMENT_NODE &&
                xmlStrEqual(nodo->name, reinterpret_cast<const xmlChar*>(elemento))) {
                xmlChar* valore =
                    attributo != nullptr
                        ? xmlGetProp(nodo, reinterpret_cast<const xmlChar*>(attributo))
                        : xmlNodeGetContent(nodo);
                if (valore != nullptr) {
                    valori << QString::fromUtf8(reinterpret_cast<const char*>(valore));
                }
                xmlFree(valore);
            }
            visita(nodo->children);
        }
    };
    if (documento) {
        visita(xmlDocGetRootElement(documento.get()));
    }
    return valori;
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void annullaRipeti_data();
    void annullaRipeti();
    void piuPassi();
    void cronologiaAzzerata_data();
    void cronologiaAzzerata();
    void cronologiaDopoIlSalvataggio();
    void campiDiTesto_data();
    void campiDiTesto();
    void campiNellaCronologia_data();
    void campiNellaCronologia();
    void campoDelNuovoDocumento();
    void descrizioneDelCanale_data();
    void descrizioneDelCanale();

    void tabellaPiena();

    void verificaFeed();
    void verificaCopertinaDelDocumento();
    void verificaSenzaProblemi();

    void podcastModificatoESalvato();

private:
    Stato Fotografia() const;
    void Apri(const QString& percorso);
    void Trascina(int da, int a);
    QAction* Voce(const char* nome) const {
        return m_finestra->findChild<QAction*>(QLatin1String(nome));
    }
    Griglia* LaGriglia() const {
        return m_finestra->findChild<Griglia*>(QStringLiteral("Griglia"));
    }

    std::unique_ptr<DialoghiScriptati> m_dialoghi;
    std::unique_ptr<FrmMain> m_finestra;
    std::unique_ptr<QTemporaryDir> m_cartella;
};

void TestEditor::init() {
    m_dialoghi = std::make_unique<DialoghiScriptati>();
    m_cartella = std::make_unique<QTemporaryDir>();
    m_finestra = std::make_unique<FrmMain>();
    // Tall enough for the three rows of the podcast to be in sight.
    m_finestra->resize(900, 800);
    m_finestra->show();
    // Shortcuts reach the active window only.
    m_finestra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_finestra.get()));
}

void TestEditor::cleanup() {
    m_finestra.reset();
    QCOMPARE(m_dialoghi->RisposteInAttesa(), 0);
    m_dialoghi.reset();
}

Stato TestEditor::Fotografia() const {
    Stato stato;
    const ItemTable& items = m_finestra->Items();
    for (int riga = 0; riga < items.Conteggio(); ++riga) {
        QStringList campi(items.RigaAt(riga).campi.cbegin(), items.RigaAt(riga).campi.cend());
        campi << XmlConservato::Testo(items.RigaAt(riga).conservati);
        stato.righe << campi;
    }
    const Griglia* griglia = LaGriglia();
    for (int riga = 0; riga < griglia->Righe(); ++riga) {
        for (int colonna = 0; colonna < griglia->Colonne(); ++colonna) {
            stato.griglia << griglia->TestoCella(riga, colonna);
        }
    }
    stato.corrente = griglia->RigaCorrente();
    return stato;
}

void TestEditor::Apri(const QString& percorso) {
    QVERIFY(m_finestra->ApriDocumento(percorso));
    QVERIFY(!m_finestra->DocumentoModificato());
}

void TestEditor::Trascina(int da, int a) {
    Griglia* griglia = LaGriglia();
    QWidget* viewport = griglia->viewport();
    const auto centro = [griglia](int riga) {
        return QPoint(150,
                      griglia->rowViewportPosition(riga - 1) + griglia->rowHeight(riga - 1) / 2);
    };
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centro(da));
    QTest::mouseMove(viewport, centro(da) + QPoint(0, 5));
    QTest::mouseMove(viewport, centro(a));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centro(a));
}

void TestEditor::annullaRipeti_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("riga");
    QTest::newRow("aggiungi") << QStringLiteral("aggiungi") << 1;
    QTest::newRow("modifica") << QStringLiteral("modifica") << 2;
    QTest::newRow("cancella il primo") << QStringLiteral("cancella") << 1;
    QTest::newRow("cancella l'ultimo") << QStringLiteral("cancella") << 3;
    QTest::newRow("sposta in giù") << QStringLiteral("sposta") << 1;
    QTest::newRow("sposta in su") << QStringLiteral("sposta") << 3;
}

void TestEditor::annullaRipeti() {
    QFETCH(QString, comando);
    QFETCH(int, riga);
    Apri(Podcast);
    Griglia* griglia = LaGriglia();
    GUI::SelezionaRiga(*griglia, static_cast<qint16>(riga));
    const Stato prima = Fotografia();
    QVERIFY(!Voce("mnAnnulla")->isEnabled());
    QVERIFY(!Voce("mnRipeti")->isEnabled());

    if (comando == QLatin1String("aggiungi")) {
        AlDialogo<FrmEditFeed>([](FrmEditFeed& d) { Salva(d, QStringLiteral("Nuovo")); });
        Voce("mnaddFeed")->trigger();
    } else if (comando == QLatin1String("modifica")) {
        AlDialogo<FrmEditFeed>([](FrmEditFeed& d) { Salva(d, QStringLiteral("Cambiato")); });
        Voce("mnEditFeed")->trigger();
    } else if (comando == QLatin1String("cancella")) {
        m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
        Voce("mnDelFeed")->trigger();
    } else {
        Trascina(riga, riga == 1 ? 3 : 1);
    }
    const Stato dopo = Fotografia();
    QVERIFY(dopo.righe != prima.righe);
    // What is kept of each item went along with it.
    for (const QStringList& nuova : dopo.righe) {
        const auto stessa = std::find_if(
            prima.righe.cbegin(), prima.righe.cend(), [&nuova](const QStringList& vecchia) {
                return vecchia.at(ItemTable::ColGuid) == nuova.at(ItemTable::ColGuid);
            });
        QCOMPARE(nuova.last(), stessa != prima.righe.cend() ? stessa->last() : QString());
    }
    QVERIFY(m_finestra->DocumentoModificato());
    QVERIFY(Voce("mnAnnulla")->isEnabled());
    QVERIFY(!Voce("mnRipeti")->isEnabled());

    // The keys, with the window active and the grid in focus as after the command.
    m_finestra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_finestra.get()));
    griglia->setFocus();
    QTest::keyClick(griglia, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Fotografia().righe, prima.righe);
    QCOMPARE(Fotografia().griglia, prima.griglia);
    // Back at the file's content.
    QVERIFY(!m_finestra->DocumentoModificato());
    QVERIFY(!Voce("mnAnnulla")->isEnabled());
    QVERIFY(Voce("mnRipeti")->isEnabled());

    QTest::keyClick(griglia, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Fotografia(), dopo);
    QVERIFY(Voce("mnAnnulla")->isEnabled());
    QVERIFY(!Voce("mnRipeti")->isEnabled());

    // The menu items do the same.
    Voce("mnAnnulla")->trigger();
    QCOMPARE(Fotografia().righe, prima.righe);
    Voce("mnRipeti")->trigger();
    QCOMPARE(Fotografia(), dopo);
}

void TestEditor::piuPassi() {
    Apri(Podcast);
    const Stato inizio = Fotografia();
    std::vector<Stato> stati = {inizio};
    AlDialogo<FrmEditFeed>([](FrmEditFeed& d) { Salva(d, QStringLiteral("Quarta")); });
    Voce("mnaddFeed")->trigger();
    stati.push_back(Fotografia());
    Trascina(4, 1);
    stati.push_back(Fotografia());
    GUI::SelezionaRiga(*LaGriglia(), 2);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    Voce("mnDelFeed")->trigger();
    stati.push_back(Fotografia());
    QCOMPARE(stati.back().righe.size(), 3);
    QCOMPARE(stati.back().righe.at(0).at(ItemTable::ColTitolo), QStringLiteral("Quarta"));

    for (auto stato = stati.rbegin() + 1; stato != stati.rend(); ++stato) {
        Voce("mnAnnulla")->trigger();
        QCOMPARE(Fotografia().righe, stato->righe);
        QCOMPARE(Fotografia().griglia, stato->griglia);
    }
    QVERIFY(!Voce("mnAnnulla")->isEnabled());
    for (auto stato = stati.begin() + 1; stato != stati.end(); ++stato) {
        Voce("mnRipeti")->trigger();
        QCOMPARE(Fotografia().righe, stato->righe);
        QCOMPARE(Fotografia().griglia, stato->griglia);
    }
    // A new command after undoing drops what could be redone.
    Voce("mnAnnulla")->trigger();
    AlDialogo<FrmEditFeed>([](FrmEditFeed& d) { Salva(d, QStringLiteral("Altra")); });
    Voce("mnaddFeed")->trigger();
    QVERIFY(!Voce("mnRipeti")->isEnabled());
}

void TestEditor::cronologiaAzzerata_data() {
    QTest::addColumn<QString>("comando");
    QTest::newRow("nuovo") << QStringLiteral("nuovo");
    QTest::newRow("apri") << QStringLiteral("apri");
}

void TestEditor::cronologiaAzzerata() {
    QFETCH(QString, comando);
    const QString copia = m_cartella->filePath(QStringLiteral("podcast.xml"));
    QVERIFY(QFile::copy(Podcast, copia));
    Apri(copia);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    Voce("mnDelFeed")->trigger();
    QVERIFY(Voce("mnAnnulla")->isEnabled());

    if (comando == QLatin1String("nuovo")) {
        m_dialoghi->AccodaRisposta(RispostaMessaggio::No);
        Voce("mnNuovo")->trigger();
    } else {
        m_dialoghi->AccodaRisposta(RispostaMessaggio::No);
        QVERIFY(m_finestra->ApriDocumento(Podcast));
    }
    QVERIFY(!m_finestra->DocumentoModificato());
    QVERIFY(!Voce("mnAnnulla")->isEnabled());
    QVERIFY(!Voce("mnRipeti")->isEnabled());
    const Stato stato = Fotografia();
    QTest::keyClick(LaGriglia(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Fotografia(), stato);
}

// A save keeps the history: undo goes on past it, and the title's star and the modified flag
// follow undo and redo back to the saved state.
void TestEditor::cronologiaDopoIlSalvataggio() {
    const QString copia = m_cartella->filePath(QStringLiteral("podcast.xml"));
    QVERIFY(QFile::copy(Podcast, copia));
    Apri(copia);
    QVERIFY(!m_finestra->isWindowModified());
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    Voce("mnDelFeed")->trigger();
    QVERIFY(m_finestra->isWindowModified());
    const Stato salvato = Fotografia();
    QVERIFY(m_finestra->SalvaDocumento(false));
    QVERIFY(!m_finestra->isWindowModified());
    QVERIFY(m_finestra->windowTitle().endsWith(QLatin1String("[*]")));

    QVERIFY(Voce("mnAnnulla")->isEnabled());
    Voce("mnAnnulla")->trigger();
    QVERIFY(Fotografia() != salvato);
    QVERIFY(m_finestra->DocumentoModificato());
    QVERIFY(m_finestra->isWindowModified());
    Voce("mnRipeti")->trigger();
    QCOMPARE(Fotografia(), salvato);
    QVERIFY(!m_finestra->DocumentoModificato());
    QVERIFY(!m_finestra->isWindowModified());
    // Closing at the saved state asks nothing.
    const auto chieste = m_dialoghi->Box_().size();
    QVERIFY(m_finestra->ChiediSalvataggio());
    QCOMPARE(m_dialoghi->Box_().size(), chieste);
}

// With the table full the add command is off, with a hint in the status bar, until an item
// goes.
void TestEditor::tabellaPiena() {
    const QString percorso = m_cartella->filePath(QStringLiteral("pieno.xml"));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<rss version=\"2.0\"><channel><title>Pieno</title>");
    for (int i = 0; i < ItemTable::MassimoItem; ++i) {
        file.write(QByteArrayLiteral("<item><title>t") + QByteArray::number(i) +
                   QByteArrayLiteral("</title></item>"));
    }
    file.write("</channel></rss>");
    file.close();
    Apri(percorso);
    QCOMPARE(m_finestra->Items().Conteggio(), ItemTable::MassimoItem);

    auto* aggiungi = m_finestra->findChild<QPushButton*>(QStringLiteral("cmdAggiungi"));
    auto* suggerimento = m_finestra->findChild<QLabel*>(QStringLiteral("PanelPieno"));
    QVERIFY(!Voce("mnaddFeed")->isEnabled());
    QVERIFY(!aggiungi->isEnabled());
    QVERIFY(suggerimento->isVisibleTo(m_finestra.get()));
    QCOMPARE(suggerimento->text(), ComandiItem::SuggerimentoPieno());
    QVERIFY(suggerimento->text().contains(QLatin1String("32767")));

    m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    Voce("mnDelFeed")->trigger();
    QCOMPARE(m_finestra->Items().Conteggio(), ItemTable::MassimoItem - 1);
    QVERIFY(Voce("mnaddFeed")->isEnabled());
    QVERIFY(aggiungi->isEnabled());
    QVERIFY(!suggerimento->isVisibleTo(m_finestra.get()));
    Voce("mnAnnulla")->trigger();
    QVERIFY(!Voce("mnaddFeed")->isEnabled());
}

void TestEditor::campiDiTesto_data() {
    QTest::addColumn<QString>("campo");
    QTest::newRow("txtTitolo") << QStringLiteral("txtTitolo");
    QTest::newRow("txtDescrizione") << QStringLiteral("txtDescrizione");
    QTest::newRow("cboLingua") << QStringLiteral("cboLingua");
}

void TestEditor::campiDiTesto() {
    QFETCH(QString, campo);
    Apri(Podcast);
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Si);
    Voce("mnDelFeed")->trigger();
    const Stato cancellato = Fotografia();

    QWidget* widget = m_finestra->findChild<QWidget*>(campo);
    QVERIFY(widget != nullptr);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        widget = combo->lineEdit();
    }
    const auto testo = [widget] {
        if (auto* riga = qobject_cast<QLineEdit*>(widget)) {
            return riga->text();
        }
        return qobject_cast<QPlainTextEdit*>(widget)->toPlainText();
    };
    widget->setFocus();
    QTRY_VERIFY(widget->hasFocus());
    const QString iniziale = testo();
    QTest::keyClicks(widget, QStringLiteral("xyz"));
    const QString scritto = testo();
    QVERIFY(scritto.contains(QStringLiteral("xyz")));

    // The field undoes its typing; the deletion stays.
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(testo(), iniziale);
    QCOMPARE(Fotografia(), cancellato);
    QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(testo(), scritto);
    QCOMPARE(Fotografia(), cancellato);
    QVERIFY(Voce("mnAnnulla")->isEnabled());
}

void TestEditor::campiNellaCronologia_data() {
    QTest::addColumn<QString>("campo");
    QTest::newRow("txtTitolo") << QStringLiteral("txtTitolo");
    QTest::newRow("txtDescrizione") << QStringLiteral("txtDescrizione");
    QTest::newRow("cboLingua") << QStringLiteral("cboLingua");
    QTest::newRow("txtData") << QStringLiteral("txtData");
    QTest::newRow("txtLogo") << QStringLiteral("txtLogo");
    QTest::newRow("txtLarghezza") << QStringLiteral("txtLarghezza");
}

// What is typed in a header or image field is one step of the document's history, until the
// user leaves the field: the menu's Annulla takes it back, in the field and in what a save
// writes, and Ripeti brings it again.
void TestEditor::campiNellaCronologia() {
    QFETCH(QString, campo);
    Apri(Podcast);
    QWidget* controllo = m_finestra->findChild<QWidget*>(campo);
    QVERIFY(controllo != nullptr);
    QWidget* bersaglio = controllo;
    if (auto* combo = qobject_cast<QComboBox*>(controllo)) {
        bersaglio = combo->lineEdit();
    } else if (qobject_cast<QZInputNumerico*>(controllo) != nullptr) {
        bersaglio = controllo->findChild<QLineEdit*>(QStringLiteral("txtnumero"));
    }
    const auto testo = [controllo, bersaglio] {
        if (auto* data = qobject_cast<QDateEdit*>(controllo)) {
            return data->text();
        }
        // The number, whatever leading zeros were typed.
        if (auto* numero = qobject_cast<QZInputNumerico*>(controllo)) {
            return QString::number(numero->Valore());
        }
        if (auto* righe = qobject_cast<QPlainTextEdit*>(bersaglio)) {
            return righe->toPlainText();
        }
        return qobject_cast<QLineEdit*>(bersaglio)->text();
    };
    const auto scrivi = [controllo, bersaglio] {
        bersaglio->setFocus();
        QTRY_VERIFY(bersaglio->hasFocus());
        if (auto* data = qobject_cast<QDateEdit*>(controllo)) {
            // The day goes where it can without wrapping.
            QTest::keyClick(data, data->date().day() >= 15 ? Qt::Key_Down : Qt::Key_Up);
        } else {
            QTest::keyClick(bersaglio, Qt::Key_End);
            QTest::keyClicks(bersaglio, QStringLiteral("12"));
        }
    };
    const auto salvato = [this] {
        return std::make_pair(m_finestra->RaccogliIntestazione(), m_finestra->RaccogliImmagine());
    };
    const QString letto = testo();
    const auto prima = salvato();

    scrivi();
    const QString scritto = testo();
    QVERIFY(scritto != letto);
    QVERIFY(salvato() != prima);
    QVERIFY(m_finestra->DocumentoModificato());
    Griglia* griglia = LaGriglia();
    griglia->setFocus();
    QTRY_VERIFY(griglia->hasFocus());
    QCOMPARE(m_finestra->Documento().Cronologia().Numero(), 1);
    const auto dopo = salvato();

    // Back in the field: a second step.
    scrivi();
    const QString ancora = testo();
    griglia->setFocus();
    QTRY_VERIFY(griglia->hasFocus());
    QTest::keyClick(griglia, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(testo(), scritto);
    QVERIFY(salvato() == dopo);
    QTest::keyClick(griglia, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(testo(), letto);
    QVERIFY(salvato() == prima);
    QVERIFY(!Voce("mnAnnulla")->isEnabled());
    // Undone to the file's content, the document no longer counts as changed.
    QVERIFY(!m_finestra->DocumentoModificato());

    Voce("mnRipeti")->trigger();
    QCOMPARE(testo(), scritto);
    Voce("mnRipeti")->trigger();
    QCOMPARE(testo(), ancora);
    QVERIFY(!Voce("mnRipeti")->isEnabled());
}

// A new document's field has no typing of the one before to undo, even when it shows the same.
void TestEditor::campoDelNuovoDocumento() {
    auto* titolo = m_finestra->findChild<QLineEdit*>(QStringLiteral("txtTitolo"));
    titolo->setFocus();
    QTRY_VERIFY(titolo->hasFocus());
    QTest::keyClick(titolo, Qt::Key_A);
    QTest::keyClick(titolo, Qt::Key_Backspace);
    QCOMPARE(titolo->text(), QString());
    Voce("mnNuovo")->trigger();
    QTRY_VERIFY(titolo->hasFocus());
    QTest::keyClick(titolo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(titolo->text(), QString());
    QVERIFY(!m_finestra->DocumentoModificato());
    QVERIFY(!Voce("mnAnnulla")->isEnabled());
}

void TestEditor::descrizioneDelCanale_data() {
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<bool>("modifica");
    QTest::addColumn<QString>("descrizione");
    QTest::newRow("OK") << QStringLiteral("cmdOK") << true
                        << QStringLiteral("<p>Un podcast di prova</p>");
    QTest::newRow("Annulla") << QStringLiteral("cmdAnnulla") << true
                             << QStringLiteral("Un podcast di prova");
    QTest::newRow("OK senza modifiche")
        << QStringLiteral("cmdOK") << false << QStringLiteral("Un podcast di prova");
}

// "Modifica descrizione..." of the window edits the channel's description: OK is one step of
// the document's history, shown in the field; Annulla, or OK on an unchanged source, is none.
void TestEditor::descrizioneDelCanale() {
    QFETCH(QString, pulsante);
    QFETCH(bool, modifica);
    QFETCH(QString, descrizione);
    Apri(Podcast);
    AlDialogo<FrmDescrizione>([pulsante, modifica](FrmDescrizione& editor) {
        if (modifica) {
            editor.findChild<QPlainTextEdit*>(QStringLiteral("txtSorgente"))->selectAll();
            editor.findChild<QAction*>(QStringLiteral("mnParagrafo"))->trigger();
        }
        QTest::mouseClick(editor.findChild<QPushButton*>(pulsante), Qt::LeftButton);
    });
    Voce("mnModificaDescrizione")->trigger();
    auto* campo = m_finestra->findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"));
    QCOMPARE(campo->toPlainText(), descrizione);
    QCOMPARE(m_finestra->RaccogliIntestazione().description, descrizione);
    const bool cambiata = descrizione != QLatin1String("Un podcast di prova");
    QCOMPARE(m_finestra->Documento().Cronologia().Numero(), cambiata ? 1 : 0);
    QCOMPARE(m_finestra->DocumentoModificato(), cambiata);
    if (cambiata) {
        Voce("mnAnnulla")->trigger();
        QCOMPARE(campo->toPlainText(), QStringLiteral("Un podcast di prova"));
        QVERIFY(!m_finestra->DocumentoModificato());
    }
}

void TestEditor::verificaFeed() {
    const QString feed = m_cartella->filePath(QStringLiteral("problemi.xml"));
    QFile file(feed);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<rss><channel><title>C</title><link>http://c/</link><description>D</description>"
               "<item><title>Uno</title><guid>g</guid></item>"
               "<item><title>Due</title><author>Anna</author></item>"
               "<item><title>Tre</title><guid>g</guid></item></channel></rss>");
    file.close();
    Apri(feed);
    QCOMPARE(Voce("mnVerifica")->shortcut(), QKeySequence(Qt::Key_F7));
    // The header as the window holds it: the language typed counts, not the one read.
    m_finestra->findChild<QComboBox*>(QStringLiteral("cboLingua"))
        ->setEditText(QStringLiteral("italiano"));

    QStringList righe;
    PuntatoreNelFarla<FrmVerifica> puntatore;
    qApp->installEventFilter(&puntatore);
    bool clessidraAperta = true;
    AlDialogo<FrmVerifica>([&righe, &clessidraAperta](FrmVerifica& d) {
        clessidraAperta = PuntatoreMouse::InClessidra();
        QCOMPARE(d.windowTitle(), QStringLiteral("Verifica feed"));
        auto* lista = d.findChild<QTreeWidget*>(QStringLiteral("lstSegnalazioni"));
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* voce = lista->topLevelItem(i);
            righe << voce->text(0) + u'|' + voce->text(1);
        }
        // A finding of the channel selects nothing and leaves the list open.
        emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
        QVERIFY(d.isVisible());
        emit lista->itemDoubleClicked(lista->topLevelItem(2), 0);
        QVERIFY(!d.isVisible());
    });
    Voce("mnVerifica")->trigger();
    qApp->removeEventFilter(&puntatore);
    // The hourglass while the findings are made, the usual pointer once they are shown.
    QCOMPARE(puntatore.clessidra, std::optional<bool>(true));
    QVERIFY(!clessidraAperta);
    QVERIFY(!PuntatoreMouse::InClessidra());
    QCOMPARE(righe,
             (QStringList{QStringLiteral("avviso|canale"), QStringLiteral("avviso|item 2 «Due»"),
                          QStringLiteral("errore|item 3 «Tre»")}));
    QCOMPARE(LaGriglia()->RigaCorrente(), 3);
    QVERIFY(LaGriglia()->selectionModel()->isRowSelected(2, QModelIndex()));
}

// The cover art is measured from the file the saved document recorded for its address.
void TestEditor::verificaCopertinaDelDocumento() {
    const QString feed = m_cartella->filePath(QStringLiteral("copertina.xml"));
    QFile file(feed);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\">"
               "<channel><title>C</title><link>http://c/</link><description>D</description>"
               "<itunes:image href=\"https://c/copertina.png\"/>"
               "<item><title>Uno</title></item></channel></rss>");
    file.close();
    const QString immagine = m_cartella->filePath(QStringLiteral("copertina.png"));
    QFile png(immagine);
    QVERIFY(png.open(QIODevice::WriteOnly));
    png.write(ImmaginiDiProva::Png(1000, 1000));
    png.close();
    ArchivioMedia archivio(feed);
    archivio.RegistraFile(QStringLiteral("https://c/copertina.png"), FileLocale::Leggi(immagine));
    archivio.Salva();
    Apri(feed);

    QStringList righe;
    AlDialogo<FrmVerifica>([&righe](FrmVerifica& d) {
        auto* lista = d.findChild<QTreeWidget*>(QStringLiteral("lstSegnalazioni"));
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            righe << lista->topLevelItem(i)->text(2);
        }
    });
    Voce("mnVerifica")->trigger();
    QCOMPARE(righe, QStringList{QStringLiteral(
                        "La copertina «https://c/copertina.png» misura 1000×1000 pixel: le "
                        "directory dei podcast la vogliono quadrata, da 1400×1400 a 3000×3000 "
                        "pixel.")});
}

void TestEditor::verificaSenzaProblemi() {
    // What the editor writes from a document filled in through its own window.
    m_finestra->findChild<QLineEdit*>(QStringLiteral("txtTitolo"))->setText(QStringLiteral("C"));
    m_finestra->findChild<QLineEdit*>(QStringLiteral("txtLinkHome"))
        ->setText(QStringLiteral("http://c/"));
    m_finestra->findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"))
        ->setPlainText(QStringLiteral("D"));
    m_finestra->findChild<QComboBox*>(QStringLiteral("cboLingua"))
        ->setEditText(QStringLiteral("it"));
    AlDialogo<FrmEditFeed>([](FrmEditFeed& d) { Salva(d, QStringLiteral("Uno")); });
    Voce("mnaddFeed")->trigger();
    AlDialogo<FrmEditFeed>([](FrmEditFeed& d) { Salva(d, QStringLiteral("Due")); });
    Voce("mnaddFeed")->trigger();
    const QString salvato = m_cartella->filePath(QStringLiteral("pulito.xml"));
    m_dialoghi->AccodaFile(salvato);
    QVERIFY(m_finestra->SalvaDocumento(false));
    QVERIFY(m_finestra->ApriDocumento(salvato));

    QString esito;
    int righe = -1;
    AlDialogo<FrmVerifica>([&](FrmVerifica& d) {
        esito = d.findChild<QLabel*>(QStringLiteral("lblEsito"))->text();
        righe = d.findChild<QTreeWidget*>(QStringLiteral("lstSegnalazioni"))->topLevelItemCount();
    });
    Voce("mnVerifica")->trigger();
    QCOMPARE(righe, 0);
    QCOMPARE(esito, QStringLiteral("Nessun problema trovato."));
}

void TestEditor::podcastModificatoESalvato() {
    const QString copia = m_cartella->filePath(QStringLiteral("podcast.xml"));
    QVERIFY(QFile::copy(Podcast, copia));
    QFile(copia).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QStringList enclosure = Valori(Podcast, "enclosure", "url");
    QCOMPARE(enclosure.size(), 4);
    Apri(copia);

    GUI::SelezionaRiga(*LaGriglia(), 2);
    AlDialogo<FrmEditFeed>([](FrmEditFeed& d) { Salva(d, QStringLiteral("Puntata 2 rivista")); });
    Voce("mnEditFeed")->trigger();
    QCOMPARE(m_finestra->Items().Valore(ItemTable::ColTitolo, 1),
             QStringLiteral("Puntata 2 rivista"));
    QVERIFY(m_finestra->SalvaDocumento(false));

    QCOMPARE(Valori(copia, "enclosure", "url"), enclosure);
    QCOMPARE(Valori(copia, "enclosure", "length"), Valori(Podcast, "enclosure", "length"));
    QCOMPARE(Valori(copia, "category", "domain"), Valori(Podcast, "category", "domain"));
    QCOMPARE(Valori(copia, "link", "href"), Valori(Podcast, "link", "href"));
    QCOMPARE(Valori(copia, "rss", "lang"), QStringList{QStringLiteral("it")});

    // Read again, the edited item keeps its own and the others theirs.
    QVERIFY(m_finestra->ApriDocumento(copia));
    const ItemTable& items = m_finestra->Items();
    QCOMPARE(items.Conteggio(), 3);
    QCOMPARE(Valori(copia, "encoded"),
             QStringList{QStringLiteral("<p>“Prima” puntata, è così</p>")});
    // The channel's itunes:author with its entity read; the items' empty authors are left out.
    QCOMPARE(Valori(copia, "author"), QStringList{QStringLiteral("Redazione «Onde»")});
    QVERIFY(XmlConservato::Testo(items.RigaAt(1).conservati)
                .contains(QStringLiteral("scienza &amp; tecnica")));
    QVERIFY(XmlConservato::Testo(items.RigaAt(2).conservati).contains(QStringLiteral("3.mp3")));
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TestEditor test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestEditor.moc"
