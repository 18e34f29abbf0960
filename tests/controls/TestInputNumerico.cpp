// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/ArchivioProprieta.h"
#include "ui/controls/QZInputNumerico.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaClassInfo>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {
// The two locales swap their separators, comma for decimals and point for groups in Italian, the
// reverse in English. A control that mixes them up fails in at least one.
const QLocale Italiano(QLocale::Italian, QLocale::Italy);
const QLocale Americano(QLocale::English, QLocale::UnitedStates);

// A window with the control and a second field to move the focus to.
struct Banco {
    // Declared first because the other widgets are created as its children. It deletes them when
    // it goes, so the pointers below own nothing.
    QWidget finestra;
    QZInputNumerico* input;
    QLineEdit* altro;
    // The control's inner field, found by its object name. The tests type into it and read it
    // directly, past the control's own interface.
    QLineEdit* txt;

    Banco() : input(new QZInputNumerico(&finestra)), altro(new QLineEdit(&finestra)) {
        auto* colonna = new QVBoxLayout(&finestra);
        colonna->addWidget(input);
        colonna->addWidget(altro);
        txt = input->findChild<QLineEdit*>(QStringLiteral("txtnumero"));
        // The focus starts on the other field, so that Entra() causes a real focus change.
        altro->setFocus();
        finestra.show();
        finestra.activateWindow();
    }
    // A widget gets the keyboard focus while its window is active, so tests that depend on
    // entering or leaving the field check this first.
    bool Attiva() { return QTest::qWaitForWindowActive(&finestra); }
    void Entra() { txt->setFocus(Qt::TabFocusReason); }
    void Esci() { altro->setFocus(Qt::TabFocusReason); }
    void Clicca(const char* pulsante) {
        auto* p = input->findChild<QToolButton*>(QLatin1String(pulsante));
        // On failure this returns from Clicca() and not from the test: the test is marked as
        // failed but goes on.
        QVERIFY(p != nullptr);
        QTest::mouseClick(p, Qt::LeftButton);
    }
};

// Turns a refusal into a number that QCOMPARE can check, with 0 for no error. Exceptions of other
// types pass through.
int NumeroErrore(const std::function<void()>& azione) {
    try {
        azione();
    } catch (const QzErrore& errore) {
        return errore.Numero();
    }
    return 0;
}
} // namespace

// Most tests set the default locale, build a control alone or in a Banco, drive it through its
// setters, keys, buttons or the accessibility interface, and then check text, value and signals.
// The text is where the value lives: Valore() follows it, an empty field reads as 0, and rounding
// for display changes the value. Bounds act in three ways: setters throw, typing is guarded, and
// leaving the field corrects and signals.
class TestInputNumerico : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void nuovaIstanza_data();
    void nuovaIstanza();
    void digitazione_data();
    void digitazione();
    void tastiDiControllo();
    void uscitaDalCampo_data();
    void uscitaDalCampo();
    void entrataSelezionaTutto();
    void cambioValore();
    void pulsanti_data();
    void pulsanti();
    void campoBloccato();
    void tastiDiPasso_data();
    void tastiDiPasso();
    void comeSpinBox();
    void limiti();
    void rifiuti380();
    void visualizzaZeroECifre();
    void textSvuota();
    void abilitazione();
    void coloreTesto();
    void disposizione();
    void salvaCarica();
    void salvaSoloDifferenze();
    void caricaValoreFuoriLimiti();
    void descrizioni_data();
    void descrizioni();
};

void TestInputNumerico::cleanup() {
    // The default locale belongs to the whole process. Qt Test calls this after each test function
    // and each data row, so a test that sets no locale runs under the C locale.
    QLocale::setDefault(QLocale::c());
}

void TestInputNumerico::nuovaIstanza_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("cinque");
    QTest::newRow("italiano") << Italiano << QStringLiteral("0,00") << QStringLiteral("-1234,57");
    QTest::newRow("inglese") << Americano << QStringLiteral("0.00") << QStringLiteral("-1234.57");
}

void TestInputNumerico::nuovaIstanza() {
    QFETCH(QLocale, locale);
    QFETCH(QString, zero);
    QFETCH(QString, cinque);
    QLocale::setDefault(locale);
    QZInputNumerico input;
    QCOMPARE(input.Text(), zero);
    QCOMPARE(input.Valore(), 0.0);
    QCOMPARE(input.Massimo(), 100.0);
    QCOMPARE(input.Minimo(), 0.0);
    QCOMPARE(input.Incremento(), 1.0);
    QCOMPARE(input.VisualizzaZero(), true);
    QCOMPARE(input.CifreDecimali(), qint16(2));
    QVERIFY(input.Enabled());
    QVERIFY(!input.Locked());

    // No grouping, every digit, the locale's separator, rounded.
    input.ImpostaMinimo(-5000);
    // The minimum was lowered first, because a value under it is refused with an error, as
    // rifiuti380() checks.
    input.ImpostaValore(-1234.567);
    QCOMPARE(input.Text(), cinque);
    // The value reads back as shown: -1234.567 with two decimals has become -1234.57, and the
    // third decimal is gone.
    QCOMPARE(input.Valore(), -1234.57);
    QCOMPARE(input.property("Valore").toDouble(), -1234.57);

    input.ImpostaValore(0);
    // With zeros hidden, a value of 0 is an empty field, which still reads as 0.
    input.ImpostaVisualizzaZero(false);
    QCOMPARE(input.Text(), QString());
    QCOMPARE(input.Valore(), 0.0);
}

