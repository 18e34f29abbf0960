// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "format/VerificaFeed.h"
#include "publish/ProfiloPubblicazione.h"
#include "ui/about/frmAbout.h"
#include "ui/elements/FrmAltriElementi.h"
#include "ui/elements/FrmAltriElementiFeed.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/FrmMain.h"
#include "ui/main/FrmVerifica.h"
#include "ui/main/Griglia.h"
#include "ui/publish/FrmImpostazioniPubblicazione.h"
#include "ui/publish/FrmProgressoPubblicazione.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using Fabbrica = std::function<std::unique_ptr<QWidget>()>;

// A control the user can reach with Tab, as the accessibility tree shows it.
struct Controllo {
    QWidget* widget = nullptr;
    QString nome;
    QString etichetta;
    bool nomeProprio = false;
};

QString SenzaMnemonico(QString testo) {
    return testo.replace(QLatin1String("&&"), QLatin1String("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// The label a screen reader reads before a control: the first of its labelled-by relation.
QString EtichettaLetta(QAccessibleInterface* interfaccia) {
    const auto etichette = interfaccia->relations(QAccessible::Label);
    return etichette.isEmpty() ? QString() : etichette.first().first->text(QAccessible::Name);
}

// Controls that carry a text of their own as their name: a check box its caption, a combo box
// on Linux its current text.
bool NomeProprio(QAccessibleInterface* interfaccia) {
    return interfaccia->role() == QAccessible::CheckBox ||
           interfaccia->role() == QAccessible::ComboBox;
}

// What tells a control from the others of its window: its name, or for a combo box its label.
QString NomeLetto(QAccessibleInterface* interfaccia) {
    if (interfaccia->role() == QAccessible::ComboBox) {
        return EtichettaLetta(interfaccia);
    }
    return interfaccia->text(QAccessible::Name);
}

// The focusable controls of the window's accessibility tree: not the parts inside another
// control (a field with a focus proxy), nor those of popups or hidden ones.
void Visita(QAccessibleInterface* interfaccia, const QWidget* finestra,
            QList<Controllo>& controlli) {
    if (interfaccia == nullptr) {
        return;
    }
    auto* widget = qobject_cast<QWidget*>(interfaccia->object());
    if (widget == nullptr) {
        // The cells of a view are the view's, which is the control.
        return;
    }
    const QAccessible::State stato = interfaccia->state();
    if (stato.focusable && !stato.invisible && widget->window() == finestra &&
        widget->focusProxy() == nullptr) {
        controlli.append({widget, NomeLetto(interfaccia), EtichettaLetta(interfaccia),
                          NomeProprio(interfaccia)});
    }
    for (int i = 0; i < interfaccia->childCount(); ++i) {
        Visita(interfaccia->child(i), finestra, controlli);
    }
}

// The controls of every page of the window's tabs.
QList<Controllo> Controlli(QWidget* finestra) {
    QList<Controllo> controlli;
    QSet<QWidget*> visti;
    QList<QTabWidget*> schede = finestra->findChildren<QTabWidget*>();
    const auto raccogli = [&] {
        QList<Controllo> pagina;
        Visita(QAccessible::queryAccessibleInterface(finestra), finestra, pagina);
        for (const Controllo& controllo : std::as_const(pagina)) {
            if (!visti.contains(controllo.widget)) {
                visti.insert(controllo.widget);
                controlli.append(controllo);
            }
        }
    };
    raccogli();
    for (QTabWidget* gruppo : std::as_const(schede)) {
        for (int indice = 0; indice < gruppo->count(); ++indice) {
            gruppo->setCurrentIndex(indice);
            raccogli();
        }
    }
    return controlli;
}

std::unique_ptr<QWidget> Principale() {
    return std::make_unique<FrmMain>();
}

std::unique_ptr<QWidget> Item() {
    auto dialogo = std::make_unique<FrmEditFeed>();
    dialogo->CaricaDati();
    return dialogo;
}

std::unique_ptr<QWidget> Verifica() {
    std::vector<VerificaFeed::Segnalazione> segnalazioni;
    segnalazioni.push_back({VerificaFeed::Livello::Avviso, VerificaFeed::Luogo::Canale, -1,
                            QString(), QStringLiteral("Manca la lingua.")});
    segnalazioni.push_back({VerificaFeed::Livello::Errore, VerificaFeed::Luogo::Item, 0,
                            QStringLiteral("Uno"), QStringLiteral("Manca il link.")});
    return std::make_unique<FrmVerifica>(segnalazioni);
}

} // namespace

Q_DECLARE_METATYPE(Fabbrica)
Q_DECLARE_METATYPE(QAccessible::Role)

class TestAccessibilita : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nomiUniciDalleEtichette_data();
    void nomiUniciDalleEtichette();
    void nomiDeiCampi_data();
    void nomiDeiCampi();
    void pulsantiConIcona();
    void grigliaLetta();
    void fuocoDellaGrigliaVisibile();
    void calendarioDaTastiera_data();
    void calendarioDaTastiera();
    void f4ModificaFeed();
    void invioSuUnaSegnalazione_data();
    void invioSuUnaSegnalazione();

private:
    std::unique_ptr<DialoghiScriptati> m_dialoghi;
};

void TestAccessibilita::initTestCase() {
    // Offscreen, no bridge turns accessibility on: the interfaces are asked for directly.
    QAccessible::setActive(true);
}

void TestAccessibilita::init() {
    m_dialoghi = std::make_unique<DialoghiScriptati>();
}

void TestAccessibilita::cleanup() {
    QCOMPARE(m_dialoghi->RisposteInAttesa(), 0);
    m_dialoghi.reset();
}

void TestAccessibilita::nomiUniciDalleEtichette_data() {
    QTest::addColumn<Fabbrica>("fabbrica");
    QTest::newRow("finestra principale") << Fabbrica(Principale);
    QTest::newRow("item") << Fabbrica(Item);
    QTest::newRow("altri elementi dell'item") << Fabbrica([] {
        return std::make_unique<FrmAltriElementi>(ItemTable::Riga{}.conservati, QString(),
                                                  QString(), XmlConservato::Spazi());
    });
    QTest::newRow("altri elementi del feed") << Fabbrica(
        [] { return std::make_unique<FrmAltriElementiFeed>(ChannelHeader{}.conservati); });
    QTest::newRow("impostazioni di pubblicazione") << Fabbrica([] {
        return std::make_unique<FrmImpostazioniPubblicazione>(ProfiloPubblicazione(), false);
    });
    QTest::newRow("pubblicazione in corso")
        << Fabbrica([] { return std::make_unique<FrmProgressoPubblicazione>(); });
    QTest::newRow("informazioni") << Fabbrica([] { return std::make_unique<frmAbout>(); });
    QTest::newRow("verifica") << Fabbrica(Verifica);
}

// Every control that Tab reaches is in the tree with a name of its own in its window, and a
// control with a label is named by it.
void TestAccessibilita::nomiUniciDalleEtichette() {
    QFETCH(Fabbrica, fabbrica);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    finestra->show();
    QVERIFY(QTest::qWaitForWindowExposed(finestra.get()));

    const QList<Controllo> controlli = Controlli(finestra.get());
    QVERIFY(!controlli.isEmpty());
    QHash<QString, QWidget*> nomi;
    for (const Controllo& controllo : controlli) {
        const QString chi = controllo.widget->objectName() + u' ' +
                            QLatin1String(controllo.widget->metaObject()->className());
        QVERIFY2(!controllo.nome.isEmpty(), qPrintable(chi));
        if (nomi.contains(controllo.nome)) {
            QFAIL(qPrintable(chi + QStringLiteral(" e ") +
                             nomi.value(controllo.nome)->objectName() + QStringLiteral(": ") +
                             controllo.nome));
        }
        nomi.insert(controllo.nome, controllo.widget);
        for (const QLabel* etichetta : finestra->findChildren<QLabel*>()) {
            if (etichetta->buddy() == controllo.widget) {
                // The label is read as the name, or beside a name of the control's own.
                const QString testo = SenzaMnemonico(etichetta->text());
                QCOMPARE(controllo.nomeProprio ? controllo.etichetta : controllo.nome, testo);
            }
        }
    }

    // Nothing Tab reaches is missing from the tree.
    QSet<QWidget*> trovati;
    for (const Controllo& controllo : controlli) {
        trovati.insert(controllo.widget);
    }
    for (QWidget* widget : finestra->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->focusProxy() == nullptr &&
            widget->window() == finestra.get() && widget->isVisibleTo(finestra.get())) {
            QVERIFY2(trovati.contains(widget), qPrintable(widget->objectName()));
        }
    }
}

