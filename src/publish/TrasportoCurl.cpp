// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/TrasportoCurl.h"

#include "platform/FileAllegato.h"
#include "publish/ErroreImpronta.h"
#include "publish/IndirizziRemoti.h"
#include "publish/RinominaSftp.h"
#include "publish/SessioneCurl.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

// The most S3 takes in one upload, and copies in one step.
constexpr qint64 LimiteS3 = 5LL * 1024 * 1024 * 1024;

QString Elenco(const QStringList& nomi) {
    return nomi.join(QStringLiteral(" e "));
}

// The type an S3 object is served with: the one the file was given, when it is a type (it may
// come from a feed, and goes into a header), else the one its name suggests, as the enclosures
// made from files name it.
QByteArray TipoContenuto(const FileDaPubblicare& file) {
    static const QRegularExpression tipo(
        QStringLiteral("^[A-Za-z0-9!#$&^_.+-]+/[A-Za-z0-9!#$&^_.+-]+"
                       "(?:; ?[A-Za-z0-9!#$&^_.+-]+=[A-Za-z0-9!#$&^_.+-]+)*$"));
    if (tipo.match(file.tipo).hasMatch()) {
        return file.tipo.toLatin1();
    }
    return FileAllegato::TipoPerDirectory(
               file.remoto,
               QMimeDatabase().mimeTypeForFile(file.remoto, QMimeDatabase::MatchExtension).name())
        .toLatin1();
}

} // namespace

// What one publication did on the server, so that a failure can say it exactly.
struct TrasportoCurl::Corsa {
    const ProfiloPubblicazione& profilo;
    const QString& password;
    const Avanzamento& avanzamento;
    // Tells this publication's temporary files from those of another one at the same time.
    QString sigla;
    // The files whose upload began: a temporary file of theirs may be on the server.
    std::vector<const FileDaPubblicare*> caricati;
    QStringList sostituiti;
    // The folders this publication made sure of.
    QStringList cartelleFatte;

    // The addresses of the file's folder.
    IndirizziRemoti Indirizzi(const FileDaPubblicare& file) const {
        return IndirizziRemoti(profilo, file.cartella.value_or(profilo.CartellaRemota()));
    }
    QString Temporaneo(const FileDaPubblicare& file) const {
        return IndirizziRemoti::NomeTemporaneo(file.remoto, sigla);
    }
    QString Precedente(const FileDaPubblicare& file) const {
        return IndirizziRemoti::NomePrecedente(file.remoto, sigla);
    }
};

