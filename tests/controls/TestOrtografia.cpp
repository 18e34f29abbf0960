// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "platform/ControlloOrtografico.h"
#include "ui/controls/EvidenziatoreOrtografico.h"
#include "ui/controls/OrtografiaTesto.h"
#include "ui/elements/FrmAltriElementi.h"
#include "ui/elements/FrmAltriElementiFeed.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/FrmMain.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {
// The columns of a field's picture that hold the red of the spelling underline.
std::pair<int, int> ColonneRosse(QWidget& campo) {
    const QImage immagine = campo.grab().toImage();
    int prima = -1;
    int ultima = -1;
    for (int x = 0; x < immagine.width(); ++x) {
        for (int y = 0; y < immagine.height(); ++y) {
            const QColor colore = immagine.pixelColor(x, y);
            if (colore.red() - colore.green() > 50 && colore.red() - colore.blue() > 50) {
                prima = prima < 0 ? x : prima;
                ultima = x;
                break;
            }
        }
    }
    return {prima, ultima};
}

// Opens the field's context menu on the word starting at posizione and triggers its entry
// named nome (the first one, for suggestions); the entries' texts are returned.
QStringList ScegliNelMenu(QLineEdit& campo, int posizione, const QString& nome,
                          const QString& testo = QString()) {
    QStringList voci;
    QTimer::singleShot(0, &campo, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QAction* scelta = nullptr;
        for (QAction* voce : menu->actions()) {
            voci.append(voce->text());
            if (scelta == nullptr && voce->objectName() == nome &&
                (testo.isEmpty() || voce->text() == testo)) {
                scelta = voce;
            }
        }
        menu->close();
        if (!nome.isEmpty()) {
            QVERIFY(scelta != nullptr);
            scelta->trigger();
        }
    });
    campo.setCursorPosition(posizione);
    const QPoint punto =
        campo.inputMethodQuery(Qt::ImCursorRectangle).toRect().center() + QPoint(3, 0);
    QContextMenuEvent richiesta(QContextMenuEvent::Mouse, punto, campo.mapToGlobal(punto));
    QApplication::sendEvent(&campo, &richiesta);
    return voci;
}

// The words of a text box that are underlined as misspelt.
QStringList Sottolineate(const QPlainTextEdit& casella) {
    QStringList sottolineate;
    const QTextBlock blocco = casella.document()->firstBlock();
    for (const QTextLayout::FormatRange& parte : blocco.layout()->formats()) {
        if (parte.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
            sottolineate.append(blocco.text().mid(parte.start, parte.length));
        }
    }
    return sottolineate;
}

// The dictionary is read on a thread of its own; a sanitizer build reads it slowly.
bool LetturaFinita() {
    return QTest::qWaitFor([] { return !OrtografiaTesto::InCarica(); }, 30000);
}
} // namespace

class TestOrtografia : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void paroleItaliane_data();
    void paroleItaliane();
    void parole_data();
    void parole();
    void dizionarioPersonale();
    void lingua_data();
    void lingua();
    void sottolineate();
    void scritturaDuranteLaLettura();
    void linguaCambiataDuranteLaLettura_data();
    void linguaCambiataDuranteLaLettura();
    void riga();
    void menuRiga();
    void campiControllati_data();
    void campiControllati();
};

// The user's words of an earlier run would be spelt right already.
void TestOrtografia::initTestCase() {
    QFile::remove(ControlloOrtografico::PercorsoPersonale());
}

void TestOrtografia::paroleItaliane_data() {
    QTest::addColumn<QString>("parola");
    QTest::addColumn<bool>("corretta");
    const auto riga = [](const char* parola, bool corretta) {
        QTest::newRow(parola) << QString::fromUtf8(parola) << corretta;
    };
    riga("casa", true);
    riga("perché", true);
    riga("città", true);
    riga("Roma", true);
    riga("puntata", true);
    riga("ascoltatori", true);
    riga("dell'acqua", true);
    riga("l’episodio", true);
    riga("Perché", true);
    riga("perche", false);
    riga("cittá", false);
    riga("sbagliatta", false);
    riga("qwzx", false);
    riga("l'qwzx", false);
}