void TestAccessibilita::nomiDeiCampi_data() {
    QTest::addColumn<Fabbrica>("fabbrica");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QAccessible::Role>("ruolo");
    QTest::addColumn<QString>("nome");
    const Fabbrica principale(Principale);
    const Fabbrica item(Item);
    const auto riga = [](const char* finestra, const Fabbrica& fabbrica, const char* campo,
                         QAccessible::Role ruolo, const char* nome) {
        QTest::addRow("%s: %s", finestra, campo)
            << fabbrica << QString::fromUtf8(campo) << ruolo << QString::fromUtf8(nome);
    };
    riga("finestra", principale, "txtTitolo", QAccessible::EditableText, "Titolo:");
    riga("finestra", principale, "txtLinkHome", QAccessible::EditableText, "Link Home:");
    riga("finestra", principale, "txtDescrizione", QAccessible::EditableText, "Descrizione:");
    riga("finestra", principale, "cboLingua", QAccessible::ComboBox, "Linguaggio:");
    riga("finestra", principale, "txtCopyright", QAccessible::EditableText, "Copyright:");
    riga("finestra", principale, "txtData", QAccessible::SpinBox, "Data:");
    riga("finestra", principale, "txtOrario", QAccessible::SpinBox, "Orario");
    riga("finestra", principale, "txtWebMaster", QAccessible::EditableText, "WebMaster:");
    riga("finestra", principale, "txtLogo", QAccessible::EditableText, "Titolo Logo:");
    riga("finestra", principale, "txtUrl", QAccessible::EditableText, "Url:");
    riga("finestra", principale, "txtLinkImg", QAccessible::EditableText, "Click Link:");
    riga("finestra", principale, "txtLarghezza", QAccessible::SpinBox, "Larghezza:");
    riga("finestra", principale, "txtAltezza", QAccessible::SpinBox, "Altezza:");
    riga("finestra", principale, "Griglia", QAccessible::Table, "Item del feed");
    riga("item", item, "txtTitolo", QAccessible::EditableText, "Titolo:");
    riga("item", item, "txtLink", QAccessible::EditableText, "Url articolo:");
    riga("item", item, "txtDescrizione", QAccessible::EditableText, "Descrizione:");
    riga("item", item, "txtAutore", QAccessible::EditableText, "Autore:");
    riga("item", item, "txtData", QAccessible::SpinBox, "Data:");
    riga("item", item, "txtOrario", QAccessible::SpinBox, "Orario");
}

