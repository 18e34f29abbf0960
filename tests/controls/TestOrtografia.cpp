// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ControlloOrtografico.h"
#include "ui/controls/EvidenziatoreOrtografico.h"
#include "ui/controls/OrtografiaTesto.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

class TestOrtografia : public QObject {
    Q_OBJECT

private slots:
    void paroleItaliane_data();
    void paroleItaliane();
    void parole_data();
    void parole();
    void dizionarioPersonale();
    void lingua_data();
    void lingua();
    void sottolineate();
};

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
    // Without its dictionary a language is checked in Italian.
    QTest::newRow("xx") << QStringLiteral("xx") << QStringLiteral("it_IT");
    QTest::newRow("vuota") << QString() << QStringLiteral("it_IT");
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
    casella.setPlainText(QStringLiteral("<b class=\"xqz\">Una sbagliatta</b> prova"));
    QStringList sottolineate;
    const QTextBlock blocco = casella.document()->firstBlock();
    for (const QTextLayout::FormatRange& parte : blocco.layout()->formats()) {
        if (parte.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
            sottolineate.append(blocco.text().mid(parte.start, parte.length));
        }
    }
    QCOMPARE(sottolineate, QStringList{QStringLiteral("sbagliatta")});
    QCOMPARE(OrtografiaTesto::ParolaIn(blocco.text(), 20), QStringLiteral("sbagliatta"));
}

QTEST_MAIN(TestOrtografia)
#include "TestOrtografia.moc"
