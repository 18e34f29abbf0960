// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QCommandLineParser;

// The program's command line: batch commands without a window, or the editor.
//   qztessavo [--] [FILE]          the editor, on FILE when given
//   qztessavo --dump FEED          the feed as the reader holds it, as JSON on stdout
//   qztessavo --resave FEED USCITA the feed read and written again
//   qztessavo --export-html FEED PAGINA  the feed read and exported as a web page
//   qztessavo --check FEED         the feed's problems, one line each
//   qztessavo --publish FEED [--page] [--profile FILE]  the feed (and its page) uploaded
//   qztessavo --benchmark-open FEED  the editor on FEED, ended once its grid is painted
//   --help, --version
// Qt's own options (-style, -stylesheet, -platform, -reverse...) go to Qt, which takes them for
// the window; the batch commands leave them aside.
// A FEED "-" is standard input, an USCITA or PAGINA "-" standard output; "--" ends the options.
// Exit codes: 0 done, 1 failed ("Errore n° N: ..." on stderr) or, for --check, an error-level
// finding, 2 wrong usage, 3 (--check) a feed that cannot be read.
class RigaDiComando {
public:
    static int Esegui(int argc, char* argv[]);

private:
    // A batch command: an option whose value is the feed, then its own arguments; it returns
    // the exit code.
    struct ComandoBatch {
        QString nome;
        QString descrizione;
        QStringList argomenti;
        std::function<int(const QString& feed, const QStringList& argomenti,
                          const QCommandLineParser& parser)>
            esegui;
        // The exit code when the command fails with an error.
        int codiceErrore = 1;
        // Its arguments are files it writes, so "-" among them is standard output.
        bool scriveArgomenti = false;
        // It runs with the application object (and Qt's translation), as the window does.
        bool applicazione = false;
    };

    static std::vector<ComandoBatch> Comandi();
    // An option before "--" asks for the batch side.
    static bool RichiedeBatch(int argc, char* argv[]);
    // Qt's own diagnostics are English and meant for developers: they stay off the user's
    // terminal, which shows the program's Italian messages only, unless asked for with
    // QT_DEBUG_PLUGINS or QT_LOGGING_RULES.
    static void TaciMessaggiQt();
    static QString TestoAiuto(const QCommandLineParser& parser);
    static int EseguiBatch(int argc, char* argv[], const QStringList& argomenti);
    // What a command on a feed needs of the process before it runs: the time zone read once,
    // the C library's locale, the program's name.
    static void PreparaProcesso(const char* programma);
    static void PreparaParser(QCommandLineParser& parser, const std::vector<ComandoBatch>& comandi);
    static int UsoErrato(const QString& messaggio);

    static void Dump(const QString& feed);
    static void Resave(const QString& feed, const QString& uscita);
    static void EsportaHtml(const QString& feed, const QString& pagina);
    // Writes the findings on stdout; true when one of them is an error.
    static bool Verifica(const QString& feed);
};
