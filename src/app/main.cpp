#include "app/RigaDiComando.h"

int main(int argc, char* argv[]) {
    return RigaDiComando::Esegui(argc, argv);
}
