// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlDialogo.h"
#include "DialoghiScriptati.h"
#include "ui/descrizione/AnteprimaDescrizione.h"
#include "ui/descrizione/FrmDescrizione.h"
#include "ui/descrizione/FrmIndirizzo.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/ModGlobale.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace {
QPlainTextEdit* Sorgente(QWidget& editor) {
    return editor.findChild<QPlainTextEdit*>(QStringLiteral("txtSorgente"));
}

void Seleziona(QPlainTextEdit* casella, int da, int a) {
    QTextCursor cursore(casella->document());
    cursore.setPosition(da);
    cursore.setPosition(a, QTextCursor::KeepAnchor);
    casella->setTextCursor(cursore);
}

QString Selezionato(QPlainTextEdit* casella) {
    return casella->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// Answers the address dialog the link and picture commands open.
void RispondiIndirizzo(const QString& indirizzo, const QString& alternativo) {
    AlDialogo<FrmIndirizzo>([indirizzo, alternativo](FrmIndirizzo& richiesta) {
        richiesta.findChild<QLineEdit*>(QStringLiteral("txtIndirizzo"))->setText(indirizzo);
        if (!alternativo.isNull()) {
            richiesta.findChild<QLineEdit*>(QStringLiteral("txtAlternativo"))->setText(alternativo);
        }
        QTest::mouseClick(richiesta.findChild<QPushButton*>(QStringLiteral("cmdOK")),
                          Qt::LeftButton);
    });
}

QString AccessibileNome(QObject* oggetto) {
    return QAccessible::queryAccessibleInterface(oggetto)->text(QAccessible::Name);
}
} // namespace

class TestDescrizione : public QObject {
    Q_OBJECT

private slots:
    void formattazione_data();
    void formattazione();
    void intatta_data();
    void intatta();
    void anteprima();
    void nomiETasti();
    void dalDialogoItem_data();
    void dalDialogoItem();
};

