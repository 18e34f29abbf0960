// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"
#include "FeedLetto.h"
#include "format/DescrizioneAllegato.h"
#include "format/DurataPodcast.h"
#include "format/ElementiCanale.h"
#include "format/ElementiItem.h"
#include "format/GuidPodcast.h"
#include "format/IndirizziMedia.h"
#include "format/PaginaHtml.h"
#include "format/SpaziPodcast.h"
#include "format/VerificaFeed.h"
#include "format/XmlConservato.h"
#include "format/clsFeedRss.h"
#include "platform/FileAllegato.h"
#include "ui/elements/FrmAltriElementi.h"
#include "ui/elements/FrmAltriElementiFeed.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/FrmMain.h"
#include "ui/main/GUI.h"
#include "ui/main/Griglia.h"
#include "util/QzErrore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Podcast is put together from Fixture, and objects at namespace scope in one source file are
// initialised in the order they are written, so Fixture has to stay above it. TESSAVO_FIXTURES
// must be a string literal given by the build, because QStringLiteral takes nothing else.
const QString Fixture = QStringLiteral(TESSAVO_FIXTURES);
const QString Podcast = Fixture + QStringLiteral("/conservazione/podcast.xml");
// The two namespace addresses as QString, so that expected XML can take them through arg() and the
// data functions need not spell them out again.
const QString Itunes = QString::fromLatin1(SpaziPodcast::Itunes);
const QString Podcast20 = QString::fromLatin1(SpaziPodcast::Podcast);

// Kept nodes from their XML text; an empty text is an element of that name with nothing kept.
NodoConservato Nodi(const QString& testo, const char* radice = "item") {
    // radice counts only for an empty text; otherwise the root is whatever testo opens with, so an
    // rss text gives an rss root even with the default argument. Text that is not well formed
    // makes Leggi throw QzErrore, so a mistyped row fails its test instead of passing for an empty
    // element.
    return testo.isEmpty() ? NodoConservato::Elemento(radice) : XmlConservato::Leggi(testo);
}

