// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiBench.h"
#include "GeneratoreFeed.h"
#include "MisuraMemoria.h"

#include "format/clsFeedRss.h"
#include "model/DocumentoRss.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/ComandiItem.h"
#include "ui/main/FrmMain.h"
#include "ui/main/Griglia.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

QString CartellaFeed() {
    const QString cartella = qEnvironmentVariable("TESSAVO_BENCH_DIR");
    return cartella.isEmpty() ? QDir::tempPath() + QStringLiteral("/tessavo-bench") : cartella;
}

using Forma = GeneratoreFeed::Forma;

// The sizes of each shape: podcasts from 1 000 episodes up.
constexpr int Semplici[] = {100, 1000, 10000, 32767};
constexpr int Podcast[] = {1000, 10000, 32767};

QString File(const benchmark::State& state, Forma forma) {
    return GeneratoreFeed::File(CartellaFeed(), static_cast<int>(state.range(0)), forma);
}

// Where a benchmark writes, apart for each shape and size.
QString Uscita(const benchmark::State& state, Forma forma, const QString& nome) {
    return CartellaFeed() + QStringLiteral("/%1-%2-%3")
                                .arg(nome, forma == Forma::Podcast ? QStringLiteral("podcast")
                                                                   : QStringLiteral("feed"))
                                .arg(state.range(0));
}

struct FeedLetto {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
};

FeedLetto Leggi(const benchmark::State& state, Forma forma) {
    FeedLetto feed;
    clsFeedRss().LeggiDocumentoRSS(File(state, forma), feed.header, feed.image, feed.items);
    return feed;
}

template <std::size_t N> void Dimensioni(benchmark::internal::Benchmark* b, const int (&n)[N]) {
    for (int uno : n) {
        b->Arg(uno);
    }
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->UseRealTime();
}

// Each benchmark over the plain feeds ("feed") and over the podcasts ("podcast").
#define TESSAVO_BENCHMARK(funzione)                                                                \
    BENCHMARK_CAPTURE(funzione, feed, Forma::Semplice)->Apply([](auto* b) {                        \
        Dimensioni(b, Semplici);                                                                   \
    });                                                                                            \
    BENCHMARK_CAPTURE(funzione, podcast, Forma::Podcast)->Apply([](auto* b) {                      \
        Dimensioni(b, Podcast);                                                                    \
    })

void BM_LeggiDocumentoRSS(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    const QString file = File(state, forma);
    for (auto _ : state) {
        FeedLetto feed;
        clsFeedRss().LeggiDocumentoRSS(file, feed.header, feed.image, feed.items);
        benchmark::DoNotOptimize(feed.items.Conteggio());
    }
    state.SetComplexityN(n);
    state.counters["byte"] = static_cast<double>(QFileInfo(file).size());
}
TESSAVO_BENCHMARK(BM_LeggiDocumentoRSS);

void BM_CreaDocumentoRSS(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    const FeedLetto feed = Leggi(state, forma);
    const QString uscita = Uscita(state, forma, QStringLiteral("scritto")) + QStringLiteral(".xml");
    for (auto _ : state) {
        clsFeedRss().CreaDocumentoRSS(uscita, feed.header, feed.image, feed.items);
    }
    state.SetComplexityN(n);
}
TESSAVO_BENCHMARK(BM_CreaDocumentoRSS);

void BM_CreaDocumentoHTML(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    const FeedLetto feed = Leggi(state, forma);
    const QString uscita = Uscita(state, forma, QStringLiteral("pagina")) + QStringLiteral(".htm");
    for (auto _ : state) {
        clsFeedRss().CreaDocumentoHTML(uscita, feed.header, feed.image, feed.items);
    }
    state.SetComplexityN(n);
}
TESSAVO_BENCHMARK(BM_CreaDocumentoHTML);

void BM_CaricaGriglia(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    FeedLetto feed = Leggi(state, forma);
    QWidget finestra;
    auto* griglia = new Griglia(&finestra);
    finestra.resize(800, 600);
    griglia->resize(780, 500);
    finestra.show();
    DocumentoRss documento;
    documento.Carica(CampiDocumento(), std::move(feed.items));
    ComandiItem comandi(griglia, documento, &finestra);
    comandi.PreparaGriglia();
    for (auto _ : state) {
        comandi.CaricaGriglia(false);
        QApplication::processEvents();
    }
    state.SetComplexityN(n);
}
TESSAVO_BENCHMARK(BM_CaricaGriglia);