// Italian words as the dictionary of Debian's hunspell-it spells them, elisions included with
// either apostrophe.
void TestOrtografia::paroleItaliane() {
    QFETCH(QString, parola);
    QFETCH(bool, corretta);
    QTemporaryDir cartella;
    const ControlloOrtografico controllo(QStringLiteral("it"),
                                         cartella.filePath(QStringLiteral("d.txt")));
    QCOMPARE(controllo.Dizionario(), QStringLiteral("it_IT"));
    QCOMPARE(controllo.Corretta(parola), corretta);
    if (!corretta && parola == QLatin1String("perche")) {
        QVERIFY(controllo.Suggerimenti(parola).contains(QStringLiteral("perché")));
    }
}

void TestOrtografia::parole_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QStringList>("parole");
    QTest::newRow("testo") << QStringLiteral("Una prova, dell'acqua")
                           << QStringList{QStringLiteral("Una"), QStringLiteral("prova"),
                                          QStringLiteral("dell'acqua")};
    QTest::newRow("marcatori") << QStringLiteral("<p class=\"grassetto\">Ciao&nbsp;<b>mondo</b>")
                               << QStringList{QStringLiteral("Ciao"), QStringLiteral("mondo")};
    QTest::newRow("collegamento") << QStringLiteral(
                                         "<a href=\"http://esempio.it/pagina\">pagina</a> &#233;")
                                  << QStringList{QStringLiteral("pagina")};
    QTest::newRow("indirizzi") << QStringLiteral(
                                      "Scrivi a mario.rossi@esempio.it (Mario), su "
                                      "https://esempio.it/una-pagina o www.esempio.it, grazie")
                               << QStringList{QStringLiteral("Scrivi"), QStringLiteral("a"),
                                              QStringLiteral("Mario"),  QStringLiteral("su"),
                                              QStringLiteral("o"),      QStringLiteral("grazie")};
    QTest::newRow("tag non chiuso")
        << QStringLiteral("testo <img src=\"x") << QStringList{QStringLiteral("testo")};
}

// The words checked: neither tags, their attributes, nor entities.
void TestOrtografia::parole() {
    QFETCH(QString, testo);
    QFETCH(QStringList, parole);
    QStringList trovate;
    for (const auto& parola : EvidenziatoreOrtografico::Parole(testo)) {
        trovate.append(parola.second);
    }
    QCOMPARE(trovate, parole);
}

// A word added is right from then on, and in a checker made later from the same file.
void TestOrtografia::dizionarioPersonale() {
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("dati/dizionario.txt"));
    {
        ControlloOrtografico controllo(QStringLiteral("it"), file);
        QVERIFY(!controllo.Corretta(QStringLiteral("QZTessavo")));
        controllo.AggiungiAlDizionario(QStringLiteral("QZTessavo"));
        QVERIFY(controllo.Corretta(QStringLiteral("QZTessavo")));
    }
    const ControlloOrtografico dopo(QStringLiteral("it"), file);
    QVERIFY(dopo.Corretta(QStringLiteral("QZTessavo")));
    QVERIFY(!dopo.Corretta(QStringLiteral("sbagliatta")));
}

void TestOrtografia::lingua_data() {
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<QString>("dizionario");
    QTest::newRow("it") << QStringLiteral("it") << QStringLiteral("it_IT");
    QTest::newRow("it-CH") << QStringLiteral("it-CH") << QStringLiteral("it_CH");
    QTest::newRow("IT-it") << QStringLiteral("IT-it") << QStringLiteral("it_IT");
    // A language without its dictionary is not checked: Italian would mark every word.
    QTest::newRow("xx") << QStringLiteral("xx") << QString();
    QTest::newRow("vuota") << QString() << QStringLiteral("it_IT");
    QTest::newRow("spazi") << QStringLiteral("  ") << QStringLiteral("it_IT");
}

