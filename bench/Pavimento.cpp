// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the whole-process figures: a program linked as ours is, to QtCore and libxml2,
// built with the same options, that only makes a QString of its last argument and ends. No
// command of ours can start and end in less.
//
// uso: pavimento [ARGOMENTO...]
#include <QString>

#include <libxml/parser.h>

int main(int argc, char* argv[]) {
    const QString argomento = QString::fromLocal8Bit(argv[argc - 1]);
    // One use of each library, so that both are loaded whatever the linker drops.
    return argomento.isEmpty() && xmlParserVersion[0] == '\0' ? 1 : 0;
}
