// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedLetto.h"
#include "FormaCanonica.h"
#include "format/clsFeedRss.h"
#include "util/QzErrore.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// TESSAVO_BIN_DIR and TESSAVO_FIXTURES must be macros that expand to string literals, because the
// compiler joins them to the text that follows.
const QString Programma = QStringLiteral(TESSAVO_BIN_DIR "/qztessavo");
const QString Corpus = QStringLiteral(TESSAVO_FIXTURES "/corpus");

// Forma() does not compare the contents of a channel child named here. Adding a name to this list
// therefore takes that element out of the comparison, and removing one makes Forma() compare the
// element whole. The image and the items are told apart before this list is consulted.
const QStringList NotiCanale = {QStringLiteral("title"),       QStringLiteral("link"),
                                QStringLiteral("description"), QStringLiteral("language"),
                                QStringLiteral("copyright"),   QStringLiteral("lastBuildDate"),
                                QStringLiteral("webMaster")};
// Forma() matches these against the local name of elements without a prefix, so a prefixed element
// such as media:title is not taken for the item's own title and is compared whole.
const QStringList NotiItem = {QStringLiteral("title"),       QStringLiteral("link"),
                              QStringLiteral("description"), QStringLiteral("author"),
                              QStringLiteral("pubDate"),     QStringLiteral("guid")};

// Frees the whole tree at once. The xmlNode pointers passed around below are borrowed from it and
// are valid as long as their Documento lives.
struct LiberaDocumento {
    void operator()(xmlDoc* documento) const { xmlFreeDoc(documento); }
};
using Documento = std::unique_ptr<xmlDoc, LiberaDocumento>;

// libxml2 keeps its strings in UTF-8 whatever the encoding of the file. A null pointer gives a
// null string, which happens for the prefix of a default namespace declaration.
QString Testo(const xmlChar* testo) {
    return testo == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(testo));
}

// Declared ahead because it and TestoDi() call each other: an element's text is its children's
// text, and each child may be an element again.
QString Raccolto(const xmlNode* primo);

// The text of a node: character data, and what internal entities stand for.
QString TestoDi(const xmlNode* nodo) {
    // Comments and processing instructions fall to the default and add nothing, so "a<!-- c -->b"
    // reads as "ab".
    switch (nodo->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        return Testo(nodo->content);
    case XML_ENTITY_REF_NODE: {
        // The child of a reference node is the entity's declaration, not a text node, so the
        // replacement text lies one level further down. An undeclared entity has no declaration
        // here and counts as empty text.
        const auto* entita = reinterpret_cast<const xmlEntity*>(nodo->children);
        return entita != nullptr ? Raccolto(entita->children) : QString();
    }
    case XML_ELEMENT_NODE:
        return Raccolto(nodo->children);
    default:
        return {};
    }
}

QString Raccolto(const xmlNode* primo) {
    QString testo;
    // Walks the siblings from the given node onwards, so callers pass the first child. A null
    // start gives an empty string.
    for (const xmlNode* nodo = primo; nodo != nullptr; nodo = nodo->next) {
        testo += TestoDi(nodo);
    }
    return testo;
}

// White space aside: runs of it count as one blank, none at the ends.
QString Compatto(const QString& testo) {
    return testo.simplified();
}

QString NomeQualificato(const xmlNode* nodo) {
    const QString locale = Testo(nodo->name);
    return nodo->ns != nullptr && nodo->ns->prefix != nullptr
               ? Testo(nodo->ns->prefix) + u':' + locale
               : locale;
}

// The name with its namespace, as a namespace-aware reader sees it.
QString NomeEsteso(const xmlChar* nome, const xmlNs* ns) {
    // The prefix is dropped in favour of the address: with xmlns:x="urn:x", x:a becomes
    // "{urn:x}a". Two files that bind different prefixes to one namespace thus give the same name.
    // An empty address counts as no namespace.
    return ns != nullptr && ns->href != nullptr && ns->href[0] != '\0'
               ? u'{' + Testo(ns->href) + u'}' + Testo(nome)
               : Testo(nome);
}

// For a prefix that nothing declares, libxml2 leaves the namespace null and keeps the colon inside
// the name, as in "x:a". Such names belong to no namespace, and the comparison leaves them out on
// both sides.
bool PrefissoNonDichiarato(const xmlChar* nome, const xmlNs* ns) {
    return ns == nullptr && std::strchr(reinterpret_cast<const char*>(nome), ':') != nullptr;
}