// The fields that were all "Dati documento", or nameless, are each read by their own label.
void TestAccessibilita::nomiDeiCampi() {
    QFETCH(Fabbrica, fabbrica);
    QFETCH(QString, campo);
    QFETCH(QAccessible::Role, ruolo);
    QFETCH(QString, nome);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    auto* widget = finestra->findChild<QWidget*>(campo);
    QVERIFY(widget != nullptr);
    QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(interfaccia->role(), ruolo);
    QCOMPARE(ruolo == QAccessible::ComboBox ? EtichettaLetta(interfaccia)
                                            : interfaccia->text(QAccessible::Name),
             nome);
}

// The toolbar's buttons show a picture only: each is read by what its tooltip says.
void TestAccessibilita::pulsantiConIcona() {
    FrmMain finestra;
    finestra.show();
    const QList<QToolButton*> pulsanti =
        finestra.findChild<QToolBar*>(QStringLiteral("Toolbar1"))->findChildren<QToolButton*>();
    QStringList nomi;
    for (QToolButton* pulsante : pulsanti) {
        if (pulsante->defaultAction() == nullptr) {
            continue;
        }
        QAccessibleInterface* interfaccia = QAccessible::queryAccessibleInterface(pulsante);
        QCOMPARE(interfaccia->role(), QAccessible::Button);
        // Qt leaves a trailing "..." out of a button's name.
        QString suggerimento = pulsante->defaultAction()->toolTip();
        if (suggerimento.endsWith(QLatin1String("..."))) {
            suggerimento.chop(3);
        }
        QCOMPARE(interfaccia->text(QAccessible::Name), suggerimento);
        nomi << interfaccia->text(QAccessible::Name);
    }
    QCOMPARE(nomi.size(), 6);
    QCOMPARE(nomi.first(), QStringLiteral("Crea un nuovo Feed RSS"));
    QCOMPARE(QSet<QString>(nomi.cbegin(), nomi.cend()).size(), nomi.size());
}