// The initial text is typed into the emptied field, then the keys: caret at the end, nothing
// selected. "\b" is Backspace.
void TestInputNumerico::digitazione_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("massimo");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<QString>("iniziale");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<QString>("atteso");

    // Bounds this wide cannot come into play, since a field of twelve characters stays well below
    // 1e15. The rows that use them test the characters alone.
    const double grande = 1e15;
    for (const QLocale& locale : {Italiano, Americano}) {
        const QByteArray n = locale.language() == QLocale::Italian ? "it: " : "en: ";
        const QChar d = locale.decimalPoint().at(0);
        const QChar g = locale.groupSeparator().at(0);
        // The guard judges the number before the key, not the one it would make. 10 is below 100,
        // so the 5 is accepted and gives 105; the excess is corrected on leaving the field.
        QTest::newRow(n + "sotto il massimo si scrive")
            << locale << 100.0 << 0.0 << QStringLiteral("10") << QStringLiteral("5")
            << QStringLiteral("105");
        // 100 has reached the maximum, so a further digit is refused.
        QTest::newRow(n + "al massimo niente cifre")
            << locale << 100.0 << 0.0 << QStringLiteral("100") << QStringLiteral("7")
            << QStringLiteral("100");
        // The guard holds back digits alone. Backspace turns "100" into "10", and the minus is
        // accepted even at the end.
        QTest::newRow(n + "al massimo Backspace e meno")
            << locale << 100.0 << 0.0 << QStringLiteral("100") << QStringLiteral("\b-")
            << QStringLiteral("10-");
        // The same guard works at the lower end: 1 is below the minimum of 10, so neither the 2
        // nor the 3 gets in.
        QTest::newRow(n + "sotto il minimo niente cifre")
            << locale << 100.0 << 10.0 << QStringLiteral("1") << QStringLiteral("23")
            << QStringLiteral("1");
        // In Italian the keys "1.5" give "1,5", and in English "1,5" gives "1.5".
        QTest::newRow(n + "il separatore delle migliaia scrive quello decimale")
            << locale << grande << -grande << QString() << QStringLiteral("1") + g + u'5'
            << QStringLiteral("1") + d + u'5';
        QTest::newRow(n + "separatore decimale")
            << locale << grande << -grande << QString() << QStringLiteral("2") + d + u'5'
            << QStringLiteral("2") + d + u'5';
        QTest::newRow(n + "lettere, spazi e simboli rifiutati")
            << locale << grande << -grande << QString() << QStringLiteral("1a Z+e*9")
            << QStringLiteral("19");
        // Neither the place nor the number of signs and separators is checked while typing. Text
        // that is no number is dealt with on leaving the field.
        QTest::newRow(n + "meno e separatori ripetuti ovunque")
            << locale << grande << -grande << QString() << QStringLiteral("-1-") + d + d
            << QStringLiteral("-1-") + d + d;
        // Thirteen digits are typed and the last one is refused.
        QTest::newRow(n + "dodici caratteri al massimo")
            << locale << grande << -grande << QString() << QStringLiteral("1234567890123")
            << QStringLiteral("123456789012");
    }
}

void TestInputNumerico::digitazione() {
    QFETCH(QLocale, locale);
    QFETCH(double, massimo);
    QFETCH(double, minimo);
    QFETCH(QString, iniziale);
    QFETCH(QString, tasti);
    QFETCH(QString, atteso);
    QLocale::setDefault(locale);
    Banco banco;
    banco.input->ImpostaCifreDecimali(0);
    // The maximum goes first. With the wide bounds this opens the range upwards before the minimum
    // moves, so neither setter sees a minimum at or above the maximum.
    banco.input->ImpostaMassimo(massimo);
    banco.input->ImpostaMinimo(minimo);
    // The field takes what it is given; the bounds guard only what is typed.
    banco.input->ImpostaText(QString());
    QTest::keyClicks(banco.txt, iniziale);
    // Makes sure that the starting text itself got past the guard, so that a failure further down
    // is due to the keys under test.
    QCOMPARE(banco.txt->text(), iniziale);
    QTest::keyClicks(banco.txt, tasti);
    QCOMPARE(banco.txt->text(), atteso);
}

void TestInputNumerico::tastiDiControllo() {
    QLocale::setDefault(Italiano);
    Banco banco;
    banco.input->ImpostaCifreDecimali(0);
    banco.input->ImpostaValore(42);
    QSignalSpy cambi(banco.input, &QZInputNumerico::CambioValore);
    // Enter and Escape neither change the text nor cause a change of value.
    QTest::keyClick(banco.txt, Qt::Key_Return);
    QTest::keyClick(banco.txt, Qt::Key_Enter);
    QTest::keyClick(banco.txt, Qt::Key_Escape);
    // Ctrl+V as the keyboard types it: a control character.
    QTest::sendKeyEvent(QTest::Click, banco.txt, Qt::Key_V, QStringLiteral("\x16"),
                        Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Click, banco.txt, Qt::Key_I, QStringLiteral("\t"),
                        Qt::ControlModifier);
    QCOMPARE(banco.txt->text(), QStringLiteral("42"));
    // The spy was created after the value was set, so the 42 itself is not counted.
    QCOMPARE(cambi.count(), 0);

    // Keys that type nothing still move the caret and delete.
    QTest::keyClick(banco.txt, Qt::Key_Home);
    // From "42" with the caret at the start, Delete removes the 4.
    QTest::keyClick(banco.txt, Qt::Key_Delete);
    QCOMPARE(banco.txt->text(), QStringLiteral("2"));
    QTest::keyClick(banco.txt, Qt::Key_End);
    // Puts the caret before the 2, so the 1 goes in front of it and gives "12". This shows that
    // typing follows the caret instead of appending.
    QTest::keyClick(banco.txt, Qt::Key_Left);
    QTest::keyClicks(banco.txt, QStringLiteral("1"));
    QCOMPARE(banco.txt->text(), QStringLiteral("12"));
}