// The window's own open of a path, up to the grid painted with the feed's rows.
void Apri(FrmMain& finestra, const QString& file) {
    if (!finestra.ApriDocumento(file)) {
        qFatal("Apertura non riuscita: %s", qPrintable(file));
    }
    QApplication::processEvents();
}

void MostraVuota(FrmMain& finestra) {
    finestra.show();
    QApplication::processEvents();
}

void BM_ApriDocumento(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    const QString file = File(state, forma);
    FrmMain finestra;
    MostraVuota(finestra);

    // What earlier runs freed goes back to the system first, so that the resident set above
    // the empty editor is what this feed keeps and what its reading needs on the way.
    malloc_trim(0);
    MisuraMemoria::AzzeraPicco();
    const qint64 vuota = MisuraMemoria::Residente();
    Apri(finestra, file);
    const qint64 picco = MisuraMemoria::Picco();

    for (auto _ : state) {
        Apri(finestra, file);
    }
    state.SetComplexityN(n);
    const auto byte = static_cast<double>(QFileInfo(file).size());
    state.counters["memoria_mb"] = static_cast<double>(picco - vuota) / (1024.0 * 1024.0);
    state.counters["memoria_multiplo"] = static_cast<double>(picco - vuota) / byte;
}
TESSAVO_BENCHMARK(BM_ApriDocumento);

// Fills the item dialog that the next command opens and saves it, as soon as it is up.
void RispondiDialogoItem() {
    QTimer::singleShot(0, [] {
        auto* dialogo = qobject_cast<FrmEditFeed*>(QApplication::activeModalWidget());
        if (dialogo == nullptr) {
            qFatal("La finestra dell'item non si è aperta");
        }
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtTitolo"))
            ->setText(QStringLiteral("Notizia aggiunta"));
        dialogo->findChild<QLineEdit*>(QStringLiteral("txtLink"))
            ->setText(QStringLiteral("https://esempio.it/aggiunta.html"));
        dialogo->findChild<QPushButton*>(QStringLiteral("cmdSalva"))->click();
    });
}