// Gives "name=value" strings for one element. The attribute named by tranne is left out when it
// has no namespace; a null tranne leaves out none, and must be tested before strcmp() sees it.
QStringList Attributi(const xmlNode* elemento, const char* tranne) {
    QStringList attributi;
    for (const xmlAttr* a = elemento->properties; a != nullptr; a = a->next) {
        if (PrefissoNonDichiarato(a->name, a->ns) ||
            (a->ns == nullptr && tranne != nullptr &&
             std::strcmp(tranne, reinterpret_cast<const char*>(a->name)) == 0)) {
            continue;
        }
        // An attribute's value is itself a list of text and entity reference nodes, so it is
        // gathered in the same way as an element's content.
        attributi << NomeEsteso(a->name, a->ns) + u'=' + Compatto(Raccolto(a->children));
    }
    // XML gives no meaning to the order of attributes, so sorting keeps a mere reordering from
    // counting as a difference.
    attributi.sort();
    return attributi;
}

// A kept element with everything below it, one line an element.
void Intero(const xmlNode* elemento, int profondita, QStringList& righe) {
    // Returning here drops the element together with everything below it.
    if (PrefissoNonDichiarato(elemento->name, elemento->ns)) {
        return;
    }
    // Joins the text that lies directly in the element, while child elements get lines of their
    // own below. Where the text stands among the children is not recorded: "a<b/>c" and "ac<b/>"
    // give the same lines.
    QString testo;
    for (const xmlNode* figlio = elemento->children; figlio != nullptr; figlio = figlio->next) {
        if (figlio->type != XML_ELEMENT_NODE) {
            testo += TestoDi(figlio);
        }
    }
    // At depth 2, an element a in urn:x with k="1" and the text t gives two blanks followed by
    // {urn:x}a k=1 "t". The quotes are written even around empty text, and corpus() looks for them
    // to tell that a feed had kept elements.
    righe << QString(profondita, u' ') + NomeEsteso(elemento->name, elemento->ns) + u' ' +
                 Attributi(elemento, nullptr).join(u' ') + QStringLiteral(" \"") + Compatto(testo) +
                 u'"';
    for (const xmlNode* figlio = elemento->children; figlio != nullptr; figlio = figlio->next) {
        if (figlio->type == XML_ELEMENT_NODE) {
            // The depth becomes the indentation, which is what makes a child differ from a sibling
            // of the same name when lines are compared.
            Intero(figlio, profondita + 1, righe);
        }
    }
}

std::vector<const xmlNode*> Figli(const xmlNode* elemento) {
    std::vector<const xmlNode*> figli;
    for (const xmlNode* figlio = elemento->children; figlio != nullptr; figlio = figlio->next) {
        if (figlio->type == XML_ELEMENT_NODE) {
            figli.push_back(figlio);
        }
    }
    return figli;
}