void TestInputNumerico::uscitaDalCampo_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint16>("cifre");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("atteso");
    QTest::addColumn<double>("valore");
    // These two columns are the number of times each limit signal is expected, not a limit.
    QTest::addColumn<int>("superatoMassimo");
    QTest::addColumn<int>("superatoMinimo");

    // The typed 105 is replaced by the maximum, and the signal is sent once.
    QTest::newRow("it: sopra il massimo") << Italiano << qint16(0) << 0.0 << QStringLiteral("105")
                                          << QStringLiteral("100") << 100.0 << 1 << 0;
    QTest::newRow("en: sopra il massimo, due cifre")
        << Americano << qint16(2) << 0.0 << QStringLiteral("105") << QStringLiteral("100.00")
        << 100.0 << 1 << 0;
    QTest::newRow("it: sotto il minimo") << Italiano << qint16(0) << 10.0 << QStringLiteral("1")
                                         << QStringLiteral("10") << 10.0 << 0 << 1;
    // Text that is no number counts as 0. Here 0 is within the bounds, so no signal is sent.
    QTest::newRow("it: non un numero diventa 0")
        << Italiano << qint16(2) << 0.0 << QStringLiteral("1,2,3") << QStringLiteral("0,00") << 0.0
        << 0 << 0;
    // The text counts as 0 again, but now 0 is below the minimum of 5. The field gets the minimum
    // and the signal is sent.
    QTest::newRow("en: non un numero diventa il minimo")
        << Americano << qint16(2) << 5.0 << QStringLiteral("9..") << QStringLiteral("5.00") << 5.0
        << 0 << 1;
    QTest::newRow("it: meno da solo") << Italiano << qint16(2) << 0.0 << QStringLiteral("-")
                                      << QStringLiteral("0,00") << 0.0 << 0 << 0;
    // Leaving the field rounds to the decimals in use, so 12,7 becomes 13 in the value as well as
    // in the text.
    QTest::newRow("it: zero cifre arrotonda")
        << Italiano << qint16(0) << 0.0 << QStringLiteral("12,7") << QStringLiteral("13") << 13.0
        << 0 << 0;
    QTest::newRow("en: zero cifre arrotonda")
        << Americano << qint16(0) << 0.0 << QStringLiteral("12.7") << QStringLiteral("13") << 13.0
        << 0 << 0;
    QTest::newRow("it: una cifra") << Italiano << qint16(1) << 0.0 << QStringLiteral("7,24")
                                   << QStringLiteral("7,2") << 7.2 << 0 << 0;
    // An empty field is left alone even though its value of 0 is below the minimum of 5, and no
    // signal is sent.
    QTest::newRow("it: vuoto resta vuoto")
        << Italiano << qint16(2) << 5.0 << QString() << QString() << 0.0 << 0 << 0;
}

void TestInputNumerico::uscitaDalCampo() {
    QFETCH(QLocale, locale);
    QFETCH(qint16, cifre);
    QFETCH(double, minimo);
    QFETCH(QString, testo);
    QFETCH(QString, atteso);
    QFETCH(double, valore);
    QFETCH(int, superatoMassimo);
    QFETCH(int, superatoMinimo);
    QLocale::setDefault(locale);
    Banco banco;
    QVERIFY(banco.Attiva());
    banco.input->ImpostaCifreDecimali(cifre);
    banco.input->ImpostaMinimo(minimo);
    QSignalSpy massimo(banco.input, &QZInputNumerico::MassimoSuperato);
    QSignalSpy minimi(banco.input, &QZInputNumerico::MinimoSuperato);

    // Entering selects the whole text, so the single Backspace below empties the field.
    banco.Entra();
    QVERIFY(banco.txt->hasFocus());
    QTest::keyClick(banco.txt, Qt::Key_Backspace);
    QTest::keyClicks(banco.txt, testo);
    QCOMPARE(banco.txt->text(), testo);
    // Moving the focus away is what triggers the check and the rewriting of the text.
    banco.Esci();
    QVERIFY(!banco.txt->hasFocus());
    QCOMPARE(banco.txt->text(), atteso);
    QCOMPARE(banco.input->Valore(), valore);
    QCOMPARE(massimo.count(), superatoMassimo);
    if (superatoMassimo > 0) {
        // The signal carries the limit that was passed and not the number typed; 100 is the
        // default maximum.
        QCOMPARE(massimo.constFirst().constFirst().toDouble(), 100.0);
    }
    QCOMPARE(minimi.count(), superatoMinimo);
    if (superatoMinimo > 0) {
        QCOMPARE(minimi.constFirst().constFirst().toDouble(), minimo);
    }
}

void TestInputNumerico::entrataSelezionaTutto() {
    QLocale::setDefault(Italiano);
    Banco banco;
    QVERIFY(banco.Attiva());
    // Set for the guard below: with a minimum of 10, a lone 3 is already too low to take another
    // digit.
    banco.input->ImpostaMinimo(10);
    banco.input->ImpostaValore(50);
    // Not only through Tab, where the line edit selects by itself.
    banco.txt->setFocus(Qt::OtherFocusReason);
    QCOMPARE(banco.txt->selectedText(), QStringLiteral("50,00"));
    // With the whole text selected the guard stands aside and the key replaces it.
    QTest::keyClicks(banco.txt, QStringLiteral("3"));
    QCOMPARE(banco.txt->text(), QStringLiteral("3"));
    // 3 is below the minimum and nothing is selected any more, so the 4 is refused.
    QTest::keyClicks(banco.txt, QStringLiteral("4"));
    QCOMPARE(banco.txt->text(), QStringLiteral("3"));
    // Selecting the text lifts the guard again, and the same key that was refused now replaces the
    // 3.
    banco.txt->selectAll();
    QTest::keyClicks(banco.txt, QStringLiteral("4"));
    QCOMPARE(banco.txt->text(), QStringLiteral("4"));
}

void TestInputNumerico::cambioValore() {
    QLocale::setDefault(Americano);
    Banco banco;
    QSignalSpy cambi(banco.input, &QZInputNumerico::CambioValore);
    // Emptying the field changes its text from "0.00", and this gives the first signal, with the
    // value 0.
    banco.input->ImpostaText(QString());
    QTest::keyClicks(banco.txt, QStringLiteral("1.5"));
    banco.input->ImpostaValore(7);
    // Writing the same value leaves the text as it is: no change.
    banco.input->ImpostaValore(7);
    QList<double> valori;
    for (const QList<QVariant>& argomenti : cambi) {
        valori << argomenti.constFirst().toDouble();
    }
    // The signal follows the text and not the number. "1" and then "1." both read as 1, so 1.0
    // appears twice before "1.5" gives 1.5. The second write of 7 adds nothing.
    QCOMPARE(valori, (QList<double>{0.0, 1.0, 1.0, 1.5, 7.0}));
}

