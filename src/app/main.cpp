// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RigaDiComando.h"
#include "platform/FineProcesso.h"

// A batch command ends as the editor does, leaving to the system what it still holds, its
// output flushed.
int main(int argc, char* argv[]) {
    FineProcesso::Esci(RigaDiComando::Esegui(argc, argv));
}