QStringList TrasportoCurl::Pubblica(const ProfiloPubblicazione& profilo, const QString& password,
                                    const std::vector<FileDaPubblicare>& file,
                                    const Avanzamento& avanzamento) {
    profilo.Controlla();
    ProfiloPubblicazione::ControllaPassword(password);
    SessioneCurl sessione(profilo, password, avanzamento);
    Corsa corsa{profilo, password, avanzamento, IndirizziRemoti::NuovaSigla(), {}, {}, {}};
    try {
        for (const FileDaPubblicare& uno : file) {
            if (profilo.protocollo == Protocollo::S3 && QFileInfo(uno.locale).size() > LimiteS3) {
                throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                               QStringLiteral("Il file %1 supera i 5 GB che S3 accetta in un solo "
                                              "caricamento: non è stato pubblicato.")
                                   .arg(uno.remoto));
            }
            SessioneCurl::Richiesta invio;
            invio.url = corsa.Indirizzi(uno).File(corsa.Temporaneo(uno));
            invio.fileLocale = uno.locale;
            invio.nomeRemoto = uno.remoto;
            if (profilo.protocollo == Protocollo::S3) {
                invio.intestazioni = {QByteArrayLiteral("Content-Type: ") + TipoContenuto(uno)};
            }
            if (uno.cartella) {
                PreparaCartella(sessione, corsa, *uno.cartella, invio);
            }
            corsa.caricati.push_back(&uno);
            try {
                sessione.Esegui(invio);
            } catch (const QzErrore&) {
                // Nothing to clear up after a server that never answered: a cancel while
                // connecting ends at once.
                if (!sessione.ServerHaRisposto()) {
                    corsa.caricati.pop_back();
                }
                throw;
            }
            // A server that kept less than was sent (a connection cut short at its end) does
            // not get the file put live.
            SessioneCurl::Richiesta verifica;
            verifica.url = invio.url;
            verifica.nomeRemoto = uno.remoto;
            verifica.senzaCorpo = true;
            const qint64 ricevuti = sessione.Dimensione(verifica);
            const qint64 inviati = QFileInfo(uno.locale).size();
            if (ricevuti >= 0 && ricevuti != inviati) {
                throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                               QStringLiteral("Il server %1 ha ricevuto %2 dei %3 byte di %4: il "
                                              "file non è stato pubblicato.")
                                   .arg(profilo.NomeServer())
                                   .arg(ricevuti)
                                   .arg(inviati)
                                   .arg(uno.remoto));
            }
        }
        // The feed, first of the files, is replaced last: it becomes new only when everything
        // else did.
        for (auto uno = file.rbegin(); uno != file.rend(); ++uno) {
            Sostituisci(sessione, corsa, *uno);
            corsa.sostituiti.prepend(uno->remoto);
        }
    } catch (const ErroreImpronta&) {
        // Refused before the login: nothing was left on the server.
        throw;
    } catch (const QzErrore& errore) {
        Ripulisci(sessione, corsa);
        if (corsa.sostituiti.isEmpty()) {
            throw;
        }
        QStringList restanti;
        for (const FileDaPubblicare& uno : file) {
            if (!corsa.sostituiti.contains(uno.remoto)) {
                restanti << uno.remoto;
            }
        }
        throw QzErrore(
            TabellaErrori::PubblicazioneNonRiuscita,
            QStringLiteral("Pubblicazione incompleta sul server %1: sul server ci sono il nuovo "
                           "%2 e il %3 di prima, che questa pubblicazione non ha sostituito.")
                .arg(profilo.NomeServer(), Elenco(corsa.sostituiti), Elenco(restanti)),
            errore.Descrizione() +
                (errore.Motivo().isEmpty() ? QString() : u'\n' + errore.Motivo()));
    }
    QStringList indirizziPubblicati;
    for (const FileDaPubblicare& uno : file) {
        indirizziPubblicati << QString::fromUtf8(corsa.Indirizzi(uno).File(uno.remoto));
    }
    return indirizziPubblicati;
}

void TrasportoCurl::PreparaCartella(SessioneCurl& sessione, Corsa& corsa, const QString& cartella,
                                    SessioneCurl::Richiesta& invio) {
    // S3's keys need no folders.
    if (corsa.profilo.protocollo == Protocollo::S3) {
        return;
    }
    if (corsa.profilo.protocollo != Protocollo::Webdav) {
        // libcurl makes what is missing of the path on FTP and SFTP.
        invio.creaCartelle = true;
        return;
    }
    if (corsa.cartelleFatte.contains(cartella)) {
        return;
    }
    corsa.cartelleFatte << cartella;
    // WebDAV makes one folder at a time; one that is there already answers with an error, and
    // a folder that could not be made fails the upload into it.
    QString percorso = cartella.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (const QString& parte : cartella.split(u'/', Qt::SkipEmptyParts)) {
        percorso += parte + u'/';
        SessioneCurl::Richiesta crea;
        crea.url = IndirizziRemoti(corsa.profilo, percorso).Cartella();
        crea.metodo = QByteArrayLiteral("MKCOL");
        crea.nomeRemoto = percorso;
        sessione.Tenta(crea);
        if (sessione.Annullata()) {
            throw QzErrore(TabellaErrori::Annullato);
        }
    }
}