void TestInputNumerico::pulsanti_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("incremento");
    QTest::addColumn<double>("iniziale");
    QTest::addColumn<QByteArray>("pulsante");
    QTest::addColumn<int>("clic");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("it: su") << Italiano << 1.0 << 5.0 << QByteArray("UPNumSu") << 2
                            << QStringLiteral("7,00");
    QTest::newRow("en: giù di mezzo")
        << Americano << 0.5 << 5.0 << QByteArray("UPNumGiu") << 3 << QStringLiteral("3.50");
    // Steps of 30 from 50 go to 80, then stop at 100 instead of reaching 110, and the third click
    // changes nothing.
    QTest::newRow("it: fermo al massimo")
        << Italiano << 30.0 << 50.0 << QByteArray("UPNumSu") << 3 << QStringLiteral("100,00");
    // From 5 the clicks give 2, then 0 instead of -1, and then stay at 0.
    QTest::newRow("en: fermo al minimo")
        << Americano << 3.0 << 5.0 << QByteArray("UPNumGiu") << 4 << QStringLiteral("0.00");
    // A negative step is accepted and reverses the button: up takes 5 to 3.
    QTest::newRow("it: incremento negativo")
        << Italiano << -2.0 << 5.0 << QByteArray("UPNumSu") << 1 << QStringLiteral("3,00");
}

void TestInputNumerico::pulsanti() {
    QFETCH(QLocale, locale);
    QFETCH(double, incremento);
    QFETCH(double, iniziale);
    QFETCH(QByteArray, pulsante);
    QFETCH(int, clic);
    QFETCH(QString, atteso);
    QLocale::setDefault(locale);
    Banco banco;
    QVERIFY(banco.Attiva());
    banco.input->ImpostaIncremento(incremento);
    banco.input->ImpostaValore(iniziale);
    QSignalSpy massimo(banco.input, &QZInputNumerico::MassimoSuperato);
    QSignalSpy minimi(banco.input, &QZInputNumerico::MinimoSuperato);
    // Takes the focus off the field, so that the checks at the end prove that a click brings it
    // back.
    banco.Esci();
    for (int i = 0; i < clic; ++i) {
        banco.Clicca(pulsante.constData());
    }
    QCOMPARE(banco.txt->text(), atteso);
    // Stopping at a bound with the buttons is not reported; the limit signals are for numbers that
    // the user types.
    QCOMPARE(massimo.count(), 0);
    QCOMPARE(minimi.count(), 0);
    QVERIFY(banco.txt->hasFocus());
    QCOMPARE(banco.txt->selectedText(), atteso);
}

void TestInputNumerico::campoBloccato() {
    QLocale::setDefault(Italiano);
    Banco banco;
    banco.input->ImpostaValore(5);
    banco.input->ImpostaLocked(true);
    QVERIFY(banco.input->Locked());
    QVERIFY(banco.txt->isReadOnly());
    // More clicks down than up, so that a button which still worked would leave a value other than
    // 5.
    banco.Clicca("UPNumSu");
    banco.Clicca("UPNumGiu");
    banco.Clicca("UPNumGiu");
    // Backspace, digits and both separators leave a locked field as it is.
    QTest::keyClicks(banco.txt, QStringLiteral("\b1.,"));
    QCOMPARE(banco.txt->text(), QStringLiteral("5,00"));
    banco.input->ImpostaLocked(false);
    // Two Backspaces take "5,00" to "5,", and the point, which is the group separator in Italian,
    // is written as a comma. The result "5,," also shows that the field takes keys again.
    QTest::keyClicks(banco.txt, QStringLiteral("\b\b."));
    QCOMPARE(banco.txt->text(), QStringLiteral("5,,"));
}

void TestInputNumerico::tastiDiPasso_data() {
    QTest::addColumn<int>("tasto");
    QTest::addColumn<double>("incremento");
    QTest::addColumn<double>("iniziale");
    QTest::addColumn<bool>("bloccato");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("su") << int(Qt::Key_Up) << 1.0 << 5.0 << false << QStringLiteral("6,00");
    QTest::newRow("giù di mezzo") << int(Qt::Key_Down) << 0.5 << 5.0 << false
                                  << QStringLiteral("4,50");
    // A page key makes ten steps at once, so 5 goes to 15.
    QTest::newRow("pagina su, dieci passi")
        << int(Qt::Key_PageUp) << 1.0 << 5.0 << false << QStringLiteral("15,00");
    // Ten steps down from 5 would give -5, and the minimum stops them at 0.
    QTest::newRow("pagina giù, fermo al minimo")
        << int(Qt::Key_PageDown) << 1.0 << 5.0 << false << QStringLiteral("0,00");
    QTest::newRow("su, fermo al massimo")
        << int(Qt::Key_Up) << 1.0 << 100.0 << false << QStringLiteral("100,00");
    QTest::newRow("bloccato") << int(Qt::Key_Up) << 1.0 << 5.0 << true << QStringLiteral("5,00");
}

// The keys of a spin box step the value as its buttons do, sent to the control, which holds
// the focus for its field.
void TestInputNumerico::tastiDiPasso() {
    QFETCH(int, tasto);
    QFETCH(double, incremento);
    QFETCH(double, iniziale);
    QFETCH(bool, bloccato);
    QFETCH(QString, atteso);
    QLocale::setDefault(Italiano);
    Banco banco;
    QVERIFY(banco.Attiva());
    banco.input->ImpostaIncremento(incremento);
    banco.input->ImpostaValore(iniziale);
    // Locked after the value is set, so the row starts from the value it names.
    banco.input->ImpostaLocked(bloccato);
    banco.Entra();
    // The control is the focus widget while txt->hasFocus() is true as well, because
    // QWidget::hasFocus() follows a focus proxy.
    QCOMPARE(QApplication::focusWidget(), banco.input);
    QTest::keyClick(banco.input, static_cast<Qt::Key>(tasto));
    QCOMPARE(banco.txt->text(), atteso);
    QVERIFY(banco.txt->hasFocus());
    // Typing still goes to the field: the first key replaces the selected value.
    if (!bloccato) {
        QCOMPARE(banco.txt->selectedText(), atteso);
        // Sent to the control and not to the field: the control has to pass ordinary keys on.
        QTest::keyClicks(banco.input, QStringLiteral("7"));
        QCOMPARE(banco.txt->text(), QStringLiteral("7"));
    }
}

