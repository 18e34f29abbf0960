#include "app/RigaDiComando.h"

#include "app/AvvioEditor.h"
#include "app/ComandoPubblica.h"
#include "app/FeedJson.h"
#include "format/VerificaFeed.h"
#include "format/clsFeedRss.h"
#include "platform/FusoOrario.h"
#include "util/IdentitaProgramma.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <cstdio>

namespace {

constexpr int Completato = 0;
constexpr int Fallito = 1;
constexpr int Uso = 2;

void Scrivi(std::FILE* flusso, const QString& testo) {
    QTextStream(flusso) << testo;
}

} // namespace

int RigaDiComando::Esegui(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--benchmark-open") == 0) {
        QApplication app(argc, argv);
        InstallaTraduzioneQt();
        return AvvioEditor::MisuraApertura(QCoreApplication::arguments().value(2));
    }
    if (!RichiedeBatch(argc, argv)) {
        return AvviaEditor(argc, argv);
    }
    QCoreApplication app(argc, argv);
    return EseguiBatch(QCoreApplication::arguments());
}

std::vector<RigaDiComando::ComandoBatch> RigaDiComando::Comandi() {
    return {
        {QStringLiteral("dump"),
         QStringLiteral("Legge FEED e scrive su stdout, in JSON UTF-8, i dati letti."),
         {},
         [](const QString& feed, const QStringList&, const QCommandLineParser&) {
             Dump(feed);
             return Completato;
         }},
        {QStringLiteral("resave"),
         QStringLiteral("Legge FEED e lo salva come OUT."),
         {QStringLiteral("OUT")},
         [](const QString& feed, const QStringList& argomenti, const QCommandLineParser&) {
             Resave(feed, argomenti.at(0));
             return Completato;
         }},
        {QStringLiteral("export-html"),
         QStringLiteral("Legge FEED e lo esporta come pagina Web PAGE."),
         {QStringLiteral("PAGE")},
         [](const QString& feed, const QStringList& argomenti, const QCommandLineParser&) {
             EsportaHtml(feed, argomenti.at(0));
             return Completato;
         }},
        {QStringLiteral("check"),
         QStringLiteral("Verifica FEED: una riga per problema trovato; termina con 1 se c'è un "
                        "errore."),
         {},
         [](const QString& feed, const QStringList&, const QCommandLineParser&) {
             return Verifica(feed) ? Fallito : Completato;
         }},
        {QStringLiteral("publish"),
         QStringLiteral("Pubblica FEED sul server del suo profilo di pubblicazione; con --page "
                        "anche la pagina Web; con --profile FILE il profilo del file INI."),
         {},
         [](const QString& feed, const QStringList&, const QCommandLineParser& parser) {
             ComandoPubblica::Esegui(feed, parser.isSet(QStringLiteral("page")),
                                     parser.value(QStringLiteral("profile")));
             return Completato;
         }},
    };
}

bool RigaDiComando::RichiedeBatch(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') {
            return true;
        }
    }
    return false;
}

int RigaDiComando::AvviaEditor(int argc, char* argv[]) {
    QApplication app(argc, argv);
    InstallaTraduzioneQt();
    return AvvioEditor::Esegui(QCoreApplication::arguments().value(1));
}

int RigaDiComando::EseguiBatch(const QStringList& argomenti) {
    FusoOrario::FissaPerIlProcesso();
    InstallaTraduzioneQt();
    const std::vector<ComandoBatch> comandi = Comandi();
    QCommandLineParser parser;
    PreparaParser(parser, comandi);
    if (!parser.parse(argomenti)) {
        return UsoErrato(parser.errorText(), parser);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Scrivi(stdout, parser.helpText());
        return Completato;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Scrivi(stdout, IdentitaProgramma::Titolo() + u' ' + IdentitaProgramma::Versione() + u'\n');
        return Completato;
    }

    const ComandoBatch* scelto = nullptr;
    for (const ComandoBatch& comando : comandi) {
        if (parser.isSet(comando.nome)) {
            if (scelto != nullptr) {
                return UsoErrato(QStringLiteral("Indicare un solo comando."), parser);
            }
            scelto = &comando;
        }
    }
    if (scelto == nullptr) {
        return UsoErrato(QStringLiteral("Nessun comando indicato."), parser);
    }
    const QStringList posizionali = parser.positionalArguments();
    if (posizionali.size() != scelto->argomenti.size()) {
        return UsoErrato(QStringLiteral("Numero di argomenti errato per --") + scelto->nome + u'.',
                         parser);
    }

    try {
        return scelto->esegui(parser.value(scelto->nome), posizionali, parser);
    } catch (const QzErrore& errore) {
        Scrivi(stderr,
               QStringLiteral("Errore n° %1: %2\n").arg(errore.Numero()).arg(errore.Descrizione()));
        if (!errore.Motivo().isEmpty()) {
            Scrivi(stderr, errore.Motivo() + u'\n');
        }
        return Fallito;
    }
}