void TestDescrizione::formattazione_data() {
    QTest::addColumn<QString>("sorgente");
    QTest::addColumn<int>("da");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("comando");
    // For the address dialog: the address, and the alternative text (null: as offered).
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<QString>("alternativo");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("selezione");
    const QString nessuno;
    const auto riga = [nessuno](const char* nome, const char* sorgente, int da, int a,
                                const char* comando, const char* html, const char* selezione) {
        QTest::newRow(nome) << QString::fromUtf8(sorgente) << da << a
                            << QString::fromLatin1(comando) << nessuno << nessuno
                            << QString::fromUtf8(html) << QString::fromUtf8(selezione);
    };
    riga("grassetto", "Una prova", 4, 9, "mnGrassetto", "Una <b>prova</b>", "prova");
    riga("grassetto tolto", "Una <b>prova</b>", 7, 12, "mnGrassetto", "Una prova", "prova");
    riga("grassetto selezionato tolto", "Una <B>prova</B>!", 4, 16, "mnGrassetto", "Una prova!",
         "prova");
    riga("strong tolto", "Una <strong>prova</strong>", 12, 17, "mnGrassetto", "Una prova", "prova");
    riga("grassetto vuoto", "Una ", 4, 4, "mnGrassetto", "Una <b></b>", "");
    riga("corsivo", "Una prova", 0, 3, "mnCorsivo", "<i>Una</i> prova", "Una");
    riga("em tolto", "<em>Una</em> prova", 4, 7, "mnCorsivo", "Una prova", "Una");
    riga("corsivo nel grassetto", "<b>Una prova</b>", 3, 6, "mnCorsivo", "<b><i>Una</i> prova</b>",
         "Una");
    riga("paragrafo", "Ciao a tutti", 0, 12, "mnParagrafo", "<p>Ciao a tutti</p>", "Ciao a tutti");
    riga("paragrafi", "Uno\nriga\n\nDue\n  \nTre ", 0, 21, "mnParagrafo",
         "<p>Uno\nriga</p>\n<p>Due</p>\n<p>Tre</p>", "<p>Uno\nriga</p>\n<p>Due</p>\n<p>Tre</p>");
    riga("elenco puntato", "Prima\n  seconda \n\nterza", 0, 23, "mnElencoPuntato",
         "<ul>\n<li>Prima</li>\n<li>seconda</li>\n<li>terza</li>\n</ul>",
         "<ul>\n<li>Prima</li>\n<li>seconda</li>\n<li>terza</li>\n</ul>");
    riga("elenco numerato vuoto", "Note:\n", 6, 6, "mnElencoNumerato",
         "Note:\n<ol>\n<li></li>\n</ol>", "");
    riga("elenco tolto", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>", 0, 32, "mnElencoPuntato", "a\nb",
         "a\nb");
    riga("elenco cambiato", "<ul>\n<li>a</li>\n<li>b</li>\n</ul>", 0, 32, "mnElencoNumerato",
         "<ol>\n<li>a</li>\n<li>b</li>\n</ol>", "<ol>\n<li>a</li>\n<li>b</li>\n</ol>");
    // What the bar does not touch stays as it was written, markup of any kind included.
    riga("resto intatto",
         "<div style=\"color:red\">Testo&nbsp;<span class=x>uno</span></div>\n<!-- nota -->", 48,
         51, "mnGrassetto",
         "<div style=\"color:red\">Testo&nbsp;<span class=x><b>uno</b></span></div>\n<!-- nota -->",
         "uno");

    QTest::newRow("collegamento")
        << QStringLiteral("Vedi il sito") << 8 << 12 << QStringLiteral("mnCollegamento")
        << QStringLiteral("https://esempio.it/?a=1&b=\"2\"") << nessuno
        << QStringLiteral(
               "Vedi il <a href=\"https://esempio.it/?a=1&amp;b=&quot;2&quot;\">sito</a>")
        << QStringLiteral("sito");
    QTest::newRow("collegamento senza testo")
        << QStringLiteral("Vedi ") << 5 << 5 << QStringLiteral("mnCollegamento")
        << QStringLiteral("  https://esempio.it/a&b<c ") << nessuno
        << QStringLiteral(
               "Vedi <a "
               "href=\"https://esempio.it/a&amp;b&lt;c\">https://esempio.it/a&amp;b&lt;c</a>")
        << QStringLiteral("https://esempio.it/a&amp;b&lt;c");
    QTest::newRow("immagine dalla selezione")
        << QStringLiteral("La Copertina.") << 3 << 12 << QStringLiteral("mnImmagine")
        << QStringLiteral("copertina.jpg") << nessuno
        << QStringLiteral("La <img src=\"copertina.jpg\" alt=\"Copertina\">.") << QString();
    QTest::newRow("immagine con testo alternativo")
        << QString() << 0 << 0 << QStringLiteral("mnImmagine")
        << QStringLiteral("https://esempio.it/a.png") << QStringLiteral("Il \"logo\" & co")
        << QStringLiteral("<img src=\"https://esempio.it/a.png\" alt=\"Il &quot;logo&quot; &amp; "
                          "co\">")
        << QString();
}

// A selection and a command of the bar give exactly this source, and this selection after it;
// the source box's own undo takes the command back in one step.
void TestDescrizione::formattazione() {
    QFETCH(QString, sorgente);
    QFETCH(int, da);
    QFETCH(int, a);
    QFETCH(QString, comando);
    QFETCH(QString, indirizzo);
    QFETCH(QString, alternativo);
    QFETCH(QString, html);
    QFETCH(QString, selezione);
    QString nelDocumento = sorgente;
    FrmDescrizione editor(nelDocumento.replace(u'\n', QLatin1String("\r\n")));
    QPlainTextEdit* casella = Sorgente(editor);
    Seleziona(casella, da, a);
    if (!indirizzo.isNull()) {
        RispondiIndirizzo(indirizzo, alternativo);
    }
    QAction* azione = editor.findChild<QAction*>(comando);
    QVERIFY(azione != nullptr);
    azione->trigger();
    QString atteso = html;
    QCOMPARE(editor.Descrizione(), atteso.replace(u'\n', QLatin1String("\r\n")));
    QVERIFY(editor.Modificata());
    QCOMPARE(Selezionato(casella), selezione);
    casella->undo();
    QCOMPARE(casella->toPlainText(), sorgente);
    QVERIFY(!editor.Modificata());
}