// To a screen reader the control is one spin box named by its label, with its value, range and
// step, the field's text, and two named buttons that step it when pressed.
void TestInputNumerico::comeSpinBox() {
    QLocale::setDefault(Italiano);
    Banco banco;
    auto* etichetta = new QLabel(QStringLiteral("Larghezza:"), &banco.finestra);
    // The label names the control through this link, which is where the accessible name checked
    // below comes from.
    etichetta->setBuddy(banco.input);
    // Without decimals the accessible value is the plain "88".
    banco.input->ImpostaCifreDecimali(0);
    banco.input->ImpostaMassimo(10000);
    banco.input->ImpostaIncremento(2);
    banco.input->ImpostaValore(88);
    QVERIFY(banco.Attiva());

    // Qt keeps the interface in its own cache, so the test must not delete it.
    QAccessibleInterface* spin = QAccessible::queryAccessibleInterface(banco.input);
    QCOMPARE(spin->role(), QAccessible::SpinBox);
    QCOMPARE(spin->text(QAccessible::Name), QStringLiteral("Larghezza:"));
    QCOMPARE(spin->text(QAccessible::Value), QStringLiteral("88"));
    QAccessibleValueInterface* valore = spin->valueInterface();
    QVERIFY(valore != nullptr);
    QCOMPARE(valore->currentValue().toDouble(), 88.0);
    QCOMPARE(valore->minimumValue().toDouble(), 0.0);
    QCOMPARE(valore->maximumValue().toDouble(), 10000.0);
    // The step size that assistive tools see is the control's Incremento.
    QCOMPARE(valore->minimumStepSize().toDouble(), 2.0);
    QAccessibleTextInterface* testo = spin->textInterface();
    QVERIFY(testo != nullptr);
    QCOMPARE(testo->text(0, testo->characterCount()), QStringLiteral("88"));

    // The two buttons are the children. The inner field is not one of them, as its text is offered
    // by the spin box itself.
    QCOMPARE(spin->childCount(), 2);
    QStringList pulsanti;
    for (int i = 0; i < spin->childCount(); ++i) {
        QCOMPARE(spin->child(i)->role(), QAccessible::Button);
        // Position and child have to agree both ways, or a tool that walks the tree loses its
        // place.
        QCOMPARE(spin->indexOfChild(spin->child(i)), i);
        pulsanti << spin->child(i)->text(QAccessible::Name);
    }
    QCOMPARE(pulsanti, (QStringList{QStringLiteral("Aumenta"), QStringLiteral("Diminuisci")}));
    spin->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waits for the result while events are processed, since the effect of a press need not be
    // there when doAction() returns. One step of 2 takes 88 to 90.
    QTRY_COMPARE(banco.input->Valore(), 90.0);

    QAccessibleActionInterface* azioni = spin->actionInterface();
    QVERIFY(azioni->actionNames().contains(QAccessibleActionInterface::decreaseAction()));
    azioni->doAction(QAccessibleActionInterface::decreaseAction());
    // The spin box's own action takes effect at once, so no waiting is needed.
    QCOMPARE(banco.input->Valore(), 88.0);
    // 20000 is above the maximum of 10000. Through this interface the write is ignored and raises
    // no error, unlike a call to ImpostaValore().
    valore->setCurrentValue(20000.0);
    QCOMPARE(banco.input->Valore(), 88.0);
    valore->setCurrentValue(5.0);
    QCOMPARE(spin->text(QAccessible::Value), QStringLiteral("5"));

    banco.Entra();
    QVERIFY(spin->state().focused);
    QVERIFY(spin->state().editable);
    banco.input->ImpostaLocked(true);
    QVERIFY(spin->state().readOnly);
}

void TestInputNumerico::limiti() {
    QLocale::setDefault(Italiano);
    QZInputNumerico input;
    QSignalSpy massimo(&input, &QZInputNumerico::MassimoSuperato);
    QSignalSpy minimi(&input, &QZInputNumerico::MinimoSuperato);
    input.ImpostaValore(80);
    // Moving a bound past the current value pulls the value along: 80 becomes 50.
    input.ImpostaMassimo(50);
    QCOMPARE(input.Text(), QStringLiteral("50,00"));
    input.ImpostaMinimo(-10);
    input.ImpostaValore(-10);
    // The same from below: with -10 in the field, a minimum of -5 raises it to -5.
    input.ImpostaMinimo(-5);
    QCOMPARE(input.Text(), QStringLiteral("-5,00"));
    // Changes made by moving the bounds do not send the limit signals.
    QCOMPARE(massimo.count(), 0);
    QCOMPARE(minimi.count(), 0);

    // An empty field is left alone.
    input.ImpostaText(QString());
    // 0, which is what an empty field reads as, would be below 20, yet the text stays empty.
    input.ImpostaMinimo(20);
    QCOMPARE(input.Text(), QString());
}

void TestInputNumerico::rifiuti380() {
    QLocale::setDefault(Americano);
    QZInputNumerico input;
    input.ImpostaMinimo(10);
    input.ImpostaValore(40);
    // Created after the setup, so that its count covers the refused writes alone.
    QSignalSpy cambi(&input, &QZInputNumerico::ProprietaCambiata);
    // The range may not shrink to a single value: a maximum equal to the minimum of 10 is refused
    // just as a lower one is.
    QCOMPARE(NumeroErrore([&] { input.ImpostaMassimo(10); }),
             TabellaErrori::ValoreProprietaNonValido);
    QCOMPARE(NumeroErrore([&] { input.ImpostaMassimo(5); }),
             TabellaErrori::ValoreProprietaNonValido);
    QCOMPARE(NumeroErrore([&] { input.ImpostaMinimo(100); }),
             TabellaErrori::ValoreProprietaNonValido);
    QCOMPARE(NumeroErrore([&] { input.ImpostaValore(100.5); }),
             TabellaErrori::ValoreProprietaNonValido);
    QCOMPARE(NumeroErrore([&] { input.ImpostaValore(9.99); }),
             TabellaErrori::ValoreProprietaNonValido);
    // NaN compares false with any bound, so a plain "less than" or "greater than" test would let
    // it through.
    QCOMPARE(NumeroErrore([&] { input.ImpostaValore(qQNaN()); }),
             TabellaErrori::ValoreProprietaNonValido);
    // A refused write leaves both bounds and the text as they were, and announces no change.
    QCOMPARE(input.Massimo(), 100.0);
    QCOMPARE(input.Minimo(), 10.0);
    QCOMPARE(input.Text(), QStringLiteral("40.00"));
    QCOMPARE(cambi.count(), 0);
    // The property system reports the refusal as a failed write.
    QCOMPARE(NumeroErrore([&] { input.setProperty("Massimo", 1.0); }),
             TabellaErrori::ValoreProprietaNonValido);
}

