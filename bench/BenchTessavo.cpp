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

#include <QApplication>
#include <QDir>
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

struct FeedLetto {
    ChannelHeader header;
    clsImgRss image;
    ItemTable items;
};

FeedLetto Leggi(int n) {
    FeedLetto feed;
    clsFeedRss().LeggiDocumentoRSS(GeneratoreFeed::File(CartellaFeed(), n), feed.header, feed.image,
                                   feed.items);
    return feed;
}

void Dimensioni(benchmark::internal::Benchmark* b) {
    for (int n : {100, 1000, 10000, 32767}) {
        b->Arg(n);
    }
    b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)->UseRealTime();
}

void BM_LeggiDocumentoRSS(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QString file = GeneratoreFeed::File(CartellaFeed(), n);
    for (auto _ : state) {
        FeedLetto feed;
        clsFeedRss().LeggiDocumentoRSS(file, feed.header, feed.image, feed.items);
        benchmark::DoNotOptimize(feed.items.Conteggio());
    }
    state.SetComplexityN(n);
    state.counters["byte"] = static_cast<double>(QFileInfo(file).size());
}
BENCHMARK(BM_LeggiDocumentoRSS)->Apply(Dimensioni);

void BM_CreaDocumentoRSS(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const FeedLetto feed = Leggi(n);
    const QString uscita = CartellaFeed() + QStringLiteral("/scritto-%1.xml").arg(n);
    for (auto _ : state) {
        clsFeedRss().CreaDocumentoRSS(uscita, feed.header, feed.image, feed.items);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CreaDocumentoRSS)->Apply(Dimensioni);

void BM_CreaDocumentoHTML(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const FeedLetto feed = Leggi(n);
    const QString uscita = CartellaFeed() + QStringLiteral("/pagina-%1.htm").arg(n);
    for (auto _ : state) {
        clsFeedRss().CreaDocumentoHTML(uscita, feed.header, feed.image, feed.items);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CreaDocumentoHTML)->Apply(Dimensioni);

void BM_CaricaGriglia(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FeedLetto feed = Leggi(n);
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
BENCHMARK(BM_CaricaGriglia)->Apply(Dimensioni);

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

void BM_ApriDocumento(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const QString file = GeneratoreFeed::File(CartellaFeed(), n);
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
BENCHMARK(BM_ApriDocumento)->Apply(Dimensioni);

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
void BM_AggiungiItem(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FrmMain finestra;
    MostraVuota(finestra);
    Apri(finestra, GeneratoreFeed::File(CartellaFeed(), n));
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
BENCHMARK(BM_AggiungiItem)->Apply(Dimensioni);

// A page down in the grid of the open feed, up to the rows painted; at the bottom it starts
// again from the top.
void BM_ScorriGriglia(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    FrmMain finestra;
    MostraVuota(finestra);
    Apri(finestra, GeneratoreFeed::File(CartellaFeed(), n));
    QScrollBar* barra =
        finestra.findChild<Griglia*>(QStringLiteral("Griglia"))->verticalScrollBar();
    for (auto _ : state) {
        const int prossima = barra->value() + barra->pageStep();
        barra->setValue(prossima > barra->maximum() ? 0 : prossima);
        QApplication::processEvents();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_ScorriGriglia)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::o1)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The recent-files store of the runs stays apart from the user's.
    const QTemporaryDir configurazione;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configurazione.path()));
    QApplication app(argc, argv);
    const DialoghiBench dialoghi;
    // "--genera" only makes the feed files, so that other tools can be timed on the same bytes.
    if (argc > 1 && qstrcmp(argv[1], "--genera") == 0) {
        for (int n : {100, 1000, 10000, 32767}) {
            benchmark::DoNotOptimize(GeneratoreFeed::File(CartellaFeed(), n));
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