void TestDescrizione::intatta_data() {
    QTest::addColumn<QString>("descrizione");
    QTest::newRow("markup d'altri")
        << QStringLiteral("<P STYLE=\"margin:0\">Testo\u00a0con spazio fisso\t e tab  </P>\r\n"
                          "\r\n<meta name=\"qrichtext\" content=\"1\" /><span style=\"x\">y</span>"
                          "\r\n");
    QTest::newRow("capi riga soli") << QStringLiteral("uno\ndue\r\ntre\r");
    QTest::newRow("vuota") << QString();
}

// A description the editor did not write comes back to the character when the user changes
// nothing, when Annulla closes it, and when the change was undone.
void TestDescrizione::intatta() {
    QFETCH(QString, descrizione);
    FrmDescrizione editor(descrizione);
    QCOMPARE(editor.Descrizione(), descrizione);
    QVERIFY(!editor.Modificata());
    QPlainTextEdit* casella = Sorgente(editor);
    editor.show();
    casella->moveCursor(QTextCursor::End);
    QTest::keyClicks(casella, QStringLiteral("x"));
    QVERIFY(editor.Modificata());
    QTest::keyClick(casella, Qt::Key_Backspace);
    QCOMPARE(editor.Descrizione(), descrizione);
    QVERIFY(!editor.Modificata());
    casella->selectAll();
    editor.findChild<QAction*>(QStringLiteral("mnGrassetto"))->trigger();
    casella->undo();
    QCOMPARE(editor.Descrizione(), descrizione);
}

// The rendered look follows the typing, and reads no picture, not even a local one.
void TestDescrizione::anteprima() {
    QTemporaryDir cartella;
    const QString immagine = cartella.filePath(QStringLiteral("foto.png"));
    QImage pixel(4, 4, QImage::Format_RGB32);
    pixel.fill(Qt::blue);
    QVERIFY(pixel.save(immagine));
    FrmDescrizione editor(QStringLiteral("<b>Prima</b>"));
    auto* vista = editor.findChild<AnteprimaDescrizione*>(QStringLiteral("txtAnteprima"));
    QCOMPARE(vista->toPlainText(), QStringLiteral("Prima"));
    QPlainTextEdit* casella = Sorgente(editor);
    casella->moveCursor(QTextCursor::End);
    const QUrl locale = QUrl::fromLocalFile(immagine);
    casella->insertPlainText(QStringLiteral(" <i>poi</i><img src=\"") + locale.toString() +
                             QStringLiteral("\"><img src=\"foto.png\">"));
    QTRY_COMPARE(vista->toPlainText().left(11), QStringLiteral("Prima poi\ufffc\ufffc"));
    QVERIFY(vista->document()->resource(QTextDocument::ImageResource, locale).isNull());
    vista->document()->setBaseUrl(QUrl::fromLocalFile(cartella.path() + u'/'));
    QVERIFY(vista->document()
                ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("foto.png")))
                .isNull());
    QVERIFY(!vista->openLinks());
}