void TestInputNumerico::visualizzaZeroECifre() {
    QLocale::setDefault(Italiano);
    QZInputNumerico input;
    input.ImpostaValore(5.5);
    // Showing fewer decimals rounds the value for good: 5,5 becomes 6, and going back to three
    // decimals gives 6,000 and not 5,500.
    input.ImpostaCifreDecimali(0);
    QCOMPARE(input.Text(), QStringLiteral("6"));
    input.ImpostaCifreDecimali(3);
    QCOMPARE(input.Text(), QStringLiteral("6,000"));
    // A negative number of decimals shows the value as with none.
    input.ImpostaCifreDecimali(-1);
    QCOMPARE(input.Text(), QStringLiteral("6"));
    input.ImpostaCifreDecimali(3);
    input.ImpostaValore(0);
    input.ImpostaVisualizzaZero(false);
    QCOMPARE(input.Text(), QString());
    // The empty field reads as 0, so allowing zeros again brings the text back.
    input.ImpostaVisualizzaZero(true);
    QCOMPARE(input.Text(), QStringLiteral("0,000"));

    // An empty field reads as 0, below this Minimo: the setting is kept, the text is not.
    input.ImpostaValore(3);
    input.ImpostaText(QString());
    // The field is empty at this point, so the new minimum does not touch it. This leaves a value
    // of 0 below a minimum of 1.
    input.ImpostaMinimo(1);
    QCOMPARE(NumeroErrore([&] { input.ImpostaVisualizzaZero(false); }),
             TabellaErrori::ValoreProprietaNonValido);
    // The setter throws while rewriting the text, after the setting itself was stored, so a caller
    // that catches the error finds the new setting in place.
    QCOMPARE(input.VisualizzaZero(), false);
    QCOMPARE(NumeroErrore([&] { input.ImpostaCifreDecimali(1); }),
             TabellaErrori::ValoreProprietaNonValido);
    QCOMPARE(input.CifreDecimali(), qint16(1));
    QCOMPARE(input.Text(), QString());
}

void TestInputNumerico::textSvuota() {
    QLocale::setDefault(Italiano);
    QZInputNumerico input;
    input.ImpostaValore(12);
    QSignalSpy cambi(&input, &QZInputNumerico::CambioValore);
    QSignalSpy proprieta(&input, &QZInputNumerico::ProprietaCambiata);
    // Writing the Text property empties the field whatever the string says, so the 99 does not
    // arrive.
    input.setProperty("Text", QStringLiteral("99"));
    QCOMPARE(input.Text(), QString());
    QCOMPARE(input.Valore(), 0.0);
    // The text went from 12 to nothing, which counts as one change of value but not as a change of
    // property.
    QCOMPARE(cambi.count(), 1);
    QCOMPARE(proprieta.count(), 0);
}

void TestInputNumerico::abilitazione() {
    Banco banco;
    auto* pulsanti = banco.input->findChild<QWidget*>(QStringLiteral("UPNum"));
    QVERIFY(pulsanti != nullptr);
    // Taken before anything is disabled, as the reference for both colour checks.
    const QPalette sistema = QApplication::palette(banco.txt);
    banco.input->ImpostaEnabled(false);
    QVERIFY(!banco.input->Enabled());
    QVERIFY(!banco.txt->isEnabled());
    QVERIFY(!pulsanti->isEnabled());
    // The control's own widget stays enabled; Enabled() describes the control's state, which it
    // passes on to its field and buttons.
    QVERIFY(banco.input->isEnabled());
    // A disabled field takes the button colour as its background, so it looks unlike one that can
    // be edited.
    QCOMPARE(banco.txt->palette().color(QPalette::Disabled, QPalette::Base),
             sistema.color(QPalette::Active, QPalette::Button));
    banco.input->ImpostaEnabled(true);
    QVERIFY(banco.input->Enabled());
    QVERIFY(pulsanti->isEnabled());
    QCOMPARE(banco.txt->palette().color(QPalette::Active, QPalette::Base),
             sistema.color(QPalette::Active, QPalette::Base));
}

void TestInputNumerico::coloreTesto() {
    QZInputNumerico input;
    QCOMPARE(input.ForeColor(), QZInputNumerico::ColoreTestoFinestra);
    auto* txt = input.findChild<QLineEdit*>(QStringLiteral("txtnumero"));
    // The bytes run blue, green, red from the top: 0x00336699 has red 0x99, green 0x66 and blue
    // 0x33, the reverse of the order in QColor's constructor.
    input.ImpostaForeColor(0x00336699);
    QCOMPARE(input.ForeColor(), quint32(0x00336699));
    QCOMPARE(txt->palette().color(QPalette::Active, QPalette::Text), QColor(0x99, 0x66, 0x33));
    // With its highest bit set, the number stands for a system colour instead of its bytes. This
    // one has to follow the palette's highlight.
    input.ImpostaForeColor(0x8000000D);
    QCOMPARE(txt->palette().color(QPalette::Active, QPalette::Text),
             QApplication::palette(txt).color(QPalette::Active, QPalette::Highlight));
}