// The add command through the window's button, the dialog saved at once, up to the grid
// painted; the new item is deleted again outside the timing.
void BM_AggiungiItem(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    FrmMain finestra;
    MostraVuota(finestra);
    Apri(finestra, File(state, forma));
    auto* aggiungi = finestra.findChild<QPushButton*>(QStringLiteral("cmdAggiungi"));
    auto* cancella = finestra.findChild<QPushButton*>(QStringLiteral("cmdCancella"));
    // A full table takes no more items: the first one makes room.
    if (n == ItemTable::MassimoItem) {
        cancella->click();
    }
    const qint16 prima = finestra.Items().Conteggio();

    for (auto _ : state) {
        RispondiDialogoItem();
        aggiungi->click();
        QApplication::processEvents();
        state.PauseTiming();
        if (finestra.Items().Conteggio() != prima + 1) {
            state.SkipWithError("L'item non è stato aggiunto");
            break;
        }
        // The add selected the new row.
        cancella->click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
}
TESSAVO_BENCHMARK(BM_AggiungiItem);

// A page down in the grid of the open feed, up to the rows painted; at the bottom it starts
// again from the top.
void BM_ScorriGriglia(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    FrmMain finestra;
    MostraVuota(finestra);
    Apri(finestra, File(state, forma));
    QScrollBar* barra =
        finestra.findChild<Griglia*>(QStringLiteral("Griglia"))->verticalScrollBar();
    for (auto _ : state) {
        const int prossima = barra->value() + barra->pageStep();
        barra->setValue(prossima > barra->maximum() ? 0 : prossima);
        QApplication::processEvents();
    }
    state.SetComplexityN(n);
}
BENCHMARK_CAPTURE(BM_ScorriGriglia, feed, Forma::Semplice)->Apply([](auto* b) {
    Dimensioni(b, Semplici);
    b->Complexity(benchmark::o1);
});
BENCHMARK_CAPTURE(BM_ScorriGriglia, podcast, Forma::Podcast)->Apply([](auto* b) {
    Dimensioni(b, Podcast);
    b->Complexity(benchmark::o1);
});

// One key typed in the search field ("Cerca", Ctrl+F) of the window on the open feed, up to
// the grid painted with the rows found: a word typed letter by letter and erased again the
// same way, so that half the keys narrow what the last one found and half look at every item.
void BM_CercaTasto(benchmark::State& state, Forma forma) {
    const int n = static_cast<int>(state.range(0));
    FrmMain finestra;
    MostraVuota(finestra);
    Apri(finestra, File(state, forma));
    finestra.findChild<QAction*>(QStringLiteral("mnCerca"))->trigger();
    auto* campo = finestra.findChild<QLineEdit*>(QStringLiteral("txtCerca"));
    const QString parola = QStringLiteral("tecnologia");
    QStringList tasti;
    for (qsizetype i = 1; i <= parola.size(); ++i) {
        tasti.append(parola.first(i));
    }
    for (qsizetype i = parola.size() - 1; i >= 0; --i) {
        tasti.append(parola.first(i));
    }
    qsizetype prossimo = 0;
    for (auto _ : state) {
        campo->setText(tasti.at(prossimo));
        QApplication::processEvents();
        prossimo = (prossimo + 1) % tasti.size();
    }
    state.SetComplexityN(n);
}
TESSAVO_BENCHMARK(BM_CercaTasto);

// A window on a copy of the feed, opened and shown: the commands below write beside it.
void ApriCopia(FrmMain& finestra, const benchmark::State& state, Forma forma) {
    const QString copia = Uscita(state, forma, QStringLiteral("finestra")) + QStringLiteral(".xml");
    QFile::remove(copia);
    if (!QFile::copy(File(state, forma), copia)) {
        qFatal("Copia non riuscita: %s", qPrintable(copia));
    }
    MostraVuota(finestra);
    Apri(finestra, copia);
}

void Attiva(FrmMain& finestra, const char* voce) {
    auto* azione = finestra.findChild<QAction*>(QLatin1String(voce));
    if (azione == nullptr) {
        qFatal("Voce di menu mancante: %s", voce);
    }
    azione->trigger();
    QApplication::processEvents();
}

// The window's Save (Ctrl+S) of the open feed, unedited, over its own file.
void BM_SalvaFinestra(benchmark::State& state, Forma forma) {
    FrmMain finestra;
    ApriCopia(finestra, state, forma);
    for (auto _ : state) {
        Attiva(finestra, "mnsalva");
    }
    if (finestra.DocumentoModificato()) {
        state.SkipWithError("Il documento non è stato salvato");
    }
    state.SetComplexityN(state.range(0));
}
TESSAVO_BENCHMARK(BM_SalvaFinestra);

// The feed check (F7), up to its dialog shown with the findings; the dialog is closed as soon
// as it is up.
void BM_VerificaFinestra(benchmark::State& state, Forma forma) {
    FrmMain finestra;
    ApriCopia(finestra, state, forma);
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialogo == nullptr) {
                qFatal("La verifica del feed non si è aperta");
            }
            dialogo->reject();
        });
        Attiva(finestra, "mnVerifica");
    }
    state.SetComplexityN(state.range(0));
}
TESSAVO_BENCHMARK(BM_VerificaFinestra);

// "Esporta come pagina Web...", the file chosen at once, up to the question whether to open
// the page, answered No.
void BM_EsportaFinestra(benchmark::State& state, Forma forma) {
    FrmMain finestra;
    ApriCopia(finestra, state, forma);
    DialoghiBench& dialoghi = DialoghiBench::Corrente();
    dialoghi.SalvaIn(Uscita(state, forma, QStringLiteral("esportata")) + QStringLiteral(".htm"));
    dialoghi.Rispondi(RispostaMessaggio::No);
    for (auto _ : state) {
        Attiva(finestra, "mnsalvahtm");
    }
    dialoghi.SalvaIn(QString());
    dialoghi.Rispondi(RispostaMessaggio::Si);
    state.SetComplexityN(state.range(0));
}
TESSAVO_BENCHMARK(BM_EsportaFinestra);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The recent-files store of the runs stays apart from the user's.
    const QTemporaryDir configurazione;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurazione.path()));
    QApplication app(argc, argv);
    DialoghiBench dialoghi;
    // "--genera" only makes the feed files, so that other tools can be timed on the same bytes.
    if (argc > 1 && qstrcmp(argv[1], "--genera") == 0) {
        for (int n : Semplici) {
            benchmark::DoNotOptimize(GeneratoreFeed::File(CartellaFeed(), n));
        }
        for (int n : Podcast) {
            benchmark::DoNotOptimize(GeneratoreFeed::File(CartellaFeed(), n, Forma::Podcast));
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