// The grid's cells are read as text: the description without its markup, which the grid itself
// shows as written; no cell of the key behind the rows.
void TestAccessibilita::grigliaLetta() {
    FrmMain finestra;
    finestra.show();
    QVERIFY(finestra.ApriDocumento(QStringLiteral(TESSAVO_FIXTURES "/rss/lettura/completo.xml")));
    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    QAccessibleTableInterface* tabella =
        QAccessible::queryAccessibleInterface(griglia)->tableInterface();
    QVERIFY(tabella != nullptr);
    QCOMPARE(tabella->columnCount(), 2);
    QCOMPARE(tabella->columnDescription(1), QStringLiteral("Contenuto"));
    QCOMPARE(tabella->cellAt(0, 1)->text(QAccessible::Name),
             QStringLiteral("Primo\ncorretto\nTesto in grassetto"));
    QCOMPARE(griglia->model()->index(0, 1).data().toString(),
             QStringLiteral("Primo\ncorretto\n<p>Testo <b>in grassetto</b></p>"));
    QCOMPARE(tabella->cellAt(0, 0)->text(QAccessible::Name),
             griglia->model()->index(0, 0).data().toString());
    QCOMPARE(griglia->ChiaveRiga(1), QStringLiteral("0"));
}

// With the focus, the grid frames its current row, in the selection's text colour; without it,
// the row is only selected.
void TestAccessibilita::fuocoDellaGrigliaVisibile() {
    FrmMain finestra;
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    QVERIFY(finestra.ApriDocumento(QStringLiteral(TESSAVO_FIXTURES "/rss/lettura/completo.xml")));
    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    auto* titolo = finestra.findChild<QWidget*>(QStringLiteral("txtTitolo"));
    titolo->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(titolo->hasFocus());
    const QRect riga = griglia->visualRect(griglia->model()->index(0, 1));
    const QPoint bordoAlto(riga.center().x(), riga.top() + 1);
    const QPoint dentro(riga.center().x(), riga.top() + 6);
    const QColor cornice = griglia->palette().color(QPalette::HighlightedText);
    const QImage senza = griglia->viewport()->grab().toImage();
    QVERIFY(senza.pixelColor(bordoAlto) != cornice);

    griglia->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(griglia->hasFocus());
    const QImage con = griglia->viewport()->grab().toImage();
    QCOMPARE(con.pixelColor(bordoAlto), cornice);
    QCOMPARE(con.pixelColor(dentro), senza.pixelColor(dentro));
}

void TestAccessibilita::calendarioDaTastiera_data() {
    QTest::addColumn<Fabbrica>("fabbrica");
    QTest::newRow("finestra principale") << Fabbrica(Principale);
    QTest::newRow("item") << Fabbrica(Item);
}

