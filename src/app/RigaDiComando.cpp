// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RigaDiComando.h"

#include "app/FeedBatch.h"
#include "app/FeedJson.h"
#include "app/FileOFlusso.h"
#include "app/ModuloEditor.h"
#include "app/OpzioniQt.h"
#include "app/TraduzioneQt.h"
#include "format/VerificaFeed.h"
#include "format/clsFeedRss.h"
#include "platform/FusoOrario.h"
#include "platform/ImmaginiLocali.h"
#include "platform/SistemaFile.h"
#include "util/IdentitaProgramma.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int Completato = 0;
constexpr int Fallito = 1;
constexpr int Uso = 2;
constexpr int FeedIllegibile = 3;

void Scrivi(std::FILE* flusso, const QString& testo) {
    const QByteArray byte = testo.toUtf8();
    std::fwrite(byte.constData(), 1, static_cast<size_t>(byte.size()), flusso);
    std::fflush(flusso);
}

void ScriviErrore(const QzErrore& errore) {
    Scrivi(stderr,
           QStringLiteral("Errore n° %1: %2\n").arg(errore.Numero()).arg(errore.Descrizione()));
    if (!errore.Motivo().isEmpty()) {
        Scrivi(stderr, errore.Motivo() + u'\n');
    }
}

} // namespace

int RigaDiComando::Esegui(int argc, char* argv[]) {
    TaciMessaggiQt();
    const bool misura = argc == 3 && qstrcmp(argv[1], "--benchmark-open") == 0;
    if (misura || !RichiedeBatch(argc, argv)) {
        try {
            return ModuloEditor::Editor(argc, argv, misura);
        } catch (const QzErrore& errore) {
            ScriviErrore(errore);
            return Fallito;
        }
    }
    // Not QCoreApplication::arguments(), which replaces the bytes of names that are not UTF-8. No
    // window opens: Qt's options for it have nothing to do.
    return EseguiBatch(argc, argv, OpzioniQt::Togli(SistemaFile::Argomenti(argc, argv)));
}

std::vector<RigaDiComando::ComandoBatch> RigaDiComando::Comandi() {
    return {
        {.nome = QStringLiteral("dump"),
         .descrizione =
             QStringLiteral("Legge FEED e scrive su stdout, in JSON UTF-8, i dati letti."),
         .argomenti = {},
         .esegui =
             [](const QString& feed, const QStringList&, const QCommandLineParser&) {
                 Dump(feed);
                 return Completato;
             }},
        {.nome = QStringLiteral("resave"),
         .descrizione = QStringLiteral("Legge FEED e lo salva come USCITA."),
         .argomenti = {QStringLiteral("USCITA")},
         .esegui =
             [](const QString& feed, const QStringList& argomenti, const QCommandLineParser&) {
                 Resave(feed, argomenti.at(0));
                 return Completato;
             },
         .scriveArgomenti = true},
        {.nome = QStringLiteral("export-html"),
         .descrizione = QStringLiteral("Legge FEED e lo esporta come pagina Web PAGINA."),
         .argomenti = {QStringLiteral("PAGINA")},
         .esegui =
             [](const QString& feed, const QStringList& argomenti, const QCommandLineParser&) {
                 EsportaHtml(feed, argomenti.at(0));
                 return Completato;
             },
         .scriveArgomenti = true},
        // Only reading can fail here: an unreadable feed has its own exit code.
        {.nome = QStringLiteral("check"),
         .descrizione = QStringLiteral("Verifica FEED: una riga per problema trovato."),
         .argomenti = {},
         .esegui = [](const QString& feed, const QStringList&,
                      const QCommandLineParser&) { return Verifica(feed) ? Fallito : Completato; },
         .codiceErrore = FeedIllegibile},
        {.nome = QStringLiteral("publish"),
         .descrizione = QStringLiteral("Pubblica FEED sul server del suo profilo di pubblicazione; "
                                       "con --page anche la pagina Web, con --media gli allegati "
                                       "e le immagini nuovi o cambiati; con --profile FILE il "
                                       "profilo del file INI."),
         .argomenti = {},
         .esegui =
             [](const QString& feed, const QStringList&, const QCommandLineParser& parser) {
                 ModuloEditor::Pubblica(feed, parser.isSet(QStringLiteral("page")),
                                        parser.isSet(QStringLiteral("media")),
                                        parser.value(QStringLiteral("profile")));
                 return Completato;
             },
         .applicazione = true},
    };
}

