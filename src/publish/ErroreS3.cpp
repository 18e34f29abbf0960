// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ErroreS3.h"

#include "publish/ProfiloPubblicazione.h"

#include <QXmlStreamReader>

ErroreS3 ErroreS3::DaRisposta(const QByteArray& corpo) {
    ErroreS3 errore;
    QXmlStreamReader lettore(corpo);
    if (!lettore.readNextStartElement() || lettore.name() != u"Error") {
        return errore;
    }
    while (lettore.readNextStartElement()) {
        if (lettore.name() == u"Code") {
            errore.m_codice = lettore.readElementText().trimmed();
        } else if (lettore.name() == u"Message") {
            errore.m_messaggio = lettore.readElementText().simplified();
        } else {
            lettore.skipCurrentElement();
        }
    }
    return errore;
}

QString ErroreS3::Dettagli() const {
    return QStringLiteral("Codice S3: ") + m_codice +
           (m_messaggio.isEmpty() ? QString() : QStringLiteral(". ") + m_messaggio);
}

QString ErroreS3::Descrizione(const ProfiloPubblicazione& profilo) const {
    const QString bucket = u'"' + profilo.bucket + u'"';
    if (m_codice == u"SignatureDoesNotMatch" || m_codice == u"InvalidAccessKeyId") {
        return QStringLiteral("Il server %1 ha rifiutato l'accesso: l'ID della chiave di accesso o "
                              "la chiave segreta non sono validi.");
    }
    if (m_codice == u"AccessDenied" || m_codice == u"AllAccessDisabled") {
        return QStringLiteral("Il server %1 ha rifiutato l'accesso: la chiave di accesso non ha "
                              "il permesso di scrivere %2 nel bucket ") +
               bucket + u'.';
    }
    if (m_codice == u"NoSuchBucket") {
        return QStringLiteral("Il bucket ") + bucket + QStringLiteral(" non esiste sul server %1.");
    }
    if (m_codice == u"AuthorizationHeaderMalformed" ||
        m_codice == u"IllegalLocationConstraintException" || m_codice == u"PermanentRedirect") {
        return QStringLiteral("Il bucket ") + bucket +
               QStringLiteral(" del server %1 non è nella regione \"") +
               profilo.RegioneEffettiva() +
               QStringLiteral("\": indicare la sua nella chiave regione.");
    }
    if (m_codice == u"RequestTimeTooSkewed") {
        return QStringLiteral("L'orologio di questo computer e quello del server %1 non "
                              "concordano: controllare data e ora del sistema.");
    }
    if (m_codice == u"EntityTooLarge") {
        return QStringLiteral("Il file %2 è troppo grande per il server %1.");
    }
    if (m_codice == u"XAmzContentSHA256Mismatch" || m_codice == u"BadDigest" ||
        m_codice == u"IncompleteBody") {
        return QStringLiteral("Il server %1 non ha ricevuto %2 come è stato inviato: il file è "
                              "cambiato durante l'invio o la connessione lo ha alterato.");
    }
    if (m_codice == u"QuotaExceeded" || m_codice == u"XMinioStorageFull") {
        return QStringLiteral("Spazio esaurito sul server %1: impossibile pubblicare %2.");
    }
    if (m_codice == u"SlowDown" || m_codice == u"ServiceUnavailable" ||
        m_codice == u"InternalError") {
        return QStringLiteral("Il server %1 non è al momento in grado di rispondere: riprovare "
                              "più tardi.");
    }
    return {};
}