// Alt+Down opens the calendar on the picker's date without stepping it; the arrows choose a
// day and Enter puts it into the picker.
void TestAccessibilita::calendarioDaTastiera() {
    QFETCH(Fabbrica, fabbrica);
    const std::unique_ptr<QWidget> finestra = fabbrica();
    finestra->show();
    finestra->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(finestra.get()));
    auto* picker = finestra->findChild<QDateTimeEdit*>(QStringLiteral("txtData"));
    picker->setDate(QDate(2005, 6, 12));
    picker->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker->hasFocus());

    QTest::keyClick(picker, Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendario = picker->calendarWidget();
    QTRY_VERIFY(calendario->isVisible());
    QCOMPARE(calendario->selectedDate(), QDate(2005, 6, 12));
    QCOMPARE(picker->date(), QDate(2005, 6, 12));
    QWidget* fuoco = QApplication::focusWidget();
    QVERIFY(fuoco != nullptr && calendario->isAncestorOf(fuoco));

    QTest::keyClick(fuoco, Qt::Key_Right);
    QTest::keyClick(fuoco, Qt::Key_Return);
    QTRY_VERIFY(!calendario->isVisible());
    QCOMPARE(picker->date(), QDate(2005, 6, 13));
}

// In the main window F4 stays "Modifica Feed", also from the date picker.
void TestAccessibilita::f4ModificaFeed() {
    FrmMain finestra;
    finestra.show();
    finestra.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&finestra));
    auto* picker = finestra.findChild<QDateEdit*>(QStringLiteral("txtData"));
    picker->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(picker->hasFocus());
    m_dialoghi->AccodaRisposta(RispostaMessaggio::Ok);
    QTest::keyClick(picker, Qt::Key_F4);
    QCOMPARE(m_dialoghi->Box_().size(), 1);
    QCOMPARE(m_dialoghi->Box_().at(0).testo,
             QStringLiteral("E' necessario selezionare un elemento dalla griglia."));
    QVERIFY(!picker->calendarWidget()->isVisible());
}

void TestAccessibilita::invioSuUnaSegnalazione_data() {
    QTest::addColumn<int>("voce");
    QTest::addColumn<int>("itemScelto");
    QTest::newRow("segnalazione del canale") << 0 << -1;
    QTest::newRow("segnalazione di un item") << 1 << 0;
}

// Enter on a finding does what the double click does: an item's finding selects the item and
// closes the list; the channel's leaves the list open, and Enter never presses Chiudi.
void TestAccessibilita::invioSuUnaSegnalazione() {
    QFETCH(int, voce);
    QFETCH(int, itemScelto);
    const std::unique_ptr<QWidget> finestra = Verifica();
    auto& dialogo = static_cast<FrmVerifica&>(*finestra);
    QSignalSpy scelte(&dialogo, &FrmVerifica::ItemScelto);
    dialogo.show();
    dialogo.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialogo));
    auto* lista = dialogo.findChild<QTreeWidget*>(QStringLiteral("lstSegnalazioni"));
    lista->setFocus();
    lista->setCurrentItem(lista->topLevelItem(voce));
    QTest::keyClick(lista, Qt::Key_Return);
    if (itemScelto < 0) {
        QVERIFY(scelte.isEmpty());
        QVERIFY(dialogo.isVisible());
    } else {
        QCOMPARE(scelte.size(), 1);
        QCOMPARE(scelte.at(0).at(0).toInt(), itemScelto);
        QVERIFY(!dialogo.isVisible());
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
    }
    QVERIFY(dialogo.findChild<QLabel*>(QStringLiteral("lblEsito"))
                ->text()
                .endsWith(QStringLiteral("Un doppio clic o Invio su un item lo seleziona nella "
                                         "griglia.")));
}

QTEST_MAIN(TestAccessibilita)
#include "TestAccessibilita.moc"