void TestInputNumerico::disposizione() {
    QWidget finestra;
    auto* input = new QZInputNumerico(&finestra);
    auto* txt = input->findChild<QLineEdit*>(QStringLiteral("txtnumero"));
    auto* pulsanti = input->findChild<QWidget*>(QStringLiteral("UPNum"));
    // Shown first because Qt holds back resize events for hidden widgets, and the layout would not
    // be up to date when it is checked.
    finestra.show();
    input->setGeometry(10, 10, 120, 24);
    const int larghezzaPulsanti = pulsanti->width();
    // The buttons keep their own width at the right edge and the field takes the rest, both over
    // the full height.
    QCOMPARE(txt->geometry(), QRect(0, 0, 120 - larghezzaPulsanti, 24));
    QCOMPARE(pulsanti->geometry(), QRect(120 - larghezzaPulsanti, 0, larghezzaPulsanti, 24));

    // Narrower than the buttons: the field keeps its width, the buttons stay at its right.
    input->resize(larghezzaPulsanti - 5, 30);
    // If the buttons are 16 wide, the field was given 104. Shrinking the control to 11 leaves it
    // at 104, with the buttons still starting there, and only the height follows.
    QCOMPARE(txt->geometry(), QRect(0, 0, 120 - larghezzaPulsanti, 30));
    QCOMPARE(pulsanti->geometry(), QRect(120 - larghezzaPulsanti, 0, larghezzaPulsanti, 30));
}

void TestInputNumerico::salvaCarica() {
    QLocale::setDefault(Italiano);
    QWidget contenitore;
    QZInputNumerico origine(&contenitore);
    // Decimals and bounds come before the value: -12.34 needs the lower minimum to be accepted,
    // and one decimal turns it into -12.3.
    origine.ImpostaCifreDecimali(1);
    origine.ImpostaVisualizzaZero(false);
    origine.ImpostaMassimo(500);
    origine.ImpostaMinimo(-50);
    origine.ImpostaIncremento(2.5);
    origine.ImpostaValore(-12.34);
    // Starts from the container's font and changes the weight alone, so the font differs from the
    // one the control begins with.
    QFont grassetto = contenitore.font();
    grassetto.setBold(true);
    origine.ImpostaFont(grassetto);
    origine.ImpostaForeColor(0x000000FF);
    origine.ImpostaEnabled(false);
    origine.ImpostaLocked(true);

    ArchivioProprieta archivio;
    origine.SalvaProprieta(archivio);
    // The keys come back in the order listed, and each setting above was moved off its default so
    // that each one is stored.
    QCOMPARE(archivio.Chiavi(),
             (QStringList{QStringLiteral("Massimo"), QStringLiteral("Valore"),
                          QStringLiteral("Incremento"), QStringLiteral("Minimo"),
                          QStringLiteral("Font"), QStringLiteral("VisualizzaZero"),
                          QStringLiteral("ForeColor"), QStringLiteral("Enabled"),
                          QStringLiteral("Locked"), QStringLiteral("CifreDecimali")}));
    // The store keeps the exact type of a value. A plain int here would still convert, but would
    // no longer match what the property holds.
    QCOMPARE(archivio.Leggi(QStringLiteral("CifreDecimali"), {}).metaType(),
             QMetaType::fromType<qint16>());
    QCOMPARE(archivio.Leggi(QStringLiteral("ForeColor"), {}).metaType(),
             QMetaType::fromType<quint32>());

    // Given the same parent as the source, so both controls start from the same surroundings.
    QZInputNumerico copia(&contenitore);
    QSignalSpy cambi(&copia, &QZInputNumerico::CambioValore);
    copia.CaricaProprieta(archivio);
    QCOMPARE(copia.Text(), QStringLiteral("-12,3"));
    QCOMPARE(copia.Valore(), -12.3);
    QCOMPARE(copia.Massimo(), 500.0);
    QCOMPARE(copia.Minimo(), -50.0);
    QCOMPARE(copia.Incremento(), 2.5);
    QCOMPARE(copia.CifreDecimali(), qint16(1));
    QCOMPARE(copia.VisualizzaZero(), false);
    QCOMPARE(copia.Font(), grassetto);
    QCOMPARE(copia.ForeColor(), quint32(0x000000FF));
    QVERIFY(!copia.Enabled());
    QVERIFY(copia.Locked());
    // Loading sets several properties that rewrite the text, but listeners get one change, with
    // the final value.
    QCOMPARE(cambi.count(), 1);
    QCOMPARE(cambi.constFirst().constFirst().toDouble(), -12.3);

    ArchivioProprieta ancora;
    // Saving the copy has to give the same keys and values, which shows that loading lost nothing.
    copia.SalvaProprieta(ancora);
    QCOMPARE(ancora.Chiavi(), archivio.Chiavi());
    for (const QString& chiave : archivio.Chiavi()) {
        QCOMPARE(ancora.Leggi(chiave, {}), archivio.Leggi(chiave, {}));
    }
}

void TestInputNumerico::salvaSoloDifferenze() {
    QWidget contenitore;
    QZInputNumerico input(&contenitore);
    ArchivioProprieta archivio;
    input.SalvaProprieta(archivio);
    // A control still at its defaults stores nothing.
    QVERIFY(archivio.Chiavi().isEmpty());

    // As the main window keeps its image size fields.
    input.ImpostaCifreDecimali(0);
    input.ImpostaMassimo(10000);
    input.SalvaProprieta(archivio);
    // The two settings that were changed are stored, in the store's own order and not in the order
    // of the calls.
    QCOMPARE(archivio.Chiavi(),
             (QStringList{QStringLiteral("Massimo"), QStringLiteral("CifreDecimali")}));
    QCOMPARE(archivio.Leggi(QStringLiteral("Massimo"), {}).toDouble(), 10000.0);

    // Back at a default, a key leaves the store again.
    input.ImpostaMassimo(100);
    // Saving into a store that is already filled must also remove keys: Massimo is back at 100,
    // and the old 10000 would otherwise come back on the next load.
    input.SalvaProprieta(archivio);
    QCOMPARE(archivio.Chiavi(), (QStringList{QStringLiteral("CifreDecimali")}));

    QZInputNumerico nuovo(&contenitore);
    nuovo.CaricaProprieta(archivio);
    // The stored number of decimals applies to the starting value too, so the field shows "0" and
    // not "0,00". The missing Massimo falls back to its default.
    QCOMPARE(nuovo.Text(), QStringLiteral("0"));
    QCOMPARE(nuovo.Massimo(), 100.0);
}