bool RigaDiComando::RichiedeBatch(int argc, char* argv[]) {
    // Qt's own options (-style, -reverse) are the window's, left to Qt.
    for (const QString& argomento : OpzioniQt::Togli(SistemaFile::Argomenti(argc, argv)).mid(1)) {
        if (argomento == QLatin1String("--")) {
            return false;
        }
        if (argomento.startsWith(u'-')) {
            return true;
        }
    }
    return false;
}

void RigaDiComando::TaciMessaggiQt() {
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") ||
        qEnvironmentVariableIsSet("QT_LOGGING_RULES")) {
        return;
    }
    qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
        if (tipo == QtFatalMsg) {
            std::fputs(testo.toLocal8Bit().constData(), stderr);
            std::fputc('\n', stderr);
        }
    });
}

int RigaDiComando::EseguiBatch(int argc, char* argv[], const QStringList& argomenti) {
    const std::vector<ComandoBatch> comandi = Comandi();
    QCommandLineParser parser;
    PreparaParser(parser, comandi);
    bool letti = parser.parse(argomenti);
    const ComandoBatch* scelto = nullptr;
    bool piuComandi = false;
    for (const ComandoBatch& comando : comandi) {
        if (letti && parser.isSet(comando.nome)) {
            piuComandi = scelto != nullptr;
            scelto = &comando;
        }
    }
    // Qt's own texts (the parser's messages, the help) are Italian through a translation that
    // only the application object takes; the version, the program's own usage messages and a
    // command on a feed show none of them, and start without both.
    std::unique_ptr<QCoreApplication> applicazione;
    if (!letti || parser.isSet(QStringLiteral("help")) ||
        (scelto != nullptr && scelto->applicazione)) {
        applicazione = std::make_unique<QCoreApplication>(argc, argv);
        TraduzioneQt::Installa();
        letti = parser.parse(argomenti);
    }
    if (!letti) {
        return UsoErrato(parser.errorText());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        Scrivi(stdout, TestoAiuto(parser));
        return Completato;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        Scrivi(stdout, IdentitaProgramma::Titolo() + u' ' + IdentitaProgramma::Versione() + u'\n');
        return Completato;
    }
    if (piuComandi) {
        return UsoErrato(QStringLiteral("Indicare un solo comando."));
    }
    if (scelto == nullptr) {
        return UsoErrato(QStringLiteral("Nessun comando indicato."));
    }
    const QStringList posizionali = parser.positionalArguments();
    if (posizionali.size() != scelto->argomenti.size()) {
        return UsoErrato(QStringLiteral("Numero di argomenti errato per --") + scelto->nome + u'.');
    }

    PreparaProcesso(argv[0]);
    std::vector<std::unique_ptr<FileOFlusso>> file;
    try {
        file.push_back(std::make_unique<FileOFlusso>(parser.value(scelto->nome),
                                                     FileOFlusso::Verso::Ingresso));
        QStringList percorsi;
        for (const QString& argomento : posizionali) {
            if (scelto->scriveArgomenti) {
                file.push_back(
                    std::make_unique<FileOFlusso>(argomento, FileOFlusso::Verso::Uscita));
                percorsi << file.back()->Percorso();
            } else {
                percorsi << argomento;
            }
        }
        const int esito = scelto->esegui(file.front()->Percorso(), percorsi, parser);
        for (const auto& uscita : file) {
            uscita->Consegna();
        }
        return esito;
    } catch (const QzErrore& errore) {
        QzErrore tradotto = errore;
        for (const auto& flusso : file) {
            tradotto = flusso->Traduci(tradotto);
        }
        ScriviErrore(tradotto);
        return scelto->codiceErrore;
    }
}

