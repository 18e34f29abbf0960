// SPDX-License-Identifier: GPL-3.0-or-later
// Files built to cost the most per byte: each is opened, checked and saved as the command line
// does it (--check, --resave); the goal is under 2 s for any file up to 2 MB. Files past the
// bounds on attributes are refused, and the figure is the time to the refusal.
#include "format/LimiteAttributi.h"
#include "format/VerificaFeed.h"
#include "format/clsFeedRss.h"
#include "util/QzErrore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype DueMega = 2 * 1024 * 1024;

enum class Forma { AttributiAlLimite, ElementiVuoti, RssOltre, TitleOltre, ConservatoOltre };

QByteArray Attributi(const char* prefisso, int n) {
    QByteArray testo;
    for (int i = 0; i < n; ++i) {
        testo += ' ' + QByteArray(prefisso) + QByteArray::number(i) + "=\"v\"";
    }
    return testo;
}

QByteArray Contenuto(Forma forma) {
    const int limite = LimiteAttributi::MassimoPerElemento;
    const int oltre = 100000;
    const QByteArray suRss = Attributi("r", forma == Forma::RssOltre ? oltre : limite - 1);
    const QByteArray suTitle = Attributi("t", forma == Forma::TitleOltre ? oltre : limite);
    QByteArray feed = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss version=\"2.0\"" +
                      suRss + "><channel><title" + suTitle +
                      ">Ostile</title><link>http://www.example.it/</link>"
                      "<description>File costoso</description>\n";
    if (forma == Forma::ConservatoOltre) {
        feed += "<extra" + Attributi("a", oltre) + "/>\n";
    }
    const QByteArray pieni = Attributi("a", limite);
    if (forma == Forma::ElementiVuoti) {
        feed += "<extra>";
    }
    for (int i = 0; feed.size() < DueMega - 64; ++i) {
        if (forma == Forma::ElementiVuoti) {
            // As many elements as 2 MB can hold, all of them kept.
            feed += "<x/>";
        } else if (i % 2 == 0) {
            feed += "<extra" + pieni + ">k</extra>\n";
        } else {
            feed += "<item" + pieni + "><title" + pieni + ">Item " + QByteArray::number(i) +
                    "</title><x" + pieni + "/></item>\n";
        }
    }
    if (forma == Forma::ElementiVuoti) {
        feed += "</extra><item><title>Uno</title></item>";
    }
    return feed + "</channel></rss>\n";
}

QString File(Forma forma) {
    QString cartella = qEnvironmentVariable("TESSAVO_BENCH_DIR");
    if (cartella.isEmpty()) {
        cartella = QDir::tempPath() + QStringLiteral("/tessavo-bench");
    }
    QDir().mkpath(cartella);
    const QString percorso = cartella + QStringLiteral("/ostile-") +
                             QString::number(static_cast<int>(forma)) + QStringLiteral(".xml");
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(Contenuto(forma)) < 0) {
        qFatal("File non scrivibile: %s", qPrintable(percorso));
    }
    return percorso;
}

void BM_FileOstile(benchmark::State& state, Forma forma) {
    const QString file = File(forma);
    const QString uscita = file + QStringLiteral(".salvato");
    bool rifiutato = false;
    for (auto _ : state) {
        ChannelHeader header;
        clsImgRss image;
        ItemTable items;
        try {
            clsFeedRss().LeggiDocumentoRSS(file, header, image, items);
        } catch (const QzErrore&) {
            rifiutato = true;
            continue;
        }
        benchmark::DoNotOptimize(VerificaFeed::Verifica(header, image, items).size());
        clsFeedRss().CreaDocumentoRSS(uscita, header, image, items);
    }
    state.counters["byte"] = static_cast<double>(QFileInfo(file).size());
    state.counters["rifiutato"] = rifiutato ? 1 : 0;
    state.counters["obiettivo_ms"] = 2000;
}
// Every element at the bound: rss, the channel's title, kept elements, items and their titles.
BENCHMARK_CAPTURE(BM_FileOstile, attributi_al_limite, Forma::AttributiAlLimite)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// The most elements 2 MB can hold, all kept: the cost of the kept XML's copies.
BENCHMARK_CAPTURE(BM_FileOstile, elementi_vuoti_conservati, Forma::ElementiVuoti)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// 100 000 attributes, refused.
BENCHMARK_CAPTURE(BM_FileOstile, rss_100000_attributi, Forma::RssOltre)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FileOstile, title_100000_attributi, Forma::TitleOltre)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_FileOstile, conservato_100000_attributi, Forma::ConservatoOltre)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