// Saves through a real file and reads the bytes back, so that comparisons cover what ends up on
// disk, encoding included, and not just the tree in memory. An existing file at percorso is
// replaced: podcastCorpusModificato saves to the same path twice. A file that cannot be opened
// gives an empty array.
QByteArray Scrivi(const FeedLetto& feed, const QString& percorso) {
    clsFeedRss().CreaDocumentoRSS(percorso, feed.header, feed.image, feed.items);
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A WAV file of silence: 8 kHz, mono, 8 bits, the given seconds long.
void ScriviWav(const QString& percorso, int secondi) {
    // One channel of one byte per sample at 8000 samples a second makes 8000 bytes a second: 3
    // seconds are 24000 data bytes, and with the 44 header bytes the file is 24044 bytes long.
    const quint32 dati = 8000U * static_cast<quint32>(secondi);
    QByteArray wav;
    // Appends the low bytes of valore, least significant first, because RIFF numbers are
    // little-endian whatever the host is. 8000 is 0x1F40, so on four bytes it goes out as 40 1F 00
    // 00.
    const auto parola = [&wav](quint32 valore, int byte) {
        for (int i = 0; i < byte; ++i) {
            wav.append(static_cast<char>((valore >> (8 * i)) & 0xFF));
        }
    };
    wav.append("RIFF");
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk
    // with its header and 8 for the data chunk's header, which is 36, plus the samples. Change the
    // format chunk's length and this 36 must change too.
    parola(36 + dati, 4);
    wav.append("WAVEfmt ");
    // The format chunk, in the fixed order of the WAV layout: 16 bytes follow, PCM, one channel,
    // 8000 samples a second, 8000 bytes a second, 1 byte per frame, 8 bits per sample. These have
    // to agree with each other and with dati, since the duration a reader finds is the data size
    // over the byte rate: 504000 / 8000 is 63 seconds.
    parola(16, 4);
    parola(1, 2);
    parola(1, 2);
    parola(8000, 4);
    parola(8000, 4);
    parola(1, 2);
    parola(8, 2);
    wav.append("data");
    parola(dati, 4);
    // Samples of 8 bits are unsigned in WAV, so silence is the middle value 0x80 and not zero.
    wav.append(QByteArray(static_cast<qsizetype>(dati), '\x80'));
    QFile file(percorso);
    // On failure QVERIFY records the error and executes a bare return, which is why the helpers
    // using it return void. That return leaves this helper and not the test that called it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(wav);
}

// A transcript with no cue.
void ScriviVtt(const QString& percorso) {
    // The same bytes are written whatever the file is called. trascrizioneDaFile relies on this:
    // the expected type follows the extension, so this very text saved as 1.json has to give
    // application/json.
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("WEBVTT\n");
}

// Runs azione on the modal dialog of that class as soon as it shows; closes it if still open.
template <typename Dialogo> void AlDialogo(std::function<void(Dialogo&)> azione) {
    // A modal dialog blocks its opener in a nested event loop, so the script has to be queued
    // before the click or trigger that opens it; the zero timer then fires inside that loop.
    // azione is captured by copy because this function has long returned by the time it runs.
    QTimer::singleShot(0, [azione] {
        // The active modal widget is the topmost one, which lets scripts nest: podcastDaZero
        // queues a second AlDialogo from inside the first. The cast gives null when no modal
        // dialog is open or when it is of another class, and the check then fails the test.
        auto* dialogo = qobject_cast<Dialogo*>(QApplication::activeModalWidget());
        QVERIFY(dialogo != nullptr);
        azione(*dialogo);
        // A failed check inside azione returns early and leaves the dialog open; without the
        // reject its event loop would go on and the test would hang. After a press of cmdSalva
        // that closed the dialog this is skipped, so the accepted result stands.
        if (dialogo->isVisible()) {
            dialogo->reject();
        }
    });
}

// Looks through the whole widget tree for an object name, and the widget must also be of type T: a
// right name with the wrong type counts as missing. A missing field stops the program with its
// name, since callers use the pointer at once without a check.
template <typename T> T* Campo(QWidget& dialogo, const char* nome) {
    T* campo = dialogo.findChild<T*>(QLatin1String(nome));
    if (campo == nullptr) {
        qFatal("campo %s mancante", nome);
    }
    return campo;
}

// The dialog does not have to be shown. Salvato and several tests build one, press its buttons and
// then read the result from the same object, so the handlers must work without a modal loop
// running.
void Premi(QWidget& dialogo, const char* nome) {
    QTest::mouseClick(Campo<QPushButton>(dialogo, nome), Qt::LeftButton);
}

// A field as the user sees it: a table as its rows, cells joined by "|", rows by ";".
QString Mostrato(QWidget& dialogo, const QString& nome) {
    // The text of a line edit is trimmed here, so expected values need not repeat the blanks a tag
    // had around its value. That those blanks survive in the XML is proved separately, by the
    // comparison of the saved text.
    QWidget* campo = dialogo.findChild<QWidget*>(nome);
    if (auto* riga = qobject_cast<QLineEdit*>(campo)) {
        return riga->text().trimmed();
    }
    // This is the label on screen and not the value in the tag: a podcast:locked of "yes" reads
    // "Sì" here.
    if (auto* scelta = qobject_cast<QComboBox*>(campo)) {
        return scelta->currentText();
    }
    auto* tabella = qobject_cast<QTableWidget*>(campo);
    if (tabella == nullptr) {
        qFatal("campo %s mancante", qPrintable(nome));
    }
    QStringList righe;
    for (int riga = 0; riga < tabella->rowCount(); ++riga) {
        QStringList celle;
        for (int colonna = 0; colonna < tabella->columnCount(); ++colonna) {
            // item() is null for a cell that was never given an item, so this needs the dialogs to
            // put one in each cell, blank ones included. Blank cells still count: a person with
            // nothing but a name reads "Bruno||||", five columns and four separators.
            celle << tabella->item(riga, colonna)->text();
        }
        righe << celle.join(u'|');
    }
    return righe.join(u';');
}

// Types into the fields, given as "name=value".
void Scrivi(QWidget& dialogo, const QStringList& campi) {
    // An overload of the function that saves a feed, told apart by the type of the first argument.
    // The fields are filled in list order, and a name that is neither a line edit nor a combo box
    // stops the program.
    for (const QString& campo : campi) {
        // The split is at the first "=", and the value is all the rest, so an address holding
        // another "=" stays whole. A text such as "cboMedium=" has an empty value and clears the
        // field.
        const QString nome = campo.section(u'=', 0, 0);
        const QString valore = campo.section(u'=', 1);
        QWidget* widget = dialogo.findChild<QWidget*>(nome);
        if (auto* riga = qobject_cast<QLineEdit*>(widget)) {
            riga->setText(valore);
        } else if (auto* scelta = qobject_cast<QComboBox*>(widget)) {
            // On a combo box that cannot be edited, setCurrentText ignores a text missing from the
            // list. Rows such as "cboMedium=musicL" therefore depend on that box being editable.
            scelta->setCurrentText(valore);
        } else {
            qFatal("campo %s mancante", qPrintable(nome));
        }
    }
}

// The other elements of the channel (root rss) or of an item, edited in their dialog: the kept
// XML as Salva leaves it, for an item with the namespaces to declare on rss after it.
QString Salvato(bool canale, const QString& xml, const std::function<void(QDialog&)>& azione) {
    // For an empty xml the root has to be named here, rss for a channel and item for an item,
    // because Nodi cannot find it in the text.
    const NodoConservato conservati = Nodi(xml, canale ? "rss" : "item");
    std::unique_ptr<QDialog> dialogo;
    if (canale) {
        dialogo = std::make_unique<FrmAltriElementiFeed>(conservati);
    } else {
        // The empty Spazi means that nothing is declared around the item, so a namespace the item
        // does not declare itself has to be asked for through SpaziNuovi when a field needs it.
        dialogo = std::make_unique<FrmAltriElementi>(conservati, QString(), QString(),
                                                     XmlConservato::Spazi());
    }
    // azione runs on a dialog that is built but not shown, before cmdSalva moves the fields into
    // the kept XML. Checks made in it see the fields as they were loaded, and changes made in it
    // are what gets saved.
    azione(*dialogo);
    Premi(*dialogo, "cmdSalva");
    if (canale) {
        return XmlConservato::Testo(static_cast<FrmAltriElementiFeed&>(*dialogo).Conservati());
    }
    const auto& item = static_cast<FrmAltriElementi&>(*dialogo);
    QString testo = XmlConservato::Testo(item.Conservati());
    // With no new namespace nothing is appended, so an untouched item comes back as its plain XML
    // and tagLetti can compare it with the input directly. With one, the result reads like
    // "<item>…</item> [xmlns:podcast="…"]".
    for (const auto& [indirizzo, prefisso] : item.SpaziNuovi()) {
        testo += QStringLiteral(" [xmlns:%1=\"%2\"]")
                     .arg(QString::fromUtf8(prefisso), QString::fromUtf8(indirizzo));
    }
    return testo;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot named like another plus _data
// supplies the rows the other runs on. The tests climb from the classes that read and edit kept
// XML, through the two dialogs, to the main window with undo, saving and an outside reader of the
// saved file. They share no members: each builds its own feed, temporary folder and
// DialoghiScriptati, whose queued answers stand in for the user in message boxes, file choosers
// and text questions.
class TestElementi : public QObject {
    Q_OBJECT

private slots:
    void letturaItem();
    void campiIntattiStessoTesto();
    void nuoviElementiItem();
    void frammenti_data();
    void frammenti();
    void frammentoSostituito();
    void frammentiRiservati_data();
    void frammentiRiservati();
    void contenutoSegueDescrizione_data();
    void contenutoSegueDescrizione();
    void durate_data();
    void durate();
    void canale();
    void fileAllegato();
    void tipiPerDirectory_data();
    void tipiPerDirectory();
    void daFileSenzaBase_data();
    void daFileSenzaBase();
    void segnoEPagine();
    void dimensioni_data();
    void dimensioni();
    void dump();
    void regolePodcast_data();
    void regolePodcast();
    void podcastCorpusModificato();
    void podcastDaZero();
    void contenutoDiversoNelDialogo();
    void grigliaAltriElementi();
    void guidPodcast_data();
    void guidPodcast();
    void tagLetti_data();
    void tagLetti();
    void tagScritti_data();
    void tagScritti();
    void righeDeiTag();
    void tagIntattiNelFile();
    void spaziIndivisibiliIntatti();
    void trascrizioneDaFile_data();
    void trascrizioneDaFile();
    void podcast20NellaFinestra();
};

// Reads the podcast fixture and checks how ElementiItem splits an item: what has a field comes
// from its own getter, the rest from Altri(). The expected values are those of the fixture's first
// two items, so a change to that file must be followed here.
void TestElementi::letturaItem() {
    const FeedLetto feed = FeedLetto::Da(Podcast);
    const ElementiItem primo(feed.items.RigaAt(0).conservati);
    QCOMPARE(primo.Allegati().size(), 1U);
    // The expected value sits in its own parentheses because the preprocessor does not group
    // commas by braces; without them QCOMPARE would see too many arguments.
    QCOMPARE(primo.Allegati().front(),
             (Allegato{QStringLiteral("http://onde.example/1.mp3"), QStringLiteral("1200"),
                       QStringLiteral("audio/mpeg")}));
    QCOMPARE(primo.ValorePodcast(ElementiItem::Durata), QStringLiteral("12:00"));
    QCOMPARE(primo.Contenuto().value_or(QString()),
             QStringLiteral("<p>“Prima” puntata, è così</p>"));
    // dc:creator has no field: it is one of the others, shown with its declaration.
    QCOMPARE(primo.Altri().size(), 1U);
    QCOMPARE(ElementiItem(feed.items.RigaAt(0).conservati).Xml().Frammento(primo.Altri().front()),
             QStringLiteral(
                 "<dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">Anna</dc:creator>"));

    ElementiItem secondo(feed.items.RigaAt(1).conservati);
    QCOMPARE(secondo.Allegati().size(), 2U);
    QCOMPARE(secondo.Allegati().at(1).tipo, QStringLiteral("audio/ogg"));
    // The name is expected with its entity resolved: "&amp;" in the file is a plain "&" here. The
    // domain travels with the name as the second half of the pair.
    QCOMPARE(secondo.Categorie(),
             (std::vector<Categoria>{{QStringLiteral("scienza & tecnica"),
                                      QStringLiteral("http://onde.example/temi")}}));
    // The second enclosure is kept and listed among the others, where it can be edited.
    QCOMPARE(secondo.Altri().size(), 1U);
    QVERIFY(secondo.Xml().Frammento(secondo.Altri().front()).contains(QLatin1String("2.ogg")));
    // AllegatiDi and CategorieDi read straight from a kept node, with no ElementiItem to build
    // first, and have to give the same lists as the object does.
    QCOMPARE(ElementiItem::AllegatiDi(feed.items.RigaAt(1).conservati), secondo.Allegati());
    QCOMPARE(ElementiItem::CategorieDi(feed.items.RigaAt(1).conservati), secondo.Categorie());
}

// Gives each setter the value its own getter has just returned, for the fixture's items and its
// channel, and expects the very same text. This is the rule the dialogs rest on: storing an
// unchanged value must not move, reformat or redeclare anything.
void TestElementi::campiIntattiStessoTesto() {
    const FeedLetto feed = FeedLetto::Da(Podcast);
    for (int riga = 0; riga < feed.items.Conteggio(); ++riga) {
        const NodoConservato conservati = feed.items.RigaAt(riga).conservati;
        ElementiItem elementi(conservati);
        // An item without an enclosure is given an empty Allegato, which means no enclosure. For
        // that item the call must add nothing, and not an element with empty attributes.
        elementi.ImpostaPrimoAllegato(elementi.Allegati().empty() ? Allegato{}
                                                                  : elementi.Allegati().front());
        elementi.ImpostaCategorie(elementi.Categorie());
        elementi.ImpostaCommenti(elementi.Commenti());
        elementi.ImpostaFonte(elementi.TitoloFonte(), elementi.IndirizzoFonte());
        // Walks the enumeration by number, so its values have to run from 0 without gaps and
        // NumeroPodcast has to be their count. A tag added before it is then tested here with no
        // further change. The channel's loop over NumeroCampi works the same way.
        for (int tag = 0; tag < ElementiItem::NumeroPodcast; ++tag) {
            const auto podcast = static_cast<ElementiItem::Podcast>(tag);
            elementi.ImpostaPodcast(podcast, elementi.ValorePodcast(podcast));
        }
        QCOMPARE(elementi.Testo(), XmlConservato::Testo(conservati));
        // Equal text is not quite enough: an unchanged item must not ask rss for a namespace
        // either, since the caller would then alter the channel.
        QVERIFY(elementi.Xml().SpaziNuovi().empty());
    }
    ElementiCanale canale(feed.header.conservati);
    for (int campo = 0; campo < ElementiCanale::NumeroCampi; ++campo) {
        const auto quale = static_cast<ElementiCanale::Campo>(campo);
        canale.Imposta(quale, canale.Valore(quale));
    }
    canale.ImpostaCategorie(canale.Categorie());
    QCOMPARE(canale.Testo(), XmlConservato::Testo(feed.header.conservati));
}

// Starts from an item with nothing kept, adds elements through the setters, then empties them
// again. It fixes what a new element looks like, what it asks of rss and what remains when the
// fields are blank.
void TestElementi::nuoviElementiItem() {
    ElementiItem elementi{Nodi(QString())};
    elementi.ImpostaPrimoAllegato({QStringLiteral("https://a.example/1.mp3"), QStringLiteral("123"),
                                   QStringLiteral("audio/mpeg")});
    elementi.ImpostaPodcast(ElementiItem::Durata, QStringLiteral("00:01:02"));
    elementi.ImpostaPodcast(ElementiItem::ImmaginePodcast,
                            QStringLiteral("https://a.example/i.png"));
    elementi.ImpostaCategorie(
        {{QStringLiteral("Uno"), QString()}, {QStringLiteral("Due"), QStringLiteral("http://d")}});
    // The elements stand in the order they were set, and a category without a domain gets no
    // domain attribute. Testo() shows the itunes declaration on both elements that use it, because
    // the item root has none.
    QCOMPARE(elementi.Testo(),
             QStringLiteral("<item><enclosure url=\"https://a.example/1.mp3\" length=\"123\" "
                            "type=\"audio/mpeg\"/><itunes:duration xmlns:itunes=\"%1\">00:01:02"
                            "</itunes:duration><itunes:image xmlns:itunes=\"%1\" "
                            "href=\"https://a.example/i.png\"/><category>Uno</category><category "
                            "domain=\"http://d\">Due</category></item>")
                 .arg(Itunes));
    // Two elements use the namespace, yet it is asked for once, so whoever declares it on rss gets
    // no duplicates.
    QCOMPARE(elementi.Xml().SpaziNuovi().size(), 1U);
    QCOMPARE(elementi.Xml().SpaziNuovi().front().first, QByteArray(SpaziPodcast::Itunes));

    // Emptied fields remove their elements, and an item left with nothing keeps nothing.
    elementi.ImpostaPrimoAllegato({});
    elementi.ImpostaPodcast(ElementiItem::Durata, QString());
    elementi.ImpostaPodcast(ElementiItem::ImmaginePodcast, QString());
    elementi.ImpostaCategorie({});
    // An item with nothing left gives an empty text and not an empty element, the same text that
    // Nodi takes for an item with nothing kept.
    QCOMPARE(elementi.Testo(), QString());

    // A kept text that does not read is never taken for an empty one, which saving would drop.
    const QString guasto = QStringLiteral("<item><enclosure url=\"a\"></item>");
    QVERIFY_THROWS_EXCEPTION(QzErrore, XmlConservato::Leggi(guasto));

    // Around an item whose rss declares the namespace, a new tag asks for no declaration.
    ElementiItem dentro{Nodi(QString())};
    // Each entry is an address followed by the prefix bound to it, as rss would declare it. It has
    // to be set before the new tag, which looks here for a prefix.
    dentro.Xml().ImpostaSpaziIntorno({{SpaziPodcast::Itunes, "itunes"}});
    dentro.ImpostaPodcast(ElementiItem::Episodio, QStringLiteral("3"));
    QVERIFY(dentro.Xml().SpaziNuovi().empty());
}

// Texts a user might type for one element, and whether each is taken. The rule is exactly one
// well-formed element with known prefixes; what surrounds the item counts, because the test
// declares itunes there and nothing else.
void TestElementi::frammenti_data() {
    QTest::addColumn<QString>("frammento");
    QTest::addColumn<bool>("accettato");
    QTest::newRow("elemento") << QStringLiteral("<dc:rights xmlns:dc=\"http://purl.org/dc/"
                                                "elements/1.1/\">tutti</dc:rights>")
                              << true;
    // Blanks around the element are let through and are not counted as text beside it, unlike the
    // row with bare text.
    QTest::newRow("spazi intorno") << QStringLiteral("\n  <ttl>5</ttl>\n") << true;
    // The fragment does not declare itunes itself. It is accepted because frammenti puts that
    // prefix in the namespaces around the item; the podcast prefix of the next row is not there,
    // so that one is refused.
    QTest::newRow("prefisso di rss")
        << QStringLiteral("<itunes:keywords>a, b</itunes:keywords>") << true;
    QTest::newRow("prefisso non dichiarato")
        << QStringLiteral("<podcast:locked>yes</podcast:locked>") << false;
    QTest::newRow("non ben formato") << QStringLiteral("<a><b></a>") << false;
    QTest::newRow("due elementi") << QStringLiteral("<a/><b/>") << false;
    QTest::newRow("solo testo") << QStringLiteral("testo") << false;
    QTest::newRow("vuoto") << QString() << false;
    // XML predefines five entities and eacute, an HTML one, is not among them. Without a DTD the
    // reference cannot be resolved.
    QTest::newRow("entità non definita") << QStringLiteral("<a>&eacute;</a>") << false;
    // The file is then written in UTF-8.
    QTest::newRow("nome fuori da ISO-8859-1") << QStringLiteral("<perč/>") << true;
    QTest::newRow("chiusura del contenitore") << QStringLiteral("</frammento><x>") << false;
}

// Each row goes through the same call, and the outcome is read from the path taken: falling
// through means accepted, a QzErrore means refused. Both paths check accettato, so a row cannot
// pass by taking the wrong one.
void TestElementi::frammenti() {
    QFETCH(QString, frammento);
    QFETCH(bool, accettato);
    const QString prima = QStringLiteral("<item><comments>http://c</comments></item>");
    ElementiItem elementi(Nodi(prima));
    elementi.Xml().ImpostaSpaziIntorno({{SpaziPodcast::Itunes, "itunes"}});
    try {
        // A null node means there is nothing to replace, so the fragment is added as a new
        // element.
        elementi.Xml().SostituisciFrammento(nullptr, frammento);
        QVERIFY(accettato);
        // The comments element already in the item has a field of its own and does not count among
        // the others, so the single entry is the fragment just added.
        QCOMPARE(elementi.Altri().size(), 1U);
    } catch (const QzErrore& errore) {
        QVERIFY2(!accettato, qPrintable(errore.Motivo()));
        // The refusal is recognised by its number and by having a reason to show; the wording of
        // the reason is left free.
        QCOMPARE(errore.Numero(), 380);
        QVERIFY(!errore.Motivo().isEmpty());
        // A refused fragment changes nothing.
        QCOMPARE(elementi.Testo(), prima);
    }
}

// Replaces an element of the others by handle and then removes it. Position matters as much as
// content: the new element has to take the old one's place and leave the enclosure untouched.
void TestElementi::frammentoSostituito() {
    const FeedLetto feed = FeedLetto::Da(Podcast);
    ElementiItem elementi(feed.items.RigaAt(0).conservati);
    const XmlConservato::Nodo creatore = elementi.Altri().front();
    elementi.Xml().SostituisciFrammento(
        creatore, QStringLiteral("<dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                                 "Bruno</dc:creator>"));
    // In place: after content:encoded, the other elements untouched.
    QVERIFY(elementi.Testo().endsWith(QLatin1String("]]></content:encoded><dc:creator xmlns:dc="
                                                    "\"http://purl.org/dc/elements/1.1/\">Bruno"
                                                    "</dc:creator></item>")));
    QCOMPARE(elementi.Allegati().size(), 1U);
    // The element is asked for again instead of using creatore, which named the node the fragment
    // has replaced.
    elementi.Xml().Rimuovi(elementi.Altri().front());
    QVERIFY(elementi.Altri().empty());
    QVERIFY(!elementi.Testo().contains(QLatin1String("creator")));
}

// Elements the program manages itself cannot be typed in by hand, and the refusal says where to
// edit them. riga is the row picked in the list of other elements, or -1 for a new fragment. campo
// is the expected message without its opening words; an empty one means the fragment is accepted.
void TestElementi::frammentiRiservati_data() {
    QTest::addColumn<bool>("canale");
    QTest::addColumn<QString>("conservati");
    QTest::addColumn<int>("riga");
    QTest::addColumn<QString>("frammento");
    QTest::addColumn<QString>("campo");
    const QString item = QStringLiteral("<item><dc:creator xmlns:dc=\"http://purl.org/dc/elements/"
                                        "1.1/\">Anna</dc:creator></item>");
    const QString dueAllegati =
        QStringLiteral("<item><enclosure url=\"http://a.it/1.mp3\" length=\"1\" type=\"audio/"
                       "mpeg\"/><enclosure url=\"http://a.it/2.mp3\" length=\"2\" "
                       "type=\"audio/mpeg\"/></item>");
    const QString canale = QStringLiteral("<rss><cloud domain=\"a.it\"/></rss>");
    const QString itunes = QString::fromLatin1(SpaziPodcast::Itunes);
    // The messages are decoded as UTF-8 because they hold accents and the quotes « and »; as
    // Latin-1 those would come out garbled and no message would match.
    const auto riga = [](const char* nome, bool nelCanale, const QString& conservati, int scelta,
                         const QString& frammento, const char* campo) {
        QTest::newRow(nome) << nelCanale << conservati << scelta << frammento
                            << QString::fromUtf8(campo);
    };
    riga("title nell'item", false, item, -1, QStringLiteral("<title>Altro</title>"),
         "«title» è gestito dal programma: si modifica con il campo Titolo della finestra Edit.");
    riga("guid nell'item", false, item, -1, QStringLiteral("<guid>g</guid>"),
         "«guid» è gestito dal programma: è l'identificativo che il programma assegna a ogni "
         "notizia.");
    // Here the picked row is dc:creator, which may itself be edited. The refusal depends on what
    // the fragment contains and not on which element it would replace.
    riga("pubDate al posto di un altro", false, item, 0,
         QStringLiteral("<pubDate>Sat, 11 Jun 2005 15:00:00 GMT</pubDate>"),
         "«pubDate» è gestito dal programma: si modifica con il campo Data della finestra Edit.");
    // A new enclosure is refused because the first one belongs to the attachment tab. Compare the
    // row that edits the second of two enclosures: that one is listed among the others and may be
    // changed as text.
    riga("enclosure nuova", false, item, -1,
         QStringLiteral("<enclosure url=\"http://a.it/3.mp3\" length=\"3\" type=\"audio/mpeg\"/>"),
         "«enclosure» è gestito dal programma: si modifica con la scheda Allegato.");
    riga(
        "categoria", false, item, -1, QStringLiteral("<category>c</category>"),
        "«category» è gestito dal programma: si modifica con le Categorie della scheda Categorie e "
        "fonte.");
    // The prefix is "it", bound to the itunes address. The namespace decides that the element is
    // managed, while the message repeats the prefix as the user typed it.
    riga("durata del podcast", false, item, -1,
         QStringLiteral("<it:duration xmlns:it=\"%1\">1:00</it:duration>").arg(itunes),
         "«it:duration» è gestito dal programma: si modifica con il campo Durata della scheda "
         "Podcast.");
    riga("content:encoded", false, item, -1,
         QStringLiteral("<content:encoded xmlns:content=\"%1\">x</content:encoded>")
             .arg(QLatin1String(SpaziPodcast::Contenuto)),
         "«content:encoded» è gestito dal programma: si modifica con la scheda Contenuto "
         "completo.");
    riga("rss nell'item", false, item, -1, QStringLiteral("<rss version=\"2.0\"/>"),
         "«rss» è gestito dal programma: il feed ha un solo elemento rss, che il programma "
         "scrive.");
    // The rss element is found although it is nested, and the message names the outer dc:x, since
    // that is the fragment the user has to change.
    riga("rss dentro un altro elemento", false, item, 0,
         QStringLiteral("<dc:x xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><rss/></dc:x>"),
         "«dc:x» è gestito dal programma: il feed ha un solo elemento rss, che il programma "
         "scrive.");
    riga("channel nell'item", false, item, -1, QStringLiteral("<channel/>"),
         "«channel» è gestito dal programma: la notizia sta già nel canale del feed.");
    riga("altro elemento", false, item, -1,
         QStringLiteral("<dc:rights xmlns:dc=\"http://purl.org/dc/elements/1.1/\">r</dc:rights>"),
         "");
    // An unprefixed title is refused even when a default namespace sets it apart, while the next
    // row's x:title in the same namespace is accepted. A managed name without a prefix is enough
    // for a refusal.
    riga("title senza prefisso in un altro spazio dei nomi", false, item, -1,
         QStringLiteral("<title xmlns=\"urn:x\">t</title>"),
         "«title» è gestito dal programma: si modifica con il campo Titolo della finestra Edit.");
    riga("title in un altro spazio dei nomi", false, item, -1,
         QStringLiteral("<x:title xmlns:x=\"urn:x\">t</x:title>"), "");
    // The same name can be managed in one place and free in another: image is accepted in an item,
    // and refused in the channel, where the main window has fields for it.
    riga("image nell'item", false, item, -1, QStringLiteral("<image/>"), "");
    riga("secondo allegato modificato", false, dueAllegati, 0,
         QStringLiteral("<enclosure url=\"http://a.it/4.mp3\" length=\"4\" type=\"audio/mpeg\"/>"),
         "");

    riga("image nel canale", true, canale, -1,
         QStringLiteral("<image><url>http://a.it/l.png</url></image>"),
         "«image» è gestito dal programma: si modifica con i campi dell'immagine della finestra "
         "principale.");
    riga("item nel canale", true, canale, -1, QStringLiteral("<item><title>t</title></item>"),
         "«item» è gestito dal programma: si aggiunge con il comando Aggiungi Feed.");
    riga("channel nel canale", true, canale, 0, QStringLiteral("<channel/>"),
         "«channel» è gestito dal programma: il feed ha un solo canale, che il programma scrive.");
    riga("rss nel canale", true, canale, -1, QStringLiteral("<rss/>"),
         "«rss» è gestito dal programma: il feed ha un solo elemento rss, che il programma "
         "scrive.");
    riga("title del canale", true, canale, -1, QStringLiteral("<title>t</title>"),
         "«title» è gestito dal programma: si modifica con il campo Titolo della finestra "
         "principale.");
    riga("lastBuildDate", true, canale, -1,
         QStringLiteral("<lastBuildDate>Sat, 11 Jun 2005 15:00:00 GMT</lastBuildDate>"),
         "«lastBuildDate» è gestito dal programma: si modifica con il campo Data della finestra "
         "principale.");
    riga("ttl", true, canale, -1, QStringLiteral("<ttl>5</ttl>"),
         "«ttl» è gestito dal programma: si modifica con il campo Durata in cache della scheda "
         "Canale.");
    // An atom:link is managed only as the feed's own address. The relation tells them apart:
    // rel="self" has a field and is refused, while the rel="hub" row further down is accepted.
    riga("indirizzo del feed", true, canale, -1,
         QStringLiteral("<atom:link xmlns:atom=\"%1\" rel=\"self\" href=\"http://a.it/f\"/>")
             .arg(QLatin1String(SpaziPodcast::Atom)),
         "«atom:link» è gestito dal programma: si modifica con il campo Indirizzo del feed della "
         "scheda Canale.");
    riga("categoria del podcast", true, canale, -1,
         QStringLiteral("<itunes:category xmlns:itunes=\"%1\" text=\"Arts\"/>").arg(itunes),
         "«itunes:category» è gestito dal programma: si modifica con i campi Categoria e "
         "Sottocategoria della scheda Podcast.");
    riga("altro atom:link", true, canale, -1,
         QStringLiteral("<atom:link xmlns:atom=\"%1\" rel=\"hub\" href=\"http://a.it/h\"/>")
             .arg(QLatin1String(SpaziPodcast::Atom)),
         "");
    riga("cloud modificato", true, canale, 0, QStringLiteral("<cloud domain=\"b.it\"/>"), "");
}

// Through the dialogs' page of other elements, as the user applies a fragment.
void TestElementi::frammentiRiservati() {
    QFETCH(bool, canale);
    QFETCH(QString, conservati);
    QFETCH(int, riga);
    QFETCH(QString, frammento);
    QFETCH(QString, campo);
    // Set up before any dialog, so that message boxes are answered from its queue and recorded in
    // Box_() instead of waiting for a user.
    DialoghiScriptati dialoghi;
    std::unique_ptr<QDialog> dialogo;
    if (canale) {
        dialogo = std::make_unique<FrmAltriElementiFeed>(Nodi(conservati, "rss"));
    } else {
        dialogo = std::make_unique<FrmAltriElementi>(Nodi(conservati), QString(), QString(),
                                                     XmlConservato::Spazi{});
    }
    // A new fragment and an existing one start differently: the button prepares the box for a new
    // element, while picking a row makes the applied text replace that element.
    if (riga < 0) {
        Premi(*dialogo, "cmdNuovoFrammento");
    } else {
        Campo<QListWidget>(*dialogo, "lstAltri")->setCurrentRow(riga);
    }
    Campo<QPlainTextEdit>(*dialogo, "txtFrammento")->setPlainText(frammento);
    // The answer is queued only when a message is expected, so rows that should pass can check
    // that no box was shown at all.
    if (!campo.isEmpty()) {
        dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    }
    Premi(*dialogo, "cmdApplicaFrammento");
    // Salva is pressed after a refusal too. This shows that the refused text, still in the box,
    // does not slip into the saved XML.
    Premi(*dialogo, "cmdSalva");
    const QString salvati =
        XmlConservato::Testo(canale ? static_cast<FrmAltriElementiFeed&>(*dialogo).Conservati()
                                    : static_cast<FrmAltriElementi&>(*dialogo).Conservati());
    if (campo.isEmpty()) {
        QVERIFY(dialoghi.Box_().isEmpty());
        // Without this an accepted fragment that was silently dropped would pass, as no message
        // would appear in that case either.
        QVERIFY2(salvati != conservati, qPrintable(salvati));
        return;
    }
    QCOMPARE(dialoghi.Box_().size(), 1);
    QCOMPARE(dialoghi.Box_().constFirst().titolo, QStringLiteral("Attenzione"));
    QCOMPARE(dialoghi.Box_().constFirst().testo, QStringLiteral("L'elemento ") + campo);
    QCOMPARE(salvati, conservati);
}

// contenuto is the item's full content, prima and dopo are its description before and after an
// edit, and segue tells whether the content should change along with it.
void TestElementi::contenutoSegueDescrizione_data() {
    QTest::addColumn<QString>("contenuto");
    QTest::addColumn<QString>("prima");
    QTest::addColumn<QString>("dopo");
    QTest::addColumn<bool>("segue");
    QTest::newRow("uguale") << QStringLiteral("<p>a</p>") << QStringLiteral("<p>a</p>")
                            << QStringLiteral("<p>b</p>") << true;
    // The comparison overlooks the kind of line ending and the last one: "uno\ndue\n" and
    // "uno\r\ndue" count as the same text, so the content still follows.
    QTest::newRow("uguale ma per gli a capo")
        << QStringLiteral("uno\ndue\n") << QStringLiteral("uno\r\ndue") << QStringLiteral("tre")
        << true;
    QTest::newRow("diverso") << QStringLiteral("<p>lungo</p>") << QStringLiteral("breve")
                             << QStringLiteral("nuovo") << false;
    // Nothing was edited, so there is nothing to follow and the answer is false, even though
    // content and description are equal.
    QTest::newRow("descrizione invariata")
        << QStringLiteral("a") << QStringLiteral("a") << QStringLiteral("a") << false;
}

void TestElementi::contenutoSegueDescrizione() {
    QFETCH(QString, contenuto);
    QFETCH(QString, prima);
    QFETCH(QString, dopo);
    QFETCH(bool, segue);
    ElementiItem elementi{Nodi(QString())};
    elementi.ImpostaContenuto(contenuto);
    // The content follows the description only if it was a copy of the old one; a longer text
    // written on purpose stays. The result says whether it was replaced, and the next check
    // confirms the text itself.
    QCOMPARE(elementi.SeguiDescrizione(prima, dopo), segue);
    QCOMPARE(*elementi.Contenuto(), segue ? dopo : contenuto);

    // A CR LF description goes into the kept XML with LF: no character reference for CR.
    elementi.ImpostaContenuto(QStringLiteral("a\r\nb"));
    QCOMPARE(*elementi.Contenuto(), QStringLiteral("a\nb"));
    // A text a CDATA section cannot carry goes as escaped text.
    elementi.ImpostaContenuto(QStringLiteral("x ]]> €"));
    QCOMPARE(*elementi.Contenuto(), QStringLiteral("x ]]> €"));
    // The sequence "]]>" would end a CDATA section early, so this text has to be written with
    // escapes. Other content does go into CDATA, as the end of the item in frammentoSostituito
    // shows.
    QVERIFY(!elementi.Testo().contains(QLatin1String("CDATA")));
}

// Forms a duration may take, the seconds each stands for, and its short form. A secondi of -1
// marks a text that is not a duration, and breve is then left empty because it is not looked at.
void TestElementi::durate_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<qint64>("secondi");
    QTest::addColumn<QString>("breve");
    QTest::newRow("hh:mm:ss") << QStringLiteral("01:02:03") << qint64(3723)
                              << QStringLiteral("1:02:03");
    QTest::newRow("mm:ss") << QStringLiteral("12:34") << qint64(754) << QStringLiteral("12:34");
    QTest::newRow("secondi") << QStringLiteral(" 754 ") << qint64(754) << QStringLiteral("12:34");
    // Fractions are cut and not rounded: 5.5 seconds are 5.
    QTest::newRow("frazioni") << QStringLiteral("0:05.5") << qint64(5) << QStringLiteral("0:05");
    // The first part may pass 59, and the rest carries over: 75 minutes are 4500 seconds, shown as
    // 1:15:00. A later part may not, which is why "1:75" is refused in the next row.
    QTest::newRow("minuti oltre 59 in mm:ss")
        << QStringLiteral("75:00") << qint64(4500) << QStringLiteral("1:15:00");
    QTest::newRow("secondi oltre 59") << QStringLiteral("1:75") << qint64(-1) << QString();
    QTest::newRow("parola") << QStringLiteral("lunga") << qint64(-1) << QString();
    QTest::newRow("vuota") << QString() << qint64(-1) << QString();
    QTest::newRow("quattro parti") << QStringLiteral("1:1:1:1") << qint64(-1) << QString();
    QTest::newRow("segno") << QStringLiteral("-5") << qint64(-1) << QString();
    // The largest duration accepted: 99999 hours, 59 minutes and 59 seconds are 359996400 + 3540 +
    // 59 = 359999999 seconds. One second more makes 100000 hours and is refused.
    QTest::newRow("ore senza limite")
        << QStringLiteral("359999999") << qint64(359999999) << QStringLiteral("99999:59:59");
    QTest::newRow("troppe ore") << QStringLiteral("360000000") << qint64(-1) << QString();
    // Leading zeros do not count towards a limit. A part of 22 digits is still 1, so the text is
    // one minute and five seconds, 65 in all.
    QTest::newRow("zeri davanti") << QStringLiteral("0000000000000000000001:05") << qint64(65)
                                  << QStringLiteral("1:05");
    // In the last part whatever follows the first dot is ignored, a second dot included. A dot in
    // an earlier part makes the text unreadable, as in the row after.
    QTest::newRow("frazioni due volte")
        << QStringLiteral("1:05.5.5") << qint64(65) << QStringLiteral("1:05");
    QTest::newRow("frazione prima della fine")
        << QStringLiteral("1.5:05") << qint64(-1) << QString();
    QTest::newRow("parte vuota") << QStringLiteral("1::05") << qint64(-1) << QString();
    QTest::newRow("spazio dentro") << QStringLiteral("1: 05") << qint64(-1) << QString();
}

void TestElementi::durate() {
    QFETCH(QString, testo);
    QFETCH(qint64, secondi);
    QFETCH(QString, breve);
    const std::optional<qint64> letti = DurataPodcast::Secondi(testo);
    // -1 stands for no value, which works because a sign is not accepted in the text and no real
    // duration can be negative.
    QCOMPARE(letti.value_or(-1), secondi);
    if (letti) {
        QCOMPARE(DurataPodcast::Breve(*letti), breve);
        // Writing the seconds in the program's own form and reading them back must give the same
        // number. This covers Testo() without fixing its wording for each row.
        QCOMPARE(DurataPodcast::Secondi(DurataPodcast::Testo(*letti)), letti);
    }
}

// Builds a channel's podcast tags from nothing, empties some of them, then reads the fixture's
// channel. Unlike an item, a channel holds the rss element itself, so new namespaces are declared
// there directly and not handed to the caller.
void TestElementi::canale() {
    // A channel whose rss declares no namespace: the tags add their declarations to rss once.
    ElementiCanale canale(Nodi(QStringLiteral("<rss xml:lang=\"it\"><ttl>60</ttl></rss>")));
    canale.Imposta(ElementiCanale::AutorePodcast, QStringLiteral("Anna"));
    canale.Imposta(ElementiCanale::NomeProprietario, QStringLiteral("Anna R."));
    canale.Imposta(ElementiCanale::EmailProprietario, QStringLiteral("anna@onde.example"));
    canale.Imposta(ElementiCanale::CategoriaPodcast, QStringLiteral("Science"));
    canale.Imposta(ElementiCanale::SottocategoriaPodcast, QStringLiteral("Physics"));
    canale.Imposta(ElementiCanale::EsplicitoPodcast, QStringLiteral("false"));
    canale.Imposta(ElementiCanale::IndirizzoFeed, QStringLiteral("https://onde.example/feed.xml"));
    canale.Imposta(ElementiCanale::Ttl, QStringLiteral("30"));
    // New elements follow in the order they were set, while ttl existed already and changes in
    // place at the front. The subcategory is nested inside its category and name and email share
    // one owner, so several fields meet in one element. Both declarations come once, in order of
    // first use.
    QCOMPARE(canale.Testo(),
             QStringLiteral("<rss xmlns:itunes=\"%1\" xmlns:atom=\"http://www.w3.org/2005/Atom\" "
                            "xml:lang=\"it\"><ttl>30</ttl><itunes:author>Anna</itunes:author>"
                            "<itunes:owner><itunes:name>Anna R.</itunes:name><itunes:email>"
                            "anna@onde.example</itunes:email></itunes:owner><itunes:category "
                            "text=\"Science\"><itunes:category text=\"Physics\"/>"
                            "</itunes:category><itunes:explicit>false</itunes:explicit>"
                            "<atom:link rel=\"self\" type=\"application/rss+xml\" "
                            "href=\"https://onde.example/feed.xml\"/></rss>")
                 .arg(Itunes));
    QCOMPARE(ElementiCanale::SpaziDi(canale.Conservati()).size(), 2U);
    // Whatever was set has a field, so none of it may show up again among the elements edited as
    // text.
    QVERIFY(canale.Altri().empty());

    canale.Imposta(ElementiCanale::NomeProprietario, QString());
    canale.Imposta(ElementiCanale::EmailProprietario, QString());
    canale.Imposta(ElementiCanale::SottocategoriaPodcast, QString());
    // With name and email both empty the owner element goes too, rather than staying as an empty
    // shell. Clearing the subcategory removes only the inner category and leaves the outer one
    // with its text attribute.
    QVERIFY(!canale.Testo().contains(QLatin1String("owner")));
    QVERIFY(canale.Testo().contains(QLatin1String("<itunes:category text=\"Science\"/>")));

    // The fixture's channel: the kept self link and category read back; ttl has a field.
    const FeedLetto feed = FeedLetto::Da(Podcast);
    const ElementiCanale letto(feed.header.conservati);
    QCOMPARE(letto.Valore(ElementiCanale::IndirizzoFeed),
             QStringLiteral("http://onde.example/feed.xml"));
    QCOMPARE(letto.Valore(ElementiCanale::CategoriaPodcast), QStringLiteral("Technology"));
    QCOMPARE(letto.Valore(ElementiCanale::SottocategoriaPodcast), QStringLiteral("Podcasting"));
    QCOMPARE(letto.Valore(ElementiCanale::AutorePodcast), QStringLiteral("Redazione «Onde»"));
    QCOMPARE(letto.Valore(ElementiCanale::Ttl), QStringLiteral("60"));

    // An existing declaration under another prefix is used, not doubled.
    QCOMPARE(XmlConservato::Testo(ElementiCanale::DichiaraSpazi(
                 Nodi(QStringLiteral("<rss xmlns:it=\"%1\"/>").arg(Itunes)),
                 {{SpaziPodcast::Itunes, "itunes"}})),
             QStringLiteral("<rss xmlns:it=\"%1\"/>").arg(Itunes));
}

// Checks what is read from a file on disk to fill in an enclosure: size, type, duration and
// address. The space in the name is there on purpose, to show the name being percent-encoded in
// the address.
void TestElementi::fileAllegato() {
    QTemporaryDir cartella;
    const QString audio = cartella.filePath(QStringLiteral("puntata uno.wav"));
    ScriviWav(audio, 3);
    const FileAllegato file(audio);
    QCOMPARE(file.Lunghezza(), QFileInfo(audio).size());
    // The type directories accept, not the desktop database's audio/x-wav.
    QCOMPARE(file.Tipo(), QStringLiteral("audio/wav"));
    QCOMPARE(file.Durata(), std::optional<qint64>(3));
    // The base address works with and without a final slash: both calls give one slash before the
    // file name, neither none nor two.
    QCOMPARE(file.Indirizzo(QStringLiteral("https://onde.example/audio")),
             QStringLiteral("https://onde.example/audio/puntata%20uno.wav"));
    QCOMPARE(file.Indirizzo(QStringLiteral("https://onde.example/audio/")),
             QStringLiteral("https://onde.example/audio/puntata%20uno.wav"));

    // A file TagLib does not read gives no duration.
    const QString testo = cartella.filePath(QStringLiteral("note.txt"));
    QFile note(testo);
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("non audio");
    // Closing flushes the text to disk before FileAllegato opens the same path; until then the
    // file could still look empty.
    note.close();
    QCOMPARE(FileAllegato(testo).Durata(), std::nullopt);
}

// Maps a file name and the type the system reports to the type written in the feed. A known
// extension decides first, in any letter case; the reported type is the fallback.
void TestElementi::tipiPerDirectory_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("atteso");
    const auto caso = [](const char* nome, const char* tipo, const char* atteso) {
        QTest::newRow(nome) << QString::fromLatin1(nome) << QString::fromLatin1(tipo)
                            << QString::fromLatin1(atteso);
    };
    caso("a.mp3", "audio/mpeg", "audio/mpeg");
    caso("a.MP3", "audio/mpeg", "audio/mpeg");
    // The extension matters here: the reported audio/mp4 is turned into audio/x-m4a for a name
    // ending in .m4a, which the type alone would not show.
    caso("a.m4a", "audio/mp4", "audio/x-m4a");
    caso("a.ogg", "audio/x-vorbis+ogg", "audio/ogg");
    caso("a.oga", "audio/x-vorbis+ogg", "audio/ogg");
    caso("a.wav", "audio/x-wav", "audio/wav");
    caso("a.flac", "audio/x-flac", "audio/flac");
    caso("a.mp4", "video/mp4", "video/mp4");
    caso("a.m4v", "video/x-m4v", "video/x-m4v");
    caso("a.mov", "video/quicktime", "video/quicktime");
    caso("a.pdf", "application/pdf", "application/pdf");
    // Without a known extension the desktop database's alias is still translated.
    caso("puntata", "audio/x-wav", "audio/wav");
    // An unknown extension behaves like a missing one, so the reported type is translated as in
    // the row before.
    caso("puntata.bin", "audio/x-vorbis+ogg", "audio/ogg");
    caso("note.txt", "text/plain", "text/plain");
}

void TestElementi::tipiPerDirectory() {
    QFETCH(QString, nome);
    QFETCH(QString, tipo);
    QFETCH(QString, atteso);
    QCOMPARE(FileAllegato::TipoPerDirectory(nome, tipo), atteso);
}

// With no base address "Da file..." asks for one; a relative address is never written.
void TestElementi::daFileSenzaBase_data() {
    // The answer to the question for a base address: no value is a cancelled question, which
    // differs from an answer that is no use. avviso says whether a warning must follow.
    QTest::addColumn<std::optional<QString>>("risposta");
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<bool>("avviso");
    // The answer has blanks around it. They must be gone both from the address built and from the
    // base that is remembered.
    QTest::newRow("base data") << std::optional<QString>(QStringLiteral(" https://onde.example/a "))
                               << QStringLiteral("https://onde.example/a/puntata%20uno.wav")
                               << false;
    QTest::newRow("annullata") << std::optional<QString>() << QString() << false;
    QTest::newRow("relativa") << std::optional<QString>(QStringLiteral("audio/")) << QString()
                              << true;
}

void TestElementi::daFileSenzaBase() {
    QFETCH(std::optional<QString>, risposta);
    QFETCH(QString, indirizzo);
    QFETCH(bool, avviso);
    QTemporaryDir cartella;
    const QString audio = cartella.filePath(QStringLiteral("puntata uno.wav"));
    ScriviWav(audio, 1);
    DialoghiScriptati dialoghi;
    // The chosen file and the typed base are queued before the click, since both questions are
    // asked and answered while click() is running.
    dialoghi.AccodaFile(audio);
    dialoghi.AccodaTesto(risposta);
    if (avviso) {
        dialoghi.AccodaRisposta(RispostaMessaggio::Ok);
    }
    FrmAltriElementi dialogo(NodoConservato::Elemento("item"), QString(), QString(), {});
    Campo<QPushButton>(dialogo, "cmdDaFile")->click();
    // The base is asked for once in each case. A refused answer gives one warning and no second
    // question, and a cancelled one gives no warning.
    QCOMPARE(dialoghi.Testi().size(), 1);
    QCOMPARE(dialoghi.Box_().size(), avviso ? 1 : 0);
    QCOMPARE(dialoghi.RisposteInAttesa(), 0);
    QCOMPARE(Campo<QLineEdit>(dialogo, "txtUrlAllegato")->text(), indirizzo);
    // Without a usable base nothing is filled in: the type stays empty as well, although the file
    // itself was fine.
    QCOMPARE(Campo<QLineEdit>(dialogo, "txtTipoAllegato")->text(),
             indirizzo.isEmpty() ? QString() : QStringLiteral("audio/wav"));
    // The base given is the one remembered for the document when the dialog is saved.
    QCOMPARE(dialogo.BaseAllegati(),
             indirizzo.isEmpty() ? QString() : QStringLiteral("https://onde.example/a"));
}

// Checks the short mark shown beside a title and the longer description of an enclosure. The mark
// gets the duration when the item has one, is the bare kind of media when it has none, and is
// empty for an item without an enclosure.
void TestElementi::segnoEPagine() {
    const FeedLetto feed = FeedLetto::Da(Podcast);
    QCOMPARE(DescrizioneAllegato::Segno(feed.items.RigaAt(0).conservati),
             QStringLiteral("[audio 12:00]"));
    QCOMPARE(DescrizioneAllegato::Segno(feed.items.RigaAt(2).conservati),
             QStringLiteral("[audio]"));
    QCOMPARE(DescrizioneAllegato::Segno(Nodi(QString())), QString());
    // 1572864 bytes are 1.5 times 1048576, so the size reads "1,5 MB" with the Italian decimal
    // comma.
    QCOMPARE(DescrizioneAllegato::Testo({QStringLiteral("http://a/1.mp3"),
                                         QStringLiteral("1572864"), QStringLiteral("audio/mpeg")}),
             QStringLiteral("http://a/1.mp3 (audio/mpeg, 1,5 MB)"));
    // A length that is not a number and an empty type leave nothing to put in brackets, so the
    // brackets go as well.
    QCOMPARE(DescrizioneAllegato::Testo(
                 {QStringLiteral("http://a/1.mp3"), QStringLiteral("?"), QString()}),
             QStringLiteral("http://a/1.mp3"));
}

// Sizes in steps of 1024, with one decimal above bytes. Texts that are not a whole number of
// bytes, negative ones included, give an empty size and not an error, since a feed may hold
// anything there.
void TestElementi::dimensioni_data() {
    QTest::addColumn<QString>("lunghezza");
    QTest::addColumn<QString>("dimensione");
    const auto caso = [](const char* lunghezza, const char* dimensione) {
        QTest::newRow(lunghezza) << QString::fromLatin1(lunghezza)
                                 << QString::fromLatin1(dimensione);
    };
    caso("0", "0 byte");
    caso(" 1023 ", "1023 byte");
    caso("1024", "1,0 KB");
    // The unit is chosen before rounding. 1048575 is one byte short of a megabyte, so it stays in
    // KB and 1023.999 is then rounded to 1.024,0.
    caso("1048575", "1.024,0 KB");
    caso("1048576", "1,0 MB");
    caso("5000000000", "4,7 GB");
    // GB is the largest unit, so bigger sizes just grow in number: 1099511627776000 / 1073741824
    // is 1024000.
    caso("1099511627776000", "1.024.000,0 GB");
    // The largest signed 64-bit number still has to be read without overflow: 2^63 over 2^30 is
    // 2^33, or 8589934592.
    caso("9223372036854775807", "8.589.934.592,0 GB");
    caso("-5", "");
    caso("12.5", "");
    caso("1 KB", "");
}

// The size as the Italian locale writes the number, whatever translation is loaded.
void TestElementi::dimensioni() {
    QFETCH(QString, lunghezza);
    QFETCH(QString, dimensione);
    QCOMPARE(DescrizioneAllegato::Dimensione(lunghezza), dimensione);
}

// Runs the built program itself on the fixture and reads the JSON it prints, so the executable has
// to be built before this test. TESSAVO_BIN_DIR must be a string literal, as it is joined to the
// program's name at compile time.
void TestElementi::dump() {
    QProcess programma;
    programma.start(QStringLiteral(TESSAVO_BIN_DIR "/qztessavo"),
                    {QStringLiteral("--dump"), Podcast});
    // This fails both for a program that takes more than 30 seconds and for one that could not be
    // started.
    QVERIFY(programma.waitForFinished(30000));
    QCOMPARE(programma.exitCode(), 0);
    const QJsonObject feed = QJsonDocument::fromJson(programma.readAllStandardOutput()).object();
    QCOMPARE(feed.value(QStringLiteral("categories")).toArray(), QJsonArray());
    const QJsonArray item = feed.value(QStringLiteral("items")).toArray();
    QCOMPARE(item.size(), 3);
    const QJsonObject secondo = item.at(1).toObject();
    // The number of keys is fixed on purpose: a key added to or removed from an item in the dump
    // is noticed here and calls for a change to this test.
    QCOMPARE(secondo.keys().size(), 8);
    // Both enclosures are listed in file order, although the dialog's fields edit the first alone.
    // The lengths are strings because the dump passes on the feed's own text, which need not be a
    // number.
    QCOMPARE(secondo.value(QStringLiteral("enclosures")).toArray(),
             (QJsonArray{
                 QJsonObject{{QStringLiteral("url"), QStringLiteral("http://onde.example/2.mp3")},
                             {QStringLiteral("length"), QStringLiteral("2400")},
                             {QStringLiteral("type"), QStringLiteral("audio/mpeg")}},
                 QJsonObject{{QStringLiteral("url"), QStringLiteral("http://onde.example/2.ogg")},
                             {QStringLiteral("length"), QStringLiteral("2300")},
                             {QStringLiteral("type"), QStringLiteral("audio/ogg")}}}));
    QCOMPARE(secondo.value(QStringLiteral("categories")).toArray(),
             (QJsonArray{QJsonObject{
                 {QStringLiteral("name"), QStringLiteral("scienza & tecnica")},
                 {QStringLiteral("domain"), QStringLiteral("http://onde.example/temi")}}}));
}

// Each row changes one spot of a feed that breaks no rule, by replacing da with a, and lists the
// complete report expected. An empty da leaves the feed as it is. An "errore" concerns something
// podcast directories require, while an "avviso" is milder.
void TestElementi::regolePodcast_data() {
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QStringList>("attese");
    const auto caso = [](const char* nome, const char* da, const char* a, QStringList attese) {
        QTest::newRow(nome) << QString::fromUtf8(da) << QString::fromUtf8(a) << attese;
    };
    caso("pulito", "", "", {});
    // With its only enclosure gone the feed is no longer judged as a podcast, even though its
    // itunes tags are still there.
    caso("senza allegati nessuna regola",
         "<enclosure url=\"https://a.it/1.mp3\" length=\"100\" type=\"audio/mpeg\"/>", "", {});
    caso("indirizzo relativo", "url=\"https://a.it/1.mp3\"", "url=\"1.mp3\"",
         {QStringLiteral("errore - item 1 «Uno»: L'allegato «1.mp3» non ha un indirizzo assoluto "
                         "http o https (enclosure url).")});
    caso("indirizzo ftp", "url=\"https://a.it/1.mp3\"", "url=\"ftp://a.it/1.mp3\"",
         {QStringLiteral("errore - item 1 «Uno»: L'allegato «ftp://a.it/1.mp3» non ha un "
                         "indirizzo assoluto http o https (enclosure url).")});
    caso("lunghezza non numerica", "length=\"100\"", "length=\"100 KB\"",
         {QStringLiteral("errore - item 1 «Uno»: La lunghezza «100 KB» dell'allegato "
                         "«https://a.it/1.mp3» non è un numero intero di byte (enclosure "
                         "length).")});
    caso("senza tipo", " type=\"audio/mpeg\"", "",
         {QStringLiteral("errore - item 1 «Uno»: L'allegato «https://a.it/1.mp3» non ha il tipo "
                         "MIME (enclosure type).")});
    caso("durata illeggibile", "<itunes:duration>01:00:00</itunes:duration>",
         "<itunes:duration>un'ora</itunes:duration>",
         {QStringLiteral("avviso - item 1 «Uno»: La durata «un'ora» (itunes:duration) non è "
                         "nella forma hh:mm:ss.")});
    caso("senza immagine", "<itunes:image href=\"https://a.it/c.jpg\"/>", "",
         {QStringLiteral("errore - canale: Il podcast non ha un'immagine (itunes:image), che le "
                         "directory dei podcast richiedono.")});
    caso("senza categoria", "<itunes:category text=\"Technology\"/>", "",
         {QStringLiteral("errore - canale: Il podcast non ha una categoria (itunes:category), "
                         "che le directory dei podcast richiedono.")});
    // The replacement goes into XML, so the ampersand is escaped there; the message shows the
    // value as read, with a plain "&".
    caso("categoria fuori elenco", "text=\"Technology\"", "text=\"Games &amp; Hobbies\"",
         {QStringLiteral("avviso - canale: La categoria «Games & Hobbies» non è nell'elenco di "
                         "Apple Podcasts.")});
    caso("senza explicit", "<itunes:explicit>false</itunes:explicit>", "",
         {QStringLiteral("errore - canale: Il podcast non dice se ha contenuti espliciti "
                         "(itunes:explicit), come le directory dei podcast richiedono.")});
    caso("explicit strano", "<itunes:explicit>false</itunes:explicit>",
         "<itunes:explicit>forse</itunes:explicit>",
         {QStringLiteral("errore - canale: Il valore «forse» di itunes:explicit non è true o "
                         "false.")});
    caso("senza atom:link", "<atom:link href=\"https://a.it/f.xml\" rel=\"self\"/>", "",
         {QStringLiteral("avviso - canale: Il feed non dice il proprio indirizzo (atom:link "
                         "rel=\"self\"), che i validatori chiedono.")});
}

void TestElementi::regolePodcast() {
    QFETCH(QString, da);
    QFETCH(QString, a);
    QFETCH(QStringList, attese);
    QString feed = QStringLiteral(
        "<rss version=\"2.0\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
        "xmlns:atom=\"http://www.w3.org/2005/Atom\"><channel>"
        "<title>Canale</title><link>http://a.it/</link><description>Notizie</description>"
        "<lastBuildDate>Sat, 11 Jun 2005 15:00:00 +0200</lastBuildDate>"
        "<atom:link href=\"https://a.it/f.xml\" rel=\"self\"/>"
        "<itunes:image href=\"https://a.it/c.jpg\"/><itunes:category text=\"Technology\"/>"
        "<itunes:explicit>false</itunes:explicit>"
        "<item><title>Uno</title><pubDate>Sat, 11 Jun 2005 15:00:00 +0200</pubDate>"
        "<enclosure url=\"https://a.it/1.mp3\" length=\"100\" type=\"audio/mpeg\"/>"
        "<itunes:duration>01:00:00</itunes:duration></item></channel></rss>");
    if (!da.isEmpty()) {
        // The text to replace must occur exactly once. A row with a typing mistake would otherwise
        // test the unchanged feed, and one with a common text would change several places at once.
        QVERIFY2(feed.count(da) == 1, qPrintable(da));
        feed.replace(da, a);
    }
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("feed.xml"));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(feed.toUtf8());
    // The feed has to be on disk in full before FeedLetto opens the same path.
    file.close();
    const FeedLetto letto = FeedLetto::Da(percorso);
    QStringList righe;
    for (const auto& segnalazione :
         VerificaFeed::Verifica(letto.header, letto.image, letto.items)) {
        righe << segnalazione.Riga();
    }
    // The whole list is compared, so an extra report fails as much as a missing one.
    QCOMPARE(righe, attese);
}

// Edits three values in a real podcast feed and checks that nothing else in the saved file moves.
// The expected bytes are made by hand from the first save and do not come from the code under
// test.
void TestElementi::podcastCorpusModificato() {
    QTemporaryDir cartella;
    const QString corpus =
        Fixture + QStringLiteral("/corpus/rbren/rss-parser/test/input/giantbomb-podcast.rss");
    const QString primo = cartella.filePath(QStringLiteral("primo.xml"));
    const QString secondo = cartella.filePath(QStringLiteral("secondo.xml"));
    // The comparison starts from a first save and not from the corpus file, whose layout may
    // differ from what the program writes.
    const QByteArray salvato = Scrivi(FeedLetto::Da(corpus), primo);

    FeedLetto feed = FeedLetto::Da(primo);
    QVERIFY(feed.items.Conteggio() > 2);
    ElementiItem elementi(feed.items.RigaAt(1).conservati);
    const Allegato vecchio = elementi.Allegati().front();
    QVERIFY(!vecchio.url.isEmpty());
    Allegato nuovo = vecchio;
    nuovo.lunghezza = QStringLiteral("987654321");
    elementi.ImpostaPrimoAllegato(nuovo);
    elementi.ImpostaPodcast(ElementiItem::Durata, QStringLiteral("01:02:03"));
    // ElementiItem works on a copy of the kept node, so the edit has no effect on the feed until
    // Conservati() is stored back. The channel below needs the same step.
    feed.items.RigaAt(1).conservati = elementi.Conservati();
    ElementiCanale canale(feed.header.conservati);
    canale.Imposta(ElementiCanale::Ttl, QStringLiteral("15"));
    feed.header.conservati = canale.Conservati();
    const QByteArray modificato = Scrivi(feed, secondo);

    // The file differs from the first save only in the three edited places.
    const auto ceppo = [](const QByteArray& byte, const QByteArray& inizio, const QByteArray& fine,
                          qsizetype da) {
        // Finds inizio from position da and returns where it starts and where the first fine after
        // it ends, as a half-open range that mid() and replace() can use once the start is
        // subtracted.
        const qsizetype a = byte.indexOf(inizio, da);
        return std::pair(a, byte.indexOf(fine, a) + fine.size());
    };
    QByteArray atteso = salvato;
    // Looks for the second "<item>" by starting one byte past the first, because the edited item
    // is the one at index 1. The edits that follow lie after this position, so it stays valid for
    // both searches.
    const qsizetype secondoItem = atteso.indexOf("<item>", atteso.indexOf("<item>") + 1);
    const auto [inizioAllegato, fineAllegato] = ceppo(atteso, "<enclosure ", "/>", secondoItem);
    QByteArray allegato = atteso.mid(inizioAllegato, fineAllegato - inizioAllegato);
    allegato.replace("length=\"" + vecchio.lunghezza.toLatin1() + '"', "length=\"987654321\"");
    // This replacement may change the length of the buffer. The duration's position is therefore
    // looked up after it and not kept from before.
    atteso.replace(inizioAllegato, fineAllegato - inizioAllegato, allegato);
    // The duration's start tag, with the declaration the feed repeats there, stays.
    const auto [inizioDurata, fineDurata] =
        ceppo(atteso, "<itunes:duration", "</itunes:duration>", secondoItem);
    // The text begins after the first ">" of the start tag. Only from there on is anything
    // replaced, so the attributes of that tag are kept.
    const qsizetype testoDurata = atteso.indexOf('>', inizioDurata) + 1;
    atteso.replace(testoDurata, fineDurata - testoDurata, "01:02:03</itunes:duration>");
    // The channel had no ttl: it comes after the other kept elements, before the items.
    atteso.insert(atteso.indexOf("<item>"), "<ttl>15</ttl>");
    QCOMPARE(modificato, atteso);

    // And a second save of the edited file is the same file.
    QCOMPARE(Scrivi(FeedLetto::Da(secondo), primo), modificato);
}

// Follows a user from an empty window to a finished podcast: header fields, the channel's tags,
// three episodes with audio files, undo and redo of all of it, then saving. The result is judged
// by the program's own rules and by an outside reader.
void TestElementi::podcastDaZero() {
    QTemporaryDir cartella;
    QStringList audio;
    for (int i = 1; i <= 3; ++i) {
        audio << cartella.filePath(QStringLiteral("puntata-%1.wav").arg(i));
        // The files last 61, 62 and 63 seconds, different lengths that cross the minute, so an
        // episode given another's duration would be noticed.
        ScriviWav(audio.back(), 60 + i);
    }
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    // These four header fields are set one by one and make four steps of the history, which the
    // loops over undo and redo count on further down.
    Campo<QLineEdit>(finestra, "txtTitolo")->setText(QStringLiteral("Onde lunghe"));
    Campo<QLineEdit>(finestra, "txtLinkHome")->setText(QStringLiteral("https://onde.example/"));
    Campo<QPlainTextEdit>(finestra, "txtDescrizione")
        ->setPlainText(QStringLiteral("Un podcast fatto da zero"));
    Campo<QComboBox>(finestra, "cboLingua")->setEditText(QStringLiteral("it"));

    // Queues the script first and opens the dialog second. trigger() does not return until the
    // dialog has closed, so after this call the channel is already updated.
    const auto canale = [&finestra](const std::function<void(FrmAltriElementiFeed&)>& azione) {
        AlDialogo<FrmAltriElementiFeed>([azione](FrmAltriElementiFeed& dialogo) {
            azione(dialogo);
            Premi(dialogo, "cmdSalva");
        });
        finestra.findChild<QAction*>(QStringLiteral("mnAltriElementiFeed"))->trigger();
    };
    canale([](FrmAltriElementiFeed& dialogo) {
        Campo<QLineEdit>(dialogo, "txtAutorePodcast")->setText(QStringLiteral("Anna"));
        Campo<QLineEdit>(dialogo, "txtNomeProprietario")->setText(QStringLiteral("Anna R."));
        Campo<QLineEdit>(dialogo, "txtEmailProprietario")
            ->setText(QStringLiteral("anna@onde.example"));
        Campo<QLineEdit>(dialogo, "txtImmaginePodcast")
            ->setText(QStringLiteral("https://onde.example/copertina.jpg"));
        Campo<QComboBox>(dialogo, "cboCategoriaPodcast")->setCurrentText(QStringLiteral("Science"));
        auto* sotto = Campo<QComboBox>(dialogo, "cboSottocategoriaPodcast");
        // The subcategories are those of the category just chosen, so Science has to be set first.
        // Physics must be in the list, and not as its first entry.
        QVERIFY(sotto->findText(QStringLiteral("Physics")) > 0);
        sotto->setCurrentText(QStringLiteral("Physics"));
        Campo<QComboBox>(dialogo, "cboEsplicitoPodcast")->setCurrentText(QStringLiteral("No"));
        Campo<QLineEdit>(dialogo, "txtIndirizzoFeed")
            ->setText(QStringLiteral("https://onde.example/feed.xml"));
    });
    QVERIFY(finestra.DocumentoModificato());

    for (int i = 0; i < 3; ++i) {
        // The audio file is queued before the item dialog opens; it is used two dialogs deeper,
        // when cmdDaFile is pressed.
        dialoghi.AccodaFile(audio.at(i));
        AlDialogo<FrmEditFeed>([i](FrmEditFeed& dialogo) {
            Campo<QLineEdit>(dialogo, "txtTitolo")
                ->setText(QStringLiteral("Puntata %1").arg(i + 1));
            Campo<QLineEdit>(dialogo, "txtLink")
                ->setText(QStringLiteral("https://onde.example/%1").arg(i + 1));
            Campo<QPlainTextEdit>(dialogo, "txtDescrizione")
                ->setPlainText(QStringLiteral("La puntata numero %1").arg(i + 1));
            // The script for the inner dialog has to be queued before cmdAltriElementi is pressed
            // below, because that press blocks until the inner dialog closes.
            AlDialogo<FrmAltriElementi>([i](FrmAltriElementi& altri) {
                if (i == 0) {
                    Campo<QLineEdit>(altri, "txtBaseAllegati")
                        ->setText(QStringLiteral("https://onde.example/audio"));
                } else {
                    // Remembered for the document from the first episode.
                    QCOMPARE(Campo<QLineEdit>(altri, "txtBaseAllegati")->text(),
                             QStringLiteral("https://onde.example/audio"));
                }
                Premi(altri, "cmdDaFile");
                auto* categorie = Campo<QTableWidget>(altri, "grdCategorie");
                // Adds the row first, so that the cell at 0, 0 exists when its text is set.
                Premi(altri, "cmdAggiungiCategoria");
                categorie->item(0, 0)->setText(QStringLiteral("Fisica"));
                Campo<QComboBox>(altri, "cboTipoEpisodio")
                    ->setCurrentText(QStringLiteral("Completo"));
                Campo<QLineEdit>(altri, "txtEpisodio")->setText(QString::number(i + 1));
                Premi(altri, "cmdSalva");
            });
            Premi(dialogo, "cmdAltriElementi");
            Premi(dialogo, "cmdSalva");
        });
        finestra.findChild<QPushButton*>(QStringLiteral("cmdAggiungi"))->click();
        // The click returned after the item dialog had closed, so the new item can be counted
        // right away.
        QCOMPARE(finestra.Items().Conteggio(), i + 1);
    }
    // Nothing may be left in the queues: a leftover answer would mean that a dialog expected above
    // did not open.
    QCOMPARE(dialoghi.RisposteInAttesa(), 0);
    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    // Row 1 of the grid is the first item. Its cell starts with the title, then the mark of the
    // enclosure: 61 seconds are shown as 1:01.
    QVERIFY(griglia->TestoCella(1, 1).startsWith(QLatin1String("Puntata 1  [audio 1:01]\r\n")));

    // Undo and redo walk each edit: the last episode, then the channel's tags, then the four
    // header fields.
    auto* annulla = finestra.findChild<QAction*>(QStringLiteral("mnAnnulla"));
    auto* ripeti = finestra.findChild<QAction*>(QStringLiteral("mnRipeti"));
    // Kept aside to compare with after the redo steps. Undo then goes back over eight steps: three
    // episodes, one save of the channel's dialog and four header fields.
    const NodoConservato canaleFatto = finestra.RaccogliIntestazione().conservati;
    annulla->trigger();
    QCOMPARE(finestra.Items().Conteggio(), 2);
    annulla->trigger();
    annulla->trigger();
    QCOMPARE(finestra.Items().Conteggio(), 0);
    // The first episode's itunes tags had declared their namespace on rss with it.
    annulla->trigger();
    // Undoing the channel's dialog takes its tags and the namespace they needed away together, so
    // nothing is left. The title stays, as it belongs to an earlier step.
    QVERIFY(finestra.RaccogliIntestazione().conservati.Vuoto());
    QCOMPARE(Campo<QLineEdit>(finestra, "txtTitolo")->text(), QStringLiteral("Onde lunghe"));
    for (int i = 0; i < 4; ++i) {
        annulla->trigger();
    }
    QCOMPARE(Campo<QLineEdit>(finestra, "txtTitolo")->text(), QString());
    QCOMPARE(Campo<QComboBox>(finestra, "cboLingua")->currentText(), QString());
    QVERIFY(!annulla->isEnabled());
    for (int i = 0; i < 4; ++i) {
        ripeti->trigger();
    }
    QCOMPARE(Campo<QLineEdit>(finestra, "txtTitolo")->text(), QStringLiteral("Onde lunghe"));
    // Four redo steps bring back just the header fields. The channel's tags are the fifth, so the
    // kept node must still be empty here.
    QVERIFY(finestra.RaccogliIntestazione().conservati.Vuoto());
    ripeti->trigger();
    // The channel is complete again before any episode is redone, so the episodes changed nothing
    // in it: the itunes namespace was already declared when they came.
    QVERIFY(finestra.RaccogliIntestazione().conservati == canaleFatto);
    for (int i = 0; i < 3; ++i) {
        ripeti->trigger();
    }
    QCOMPARE(finestra.Items().Conteggio(), 3);
    QVERIFY(!ripeti->isEnabled());

    const QString percorso = cartella.filePath(QStringLiteral("onde.xml"));
    // The path is queued beforehand as the answer to the file question that saving asks.
    dialoghi.AccodaFile(percorso);
    QVERIFY(finestra.SalvaDocumento(true));

    const std::vector<VerificaFeed::Segnalazione> esito = VerificaFeed::Verifica(
        finestra.RaccogliIntestazione(), finestra.RaccogliImmagine(), finestra.Items());
    QStringList righe;
    for (const auto& segnalazione : esito) {
        righe << segnalazione.Riga();
    }
    // Only errors fail the test; warnings are allowed. The message lists the whole report, so a
    // failure shows which rule was broken.
    QVERIFY2(!VerificaFeed::ContieneErrori(esito), qPrintable(righe.join(u'\n')));

    // A separate reader in Python judges the saved file, so that a mistake shared by this
    // program's writing and reading code cannot hide. It needs Python 3 at this path and prints
    // JSON.
    QProcess lettore;
    lettore.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(TESSAVO_LEGGI_PODCAST), percorso});
    QVERIFY(lettore.waitForFinished(60000));
    QCOMPARE(lettore.exitCode(), 0);
    const QJsonObject letto = QJsonDocument::fromJson(lettore.readAllStandardOutput()).object();
    // feedparser sets bozo when a feed is not well formed, so false means that the file was read
    // without complaint.
    QCOMPARE(letto.value(QStringLiteral("bozo")).toBool(), false);
    QCOMPARE(letto.value(QStringLiteral("immagine")).toString(),
             QStringLiteral("https://onde.example/copertina.jpg"));
    QVERIFY(letto.value(QStringLiteral("categorie")).toArray().contains(QStringLiteral("Science")));
    const QJsonArray item = letto.value(QStringLiteral("item")).toArray();
    QCOMPARE(item.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonObject voce = item.at(i).toObject();
        // The script gives an enclosure as a list of address, length and type, in that order,
        // which the checks below go by.
        const QJsonArray allegato =
            voce.value(QStringLiteral("allegati")).toArray().at(0).toArray();
        QCOMPARE(voce.value(QStringLiteral("allegati")).toArray().size(), 1);
        QCOMPARE(allegato.at(0).toString(),
                 QStringLiteral("https://onde.example/audio/puntata-%1.wav").arg(i + 1));
        // The length must be the real size of the file: for the first episode 44 header bytes and
        // 61 times 8000 samples, 488044.
        QCOMPARE(allegato.at(1).toString(), QString::number(QFileInfo(audio.at(i)).size()));
        QCOMPARE(allegato.at(2).toString(), QStringLiteral("audio/wav"));
        // The feed holds the full form with leading zeros, 00:01:01 for the first episode, while
        // the grid shows the same duration as 1:01.
        QCOMPARE(voce.value(QStringLiteral("durata")).toString(),
                 QStringLiteral("00:01:0%1").arg(i + 1));
        QCOMPARE(voce.value(QStringLiteral("categorie")).toArray(),
                 QJsonArray{QStringLiteral("Fisica")});
    }

    // The namespace is declared once, on rss.
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray scritto = file.readAll();
    QCOMPARE(scritto.count("xmlns:itunes="), 1);
    // Being counted once and lying before the channel, the declaration can only be on rss, so the
    // items carry no copies of it.
    QVERIFY(scritto.indexOf("xmlns:itunes=") < scritto.indexOf("<channel>"));
    // Chosen by their Italian names, written with the tags' own values.
    QVERIFY(scritto.contains("<itunes:explicit>false</itunes:explicit>"));
    QCOMPARE(scritto.count("<itunes:episodeType>full</itunes:episodeType>"), 3);
}

// An item whose full content differs from its description, first in the dialog of other elements,
// where the user decides, and then in the item dialog, where equal texts are kept equal
// automatically.
void TestElementi::contenutoDiversoNelDialogo() {
    const NodoConservato conservati = Nodi(
        QStringLiteral("<item><content:encoded xmlns:content=\"%1\">Testo lungo</content:encoded>"
                       "</item>")
            .arg(QLatin1String(SpaziPodcast::Contenuto)));
    DialoghiScriptati dialoghi;
    FrmAltriElementi dialogo(conservati, QStringLiteral("breve"), QStringLiteral("breve"), {});
    QVERIFY(Campo<QLabel>(dialogo, "lblContenuto")->text().contains(QLatin1String("diverso")));
    QVERIFY(Campo<QPushButton>(dialogo, "cmdAggiornaContenuto")->isEnabled());
    // Copies the description over the content. From then on the two agree, so the button has
    // nothing left to do and must be disabled.
    Premi(dialogo, "cmdAggiornaContenuto");
    QCOMPARE(Campo<QPlainTextEdit>(dialogo, "txtContenuto")->toPlainText(),
             QStringLiteral("breve"));
    QVERIFY(!Campo<QPushButton>(dialogo, "cmdAggiornaContenuto")->isEnabled());
    Premi(dialogo, "cmdRimuoviContenuto");
    Premi(dialogo, "cmdSalva");
    // content:encoded was all the item kept. Once it is removed the text is empty, with no bare
    // item element left.
    QCOMPARE(XmlConservato::Testo(dialogo.Conservati()), QString());

    // Through the item dialog: an edited description that content:encoded held is followed.
    FrmEditFeed voce;
    voce.Item().setSTitle(QStringLiteral("t"));
    voce.Item().setSLink(QStringLiteral("http://t"));
    voce.Item().setSDescription(QStringLiteral("Testo lungo"));
    // The kept node is handed over before CaricaDati fills the fields. Its content equals the
    // description "Testo lungo", which is the condition for it to follow the edit below.
    voce.ImpostaConservati(conservati, {});
    voce.CaricaDati();
    Campo<QPlainTextEdit>(voce, "txtDescrizione")->setPlainText(QStringLiteral("Testo nuovo"));
    QVERIFY(voce.SalvaDati());
    QCOMPARE(ElementiItem(voce.Conservati()).Contenuto(),
             std::optional(QStringLiteral("Testo nuovo")));
}

// Opens the dialog of other elements from the main window's menu and checks that a save is one
// undoable change of the document, while a cancelled dialog leaves the item as it was.
void TestElementi::grigliaAltriElementi() {
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    QVERIFY(finestra.ApriDocumento(Podcast));
    auto* griglia = finestra.findChild<Griglia*>(QStringLiteral("Griglia"));
    // Grid rows start at 1 and the table's at 0, so row 2 in the grid is the item RigaAt(1). The
    // menu command works on the selected row, which makes this step necessary.
    GUI::SelezionaRiga(*griglia, 2);
    const NodoConservato prima = finestra.Items().RigaAt(1).conservati;
    AlDialogo<FrmAltriElementi>([](FrmAltriElementi& dialogo) {
        // Both enclosures are shown; the fields edit the first.
        QCOMPARE(Campo<QListWidget>(dialogo, "lstAllegati")->count(), 2);
        Campo<QLineEdit>(dialogo, "txtCommenti")->setText(QStringLiteral("http://onde.example/c"));
        Premi(dialogo, "cmdSalva");
    });
    finestra.findChild<QAction*>(QStringLiteral("mnAltriElementi"))->trigger();
    const NodoConservato dopo = finestra.Items().RigaAt(1).conservati;
    QCOMPARE(ElementiItem(dopo).Commenti(), QStringLiteral("http://onde.example/c"));
    QVERIFY(finestra.DocumentoModificato());
    finestra.findChild<QAction*>(QStringLiteral("mnAnnulla"))->trigger();
    // The whole kept node is compared and not just the comment, so undo must restore the second
    // enclosure and the other elements as well.
    QVERIFY(finestra.Items().RigaAt(1).conservati == prima);
    finestra.findChild<QAction*>(QStringLiteral("mnRipeti"))->trigger();
    QVERIFY(finestra.Items().RigaAt(1).conservati == dopo);

    // Cancelled: nothing recorded.
    AlDialogo<FrmAltriElementi>([](FrmAltriElementi& dialogo) {
        Campo<QLineEdit>(dialogo, "txtCommenti")->setText(QStringLiteral("altro"));
        Premi(dialogo, "cmdAnnulla");
    });
    finestra.findChild<QAction*>(QStringLiteral("mnAltriElementi"))->trigger();
    QVERIFY(finestra.Items().RigaAt(1).conservati == dopo);
    QVERIFY(finestra.findChild<QAction*>(QStringLiteral("mnRipeti"))->isEnabled() == false);
}

// A podcast's GUID is a name-based UUID of its feed address, taken without the scheme and the
// final slashes. The different spellings of one address must therefore give one GUID, or the
// podcast would change identity when its address is written differently.
void TestElementi::guidPodcast_data() {
    QTest::addColumn<QString>("indirizzo");
    QTest::addColumn<QString>("guid");
    // The two the namespace publishes, with and without what is stripped.
    const QString nashownotes = QStringLiteral("917393e3-1b1e-5cef-ace4-edaa54e1f810");
    const QString podnews = QStringLiteral("9b024349-ccf0-5f69-a609-6b82873eab3c");
    QTest::newRow("pubblicato") << QStringLiteral("mp3s.nashownotes.com/pc20rss.xml")
                                << nashownotes;
    QTest::newRow("https") << QStringLiteral("https://mp3s.nashownotes.com/pc20rss.xml")
                           << nashownotes;
    // Blanks, the scheme and both final slashes go, which leaves the same name as in the row
    // without a scheme.
    QTest::newRow("http e barre") << QStringLiteral(" http://podnews.net/rss// ") << podnews;
    QTest::newRow("senza schema") << QStringLiteral("podnews.net/rss") << podnews;
    QTest::newRow("vuoto") << QString() << QString();
    // Once the scheme and slashes are stripped nothing is left, so the result is empty as for an
    // empty address. A name-based UUID could be computed from an empty name too, and it would be
    // the same for whoever got it.
    QTest::newRow("solo schema") << QStringLiteral("https:///") << QString();
}

void TestElementi::guidPodcast() {
    QFETCH(QString, indirizzo);
    QFETCH(QString, guid);
    QCOMPARE(GuidPodcast::DaIndirizzo(indirizzo), guid);
}

// Each row gives the XML and the fields as shown, written "name=text" in the form Mostrato
// returns. The same XML is also the expected result after saving, so a row covers reading and
// writing back at once.
void TestElementi::tagLetti_data() {
    QTest::addColumn<bool>("canale");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("campi");
    const QString spazi =
        QStringLiteral("xmlns:podcast=\"%1\" xmlns:itunes=\"%2\"").arg(Podcast20, Itunes);
    // Choices appear with their Italian labels: yes as "Sì", music as "Musica", serial as
    // "Seriale". The second funding has no text, so its table row ends in an empty cell after the
    // bar.
    QTest::newRow("canale")
        << true
        << QStringLiteral(
               "<rss %1><podcast:guid>ea39058c-8b9f-50b0-9d52-ec9d1e822c26</podcast:guid>"
               "<podcast:locked owner=\"anna@onde.example\">yes</podcast:locked>"
               "<podcast:funding url=\"https://onde.example/sostieni\">Sostieni</podcast:funding>"
               "<podcast:funding url=\"https://onde.example/soci\"/>"
               "<podcast:person role=\"host\" img=\"https://onde.example/anna.jpg\" "
               "href=\"https://onde.example/anna\">Anna</podcast:person>"
               "<podcast:medium>music</podcast:medium><itunes:title>Onde</itunes:title>"
               "<itunes:block>Yes</itunes:block><itunes:complete>Yes</itunes:complete>"
               "<itunes:new-feed-url>https://nuovo.example/feed.xml</itunes:new-feed-url>"
               "<itunes:explicit>false</itunes:explicit><itunes:type>serial</itunes:type></rss>")
               .arg(spazi)
        << QStringList{QStringLiteral("txtGuidPodcast=ea39058c-8b9f-50b0-9d52-ec9d1e822c26"),
                       QStringLiteral("cboBloccato=Sì"),
                       QStringLiteral("txtProprietarioBlocco=anna@onde.example"),
                       QStringLiteral("grdFinanziamenti=https://onde.example/sostieni|Sostieni;"
                                      "https://onde.example/soci|"),
                       QStringLiteral("grdPersone=Anna|host||https://onde.example/anna.jpg|"
                                      "https://onde.example/anna"),
                       QStringLiteral("cboMedium=Musica"),
                       QStringLiteral("txtTitoloItunes=Onde"),
                       QStringLiteral("cboBloccoItunes=Sì"),
                       QStringLiteral("cboCompletoItunes=Sì"),
                       QStringLiteral("txtNuovoIndirizzo=https://nuovo.example/feed.xml"),
                       QStringLiteral("cboEsplicitoPodcast=No"),
                       QStringLiteral("cboTipoPodcast=Seriale")};
    // Another prefix, blanks around values, letter case and values outside the list: shown,
    // and written back as they were.
    QTest::newRow("canale scritto a mano")
        << true
        << QStringLiteral("<rss xmlns:pc=\"%1\"><pc:guid>\n  abc\n</pc:guid><pc:locked>No"
                          "</pc:locked><pc:medium>podcastL</pc:medium><pc:guid>doppio</pc:guid>"
                          "<pc:person data-id=\"7\" img=\"\">Bruno</pc:person></rss>")
               .arg(Podcast20)
        << QStringList{QStringLiteral("txtGuidPodcast=abc"), QStringLiteral("cboBloccato=No"),
                       QStringLiteral("cboMedium=podcastL"),
                       QStringLiteral("grdPersone=Bruno||||")};
    // The podcast namespace has an earlier address that feeds still use. Its tags have to fill the
    // same fields, and saving must not move them to the current address.
    QTest::newRow("canale con l'indirizzo di prima dello spazio")
        << true
        << QStringLiteral("<rss xmlns:podcast=\"%1\"><podcast:guid>abc</podcast:guid>"
                          "<podcast:funding url=\"https://onde.example/d\">Dona</podcast:funding>"
                          "</rss>")
               .arg(QLatin1String(SpaziPodcast::PodcastPrima))
        << QStringList{QStringLiteral("txtGuidPodcast=abc"),
                       QStringLiteral("grdFinanziamenti=https://onde.example/d|Dona")};
    // The transcripts fill four columns: address, type, language and relation. An attribute that
    // is missing leaves its cell empty, so the first row ends in a bar and the second has two bars
    // in the middle.
    QTest::newRow("item")
        << false
        << QStringLiteral(
               "<item %1><podcast:transcript url=\"https://onde.example/1.vtt\" "
               "type=\"text/vtt\" language=\"it\"/><podcast:transcript "
               "url=\"https://onde.example/1.srt\" type=\"application/x-subrip\" "
               "rel=\"captions\"/><podcast:chapters url=\"https://onde.example/1.json\" "
               "type=\"application/json+chapters\"/><podcast:season name=\"Inverno\">2"
               "</podcast:season><podcast:episode display=\"Uno\">1</podcast:episode>"
               "<podcast:person role=\"guest\" group=\"cast\">Carla</podcast:person>"
               "<itunes:title>Primo</itunes:title><itunes:block>yes</itunes:block>"
               "<itunes:episodeType>bonus</itunes:episodeType><itunes:explicit>true"
               "</itunes:explicit><itunes:image href=\"https://onde.example/1.jpg\"/></item>")
               .arg(spazi)
        << QStringList{QStringLiteral("grdTrascrizioni=https://onde.example/1.vtt|text/vtt|it|;"
                                      "https://onde.example/1.srt|application/x-subrip||captions"),
                       QStringLiteral("txtCapitoli=https://onde.example/1.json"),
                       QStringLiteral("txtTipoCapitoli=application/json+chapters"),
                       QStringLiteral("txtStagionePodcast=2"),
                       QStringLiteral("txtNomeStagione=Inverno"),
                       QStringLiteral("txtEpisodioPodcast=1"),
                       QStringLiteral("txtMostraEpisodio=Uno"),
                       QStringLiteral("grdPersone=Carla|guest|cast||"),
                       QStringLiteral("txtTitoloItunes=Primo"),
                       QStringLiteral("cboBloccoItunes=Sì"),
                       QStringLiteral("cboTipoEpisodio=Extra"),
                       QStringLiteral("cboEsplicito=Sì"),
                       QStringLiteral("txtImmaginePodcast=https://onde.example/1.jpg")};
    // A chapters element already in the file without a type shows none and is given none when
    // saved. The usual type is for new chapters, as in the rows of tagScritti_data.
    QTest::newRow("item senza tipo dei capitoli")
        << false
        << QStringLiteral("<item xmlns:podcast=\"%1\"><podcast:chapters url=\"c.json\"/>"
                          "<podcast:episode>  3 </podcast:episode></item>")
               .arg(Podcast20)
        << QStringList{QStringLiteral("txtCapitoli=c.json"), QStringLiteral("txtTipoCapitoli="),
                       QStringLiteral("txtEpisodioPodcast=3")};
}

// Read into the fields, then written back untouched: the same XML.
void TestElementi::tagLetti() {
    QFETCH(bool, canale);
    QFETCH(QString, xml);
    QFETCH(QStringList, campi);
    // The fields are compared inside the callback, before Salva is pressed. Afterwards the saved
    // text must equal the input, which also proves that no namespace was asked for, since Salvato
    // would have appended it.
    const QString dopo = Salvato(canale, xml, [&campi](QDialog& dialogo) {
        for (const QString& campo : campi) {
            QCOMPARE(Mostrato(dialogo, campo.section(u'=', 0, 0)), campo.section(u'=', 1));
        }
    });
    QCOMPARE(dopo, xml);
}

// Each row gives the kept XML before, the fields typed and the XML after the save. An empty prima
// stands for an rss or item element with nothing in it.
void TestElementi::tagScritti_data() {
    QTest::addColumn<bool>("canale");
    QTest::addColumn<QString>("prima");
    QTest::addColumn<QStringList>("campi");
    QTest::addColumn<QString>("dopo");
    const auto canale = [](const char* nome, const QString& prima, const QStringList& campi,
                           const QString& dopo) {
        QTest::newRow(nome) << true << prima << campi << dopo;
    };
    const auto item = [](const char* nome, const QString& prima, const QStringList& campi,
                         const QString& dopo) {
        QTest::newRow(nome) << false << prima << campi << dopo;
    };
    // arg() fills the lowest place marker left, so after the address has gone in, the text still
    // holds %2, and rss.arg(…) later puts the elements there.
    const QString rss = QStringLiteral("<rss xmlns:podcast=\"%1\">%2</rss>").arg(Podcast20);
    const QString rssItunes = QStringLiteral("<rss xmlns:itunes=\"%1\">%2</rss>").arg(Itunes);
    canale("bloccato, spazio dichiarato su rss", QString(), {QStringLiteral("cboBloccato=Sì")},
           rss.arg(QStringLiteral("<podcast:locked>yes</podcast:locked>")));
    canale(
        "proprietario aggiunto", rss.arg(QStringLiteral("<podcast:locked>no</podcast:locked>")),
        {QStringLiteral("txtProprietarioBlocco=anna@onde.example")},
        rss.arg(QStringLiteral("<podcast:locked owner=\"anna@onde.example\">no</podcast:locked>")));
    // The file already binds pc to the podcast address, so the new element uses that prefix and no
    // second declaration is added.
    canale("prefisso del file", QStringLiteral("<rss xmlns:pc=\"%1\"/>").arg(Podcast20),
           {QStringLiteral("txtGuidPodcast=abc")},
           QStringLiteral("<rss xmlns:pc=\"%1\"><pc:guid>abc</pc:guid></rss>").arg(Podcast20));
    // Here the prefix podcast belongs to another address. Taking it over would change the meaning
    // of existing tags, so the new namespace gets the next free name, podcast2.
    canale("prefisso preso da un altro spazio",
           QStringLiteral("<rss xmlns:podcast=\"https://altro.example/ns\"/>"),
           {QStringLiteral("cboMedium=Video")},
           QStringLiteral("<rss xmlns:podcast=\"https://altro.example/ns\" xmlns:podcast2=\"%1\">"
                          "<podcast2:medium>video</podcast2:medium></rss>")
               .arg(Podcast20));
    // A feed on the earlier address stays on it: the new tag joins that namespace, and the current
    // address is not declared beside it.
    canale("spazio con l'indirizzo di prima",
           QStringLiteral("<rss xmlns:podcast=\"%1\"/>")
               .arg(QLatin1String(SpaziPodcast::PodcastPrima)),
           {QStringLiteral("cboMedium=Video")},
           QStringLiteral("<rss xmlns:podcast=\"%1\"><podcast:medium>video</podcast:medium></rss>")
               .arg(QLatin1String(SpaziPodcast::PodcastPrima)));
    canale("valore fuori elenco", QString(), {QStringLiteral("cboMedium=musicL")},
           rss.arg(QStringLiteral("<podcast:medium>musicL</podcast:medium>")));
    // Clearing the field removes the element but leaves the declaration on rss, where it does no
    // harm to other tags.
    canale("mezzo tolto", rss.arg(QStringLiteral("<podcast:medium>music</podcast:medium>")),
           {QStringLiteral("cboMedium=")},
           QStringLiteral("<rss xmlns:podcast=\"%1\"/>").arg(Podcast20));
    // The type is typed first but written second: the order of new elements comes from the
    // dialog's save and not from the order of typing.
    canale("tipo e esplicito", QString(),
           {QStringLiteral("cboTipoPodcast=Episodico"), QStringLiteral("cboEsplicitoPodcast=Sì")},
           rssItunes.arg(QStringLiteral("<itunes:explicit>true</itunes:explicit>"
                                        "<itunes:type>episodic</itunes:type>")));
    // Each tag has its own spelling for the same labels: itunes:block takes "No" and
    // itunes:complete "Yes", with a capital, while podcast:locked is written "no" and "yes" in
    // lower case.
    canale("elementi Apple", QString(),
           {QStringLiteral("txtTitoloItunes=Onde"), QStringLiteral("cboBloccoItunes=No"),
            QStringLiteral("cboCompletoItunes=Sì"),
            QStringLiteral("txtNuovoIndirizzo=https://nuovo.example/feed.xml")},
           rssItunes.arg(QStringLiteral(
               "<itunes:title>Onde</itunes:title><itunes:block>No</itunes:block><itunes:complete>"
               "Yes</itunes:complete><itunes:new-feed-url>https://nuovo.example/feed.xml"
               "</itunes:new-feed-url>")));
    // "YES" is recognised in any letter case. When the choice changes the tag gets the standard
    // spelling, whereas an untouched value keeps its own, as tagLetti shows with "No".
    canale("letto in minuscolo e cambiato",
           rss.arg(QStringLiteral("<podcast:locked>YES</podcast:locked>")),
           {QStringLiteral("cboBloccato=No")},
           rss.arg(QStringLiteral("<podcast:locked>no</podcast:locked>")));

    const QString spazio = QStringLiteral(" xmlns:podcast=\"%1\"").arg(Podcast20);
    // New elements leave their namespace to rss.
    const QString suRss = QStringLiteral(" [xmlns:podcast=\"%1\"]").arg(Podcast20);
    // The suffix Salvato adds when an item needs a namespace that nothing around it declares.
    const QString suRssItunes = QStringLiteral(" [xmlns:itunes=\"%1\"]").arg(Itunes);
    item("tipo di episodio", QString(), {QStringLiteral("cboTipoEpisodio=Extra")},
         QStringLiteral("<item><itunes:episodeType>bonus</itunes:episodeType></item>") +
             suRssItunes);
    // Only the address is typed. The type is filled in for new chapters, so the element comes out
    // complete; the next row shows a typed type winning over it.
    item("capitoli con il loro tipo", QString(),
         {QStringLiteral("txtCapitoli=https://onde.example/1.json")},
         QStringLiteral("<item><podcast:chapters url=\"https://onde.example/1.json\" "
                        "type=\"application/json+chapters\"/></item>") +
             suRss);
    item("capitoli di altro tipo", QString(),
         {QStringLiteral("txtCapitoli=https://onde.example/1.json"),
          QStringLiteral("txtTipoCapitoli=application/json")},
         QStringLiteral("<item><podcast:chapters url=\"https://onde.example/1.json\" "
                        "type=\"application/json\"/></item>") +
             suRss);
    // An episode number may have a decimal, so 1.5 is kept as text. The display name loses the
    // blanks typed around it.
    item("stagione ed episodio", QString(),
         {QStringLiteral("txtStagionePodcast=2"), QStringLiteral("txtNomeStagione=Inverno"),
          QStringLiteral("txtEpisodioPodcast=1.5"),
          QStringLiteral("txtMostraEpisodio= Uno e mezzo ")},
         QStringLiteral("<item><podcast:season name=\"Inverno\">2</podcast:season>"
                        "<podcast:episode display=\"Uno e mezzo\">1.5</podcast:episode></item>") +
             suRss);
    // The clash is inside the item this time. The new prefix has to be free there as well, so rss
    // is asked to declare podcast2 and the item's own declaration stays.
    item("prefisso preso nell'item",
         QStringLiteral("<item xmlns:podcast=\"https://altro.example/ns\"/>"),
         {QStringLiteral("txtEpisodioPodcast=3")},
         QStringLiteral("<item xmlns:podcast=\"https://altro.example/ns\"><podcast2:episode>3"
                        "</podcast2:episode></item> [xmlns:podcast2=\"%1\"]")
             .arg(Podcast20));
    // Clearing the name takes away just that attribute; the season keeps its number, and the
    // declaration on the item stays too.
    item("solo il nome della stagione",
         QStringLiteral("<item%1><podcast:season name=\"Inverno\">2</podcast:season></item>")
             .arg(spazio),
         {QStringLiteral("txtNomeStagione=")},
         QStringLiteral("<item%1><podcast:season>2</podcast:season></item>").arg(spazio));
    // The item declares the earlier address itself under p, so the new element uses it and no
    // suffix follows: rss is asked for nothing.
    item("item con l'indirizzo di prima",
         QStringLiteral("<item xmlns:p=\"%1\"/>").arg(QLatin1String(SpaziPodcast::PodcastPrima)),
         {QStringLiteral("txtEpisodioPodcast=4")},
         QStringLiteral("<item xmlns:p=\"%1\"><p:episode>4</p:episode></item>")
             .arg(QLatin1String(SpaziPodcast::PodcastPrima)));
    item("elementi Apple", QString(),
         {QStringLiteral("txtTitoloItunes=Primo"), QStringLiteral("cboBloccoItunes=Sì"),
          QStringLiteral("cboEsplicito=No")},
         QStringLiteral("<item><itunes:explicit>false</itunes:explicit><itunes:title>Primo"
                        "</itunes:title><itunes:block>Yes</itunes:block></item>") +
             suRssItunes);
}

void TestElementi::tagScritti() {
    QFETCH(bool, canale);
    QFETCH(QString, prima);
    QFETCH(QStringList, campi);
    QFETCH(QString, dopo);
    // Fills in the fields in the callback, so that Salvato presses Salva afterwards and returns
    // the result.
    QCOMPARE(Salvato(canale, prima, [&campi](QDialog& dialogo) { Scrivi(dialogo, campi); }), dopo);
}

// Rows removed, changed and added: the elements kept keep what no column shows, and new ones
// come after the row before them.
void TestElementi::righeDeiTag() {
    // The first person has an attribute no column shows, data-id. It is the witness that rows are
    // written back into their own elements and not made anew from the cells.
    const QString prima =
        QStringLiteral(
            "<rss xmlns:podcast=\"%1\"><podcast:person role=\"host\" data-id=\"7\">Anna"
            "</podcast:person><podcast:person>Bruno</podcast:person><podcast:person>Carla"
            "</podcast:person><podcast:funding "
            "url=\"https://onde.example/d\">Dona</podcast:funding>"
            "</rss>")
            .arg(Podcast20);
    const QString dopo = Salvato(true, prima, [](QDialog& dialogo) {
        auto* persone = Campo<QTableWidget>(dialogo, "grdPersone");
        // Removing works on the current row, so row 1 is selected first. The rows are then Anna
        // and Carla, the added one is row 2, and the indexes below count on that.
        persone->setCurrentCell(1, 0);
        Premi(dialogo, "cmdRimuoviPersona");
        // Changes the role of the first person, whose element must still hold data-id afterwards.
        persone->item(0, 1)->setText(QStringLiteral("guest"));
        Premi(dialogo, "cmdAggiungiPersona");
        persone->item(2, 0)->setText(QStringLiteral("Dario"));
        // A row left empty is no element.
        Premi(dialogo, "cmdAggiungiPersona");
        auto* sostegno = Campo<QTableWidget>(dialogo, "grdFinanziamenti");
        Premi(dialogo, "cmdAggiungiFinanziamento");
        // The new funding has an address and no text, so it is expected as an element without
        // content.
        sostegno->item(1, 0)->setText(QStringLiteral("https://onde.example/soci"));
    });
    QCOMPARE(dopo, QStringLiteral(
                       "<rss xmlns:podcast=\"%1\"><podcast:person role=\"guest\" data-id=\"7\">"
                       "Anna</podcast:person><podcast:person>Carla</podcast:person>"
                       "<podcast:person>Dario</podcast:person><podcast:funding "
                       "url=\"https://onde.example/d\">Dona</podcast:funding><podcast:funding "
                       "url=\"https://onde.example/soci\"/></rss>")
                       .arg(Podcast20));
}

// A feed with every tag, through both dialogs untouched: the file written is the same file.
void TestElementi::tagIntattiNelFile() {
    QTemporaryDir cartella;
    FeedLetto feed = FeedLetto::Da(Fixture + QStringLiteral("/conservazione/podcast20.xml"));
    // The reference is a file saved from the feed as read, not the fixture itself, so the later
    // comparison shows only what the dialogs changed.
    const QByteArray prima = Scrivi(feed, cartella.filePath(QStringLiteral("prima.xml")));
    // The item dialogs are given what rss declares. Since the feed's namespaces are all known to
    // them, a request for a new one would be a fault, which the loop checks for each item.
    const XmlConservato::Spazi spazi = ElementiCanale::SpaziDi(feed.header.conservati);
    FrmAltriElementiFeed canale(feed.header.conservati);
    QCOMPARE(Mostrato(canale, QStringLiteral("txtGuidPodcast")),
             QStringLiteral("ea39058c-8b9f-50b0-9d52-ec9d1e822c26"));
    QCOMPARE(Mostrato(canale, QStringLiteral("cboBloccoItunes")), QStringLiteral("No"));
    Premi(canale, "cmdSalva");
    feed.header.conservati = canale.Conservati();
    for (int riga = 0; riga < feed.items.Conteggio(); ++riga) {
        FrmAltriElementi item(feed.items.RigaAt(riga).conservati, QString(), QString(), spazi);
        Premi(item, "cmdSalva");
        QVERIFY(item.SpaziNuovi().empty());
        // Stores each saved node back into the table, so the file written at the end holds what
        // the dialogs produced and not the nodes that were loaded.
        feed.items.RigaAt(riga).conservati = item.Conservati();
    }
    QCOMPARE(Scrivi(feed, cartella.filePath(QStringLiteral("dopo.xml"))), prima);
}

// A no-break space in the summary or in another element is not a space: the untouched texts
// come back as they were, also when the element is applied again from its box.
void TestElementi::spaziIndivisibiliIntatti() {
    // The risk lies in Qt: QString::trimmed strips U+00A0, and a text box's toPlainText turns it
    // into a plain space. The summary ends in one and holds others inside, so either mishap would
    // change the text.
    const QString xml =
        QStringLiteral("<item><itunes:summary xmlns:itunes=\"%1\">Prima\u00A0puntata\n"
                       "1\u00A0h\u00A0</itunes:summary><dc:rights xmlns:dc=\"http://purl.org/dc/"
                       "elements/1.1/\">tutti\u00A0i diritti</dc:rights></item>")
            .arg(Itunes);
    QCOMPARE(Salvato(false, xml,
                     [](QDialog& dialogo) {
                         // Picking the row loads the element into the text box, and applying it
                         // unchanged sends it through the box and back, the path on which its
                         // no-break space could be lost.
                         Campo<QListWidget>(dialogo, "lstAltri")->setCurrentRow(0);
                         Premi(dialogo, "cmdApplicaFrammento");
                     }),
             xml);
}

// The type comes from the extension, in any letter case. An extension that is not known leaves the
// type empty, yet the transcript is still added.
void TestElementi::trascrizioneDaFile_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("vtt") << QStringLiteral("1.vtt") << QStringLiteral("text/vtt");
    QTest::newRow("srt") << QStringLiteral("Puntata 1.SRT")
                         << QStringLiteral("application/x-subrip");
    QTest::newRow("json") << QStringLiteral("1.json") << QStringLiteral("application/json");
    QTest::newRow("html") << QStringLiteral("1.html") << QStringLiteral("text/html");
    QTest::newRow("altro") << QStringLiteral("1.txt") << QString();
}

