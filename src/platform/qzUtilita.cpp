// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qzUtilita.h"

#include "platform/AperturaDocumenti.h"
#include "platform/Dialoghi.h"
#include "platform/IdentificativoVolume.h"
#include "platform/SistemaFile.h"
#include "util/IdentitaProgramma.h"
#include "util/TabellaErrori.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <unistd.h>

#include <cerrno>

namespace {
const QString TitoloErrore = QStringLiteral("Errore");

// The second character of a number in the locale, when it is "," or ".".
quint8 SecondoCarattere(const QString& numero) {
    if (numero.size() < 2) {
        return 0;
    }
    const QChar c = numero.at(1);
    return c == u',' || c == u'.' ? static_cast<quint8>(c.toLatin1()) : 0;
}
} // namespace

bool qzUtilita::EseguiEx(const QString& file, bool muto) {
    QString messaggio;
    try {
        switch (AperturaDocumenti::Corrente().Apri(file, CartellaLavoroShell())) {
        case EsitoApertura::Riuscita:
            return true;
        case EsitoApertura::FileNonTrovato:
            messaggio = file + QStringLiteral(": file non trovato!");
            break;
        case EsitoApertura::NessunProgramma:
            messaggio =
                file + QStringLiteral(": nessun programma associato a questo tipo di file!");
            break;
        case EsitoApertura::Rifiutata:
            messaggio = file + QStringLiteral(": accesso negato!");
            break;
        }
    } catch (const QzErrore& errore) {
        messaggio = errore.Descrizione();
    }
    if (!muto) {
        Dialoghi::Corrente().Messaggio(messaggio, PulsantiMessaggio::Ok, IconaMessaggio::Critico,
                                       TitoloErrore);
    }
    return false;
}

QString qzUtilita::GetSerialHD() const {
    const std::optional<quint32> seriale = IdentificativoVolume::SerialeSistema();
    return seriale ? TestoSeriale(*seriale) : QString();
}

QString qzUtilita::AggiungiSepDir(QString& percorso) const {
    percorso = percorso.trimmed();
    if (!percorso.isEmpty() && !percorso.endsWith(u'/') && !percorso.endsWith(QDir::separator())) {
        percorso += u'/';
    }
    return percorso;
}

void qzUtilita::Homepage() {
    ApriSenzaEsito(IdentitaProgramma::SitoWeb());
}

void qzUtilita::GoWeb(const QString& indirizzoWeb) {
    ApriSenzaEsito(indirizzoWeb);
}

void qzUtilita::EMail() {
    ApriSenzaEsito(IndirizzoEMail());
}

void qzUtilita::PrintErrore(const QzErrore& errore) {
    const QString messaggio = errore.Numero() == TabellaErrori::UnitaNonLeggibile
                                  ? TabellaErrori::Descrizione(TabellaErrori::UnitaNonLeggibile)
                                  : errore.Descrizione();
    Dialoghi::Corrente().Messaggio(messaggio, PulsantiMessaggio::Ok, IconaMessaggio::Informazione,
                                   TitoloErrore + u' ' + QString::number(errore.Numero()));
}

quint8 qzUtilita::GetSeparatoreDecimale() const {
    return SecondoCarattere(QLocale().toString(1.2, 'f', 1));
}

quint8 qzUtilita::GetSeparatoreMigliaia() const {
    return SecondoCarattere(QLocale().toString(1000));
}

QString qzUtilita::GetFileTemporaneo() const {
    const QString temp = GetDirectoryTemp();
    const auto fallito = [&temp](int numero) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(temp),
                                                       SistemaFile::TestoErrore(numero)));
    };
    // A folder of the user's own: nobody else can put a name, or a link, where the file and the
    // page beside it go.
    const QString cartella = SistemaFile::NuovaCartellaPrivata(temp, QStringLiteral("qz"));
    if (cartella.isEmpty()) {
        fallito(errno);
    }
    QString nome;
    const int descrittore = SistemaFile::CreaNuovoUnico(cartella, QStringLiteral("qz"),
                                                        QStringLiteral(".tmp"), 0600, nome);
    if (descrittore < 0) {
        const int numero = errno;
        ::rmdir(SistemaFile::Nativo(cartella).constData());
        fallito(numero);
    }
    // The file stays, empty, until the deletion list removes it at the end.
    ::close(descrittore);
    return nome;
}

QString qzUtilita::GetDirectoryTemp() const {
    // Empty when the folder the environment names does not exist.
    QString cartella = QDir::tempPath();
    if (cartella.isEmpty()) {
        cartella = QCoreApplication::applicationDirPath();
    }
    return AggiungiSepDir(cartella);
}

QString qzUtilita::StripTerminator(const QString& testo) const {
    const qsizetype fine = testo.indexOf(QChar(u'\0'));
    return fine < 0 ? testo : testo.left(fine);
}

QString qzUtilita::TestoSeriale(quint32 seriale) {
    return QString::number(static_cast<qint32>(seriale));
}

QString qzUtilita::CartellaLavoroShell() {
    QDir cartella(QCoreApplication::applicationDirPath());
    while (!cartella.isRoot() && cartella.cdUp()) {
    }
    return cartella.path();
}

QString qzUtilita::IndirizzoEMail() {
    return QStringLiteral("Mailto:") + IdentitaProgramma::EmailSupporto() +
           QStringLiteral("?subject=") + IdentitaProgramma::Titolo() + QStringLiteral("%20v") +
           IdentitaProgramma::Versione();
}

void qzUtilita::ApriSenzaEsito(const QString& documento) {
    try {
        AperturaDocumenti::Corrente().Apri(documento, CartellaLavoroShell());
    } catch (const QzErrore&) {
        // A failure of the shell goes unnoticed here, as the result does.
    }
}
