// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RigaDiComando.h"

int main(int argc, char* argv[]) {
    return RigaDiComando::Esegui(argc, argv);
}
