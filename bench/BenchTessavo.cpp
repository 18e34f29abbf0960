#include "GeneratoreFeed.h"
#include "MisuraMemoria.h"

#include "format/clsFeedRss.h"
#include "ui/main/ComandiItem.h"
#include "ui/main/Griglia.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <benchmark/benchmark.h>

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
    ComandiItem comandi(griglia, feed.items, &finestra);
    comandi.PreparaGriglia();
    for (auto _ : state) {
        comandi.CaricaGriglia(false);
        QApplication::processEvents();
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CaricaGriglia)->Apply(Dimensioni);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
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