void TestOrtografia::lingua() {
    QFETCH(QString, lingua);
    QFETCH(QString, dizionario);
    QTemporaryDir cartella;
    QCOMPARE(ControlloOrtografico(lingua, cartella.filePath(QStringLiteral("d.txt"))).Dizionario(),
             dizionario);
}

// In a text box the misspelt words are underlined as typed, the markup and the right words not.
void TestOrtografia::sottolineate() {
    QPlainTextEdit casella;
    OrtografiaTesto::Installa(&casella);
    QVERIFY(LetturaFinita());
    QVERIFY(OrtografiaTesto::Controllo() != nullptr);
    casella.setPlainText(QStringLiteral("<b class=\"xqz\">Una sbagliatta</b> prova"));
    QCOMPARE(Sottolineate(casella), QStringList{QStringLiteral("sbagliatta")});
    QCOMPARE(OrtografiaTesto::ParolaIn(casella.toPlainText(), 20), QStringLiteral("sbagliatta"));
}

// What the user types while the dictionary is read stays as typed, with its undo; its misspelt
// words are underlined once the dictionary is ready.
void TestOrtografia::scritturaDuranteLaLettura() {
    QPlainTextEdit casella;
    QLineEdit campo;
    campo.resize(400, 30);
    OrtografiaTesto::Installa(&casella);
    OrtografiaTesto::Installa(&campo);
    OrtografiaTesto::ImpostaLingua(QStringLiteral("xx"));
    QVERIFY(LetturaFinita());
    QVERIFY(OrtografiaTesto::Controllo() == nullptr);
    OrtografiaTesto::ImpostaLingua(QStringLiteral("it"));
    QVERIFY(OrtografiaTesto::InCarica());
    // The reading reports back through the event loop, which the typing does not run.
    QTest::keyClicks(&casella, QStringLiteral("Una sbagliatta prova"));
    QTest::keyClicks(&campo, QStringLiteral("Una sbagliatta"));
    QVERIFY(OrtografiaTesto::InCarica());
    QVERIFY(Sottolineate(casella).isEmpty());

    QVERIFY(LetturaFinita());
    QVERIFY(OrtografiaTesto::Controllo() != nullptr);
    QCOMPARE(OrtografiaTesto::Controllo()->Dizionario(), QStringLiteral("it_IT"));
    QCOMPARE(Sottolineate(casella), QStringList{QStringLiteral("sbagliatta")});
    QCoreApplication::processEvents();
    const QFontMetrics metrica(campo.font());
    QVERIFY(ColonneRosse(campo).first > metrica.horizontalAdvance(QStringLiteral("Una ")));
    QCOMPARE(casella.toPlainText(), QStringLiteral("Una sbagliatta prova"));
    QCOMPARE(campo.text(), QStringLiteral("Una sbagliatta"));
    while (casella.document()->isUndoAvailable()) {
        casella.undo();
    }
    QCOMPARE(casella.toPlainText(), QString());
    while (campo.isUndoAvailable()) {
        campo.undo();
    }
    QCOMPARE(campo.text(), QString());
}

void TestOrtografia::linguaCambiataDuranteLaLettura_data() {
    QTest::addColumn<QStringList>("lingue");
    QTest::addColumn<QString>("dizionario");
    QTest::newRow("altra") << QStringList{QStringLiteral("it"), QStringLiteral("it-CH")}
                           << QStringLiteral("it_CH");
    QTest::newRow("senza") << QStringList{QStringLiteral("it"), QStringLiteral("xx")} << QString();
    QTest::newRow("e ritorno") << QStringList{QStringLiteral("it-CH"), QStringLiteral("xx"),
                                              QStringLiteral("it")}
                               << QStringLiteral("it_IT");
}