void TrasportoCurl::Sostituisci(SessioneCurl& sessione, Corsa& corsa,
                                const FileDaPubblicare& file) {
    const IndirizziRemoti indirizzi = corsa.Indirizzi(file);
    SessioneCurl::Richiesta rinomina;
    rinomina.nomeRemoto = file.remoto;
    switch (corsa.profilo.protocollo) {
    case Protocollo::Webdav:
        rinomina.url = indirizzi.File(corsa.Temporaneo(file));
        rinomina.metodo = QByteArrayLiteral("MOVE");
        rinomina.intestazioni = {QByteArrayLiteral("Destination: ") + indirizzi.File(file.remoto),
                                 QByteArrayLiteral("Overwrite: T")};
        sessione.Esegui(rinomina);
        return;
    case Protocollo::S3: {
        // S3 has no rename: the server copies the complete object in one step, and a reader sees
        // the old one or the new one, never a part.
        rinomina.url = indirizzi.File(file.remoto);
        rinomina.metodo = QByteArrayLiteral("PUT");
        rinomina.intestazioni = {QByteArrayLiteral("x-amz-copy-source: ") +
                                     indirizzi.PercorsoFile(corsa.Temporaneo(file)),
                                 QByteArrayLiteral("Content-Length: 0")};
        sessione.Esegui(rinomina);
        SessioneCurl::Richiesta elimina;
        elimina.url = indirizzi.File(corsa.Temporaneo(file));
        elimina.metodo = QByteArrayLiteral("DELETE");
        elimina.nomeRemoto = file.remoto;
        elimina.ripulitura = true;
        // The file is published: a temporary copy left behind is no failure of it.
        sessione.Tenta(elimina);
        return;
    }
    case Protocollo::Sftp: {
        // OpenSSH's extension replaces the old file in one step; libcurl does not offer it.
        if (RinominaSftp(corsa.profilo, corsa.password, corsa.avanzamento,
                         SessioneCurl::LimitiCorrenti())
                .Rinomina(indirizzi.PercorsoSftp(corsa.Temporaneo(file)),
                          indirizzi.PercorsoSftp(file.remoto))) {
            return;
        }
        rinomina.url = indirizzi.Cartella();
        rinomina.senzaCorpo = true;
        const QString nuovo = indirizzi.PercorsoComando(corsa.Temporaneo(file));
        const QString vecchio = indirizzi.PercorsoComando(file.remoto);
        // A server whose plain rename replaces an existing file does it in one step too.
        rinomina.comandiDopo = {QStringLiteral("rename %1 %2").arg(nuovo, vecchio)};
        if (sessione.Tenta(rinomina)) {
            return;
        }
        if (sessione.Annullata()) {
            throw QzErrore(TabellaErrori::Annullato);
        }
        // Elsewhere the old file steps aside for the instant of the rename. A leading asterisk
        // lets the command fail: the first publication has no old file.
        const QString precedente = indirizzi.PercorsoComando(corsa.Precedente(file));
        rinomina.comandiDopo = {QStringLiteral("*rename %1 %2").arg(vecchio, precedente),
                                QStringLiteral("rename %1 %2").arg(nuovo, vecchio),
                                QStringLiteral("*rm ") + precedente};
        sessione.Esegui(rinomina);
        return;
    }
    case Protocollo::Ftp:
    case Protocollo::Ftps:
    case Protocollo::FtpsImplicito:
        rinomina.url = indirizzi.Cartella();
        rinomina.senzaCorpo = true;
        rinomina.comandiDopo = {QStringLiteral("RNFR ") + corsa.Temporaneo(file),
                                QStringLiteral("RNTO ") + file.remoto};
        sessione.Esegui(rinomina);
        return;
    }
}

void TrasportoCurl::Ripulisci(SessioneCurl& sessione, const Corsa& corsa) {
    // What is left, grouped by folder: FTP removes names of the folder a request is in.
    std::vector<std::vector<const FileDaPubblicare*>> perCartella;
    QStringList cartelle;
    for (const FileDaPubblicare* uno : corsa.caricati) {
        if (corsa.sostituiti.contains(uno->remoto)) {
            continue;
        }
        const QString cartella = uno->cartella.value_or(corsa.profilo.CartellaRemota());
        qsizetype indice = cartelle.indexOf(cartella);
        if (indice < 0) {
            indice = cartelle.size();
            cartelle << cartella;
            perCartella.emplace_back();
        }
        perCartella.at(static_cast<size_t>(indice)).push_back(uno);
    }
    for (const std::vector<const FileDaPubblicare*>& restanti : perCartella) {
        RipulisciCartella(sessione, corsa, restanti);
    }
}

void TrasportoCurl::RipulisciCartella(SessioneCurl& sessione, const Corsa& corsa,
                                      const std::vector<const FileDaPubblicare*>& restanti) {
    const IndirizziRemoti indirizzi = corsa.Indirizzi(*restanti.front());
    if (corsa.profilo.Http()) {
        for (const FileDaPubblicare* uno : restanti) {
            SessioneCurl::Richiesta elimina;
            elimina.url = indirizzi.File(corsa.Temporaneo(*uno));
            elimina.metodo = QByteArrayLiteral("DELETE");
            elimina.ripulitura = true;
            sessione.Tenta(elimina);
        }
        return;
    }
    SessioneCurl::Richiesta elimina;
    elimina.url = indirizzi.Cartella();
    elimina.senzaCorpo = true;
    elimina.ripulitura = true;
    for (const FileDaPubblicare* uno : restanti) {
        if (corsa.profilo.Ftp()) {
            elimina.comandiDopo << QStringLiteral("*DELE ") + corsa.Temporaneo(*uno);
        } else {
            // An old file that had stepped aside comes back; when another publication has put
            // its file there meanwhile, the old one is not needed.
            const QString precedente = indirizzi.PercorsoComando(corsa.Precedente(*uno));
            elimina.comandiDopo << QStringLiteral("*rm ") +
                                       indirizzi.PercorsoComando(corsa.Temporaneo(*uno))
                                << QStringLiteral("*rename %1 %2")
                                       .arg(precedente, indirizzi.PercorsoComando(uno->remoto))
                                << QStringLiteral("*rm ") + precedente;
        }
    }
    sessione.Tenta(elimina);
}