void RigaDiComando::PreparaParser(QCommandLineParser& parser,
                                  const std::vector<ComandoBatch>& comandi) {
    parser.setApplicationDescription(IdentitaProgramma::Titolo() +
                                     QStringLiteral(", editor di feed RSS 2.0."));
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Mostra questo aiuto.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("Mostra la versione.")));
    for (const ComandoBatch& comando : comandi) {
        QString descrizione = comando.descrizione;
        if (!comando.argomenti.isEmpty()) {
            descrizione += QStringLiteral(" Uso: --%1 FEED %2.")
                               .arg(comando.nome, comando.argomenti.join(u' '));
        }
        parser.addOption(QCommandLineOption(comando.nome, descrizione, QStringLiteral("FEED")));
    }
    parser.addOption(QCommandLineOption(
        QStringLiteral("page"), QStringLiteral("Con --publish: pubblica anche la pagina Web.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("profile"),
        QStringLiteral("Con --publish: il profilo di pubblicazione nel file INI FILE."),
        QStringLiteral("FILE")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Il feed da aprire nell'editor."),
                                 QStringLiteral("[FILE]"));
}

void RigaDiComando::InstallaTraduzioneQt() {
    // Qt's own texts (usage, option errors) in Italian, as everything else the program shows.
    static QTranslator traduzione;
    if (traduzione.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&traduzione);
    }
}

int RigaDiComando::UsoErrato(const QString& messaggio, const QCommandLineParser& parser) {
    Scrivi(stderr, messaggio + u'\n' + parser.helpText());
    return Uso;
}

void RigaDiComando::Dump(const QString& feed) {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    const qint16 conteggio = clsFeedRss().LeggiDocumentoRSS(feed, header, image, items);
    QFile uscita;
    // Through the descriptor, so that a failed write is seen at once and not by the C library
    // at exit.
    if (!uscita.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throw QzErrore(
            TabellaErrori::AccessoFile,
            TabellaErrori::TestoAccessoFile(QStringLiteral("stdout"), uscita.errorString()));
    }
    FeedJson::Scrivi(uscita, header, image, items, conteggio);
}

void RigaDiComando::Resave(const QString& feed, const QString& uscita) {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    if (clsFeedRss().LeggiDocumentoRSS(feed, header, image, items) == 0) {
        // A feed without items is written without items, not with the placeholder row.
        items.Rilascia();
    }
    clsFeedRss().CreaDocumentoRSS(uscita, header, image, items);
}

void RigaDiComando::EsportaHtml(const QString& feed, const QString& pagina) {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    // As the window's export, a feed without items is refused: its placeholder row is no item.
    if (clsFeedRss().LeggiDocumentoRSS(feed, header, image, items) == 0) {
        throw QzErrore(TabellaErrori::SalvataggioNonConsentito);
    }
    clsFeedRss().CreaDocumentoHTML(pagina, header, image, items);
}

bool RigaDiComando::Verifica(const QString& feed) {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
    clsFeedRss().LeggiDocumentoRSS(feed, header, image, items);
    const std::vector<VerificaFeed::Segnalazione> segnalazioni =
        VerificaFeed::Verifica(header, image, items);
    QString righe;
    for (const VerificaFeed::Segnalazione& segnalazione : segnalazioni) {
        righe += segnalazione.Riga() + u'\n';
    }
    Scrivi(stdout, righe);
    return VerificaFeed::ContieneErrori(segnalazioni);
}