void TestInputNumerico::caricaValoreFuoriLimiti() {
    ArchivioProprieta archivio;
    // The last argument is the property's default. These values differ from theirs, so they end up
    // in the store.
    archivio.Scrivi(QStringLiteral("Massimo"), 10.0, 100.0);
    archivio.Scrivi(QStringLiteral("Valore"), 20.0, 0.0);
    QZInputNumerico input;
    // 20 is above the stored maximum of 10. The bound has been loaded by the time the value is
    // refused, so the control keeps the new maximum and its old value.
    QCOMPARE(NumeroErrore([&] { input.CaricaProprieta(archivio); }),
             TabellaErrori::ValoreProprietaNonValido);
    QCOMPARE(input.Massimo(), 10.0);
    QCOMPARE(input.Valore(), 0.0);

    // Bounds are put in place without the check; then no value fits.
    ArchivioProprieta rovesciato;
    // A maximum of 5 under a minimum of 8 leaves a range that no number fits.
    rovesciato.Scrivi(QStringLiteral("Massimo"), 5.0, 100.0);
    rovesciato.Scrivi(QStringLiteral("Minimo"), 8.0, 0.0);
    Banco banco;
    QVERIFY(banco.Attiva());
    QCOMPARE(NumeroErrore([&] { banco.input->CaricaProprieta(rovesciato); }),
             TabellaErrori::ValoreProprietaNonValido);
    // The buttons and leaving the field find no value to write and leave the text.
    const QString prima = banco.txt->text();
    // Both ways in which the control corrects its own text, stepping and leaving the field, are
    // tried against the impossible range.
    banco.Clicca("UPNumSu");
    banco.Entra();
    banco.Esci();
    QCOMPARE(banco.txt->text(), prima);
}

void TestInputNumerico::descrizioni_data() {
    QTest::addColumn<QByteArray>("proprieta");
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<QString>("descrizione");
    QTest::newRow("Valore")
        << QByteArray("Valore") << QStringLiteral("Dati")
        << QStringLiteral("Proprietà che restituisce o imposta il valore contenuto nel controllo.");
    // These texts are compared character for character, so the double blank in this one and in the
    // ForeColor row has to stay.
    QTest::newRow("Massimo")
        << QByteArray("Massimo") << QStringLiteral("Dati")
        << QStringLiteral("Imposta il valore massimo che il controllo può contenere. Se l'utente "
                          "inserisce un valore superiore  a tale limite verrà generato l'evento "
                          "MassimoSuperato e il valore sarà automaticamente impostato al valore "
                          "massimo.");
    QTest::newRow("Incremento")
        << QByteArray("Incremento") << QStringLiteral("Azioni")
        << QStringLiteral("Imposta o restituisce l'unità di incremento/decremento usata quando "
                          "vengono premuti i pulsanti di scorrimento a lato del controllo.");
    QTest::newRow("Minimo")
        << QByteArray("Minimo") << QStringLiteral("Dati")
        << QStringLiteral("Restituisce o imposta il valore minimo che il controllo può contenere. "
                          "Se l'utente tenta di immettere un valore inferiore a tale limite verrà "
                          "generato l'evento MinimoSuperato e il valore sarà automaticamente "
                          "impostato al valore minimo.");
    QTest::newRow("Font") << QByteArray("Font") << QStringLiteral("Carattere")
                          << QStringLiteral("Imposta o restituisce il font utilizzato dal "
                                            "controllo per visualizzare il testo.");
    QTest::newRow("VisualizzaZero")
        << QByteArray("VisualizzaZero") << QStringLiteral("Aspetto")
        << QStringLiteral("Proprietà booleana che consente di indicare se il controllo debba "
                          "visualizzare o meno il valore zero.");
    QTest::newRow("Text")
        << QByteArray("Text") << QString()
        << QStringLiteral("Proprietà che restituisce o imposta il testo contenuto nel controllo.");
    QTest::newRow("ForeColor") << QByteArray("ForeColor") << QStringLiteral("Carattere")
                               << QStringLiteral("Restituisce o imposta il colore  utilizzato "
                                                 "per la visualizzazione del testo.");
    QTest::newRow("Enabled") << QByteArray("Enabled") << QStringLiteral("Azioni")
                             << QStringLiteral("Restituisce o imposta un valore che determina se "
                                               "un oggetto è in grado di rispondere agli eventi "
                                               "generati dall'utente.");
    QTest::newRow("Locked") << QByteArray("Locked") << QStringLiteral("Azioni")
                            << QStringLiteral("Determina se un controllo può essere modificato.");
    // Empty strings in a row stand for class information that is empty or not declared at all; the
    // lookup below does not tell the two apart.
    QTest::newRow("CifreDecimali") << QByteArray("CifreDecimali") << QString() << QString();
}

void TestInputNumerico::descrizioni() {
    QFETCH(QByteArray, proprieta);
    QFETCH(QString, categoria);
    QFETCH(QString, descrizione);
    const QMetaObject& meta = QZInputNumerico::staticMetaObject;
    // Checked by itself, because a misspelt property name would otherwise look like one without a
    // description.
    QVERIFY(meta.indexOfProperty(proprieta.constData()) >= 0);
    const auto informazione = [](const QByteArray& nome) {
        const QMetaObject& classe = QZInputNumerico::staticMetaObject;
        // The texts are attached to the class under joined keys, such as "Categoria.Valore" and
        // "Descrizione.Valore".
        const int i = classe.indexOfClassInfo(nome.constData());
        return i < 0 ? QString() : QString::fromUtf8(classe.classInfo(i).value());
    };
    QCOMPARE(informazione("Categoria." + proprieta), categoria);
    QCOMPARE(informazione("Descrizione." + proprieta), descrizione);
    // Valore is marked as the main property twice, in the class information and as Qt's user
    // property, and the two have to name the same one.
    QCOMPARE(informazione("DefaultProperty"), QStringLiteral("Valore"));
    QCOMPARE(QByteArray(meta.userProperty().name()), QByteArray("Valore"));
}

// Creates a full QApplication, which widgets, palettes and focus need.
QTEST_MAIN(TestInputNumerico)
#include "TestInputNumerico.moc"