// The language asked for last is the one in use, whatever the readings before it; a word added
// meanwhile is right in it.
void TestOrtografia::linguaCambiataDuranteLaLettura() {
    QFETCH(QStringList, lingue);
    QFETCH(QString, dizionario);
    QLineEdit campo;
    OrtografiaTesto::Installa(&campo);
    OrtografiaTesto::ImpostaLingua(QStringLiteral("it"));
    QVERIFY(LetturaFinita());
    QVERIFY(OrtografiaTesto::Controllo() != nullptr);
    const QString nuova =
        QStringLiteral("Lettqz") + QString::fromLatin1(QTest::currentDataTag()).remove(u' ');
    for (const QString& lingua : std::as_const(lingue)) {
        OrtografiaTesto::ImpostaLingua(lingua);
    }
    OrtografiaTesto::AggiungiAlDizionario(nuova);
    QVERIFY(LetturaFinita());
    QCOMPARE(OrtografiaTesto::Controllo() != nullptr, !dizionario.isEmpty());
    if (!dizionario.isEmpty()) {
        QCOMPARE(OrtografiaTesto::Controllo()->Dizionario(), dizionario);
        QVERIFY(OrtografiaTesto::Controllo()->Corretta(nuova));
        QVERIFY(!OrtografiaTesto::Controllo()->Corretta(QStringLiteral("sbagliatta")));
    }
}

// In a one-line field the misspelt word is underlined in red under that word only, and again
// as the text changes.
void TestOrtografia::riga() {
    QLineEdit campo;
    campo.resize(400, 30);
    OrtografiaTesto::Installa(&campo);
    QVERIFY(LetturaFinita());
    QVERIFY(OrtografiaTesto::Controllo() != nullptr);
    campo.setText(QStringLiteral("Una sbagliatta prova"));
    QCoreApplication::processEvents();
    const auto [prima, ultima] = ColonneRosse(campo);
    const QFontMetrics metrica(campo.font());
    QVERIFY(prima > metrica.horizontalAdvance(QStringLiteral("Una ")));
    QVERIFY(ultima < metrica.horizontalAdvance(QStringLiteral("Una sbagliatta")) + 12);
    QVERIFY(ultima - prima > metrica.horizontalAdvance(QStringLiteral("sbagliatta")) / 2);
    // Underlining is no edit: nothing to undo, the field not modified.
    QVERIFY(!campo.isUndoAvailable());
    QVERIFY(!campo.isModified());

    campo.setText(QStringLiteral("Una prova giusta"));
    QCoreApplication::processEvents();
    QCOMPARE(ColonneRosse(campo).first, -1);
    QTest::keyClicks(&campo, QStringLiteral(" qwzx"));
    QCoreApplication::processEvents();
    QVERIFY(ColonneRosse(campo).first > metrica.horizontalAdvance(QStringLiteral("Una prova")));
    QCOMPARE(campo.text(), QStringLiteral("Una prova giusta qwzx"));
    // The field's own undo takes back what was typed, and only that.
    while (campo.isUndoAvailable()) {
        campo.undo();
    }
    QCOMPARE(campo.text(), QStringLiteral("Una prova giusta"));
}