QStringList TrasportoCurl::Elenca(const ProfiloPubblicazione& profilo, const QString& password,
                                  const Avanzamento& avanzamento) {
    profilo.Controlla();
    ProfiloPubblicazione::ControllaPassword(password);
    const IndirizziRemoti indirizzi(profilo);
    SessioneCurl sessione(profilo, password, avanzamento);
    QByteArray risposta;
    SessioneCurl::Richiesta elenco;
    elenco.url = indirizzi.Cartella();
    elenco.risposta = &risposta;
    if (profilo.protocollo == Protocollo::S3) {
        // One page of the folder's names, and the folders within as names too.
        const QString prefisso = indirizzi.PrefissoS3();
        elenco.url = indirizzi.Bucket(QByteArrayLiteral("delimiter=%2F&list-type=2&max-keys=1000&"
                                                        "prefix=") +
                                      QUrl::toPercentEncoding(prefisso));
        sessione.Esegui(elenco);
        return NomiS3(risposta, prefisso);
    }
    if (profilo.protocollo == Protocollo::Webdav) {
        elenco.metodo = QByteArrayLiteral("PROPFIND");
        elenco.intestazioni = {QByteArrayLiteral("Depth: 1")};
        sessione.Esegui(elenco);
        return NomiPropfind(risposta);
    }
    elenco.soloNomi = true;
    sessione.Esegui(elenco);
    QStringList nomi;
    for (const QByteArray& riga : risposta.split('\n')) {
        const QString nome = QString::fromUtf8(riga).trimmed();
        if (!nome.isEmpty() && nome != u'.' && nome != QStringLiteral("..")) {
            nomi << nome;
        }
    }
    nomi.sort();
    return nomi;
}

// Collects the last path segment of each href after the first. Malformed XML also ends the loop,
// and the names read until then are returned.
QStringList TrasportoCurl::NomiPropfind(const QByteArray& risposta) {
    QStringList nomi;
    QXmlStreamReader lettore(risposta);
    bool primo = true;
    while (!lettore.atEnd()) {
        // name() leaves out the namespace prefix, so "D:href" and "d:href" both match.
        if (lettore.readNext() != QXmlStreamReader::StartElement || lettore.name() != u"href") {
            continue;
        }
        // Decoding turns "/feed/my%20logo.png" into "/feed/my logo.png". The section below skips
        // empty parts, so a subfolder "/feed/img/" gives "img" and not an empty name.
        const QString percorso = QUrl::fromPercentEncoding(lettore.readElementText().toUtf8());
        // The first answer is the folder itself.
        const QString nome = percorso.section(u'/', -1, -1, QString::SectionSkipEmpty);
        if (!primo && !nome.isEmpty()) {
            nomi << nome;
        }
        // Cleared even when the first name is empty, as for the root folder "/", so that the next
        // entry is not skipped in its place.
        primo = false;
    }
    nomi.sort();
    return nomi;
}

QStringList TrasportoCurl::NomiS3(const QByteArray& risposta, const QString& prefisso) {
    QStringList nomi;
    QXmlStreamReader lettore(risposta);
    while (!lettore.atEnd()) {
        if (lettore.readNext() != QXmlStreamReader::StartElement ||
            (lettore.name() != u"Key" && lettore.name() != u"Prefix")) {
            continue;
        }
        const bool cartella = lettore.name() == u"Prefix";
        const QString chiave = lettore.readElementText();
        // The list's own prefix is no name in it.
        if (!chiave.startsWith(prefisso) || chiave.size() == prefisso.size()) {
            continue;
        }
        QString nome = chiave.mid(prefisso.size());
        if (cartella) {
            nome.chop(1);
        }
        if (!nome.isEmpty()) {
            nomi << nome;
        }
    }
    nomi.sort();
    return nomi;
}
