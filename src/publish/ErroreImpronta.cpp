// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ErroreImpronta.h"

#include "util/TabellaErrori.h"

ErroreImpronta::ErroreImpronta(int numero, const QString& descrizione, QString impronta)
    : QzErrore(numero, descrizione), m_impronta(std::move(impronta)) {}

ErroreImpronta ErroreImpronta::Nuova(const QString& server, const QString& impronta, bool ssh,
                                     const QStringList& motivi) {
    QString cosa = ssh ? QStringLiteral("La chiave del server %1 non è ancora conosciuta")
                       : QStringLiteral("Il certificato del server %1 non è attendibile");
    cosa = cosa.arg(server);
    if (!motivi.isEmpty()) {
        cosa += QStringLiteral(": ") + motivi.join(QStringLiteral("; "));
    }
    return ErroreImpronta(TabellaErrori::ServerNonAttendibile,
                          cosa + QStringLiteral(". Impronta SHA-256: ") + impronta, impronta);
}

ErroreImpronta ErroreImpronta::Cambiata(const QString& server, const QString& impronta,
                                        const QString& attesa, bool ssh) {
    const QString cosa = ssh ? QStringLiteral("la chiave del server %1 è cambiata")
                             : QStringLiteral("il certificato del server %1 è cambiato");
    return ErroreImpronta(
        TabellaErrori::ImprontaCambiata,
        QStringLiteral("Attenzione: ") + cosa.arg(server) +
            QStringLiteral(" e la connessione è stata rifiutata. Impronta attesa: %1; impronta "
                           "presentata: %2. Verificare con il gestore del server prima di "
                           "cambiare l'impronta nelle impostazioni di pubblicazione.")
                .arg(attesa, impronta.isEmpty() ? QStringLiteral("sconosciuta") : impronta),
        impronta);
}

bool ErroreImpronta::ECambiata() const {
    return Numero() == TabellaErrori::ImprontaCambiata;
}
