// SPDX-License-Identifier: GPL-3.0-or-later
// Replays files through a fuzz entry point, so that the seed corpus and the kept crash files run
// in every build, also without libFuzzer. Each argument is a file or a folder, walked in full.

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione);

namespace {

QStringList FileDi(const QString& percorso) {
    if (QFileInfo(percorso).isFile()) {
        return {percorso};
    }
    QStringList file;
    QDirIterator it(percorso, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        file.append(it.next());
    }
    file.sort();
    return file;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s FILE|CARTELLA...\n", argv[0]);
        return 2;
    }
    int ripetuti = 0;
    for (int i = 1; i < argc; ++i) {
        const QString percorso = QFile::decodeName(argv[i]);
        if (!QFileInfo::exists(percorso)) {
            std::fprintf(stderr, "%s: non trovato\n", argv[i]);
            return 1;
        }
        for (const QString& nome : FileDi(percorso)) {
            QFile file(nome);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "%s: non leggibile\n", qPrintable(nome));
                return 1;
            }
            const QByteArray dati = file.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dati.constData()),
                                   static_cast<size_t>(dati.size()));
            ++ripetuti;
        }
    }
    std::printf("%d input ripetuti\n", ripetuti);
    // An empty corpus would prove nothing.
    return ripetuti > 0 ? 0 : 1;
}