void TestElementi::trascrizioneDaFile() {
    QFETCH(QString, nome);
    QFETCH(QString, tipo);
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(nome);
    ScriviVtt(percorso);
    DialoghiScriptati dialoghi;
    FrmAltriElementi dialogo(Nodi(QString()), QString(), QString(), {});
    // Without a base address there is no address to make: it is asked for, as for an enclosure.
    dialoghi.AccodaFile(percorso);
    dialoghi.AccodaTesto(QStringLiteral("https://onde.example/testi"));
    Premi(dialogo, "cmdTrascrizioneDaFile");
    QCOMPARE(dialoghi.Testi().size(), 1);
    QVERIFY(dialoghi.Box_().isEmpty());
    // The expected address encodes the name as Qt does, so "Puntata 1.SRT" becomes
    // "Puntata%201.SRT". The encoded form is plain ASCII, which makes the Latin-1 conversion
    // exact.
    const QString indirizzo = QStringLiteral("https://onde.example/testi/%1")
                                  .arg(QString::fromLatin1(QUrl::toPercentEncoding(nome)));
    // Both values go into one arg() call, which does not search inserted texts for place markers.
    // The address may hold "%20", which looks like one.
    QCOMPARE(Mostrato(dialogo, QStringLiteral("grdTrascrizioni")),
             QStringLiteral("%1|%2||").arg(indirizzo, tipo));
    QCOMPARE(dialogo.BaseAllegati(), QStringLiteral("https://onde.example/testi"));
    Premi(dialogo, "cmdSalva");
    // The file goes up with the feed, as an enclosure's does.
    using Scelto = std::pair<QString, QString>;
    QCOMPARE(dialogo.FileScelti(), std::vector<Scelto>({Scelto{indirizzo, percorso}}));
    // Puts the saved node into an otherwise empty feed, with no channel or image addresses. The
    // transcript must then be the single media address found, read from the kept XML alone.
    ItemTable items;
    items.RigaAt(items.Aggiungi()).conservati = dialogo.Conservati();
    QCOMPARE(IndirizziMedia::Di(ChannelHeader(), clsImgRss(), items), QStringList{indirizzo});
}