// Whether the image would be written: one of its five fields differs from its empty default.
bool ImmagineScritta(const std::vector<const xmlNode*>& immagini) {
    // With no image, or with more than one, the answer is no, whatever the fields hold.
    if (immagini.size() != 1) {
        return false;
    }
    // Takes the number at the start of the text and ignores what follows: "88px" gives "88" and
    // ".5" gives ".5". Text that starts with a letter has no match. Being static, the expression
    // is built once.
    static const QRegularExpression numero(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"));
    // The first field of each name decides and later ones are passed over. With width 0 followed
    // by width 88, the 88 is not looked at, so these two alone do not make the image count.
    QStringList visti;
    for (const xmlNode* campo : Figli(immagini.front())) {
        const QString nome = NomeQualificato(campo);
        if (visti.contains(nome)) {
            continue;
        }
        visti << nome;
        const QString testo = Raccolto(campo->children);
        // The text is tested as it stands, without trimming, so a title made of a single blank is
        // enough.
        if ((nome == QLatin1String("title") || nome == QLatin1String("url") ||
             nome == QLatin1String("link")) &&
            !testo.isEmpty()) {
            return true;
        }
        const QRegularExpressionMatch trovato = numero.match(testo);
        // Under the default rounding mode nearbyint() sends halves to the even neighbour: a width
        // of 0.5 becomes 0 and does not count, while 0.6 becomes 1 and does.
        if ((nome == QLatin1String("width") || nome == QLatin1String("height")) &&
            trovato.hasMatch() && std::nearbyint(trovato.captured(1).toDouble()) != 0) {
            return true;
        }
    }
    return false;
}

// The tree of a feed in the form in which the original and the written file must agree: rss
// with its namespace declarations and attributes (version aside), in the channel the seven
// header elements, the image when it is written, the kept elements whole and in order, then
// the items, each with its six elements and its kept ones. The known elements' texts are the
// dump's business (the command line tests compare them); here their place counts.
QStringList Forma(const xmlDoc* documento) {
    // The document must have a root element with a channel child; the steps below start from both.
    const xmlNode* rss = xmlDocGetRootElement(documento);
    QStringList dichiarazioni;
    // Takes the declarations made on the root itself, each as "prefix=address", with nothing
    // before the sign for a default namespace. They are sorted because their order means nothing
    // in XML.
    for (const xmlNs* ns = rss->nsDef; ns != nullptr; ns = ns->next) {
        dichiarazioni << Testo(ns->prefix) + u'=' + Testo(ns->href);
    }
    dichiarazioni.sort();
    // Without declarations and further attributes this line is exactly "rss  | ", with two blanks.
    // corpus() compares against that text, so the two must change together. The version is left
    // out, so a different number there is no difference.
    QStringList righe = {QStringLiteral("rss ") + dichiarazioni.join(u' ') + QStringLiteral(" | ") +
                         Attributi(rss, "version").join(u' ')};
    const xmlNode* canale = nullptr;
    // With more than one channel, the last one is used.
    for (const xmlNode* figlio : Figli(rss)) {
        if (NomeQualificato(figlio) == QLatin1String("channel")) {
            canale = figlio;
        }
    }
    righe << QStringLiteral(" channel");
    // Written for any feed, whether or not it has these elements, so a language missing on one
    // side does not show up as a difference here.
    for (const QString& nome : NotiCanale) {
        righe << QStringLiteral("  ") + nome;
    }
    std::vector<const xmlNode*> immagini;
    std::vector<const xmlNode*> conservati;
    std::vector<const xmlNode*> item;
    // Sorting the children into groups keeps the order inside each group and forgets the order
    // between them. A kept element that moves from after an item to before it gives the same
    // lines.
    for (const xmlNode* figlio : Figli(canale)) {
        const QString nome = NomeQualificato(figlio);
        if (nome == QLatin1String("image")) {
            immagini.push_back(figlio);
        } else if (nome == QLatin1String("item")) {
            item.push_back(figlio);
        } else if (!NotiCanale.contains(nome)) {
            conservati.push_back(figlio);
        }
    }
    // Records just that an image is there; its fields are not compared in this form.
    if (ImmagineScritta(immagini)) {
        righe << QStringLiteral("  image");
    }
    for (const xmlNode* elemento : conservati) {
        Intero(elemento, 2, righe);
    }
    for (const xmlNode* voce : item) {
        righe << QStringLiteral("  item");
        for (const QString& nome : NotiItem) {
            righe << QStringLiteral("   ") + nome;
        }
        for (const xmlNode* figlio : Figli(voce)) {
            // An element without a prefix whose name is on the list is skipped even when it occurs
            // twice. Anything else in the item is written out whole.
            const bool noto = (figlio->ns == nullptr || figlio->ns->prefix == nullptr) &&
                              NotiItem.contains(Testo(figlio->name));
            if (!noto) {
                Intero(figlio, 3, righe);
            }
        }
    }
    return righe;
}

// Entity references stay in the tree as nodes, since their substitution is not requested, and
// TestoDi() relies on that. Nothing is fetched from the network, and parser messages are silenced.
// A file that cannot be parsed gives a null Documento, which the caller has to test.
Documento Leggi(const QString& percorso) {
    return Documento(xmlReadFile(QFile::encodeName(percorso).constData(), nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

} // namespace

// Checks from three sides that saving a feed loses nothing. corpus() runs the program with
// --resave and compares the trees through Forma(). corpusCanonico() and forme() read and save
// inside the test process and compare bytes, fields and canonical XML through
// ConfrontaRiscritto(). The last test checks that the HTML output shows nothing of the kept
// elements but the enclosures. corpus() also counts its rows, and cleanupTestCase() uses the
// counts to notice a run that compared too little.
class TestConservazione : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void corpus_data();
    void corpus();
    void corpusCanonico_data();
    void corpusCanonico();
    void forme_data();
    void forme();
    void paginaEAnteprimaLiIgnorano();
    void cleanupTestCase();

private:
    // The rows share this folder and reuse the same file names, so each row has to remove or
    // overwrite what the one before it left.
    QTemporaryDir m_cartella;
    // The number of corpus rows, set whenever corpus_data() runs, and so again for
    // corpusCanonico().
    qsizetype m_file = 0;
    // Rows that corpus() has started, including those that are rejected or fail.
    qsizetype m_eseguiti = 0;
    // Rows that passed each comparison in corpus().
    int m_confrontati = 0;
    // Those among m_confrontati whose feed held more than the known elements.
    int m_conConservati = 0;
};

void TestConservazione::initTestCase() {
    // A failure in initTestCase() makes Qt Test skip the tests, so a missing program is reported
    // once rather than on each feed.
    QVERIFY(QFileInfo(Programma).isExecutable());
    QVERIFY(m_cartella.isValid());
}

void TestConservazione::corpus_data() {
    QTest::addColumn<QString>("file");
    QDirIterator cartelle(Corpus, {QStringLiteral("*.xml"), QStringLiteral("*.rss")}, QDir::Files,
                          QDirIterator::Subdirectories);
    QStringList file;
    while (cartelle.hasNext()) {
        file << cartelle.next();
    }
    // QDirIterator promises no order, so the paths are sorted to give the same rows in the same
    // sequence on each run.
    file.sort();
    m_file = file.size();
    for (const QString& percorso : file) {
        // The row is named by its path below the corpus folder. The 1 skips the slash: Corpus +
        // "/a/b.xml" becomes "a/b.xml".
        QTest::newRow(qPrintable(percorso.mid(Corpus.size() + 1))) << percorso;
    }
}

void TestConservazione::corpus() {
    QFETCH(QString, file);
    // Counted before the first check, so that a rejected or failed feed does not look like a row
    // that was left out of the run.
    ++m_eseguiti;
    const QString riscritto = m_cartella.filePath(QStringLiteral("riscritto.xml"));
    // Without this, the output of an earlier row could be taken for the output of this one if the
    // program wrote nothing.
    QFile::remove(riscritto);
    QProcess processo;
    processo.start(Programma, {QStringLiteral("--resave"), file, riscritto});
    QVERIFY(processo.waitForFinished(60000));
    QCOMPARE(processo.exitStatus(), QProcess::NormalExit);
    if (processo.exitCode() != 0) {
        // Not accepted by the reader: nothing written to compare.
        QCOMPARE(processo.exitCode(), 1);
        return;
    }
    const Documento originale = Leggi(file);
    const Documento scritto = Leggi(riscritto);
    QVERIFY(originale != nullptr);
    QVERIFY(scritto != nullptr);
    const QStringList attesa = Forma(originale.get());
    const QStringList trovata = Forma(scritto.get());
    // Goes line by line first, so that the message shows the first difference instead of two whole
    // lists. The sizes are compared afterwards, which catches lines missing or added at the end.
    for (qsizetype i = 0; i < std::min(attesa.size(), trovata.size()); ++i) {
        if (attesa.at(i) != trovata.at(i)) {
            // The two lines go into one arg() call, which fills both places at once. In separate
            // calls, a "%3" inside the feed's own text would be taken for a placeholder.
            QFAIL(qPrintable(QStringLiteral("riga %1:\n  attesa  %2\n  trovata %3")
                                 .arg(i)
                                 .arg(attesa.at(i), trovata.at(i))));
        }
    }
    QCOMPARE(trovata.size(), attesa.size());

    // What the editor wrote, saved again, gives the same bytes.
    const QString ancora = m_cartella.filePath(QStringLiteral("ancora.xml"));
    QFile::remove(ancora);
    QProcess seconda;
    seconda.start(Programma, {QStringLiteral("--resave"), riscritto, ancora});
    QVERIFY(seconda.waitForFinished(60000));
    QCOMPARE(seconda.exitCode(), 0);
    QFile primo(riscritto);
    QFile secondo(ancora);
    QVERIFY(primo.open(QIODevice::ReadOnly) && secondo.open(QIODevice::ReadOnly));
    QCOMPARE(secondo.readAll(), primo.readAll());
    // Reached when each check above has passed, because QVERIFY, QCOMPARE and QFAIL return from
    // the test on failure.
    ++m_confrontati;
    // A feed counts as having something to keep when its root line is not the bare one, or when
    // Intero() wrote at least one line, which its quotes give away.
    if (attesa.first() != QLatin1String("rss  | ") ||
        std::any_of(attesa.cbegin(), attesa.cend(),
                    [](const QString& riga) { return riga.contains(u'"'); })) {
        ++m_conConservati;
    }
}

// A file that cannot be opened gives the same empty result as an empty file, so a caller that
// needs content has to test for it.
static QByteArray Contenuto(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where two canonical forms part, and what follows in each; empty when they are the same.
static QString Differenza(const QByteArray& attesa, const QByteArray& trovata) {
    if (attesa == trovata) {
        return QString();
    }
    qsizetype da = 0;
    // Stops at the first byte that differs, or at the end of the shorter form when one is the
    // beginning of the other.
    while (da < attesa.size() && da < trovata.size() && attesa.at(da) == trovata.at(da)) {
        ++da;
    }
    // Steps back for some context, but not before the start. If the forms part at byte 100, the
    // excerpts run from byte 40 for up to 200 bytes, and 40 is the number shown.
    da = std::max<qsizetype>(0, da - 60);
    return QStringLiteral("diverso dal byte %1:\n  atteso  %2\n  trovato %3")
        .arg(da)
        .arg(QString::fromUtf8(attesa.mid(da, 200)), QString::fromUtf8(trovata.mid(da, 200)));
}

// The feed read and saved as --resave does.
static void Risalva(const QString& file, const QString& uscita) {
    // Not const, because the table may be released below. A QzErrore from reading is not caught
    // here and reaches the caller.
    FeedLetto feed = FeedLetto::Da(file);
    if (feed.conteggio == 0) {
        feed.items.Rilascia();
    }
    clsFeedRss().CreaDocumentoRSS(uscita, feed.header, feed.image, feed.items);
}

// Saved again, the same bytes; read, saved and compared as canonical XML.
// What the editor shows of a feed read again after a save: the same texts in every field.
static void ConfrontaCampi(const QString& file, const QString& riscritto, bool senzaData) {
    const FeedLetto letto = FeedLetto::Da(file);
    const FeedLetto ancora = FeedLetto::Da(riscritto);
    // Has to come before the loop, which uses the first feed's count as the row limit for both
    // tables.
    QCOMPARE(ancora.conteggio, letto.conteggio);
    const ChannelHeader& a = letto.header;
    const ChannelHeader& b = ancora.header;
    QCOMPARE(b.title, a.title);
    QCOMPARE(b.link, a.link);
    QCOMPARE(b.description, a.description);
    QCOMPARE(b.language, a.language);
    QCOMPARE(b.copyright, a.copyright);
    // The caller sets senzaData when the source feed has no lastBuildDate, in which case there is
    // no value to hold the saved one to.
    if (!senzaData) {
        QCOMPARE(b.lastBuildDate, a.lastBuildDate);
    }
    QCOMPARE(b.webMaster, a.webMaster);
    QVERIFY(ancora.image == letto.image);
    for (int riga = 0; riga < letto.conteggio; ++riga) {
        for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
            QCOMPARE(ancora.items.Valore(colonna, riga), letto.items.Valore(colonna, riga));
        }
    }
}

static void ConfrontaRiscritto(const QString& file, const QString& riscritto,
                               const QString& ancora) {
    Risalva(file, riscritto);
    const QByteArray originale = Contenuto(file);
    const QByteArray scritto = Contenuto(riscritto);
    Risalva(riscritto, ancora);
    // The second save goes to a file of its own, so the bytes of the first one can be compared
    // with it.
    QCOMPARE(Contenuto(ancora), scritto);

    const bool senzaData = !FormaCanonica::ConLastBuildDate(originale);
    ConfrontaCampi(file, riscritto, senzaData);
    // A failed QCOMPARE inside ConfrontaCampi() returns from that function and not from this one,
    // so the failure has to be asked for here.
    if (QTest::currentTestFailed()) {
        return;
    }
    const FormaCanonica attesa = FormaCanonica::Di(originale, senzaData);
    const FormaCanonica trovata = FormaCanonica::Di(scritto, senzaData);
    // Both errors are tested before the XML, since two forms that failed could otherwise agree
    // with each other.
    QVERIFY2(attesa.errore.isEmpty(), qPrintable(attesa.errore));
    QVERIFY2(trovata.errore.isEmpty(), qPrintable(trovata.errore));
    const QString differenza = Differenza(attesa.xml, trovata.xml);
    QVERIFY2(differenza.isEmpty(), qPrintable(differenza));
}

void TestConservazione::corpusCanonico_data() {
    corpus_data();
}

// Every feed the editor reads is saved as the same canonical XML, and saved again as the same
// bytes.
void TestConservazione::corpusCanonico() {
    QFETCH(QString, file);
    try {
        // This reading just finds out whether the feed is accepted. A refused one ends the row
        // without a failure, and ConfrontaRiscritto() reads the file again by itself.
        FeedLetto::Da(file);
    } catch (const QzErrore&) {
        return;
    }
    ConfrontaRiscritto(file, m_cartella.filePath(QStringLiteral("canonico.xml")),
                       m_cartella.filePath(QStringLiteral("canonico_ancora.xml")));
}

void TestConservazione::forme_data() {
    QTest::addColumn<QByteArray>("feed");
    // A feed around what a row puts in the channel (%1) and in its item (%2).
    const auto feed = [](const QByteArray& prima, const QByteArray& canale, const QByteArray& item,
                         const QByteArray& dopo = {}) {
        // The skeleton already has a title, a link and a description in the channel, and a title
        // and a link in the item. A row that passes one of these again therefore makes a duplicate
        // that comes second.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + prima +
               "<rss version=\"2.0\"><channel><title>Canale</title><link>http://a.it/</link>"
               "<description>d</description>" +
               canale + "<item><title>Voce</title><link>http://a.it/1</link>" + item +
               "</item></channel>" + dopo + "</rss>\n";
    };
    const auto riga = [](const char* nome, const QByteArray& testo) {
        QTest::newRow(nome) << testo;
    };
    // The plain skeleton: if this row fails, the fault is not in any of the particular shapes
    // below.
    riga("niente di particolare", feed({}, {}, {}));
    riga("commento prima di rss", feed("<!-- generato a mano -->\n", {}, {}));
    riga("foglio di stile prima di rss",
         feed("<?xml-stylesheet type=\"text/xsl\" href=\"rss.xsl\"?>\n", {}, {}));
    riga("commento nel canale", feed({}, "<!-- nel canale -->", {}));
    riga("commento nell'item", feed({}, {}, "<!-- nell'item -->"));
    riga("istruzione nell'item", feed({}, {}, "<?editor nota?>"));
    riga("commento e altro elemento nell'item",
         feed({}, {}, "<!-- prima --><x:a xmlns:x=\"urn:x\">a</x:a><?editor nota?>"));
    riga("commento nell'immagine",
         feed({}, "<image><url>http://a.it/l.png</url><!-- logo --><title>L</title></image>", {}));
    riga("commento in un campo", feed({}, {}, "<description>a<!-- c -->b</description>"));
    riga("commento in rss prima di channel",
         "<rss version=\"2.0\"><!-- c --><channel><title>t</title><item><title>v</title></item>"
         "</channel></rss>");
    riga("attributi dei campi",
         feed({}, "<language>it</language>",
              "<description xml:lang=\"it\">d</description><guid xml:base=\"http://a.it/\" "
              "isPermaLink=\"false\">g</guid>"));
    riga("attributo del titolo del canale",
         "<rss version=\"2.0\"><channel><title xml:lang=\"it\">t</title><item><title>v</title>"
         "</item></channel></rss>");
    riga("attributi dell'immagine",
         feed({}, "<image xml:lang=\"it\"><url>http://a.it/l.png</url></image>", {}));
    riga("link doppio", feed({}, {}, "<link href=\"http://a.it/2\"/>"));
    riga("titolo doppio nel canale", feed({}, "<title>Secondo</title>", {}));
    riga("descrizione vuota dopo una doppia",
         feed({}, {}, "<description>piena</description><description></description>"));
    riga("lingua vuota prima di una doppia",
         feed({}, "<language></language><language>en</language>", {}));
    riga("immagine di soli elementi sconosciuti",
         feed({}, "<image><descrizione>x</descrizione></image>", {}));
    riga("larghezza zero prima di una doppia",
         feed({}, "<image><url>http://a.it/l.png</url><width>0</width><width>88</width></image>",
              {}));
    riga("elemento dopo channel", feed({}, {}, {}, "<x:dopo xmlns:x=\"urn:x\">dopo</x:dopo>"));
    // It has the bare name of the channel's own link but belongs to another namespace, so the name
    // alone does not tell the two apart.
    riga("link di Atom senza prefisso",
         feed({},
              "<link xmlns=\"http://www.w3.org/2005/Atom\" rel=\"self\" "
              "href=\"http://a.it/feed.xml\"/>",
              {}));
    // The entity is not declared in the file itself; the DOCTYPE just names an external DTD. It
    // appears both in a text and in an attribute.
    riga("entità di RSS 0.91 in un attributo",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE rss PUBLIC "
         "\"-//Netscape Communications//DTD RSS 0.91//EN\" "
         "\"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n<rss version=\"0.91\">"
         "<channel><title>caf&eacute;</title><item><title>v</title><category "
         "domain=\"caf&eacute;\">c</category></item></channel></rss>");
    riga("commento oltre ISO-8859-1", feed({}, {}, "<!-- \xe2\x86\x92 dopo -->"));
    riga("nome oltre ISO-8859-1",
         feed({}, {}, "<x:\xe5\x90\x8d xmlns:x=\"urn:x\">v</x:\xe5\x90\x8d>"));
    riga("descrizione XHTML", feed({}, {}, "<description>Hi <b>there</b> and more</description>"));
    // forme() writes nothing but the feed, so the file that the entity names is not put beside it.
    riga("entità esterna dopo un elemento in un campo",
         feed("<!DOCTYPE rss [<!ENTITY segreto SYSTEM \"segreto.txt\">]>\n", {},
              "<author>Voce<etlti/> &segreto;</author>"));
    // The text after the inner element consists of blanks alone, and they arrive through an entity
    // rather than directly.
    riga("entità di soli spazi dopo un elemento in un campo",
         feed("<!DOCTYPE rss [<!ENTITY spazio \" \">]>\n", {},
              "<author>Voce<etlti/>&spazio;</author>"));
    // In these rows the three bytes of U+FEFF stand inside the content. At the very start of a
    // file they would be a byte order mark, but here they are a character of the feed.
    riga("U+FEFF all'inizio di una sezione nell'item", feed({}, {}, "<![CDATA[\xef\xbb\xbf]]>"));
    riga("U+FEFF all'inizio di un testo nell'item", feed({}, {}, "<x/>\xef\xbb\xbf<y/>"));
    riga("U+FEFF all'inizio di un campo del canale",
         feed({}, "<copyright>\xef\xbb\xbfRedazione</copyright>", {}));
    riga("U+FEFF all'inizio di un campo dell'item",
         feed({}, {}, "<author>\xef\xbb\xbfVoce</author>"));
    riga("U+FEFF all'inizio della descrizione",
         feed({}, {}, "<description>\xef\xbb\xbfHi <b>there</b></description>"));
    riga("U+FEFF all'inizio di un attributo", feed({}, {}, "<x a=\"\xef\xbb\xbfv\"/>"));
    // The section is 11 * 1024 * 1024 = 11,534,336 bytes long, past the 10,000,000 bytes that
    // libxml2 allows in one text node by default.
    riga("CDATA oltre 10 MB",
         "<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\">"
         "<channel><title>t</title><item><title>v</title><content:encoded><![CDATA[" +
             QByteArray(11 * 1024 * 1024, 'x') + "]]></content:encoded></item></channel></rss>");
}

// Each shape a feed may have, read and saved, compares equal as canonical XML.
void TestConservazione::forme() {
    QFETCH(QByteArray, feed);
    const QString file = m_cartella.filePath(QStringLiteral("forma.xml"));
    QFile scrittura(file);
    // The rows share the file name, so a longer feed from an earlier row has to be truncated away.
    QVERIFY(scrittura.open(QIODevice::WriteOnly | QIODevice::Truncate));
    scrittura.write(feed);
    // Closing writes out what is still buffered, before the file is read through another handle.
    scrittura.close();
    // Unlike corpusCanonico(), no refusal is caught here: these feeds have to be readable.
    ConfrontaRiscritto(file, m_cartella.filePath(QStringLiteral("forma_scritta.xml")),
                       m_cartella.filePath(QStringLiteral("forma_ancora.xml")));
}

void TestConservazione::paginaEAnteprimaLiIgnorano() {
    FeedLetto feed = FeedLetto::Da(QStringLiteral(TESSAVO_FIXTURES "/conservazione/podcast.xml"));
    QCOMPARE(feed.conteggio, 3);
    // Bound by reference, so that clearing the kept elements below changes feed itself.
    auto& [header, image, items, conteggio] = feed;
    // Without kept elements in the header and the first item, the comparison with and without them
    // would prove nothing.
    QVERIFY(!header.conservati.Vuoto());
    QVERIFY(!items.RigaAt(0).conservati.Vuoto());
    // The preview gets a table with a single row, taken from the first item. That row has to be
    // cleared separately later on.
    ItemTable anteprima;
    anteprima.Ridimensiona(1);
    anteprima.RigaAt(0) = items.RigaAt(0);

    const QString conPagina = m_cartella.filePath(QStringLiteral("con.htm"));
    clsFeedRss().CreaDocumentoHTML(conPagina, header, image, items);
    const QString conAnteprima = clsFeedRss().VisualizzaItemHTML(anteprima);

    // From here the same feed is written again with its kept elements replaced by empty ones, so
    // any difference between the outputs comes from them.
    header.conservati = ChannelHeader{}.conservati;
    for (int riga = 0; riga < items.Conteggio(); ++riga) {
        items.RigaAt(riga).conservati = ItemTable::Riga{}.conservati;
    }
    anteprima.RigaAt(0).conservati = ItemTable::Riga{}.conservati;
    const QString senzaPagina = m_cartella.filePath(QStringLiteral("senza.htm"));
    clsFeedRss().CreaDocumentoHTML(senzaPagina, header, image, items);
    const QString senzaAnteprima = clsFeedRss().VisualizzaItemHTML(anteprima);

    // Of the kept elements only the enclosures show, one line each after the description.
    const auto senzaAllegati = [](QByteArray pagina, int attesi) {
        // Matches one whole line with its end. The class excludes the carriage return, so a match
        // cannot run into the next line.
        static const QRegularExpression allegato(QStringLiteral("<p>Allegato: [^\r]*\r\n"));
        // Latin-1 maps each byte to one character and back, so the page's bytes survive the round
        // trip whatever its encoding.
        QString testo = QString::fromLatin1(pagina);
        // A wrong number of enclosure lines gives an empty result, which then differs from the
        // page it is compared with.
        if (testo.count(allegato) != attesi) {
            return QByteArray();
        }
        return testo.remove(allegato).toLatin1();
    };
    QVERIFY(!Contenuto(conPagina).isEmpty());
    // The page covers the three items and has four enclosure lines; the preview below covers the
    // first item and has one.
    QCOMPARE(senzaAllegati(Contenuto(conPagina), 4), Contenuto(senzaPagina));
    QVERIFY(!Contenuto(conAnteprima).isEmpty());
    QCOMPARE(senzaAllegati(Contenuto(conAnteprima), 1), Contenuto(senzaAnteprima));
    // VisualizzaItemHTML() chose these paths itself, so the files are removed here by hand.
    QFile::remove(conAnteprima);
    QFile::remove(senzaAnteprima);
}

void TestConservazione::cleanupTestCase() {
    // A run of the whole corpus must have given something to compare, and things to keep.
    if (m_file == 0 || m_eseguiti < m_file) {
        return;
    }
    QVERIFY2(m_confrontati > 200, qPrintable(QString::number(m_confrontati)));
    QVERIFY2(m_conConservati > 50, qPrintable(QString::number(m_conConservati)));
}

// The variant without a GUI creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestConservazione)
#include "TestConservazione.moc"