// Each control has a name for a screen reader; the bar's keys are in its tooltips and work
// from the source box, Ctrl+K too, which the box would take for itself.
void TestDescrizione::nomiETasti() {
    FrmDescrizione editor(QStringLiteral("Una prova"));
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* barra = editor.findChild<QToolBar*>(QStringLiteral("barraFormattazione"));
    QCOMPARE(AccessibileNome(barra), QStringLiteral("Formattazione"));
    const QList<std::pair<const char*, const char*>> comandi = {
        {"mnGrassetto", "Grassetto (Ctrl+B)"},
        {"mnCorsivo", "Corsivo (Ctrl+I)"},
        {"mnCollegamento", "Collegamento (Ctrl+K)"},
        {"mnElencoPuntato", "Elenco puntato"},
        {"mnElencoNumerato", "Elenco numerato"},
        {"mnImmagine", "Immagine"},
        {"mnParagrafo", "Paragrafo"}};
    for (const auto& [nome, suggerimento] : comandi) {
        auto* azione = editor.findChild<QAction*>(QLatin1String(nome));
        QVERIFY2(azione != nullptr, nome);
        QCOMPARE(azione->toolTip(), QLatin1String(suggerimento));
        QWidget* pulsante = barra->widgetForAction(azione);
        QVERIFY(!AccessibileNome(pulsante).isEmpty());
        QVERIFY(QLatin1String(suggerimento).startsWith(AccessibileNome(pulsante)));
    }
    QCOMPARE(AccessibileNome(Sorgente(editor)), QStringLiteral("Sorgente HTML:"));
    QCOMPARE(AccessibileNome(editor.findChild<AnteprimaDescrizione*>()),
             QStringLiteral("Anteprima:"));

    QPlainTextEdit* casella = Sorgente(editor);
    casella->setFocus();
    Seleziona(casella, 4, 9);
    QTest::keyClick(casella, Qt::Key_B, Qt::ControlModifier);
    Seleziona(casella, 0, 3);
    QTest::keyClick(casella, Qt::Key_I, Qt::ControlModifier);
    Seleziona(casella, 14, 17);
    RispondiIndirizzo(QStringLiteral("https://esempio.it/"), QString());
    QTest::keyClick(casella, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(casella->toPlainText(),
             QStringLiteral("<i>Una</i> <b><a href=\"https://esempio.it/\">pro</a>va</b>"));
}

void TestDescrizione::dalDialogoItem_data() {
    QTest::addColumn<bool>("conferma");
    QTest::newRow("OK") << true;
    QTest::newRow("Annulla") << false;
}

// From the item dialog: OK puts the edited source in the description box as one edit its
// undo takes back, and Salva gives it to the item; Annulla changes nothing.
void TestDescrizione::dalDialogoItem() {
    QFETCH(bool, conferma);
    DialoghiScriptati dialoghi;
    ModGlobale::ImpostaDataUltimoItem(QDateTime(QDate(2005, 6, 12), QTime(15, 0)));
    FrmEditFeed dialogo;
    const QString prima = QStringLiteral("<p>Prima\u00a0puntata</p>\r\nCiao");
    dialogo.Item().setSTitle(QStringLiteral("Titolo"));
    dialogo.Item().setSLink(QStringLiteral("http://esempio.it/1"));
    dialogo.Item().setSDescription(prima);
    dialogo.CaricaDati();
    dialogo.show();
    auto* descrizione = dialogo.findChild<QPlainTextEdit*>(QStringLiteral("txtDescrizione"));
    AlDialogo<FrmDescrizione>([conferma](FrmDescrizione& editor) {
        QCOMPARE(editor.Descrizione(), QStringLiteral("<p>Prima\u00a0puntata</p>\r\nCiao"));
        QPlainTextEdit* casella = Sorgente(editor);
        Seleziona(casella, 21, 25);
        editor.findChild<QAction*>(QStringLiteral("mnGrassetto"))->trigger();
        QTest::mouseClick(editor.findChild<QPushButton*>(conferma ? QStringLiteral("cmdOK")
                                                                  : QStringLiteral("cmdAnnulla")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdModificaDescrizione")),
                      Qt::LeftButton);
    const QString dopo = QStringLiteral("<p>Prima\u00a0puntata</p>\r\n<b>Ciao</b>");
    if (conferma) {
        QVERIFY(descrizione->document()->isUndoAvailable());
        descrizione->undo();
        QVERIFY(!descrizione->document()->isUndoAvailable());
        QCOMPARE(descrizione->toPlainText(), QStringLiteral("<p>Prima puntata</p>\nCiao"));
        descrizione->redo();
    } else {
        QVERIFY(!descrizione->document()->isUndoAvailable());
    }
    QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("cmdSalva")), Qt::LeftButton);
    QVERIFY(!dialogo.Annullato());
    QCOMPARE(dialogo.Item().sDescription(), conferma ? dopo : prima);
}

QTEST_MAIN(TestDescrizione)
#include "TestDescrizione.moc"