// The podcast namespace through the main window: an item's dialog, then the channel's, both undone
// and redone, then the saved file read from outside. It watches how the declaration on rss goes
// along with the tags that need it.
void TestElementi::podcast20NellaFinestra() {
    QTemporaryDir cartella;
    const QString testo = cartella.filePath(QStringLiteral("2.vtt"));
    ScriviVtt(testo);
    DialoghiScriptati dialoghi;
    FrmMain finestra;
    finestra.show();
    QVERIFY(finestra.ApriDocumento(Podcast));
    // The channel before any edit, compared with again once both steps are undone.
    const NodoConservato canalePrima = finestra.RaccogliIntestazione().conservati;
    const QString guid = QStringLiteral("ea39058c-8b9f-50b0-9d52-ec9d1e822c26");

    // An item's transcript first: the namespace is declared on rss with it.
    GUI::SelezionaRiga(*finestra.findChild<Griglia*>(QStringLiteral("Griglia")), 2);
    dialoghi.AccodaFile(testo);
    AlDialogo<FrmAltriElementi>([](FrmAltriElementi& dialogo) {
        // With a base address set beforehand the question for one is not asked, so no text answer
        // is queued.
        dialogo.ImpostaBaseAllegati(QStringLiteral("https://onde.example/testi/"));
        Premi(dialogo, "cmdTrascrizioneDaFile");
        Scrivi(dialogo, {QStringLiteral("txtEpisodioPodcast=2")});
        Premi(dialogo, "cmdSalva");
    });
    finestra.findChild<QAction*>(QStringLiteral("mnAltriElementi"))->trigger();
    const NodoConservato itemDopo = finestra.Items().RigaAt(1).conservati;
    const NodoConservato canaleConItem = finestra.RaccogliIntestazione().conservati;
    // Saving the item changed the channel as well. The podcast namespace is the last one declared
    // on rss, which shows that it was added after those the file had.
    QCOMPARE(ElementiCanale::SpaziDi(canaleConItem).back(),
             std::pair(QByteArray(SpaziPodcast::Podcast), QByteArrayLiteral("podcast")));

    // No question for an empty field; a different GUID in it is replaced only when the user
    // says so.
    dialoghi.AccodaRisposta(RispostaMessaggio::No);
    dialoghi.AccodaRisposta(RispostaMessaggio::Si);
    AlDialogo<FrmAltriElementiFeed>([&guid, &dialoghi](FrmAltriElementiFeed& dialogo) {
        Campo<QTabWidget>(dialogo, "tabElementiFeed")->setCurrentIndex(2);
        // The field is empty, so the GUID is written without asking. If it did ask, the queued No
        // would be used up here and the checks below would fail.
        Premi(dialogo, "cmdCreaGuid");
        QCOMPARE(Mostrato(dialogo, QStringLiteral("txtGuidPodcast")), guid);
        QVERIFY(dialoghi.Box_().isEmpty());
        Campo<QLineEdit>(dialogo, "txtGuidPodcast")->setText(QStringLiteral("vecchio"));
        Premi(dialogo, "cmdCreaGuid");
        // The first answer in the queue is No, so the old value stays. The second press asks
        // again, gets the Yes and replaces it.
        QCOMPARE(Mostrato(dialogo, QStringLiteral("txtGuidPodcast")), QStringLiteral("vecchio"));
        Premi(dialogo, "cmdCreaGuid");
        QCOMPARE(Mostrato(dialogo, QStringLiteral("txtGuidPodcast")), guid);
        QCOMPARE(dialoghi.Box_().size(), 2);
        QVERIFY(dialoghi.Box_().front().testo.contains(QLatin1String("vecchio")));
        Scrivi(dialogo, {QStringLiteral("cboBloccato=Sì"),
                         QStringLiteral("txtProprietarioBlocco=anna@onde.example"),
                         QStringLiteral("cboMedium=Podcast")});
        Premi(dialogo, "cmdSalva");
    });
    finestra.findChild<QAction*>(QStringLiteral("mnAltriElementiFeed"))->trigger();
    QCOMPARE(dialoghi.RisposteInAttesa(), 0);
    const NodoConservato canaleDopo = finestra.RaccogliIntestazione().conservati;
    // The channel's new podcast tags use the declaration that came with the item's transcript, so
    // the list of namespaces is the same as before this dialog.
    QCOMPARE(ElementiCanale::SpaziDi(canaleDopo), ElementiCanale::SpaziDi(canaleConItem));

    // Each dialog's Salva is one step of the history.
    auto* annulla = finestra.findChild<QAction*>(QStringLiteral("mnAnnulla"));
    auto* ripeti = finestra.findChild<QAction*>(QStringLiteral("mnRipeti"));
    annulla->trigger();
    // The first undo takes back the channel's dialog alone; the namespace and the item it was
    // declared for stay.
    QVERIFY(finestra.RaccogliIntestazione().conservati == canaleConItem);
    QVERIFY(finestra.Items().RigaAt(1).conservati == itemDopo);
    annulla->trigger();
    QVERIFY(finestra.Items().RigaAt(1).conservati != itemDopo);
    // The second undo restores the item and also removes the declaration from rss. The two changes
    // were recorded as one step, so neither can be left behind without the other.
    QVERIFY(finestra.RaccogliIntestazione().conservati == canalePrima);
    // Back at the state that was loaded, the document no longer counts as modified.
    QVERIFY(!finestra.DocumentoModificato());
    ripeti->trigger();
    ripeti->trigger();
    QVERIFY(finestra.Items().RigaAt(1).conservati == itemDopo);
    QVERIFY(finestra.RaccogliIntestazione().conservati == canaleDopo);

    const QString percorso = cartella.filePath(QStringLiteral("onde.xml"));
    dialoghi.AccodaFile(percorso);
    QVERIFY(finestra.SalvaDocumento(true));
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray scritto = file.readAll();
    // Two dialogs used the namespace, and the file still declares it once, before the channel and
    // so on rss.
    QCOMPARE(scritto.count("xmlns:podcast="), 1);
    QVERIFY(scritto.indexOf("xmlns:podcast=") < scritto.indexOf("<channel>"));

    QProcess lettore;
    lettore.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(TESSAVO_LEGGI_PODCAST), percorso});
    QVERIFY(lettore.waitForFinished(60000));
    QCOMPARE(lettore.exitCode(), 0);
    const QJsonObject letto = QJsonDocument::fromJson(lettore.readAllStandardOutput()).object();
    QCOMPARE(letto.value(QStringLiteral("bozo")).toBool(), false);
    const QJsonObject tag = letto.value(QStringLiteral("tag")).toObject();
    QCOMPARE(tag.value(QStringLiteral("podcast_guid")).toString(), guid);
    QCOMPARE(tag.value(QStringLiteral("podcast_medium")).toString(), QStringLiteral("podcast"));
    // feedparser keeps an element's attributes, and its text only when it has none.
    QCOMPARE(tag.value(QStringLiteral("podcast_locked")).toObject(),
             (QJsonObject{{QStringLiteral("owner"), QStringLiteral("anna@onde.example")}}));
    // Index 1 is the item edited above. The script lists the items in file order, as the grid
    // does.
    const QJsonObject tagItem = letto.value(QStringLiteral("item"))
                                    .toArray()
                                    .at(1)
                                    .toObject()
                                    .value(QStringLiteral("tag"))
                                    .toObject();
    // Exactly an address and a type: the language and relation left blank in the table must not be
    // written as empty attributes.
    QCOMPARE(
        tagItem.value(QStringLiteral("podcast_transcript")).toObject(),
        (QJsonObject{{QStringLiteral("url"), QStringLiteral("https://onde.example/testi/2.vtt")},
                     {QStringLiteral("type"), QStringLiteral("text/vtt")}}));
    QCOMPARE(tagItem.value(QStringLiteral("podcast_episode")).toString(), QStringLiteral("2"));
}

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The class has
// Q_OBJECT and is defined in a .cpp file, so the moc output must be included after it.
QTEST_MAIN(TestElementi)
#include "TestElementi.moc"