void RigaDiComando::PreparaProcesso(const char* programma) {
    FusoOrario::FissaPerIlProcesso();
    // The C library's messages (strerror) in the user's language and its character set, as
    // the application object would set them; nothing else of the program asks the C library's
    // locale, whose other parts would each be one more file to load.
    std::setlocale(LC_CTYPE, "");
    std::setlocale(LC_MESSAGES, "");
    // The name of temporary files and of the user's folders, as the application object would
    // give it.
    const char* barra = std::strrchr(programma, '/');
    QCoreApplication::setApplicationName(
        QString::fromLocal8Bit(barra != nullptr ? barra + 1 : programma));
}

void RigaDiComando::PreparaParser(QCommandLineParser& parser,
                                  const std::vector<ComandoBatch>& comandi) {
    parser.setApplicationDescription(
        IdentitaProgramma::Titolo() +
        QStringLiteral(", editor di feed RSS 2.0.\n"
                       "Un FEED \"-\" è lo standard input; una USCITA o PAGINA \"-\" è lo "
                       "standard output; \"--\" termina le opzioni."));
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
        QStringLiteral("media"),
        QStringLiteral("Con --publish: carica prima anche gli allegati e le immagini del feed "
                       "nuovi o cambiati dall'ultima pubblicazione.")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("profile"),
        QStringLiteral("Con --publish: il profilo di pubblicazione nel file INI FILE."),
        QStringLiteral("FILE")));
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Il feed da aprire nell'editor."),
                                 QStringLiteral("[FILE]"));
}

QString RigaDiComando::TestoAiuto(const QCommandLineParser& parser) {
    return parser.helpText() + QStringLiteral("\n"
                                              "Codici di uscita:\n"
                                              "  0  comando eseguito; per --check, nessun errore\n"
                                              "  1  comando non riuscito (l'errore su stderr); per "
                                              "--check, almeno un errore\n"
                                              "  2  uso errato\n"
                                              "  3  per --check, feed illeggibile\n");
}

int RigaDiComando::UsoErrato(const QString& messaggio) {
    QString motivo = messaggio;
    if (motivo.endsWith(u'.')) {
        motivo.chop(1);
    }
    Scrivi(stderr,
           QStringLiteral("qztessavo: ") + motivo + QStringLiteral("; vedere qztessavo --help\n"));
    return Uso;
}

void RigaDiComando::Dump(const QString& feed) {
    auto& [header, image, items] = FeedBatch::Nuovo();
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
    auto& [header, image, items] = FeedBatch::Nuovo();
    if (clsFeedRss().LeggiDocumentoRSS(feed, header, image, items) == 0) {
        // A feed without items is written without items, not with the placeholder row.
        items.Rilascia();
    }
    clsFeedRss().CreaDocumentoRSS(uscita, header, image, items);
}

void RigaDiComando::EsportaHtml(const QString& feed, const QString& pagina) {
    auto& [header, image, items] = FeedBatch::Nuovo();
    // As the window's export, a feed without items is refused: its placeholder row is no item.
    if (clsFeedRss().LeggiDocumentoRSS(feed, header, image, items) == 0) {
        throw QzErrore(TabellaErrori::SalvataggioNonConsentito);
    }
    clsFeedRss().CreaDocumentoHTML(pagina, header, image, items);
}

bool RigaDiComando::Verifica(const QString& feed) {
    auto& [header, image, items] = FeedBatch::Nuovo();
    VerificaFeed::Contesto contesto;
    contesto.fileImmagine = &ImmaginiLocali::File;
    clsFeedRss().LeggiDocumentoRSS(feed, header, image, items, nullptr, &contesto.assenti);
    const std::vector<VerificaFeed::Segnalazione> segnalazioni =
        VerificaFeed::Verifica(header, image, items, contesto);
    QString righe;
    for (const VerificaFeed::Segnalazione& segnalazione : segnalazioni) {
        righe += segnalazione.Riga() + u'\n';
    }
    Scrivi(stdout, righe);
    return VerificaFeed::ContieneErrori(segnalazioni);
}
