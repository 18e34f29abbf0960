// SPDX-License-Identifier: GPL-3.0-or-later
#include "ImmaginiDiProva.h"

QByteArray ImmaginiDiProva::Png(quint32 larghezza, quint32 altezza) {
    QByteArray dati("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    for (const quint32 lato : {larghezza, altezza}) {
        for (int spostamento = 24; spostamento >= 0; spostamento -= 8) {
            dati.append(static_cast<char>((lato >> spostamento) & 0xFF));
        }
    }
    return dati + QByteArray("\x08\x02\0\0\0", 5);
}

QByteArray ImmaginiDiProva::Jpeg(quint16 larghezza, quint16 altezza) {
    // SOI, a JFIF APP0 segment, then the baseline frame header with height before width.
    QByteArray dati("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    dati += QByteArray("\xFF\xC0\0\x11\x08", 5);
    for (const quint16 lato : {altezza, larghezza}) {
        dati.append(static_cast<char>(lato >> 8));
        dati.append(static_cast<char>(lato & 0xFF));
    }
    return dati + QByteArray("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
}
