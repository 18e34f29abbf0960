// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program's SVG icon as a square PNG of the given size, for the icon theme's
// folders of fixed sizes: render-icona ICONA.svg LATO USCITA.png
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList argomenti = QCoreApplication::arguments();
    bool numero = false;
    const int lato = argomenti.value(2).toInt(&numero);
    if (argomenti.size() != 4 || !numero || lato <= 0) {
        std::fprintf(stderr, "uso: render-icona ICONA.svg LATO USCITA.png\n");
        return 2;
    }
    QImageReader lettore(argomenti.at(1), "svg");
    lettore.setScaledSize(QSize(lato, lato));
    const QImage icona = lettore.read();
    if (icona.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(argomenti.at(1)),
                     qPrintable(lettore.errorString()));
        return 1;
    }
    QImageWriter scrittore(argomenti.at(3), "png");
    if (!scrittore.write(icona.convertToFormat(QImage::Format_ARGB32))) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(argomenti.at(3)),
                     qPrintable(scrittore.errorString()));
        return 1;
    }
    return 0;
}