// The field's context menu: a suggestion replaces the word as one edit the field can undo;
// a word added to the dictionary is underlined no more.
void TestOrtografia::menuRiga() {
    QLineEdit campo;
    campo.resize(400, 30);
    OrtografiaTesto::Installa(&campo);
    QVERIFY(LetturaFinita());
    QVERIFY(OrtografiaTesto::Controllo() != nullptr);
    campo.setText(QStringLiteral("Una prova sbagliatta"));
    const QStringList voci =
        ScegliNelMenu(campo, 12, QStringLiteral("mnSuggerimento"), QStringLiteral("sbagliata"));
    QVERIFY(voci.contains(QStringLiteral("Aggiungi al dizionario")));
    QCOMPARE(campo.text(), QStringLiteral("Una prova sbagliata"));
    campo.undo();
    QCOMPARE(campo.text(), QStringLiteral("Una prova sbagliatta"));

    campo.setText(QStringLiteral("Una prova Tessavozq"));
    QCoreApplication::processEvents();
    QVERIFY(ColonneRosse(campo).first > 0);
    ScegliNelMenu(campo, 12, QStringLiteral("mnAggiungiDizionario"));
    QVERIFY(OrtografiaTesto::Controllo()->Corretta(QStringLiteral("Tessavozq")));
    QCoreApplication::processEvents();
    QCOMPARE(ColonneRosse(campo).first, -1);
    // On a word spelt right the menu is the field's own.
    QVERIFY(!ScegliNelMenu(campo, 1, QString()).contains(QStringLiteral("Aggiungi al dizionario")));
}

void TestOrtografia::campiControllati_data() {
    QTest::addColumn<QString>("finestra");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<bool>("controllato");
    const auto riga = [](const char* finestra, const char* campo, bool controllato) {
        QTest::newRow((QByteArray(finestra) + ' ' + campo).constData())
            << QString::fromLatin1(finestra) << QString::fromLatin1(campo) << controllato;
    };
    riga("FrmMain", "txtTitolo", true);
    riga("FrmMain", "txtCopyright", true);
    riga("FrmMain", "txtLogo", true);
    riga("FrmMain", "txtLinkHome", false);
    riga("FrmMain", "txtWebMaster", false);
    riga("FrmMain", "txtUrl", false);
    riga("FrmEditFeed", "txtTitolo", true);
    riga("FrmEditFeed", "txtAutore", true);
    riga("FrmEditFeed", "txtLink", false);
    riga("FrmAltriElementi", "txtTitoloItunes", true);
    riga("FrmAltriElementi", "txtTitoloFonte", true);
    riga("FrmAltriElementi", "txtUrlAllegato", false);
    riga("FrmAltriElementi", "txtDurata", false);
    riga("FrmAltriElementiFeed", "txtAutorePodcast", true);
    riga("FrmAltriElementiFeed", "txtEmailProprietario", false);
}

// The free texts of the windows are spell checked; addresses, numbers and codes are not.
void TestOrtografia::campiControllati() {
    QFETCH(QString, finestra);
    QFETCH(QString, campo);
    QFETCH(bool, controllato);
    const DialoghiScriptati dialoghi;
    std::unique_ptr<QWidget> aperta;
    if (finestra == QLatin1String("FrmMain")) {
        aperta = std::make_unique<FrmMain>();
    } else if (finestra == QLatin1String("FrmEditFeed")) {
        aperta = std::make_unique<FrmEditFeed>();
    } else if (finestra == QLatin1String("FrmAltriElementi")) {
        aperta =
            std::make_unique<FrmAltriElementi>(NodoConservato::Elemento(QByteArrayLiteral("item")),
                                               QString(), QString(), XmlConservato::Spazi());
    } else {
        aperta = std::make_unique<FrmAltriElementiFeed>(
            NodoConservato::Elemento(QByteArrayLiteral("channel")));
    }
    auto* riga = aperta->findChild<QLineEdit*>(campo);
    QVERIFY(riga != nullptr);
    // A field on a tab not shown has no picture.
    for (auto* schede : aperta->findChildren<QTabWidget*>()) {
        for (int i = 0; i < schede->count(); ++i) {
            if (schede->widget(i)->isAncestorOf(riga)) {
                schede->setCurrentIndex(i);
            }
        }
    }
    riga->resize(300, 30);
    QVERIFY(LetturaFinita());
    QVERIFY(OrtografiaTesto::Controllo() != nullptr);
    riga->setText(QStringLiteral("Una qwzx"));
    QCoreApplication::processEvents();
    QCOMPARE(ColonneRosse(*riga).first >= 0, controllato);
}

QTEST_MAIN(TestOrtografia)
#include "TestOrtografia.moc"
