// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/clsFeedRss.h"
#include "model/ItemTable.h"

#include <QCoreApplication>
#include <QTextStream>

// Two previews of one item, their names on stdout, then a normal quit.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    ItemTable items;
    items.Ridimensiona(1);
    items.ImpostaValore(ItemTable::ColTitolo, 0, QStringLiteral("Anteprima"));
    QTextStream out(stdout);
    for (int volta = 0; volta < 2; ++volta) {
        out << clsFeedRss().VisualizzaItemHTML(items) << '\n';
    }
    return 0;
}
