// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CartellaDialoghi.h"

#include "platform/ChiaviImpostazioni.h"
#include "platform/ImpostazioniUtente.h"
#include "util/QzErrore.h"

#include <QFileInfo>

namespace {
bool CartellaEsistente(const QString& cartella) {
    return !cartella.isEmpty() && QFileInfo(cartella).isDir();
}
} // namespace

QString CartellaDialoghi::Iniziale(const QString& documentoCorrente) {
    const QString cartellaDocumento = documentoCorrente.trimmed().isEmpty()
                                          ? QString()
                                          : QFileInfo(documentoCorrente).absolutePath();
    if (CartellaEsistente(cartellaDocumento)) {
        return cartellaDocumento;
    }
    const QString ultima = ImpostazioniUtente::LeggiImpostazione(
        ChiaviImpostazioni::SezioneDialoghi(), ChiaviImpostazioni::ChiaveUltimaCartella());
    if (CartellaEsistente(ultima)) {
        return ultima;
    }
    return ChiaviImpostazioni::CartellaPredefinita();
}

void CartellaDialoghi::Ricorda(const QString& fileScelto) {
    try {
        ImpostazioniUtente::SalvaImpostazione(ChiaviImpostazioni::SezioneDialoghi(),
                                              ChiaviImpostazioni::ChiaveUltimaCartella(),
                                              QFileInfo(fileScelto).absolutePath());
    } catch (const QzErrore&) {
        // Ignored: see the header.
    }
}
