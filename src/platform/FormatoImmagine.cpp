// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FormatoImmagine.h"

#include "platform/SistemaFile.h"

#include <QByteArray>
#include <QFile>

namespace {

int DueByte(const QByteArray& dati, qsizetype i) {
    return (static_cast<unsigned char>(dati.at(i)) << 8) |
           static_cast<unsigned char>(dati.at(i + 1));
}

std::optional<FormatoImmagine> Png(QFile& file) {
    // The signature, then IHDR first: its width and height as 32-bit big-endian numbers.
    const QByteArray testa = file.read(24);
    if (testa.size() < 24 || testa.mid(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const auto numero = [&](qsizetype i) {
        return (DueByte(testa, i) << 16) | DueByte(testa, i + 2);
    };
    return FormatoImmagine{FormatoImmagine::Tipo::Png, numero(16), numero(20)};
}

// A start-of-frame marker: baseline, progressive and the other codings, not DHT, JPG or DAC.
bool InizioFotogramma(int marcatore) {
    return marcatore >= 0xC0 && marcatore <= 0xCF && marcatore != 0xC4 && marcatore != 0xC8 &&
           marcatore != 0xCC;
}

std::optional<FormatoImmagine> Jpeg(QFile& file) {
    file.seek(2);
    for (;;) {
        QByteArray marcatore = file.read(2);
        // Fill bytes may stand before a marker.
        while (marcatore.size() == 2 && static_cast<unsigned char>(marcatore.at(1)) == 0xFF) {
            marcatore = marcatore.right(1) + file.read(1);
        }
        if (marcatore.size() < 2 || static_cast<unsigned char>(marcatore.at(0)) != 0xFF) {
            return std::nullopt;
        }
        const int codice = static_cast<unsigned char>(marcatore.at(1));
        const QByteArray lunghezza = file.read(2);
        if (lunghezza.size() < 2 || DueByte(lunghezza, 0) < 2) {
            return std::nullopt;
        }
        if (InizioFotogramma(codice)) {
            const QByteArray fotogramma = file.read(5);
            if (fotogramma.size() < 5) {
                return std::nullopt;
            }
            return FormatoImmagine{FormatoImmagine::Tipo::Jpeg, DueByte(fotogramma, 3),
                                   DueByte(fotogramma, 1)};
        }
        if (!file.seek(file.pos() + DueByte(lunghezza, 0) - 2)) {
            return std::nullopt;
        }
    }
}

} // namespace

std::optional<FormatoImmagine> FormatoImmagine::Leggi(const QString& percorso) {
    QFile file;
    QString tipo;
    if (!SistemaFile::ApriInLettura(percorso, file, tipo)) {
        return std::nullopt;
    }
    const QByteArray firma = file.peek(8);
    if (firma == QByteArrayView("\x89PNG\r\n\x1a\n")) {
        return Png(file);
    }
    if (firma.startsWith("\xFF\xD8")) {
        return Jpeg(file);
    }
    return FormatoImmagine{};
}
