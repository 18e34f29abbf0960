// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/TrasportoCurl.h"

#include "publish/ErroreImpronta.h"
#include "publish/IndirizziRemoti.h"
#include "publish/SessioneCurl.h"

#include <QUrl>
#include <QXmlStreamReader>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

// Publishes a list of files in two phases and lists a remote folder, using one SessioneCurl for
// each operation. Pubblica uploads every file under its temporary name, then Sostituisci moves
// them to their final names; a failure in either phase leads to Ripulisci and the first error is
// thrown again. The steps differ by protocol: WebDAV sends one HTTP request per file, while FTP
// and SFTP attach all their commands to a single request on the folder.
bool Ftp(const ProfiloPubblicazione& profilo) {
    return profilo.protocollo == Protocollo::Ftp || profilo.protocollo == Protocollo::Ftps;
}

} // namespace

void TrasportoCurl::Pubblica(const ProfiloPubblicazione& profilo, const QString& password,
                             const std::vector<FileDaPubblicare>& file,
                             const Avanzamento& avanzamento) {
    // An unusable profile throws here, before any connection is opened.
    profilo.Controlla();
    SessioneCurl sessione(profilo, password, avanzamento);
    const IndirizziRemoti indirizzi(profilo);
    try {
        for (const FileDaPubblicare& uno : file) {
            SessioneCurl::Richiesta invio;
            invio.url = indirizzi.File(IndirizziRemoti::NomeTemporaneo(uno.remoto));
            invio.fileLocale = uno.locale;
            invio.nomeRemoto = uno.remoto;
            sessione.Esegui(invio);
        }
        // Reached only when every upload has succeeded. It is inside the try so that a failed
        // replacement is cleared up as well.
        Sostituisci(sessione, indirizzi, profilo, file);
    } catch (const ErroreImpronta&) {
        // Refused before the login: nothing was left on the server.
        throw;
    } catch (...) {
        // Uses the same session, whose Tenta swallows its own errors, so the rethrow reports the
        // original failure.
        Ripulisci(sessione, indirizzi, profilo, file);
        throw;
    }
}

void TrasportoCurl::Sostituisci(SessioneCurl& sessione, const IndirizziRemoti& indirizzi,
                                const ProfiloPubblicazione& profilo,
                                const std::vector<FileDaPubblicare>& file) {
    if (profilo.protocollo == Protocollo::Webdav) {
        for (const FileDaPubblicare& uno : file) {
            SessioneCurl::Richiesta sposta;
            sposta.url = indirizzi.File(IndirizziRemoti::NomeTemporaneo(uno.remoto));
            sposta.nomeRemoto = uno.remoto;
            sposta.metodo = QByteArrayLiteral("MOVE");
            // MOVE takes its target as a full address in a header, and "Overwrite: T" allows it to
            // replace the file already published.
            sposta.intestazioni = {QByteArrayLiteral("Destination: ") + indirizzi.File(uno.remoto),
                                   QByteArrayLiteral("Overwrite: T")};
            sessione.Esegui(sposta);
        }
        return;
    }
    // All the renames in one request, right after the last upload.
    SessioneCurl::Richiesta rinomina;
    rinomina.url = indirizzi.Cartella();
    // The request only has to reach the folder; the work is done by the commands that follow it.
    rinomina.senzaCorpo = true;
    for (const FileDaPubblicare& uno : file) {
        const QString temporaneo = IndirizziRemoti::NomeTemporaneo(uno.remoto);
        rinomina.nomeRemoto = uno.remoto;
        if (Ftp(profilo)) {
            // RNTO applies to the RNFR just before it, so the two must stay adjacent. The names
            // are bare because the request's address has already led into the folder.
            rinomina.comandiDopo << QStringLiteral("RNFR ") + temporaneo
                                 << QStringLiteral("RNTO ") + uno.remoto;
        } else {
            // SFTP commands take paths instead. Many servers refuse to rename onto an existing
            // file, so the published one first steps aside: remove a leftover previous file, move
            // the current one to that name, move the new one in, remove the previous one. Only the
            // third command has no asterisk, so only its failure stops the request.
            const QString nuovo = indirizzi.PercorsoComando(temporaneo);
            const QString vecchio = indirizzi.PercorsoComando(uno.remoto);
            const QString precedente =
                indirizzi.PercorsoComando(IndirizziRemoti::NomePrecedente(uno.remoto));
            // A leading asterisk lets the command fail: the first publication has no old file.
            rinomina.comandiDopo << QStringLiteral("*rm ") + precedente
                                 << QStringLiteral("*rename %1 %2").arg(vecchio, precedente)
                                 << QStringLiteral("rename %1 %2").arg(nuovo, vecchio)
                                 << QStringLiteral("*rm ") + precedente;
        }
    }
    sessione.Esegui(rinomina);
}

void TrasportoCurl::Ripulisci(SessioneCurl& sessione, const IndirizziRemoti& indirizzi,
                              const ProfiloPubblicazione& profilo,
                              const std::vector<FileDaPubblicare>& file) {
    if (profilo.protocollo == Protocollo::Webdav) {
        // Each deletion is a request of its own, so a file that never went up does not keep the
        // others from being removed.
        for (const FileDaPubblicare& uno : file) {
            SessioneCurl::Richiesta elimina;
            elimina.url = indirizzi.File(IndirizziRemoti::NomeTemporaneo(uno.remoto));
            elimina.metodo = QByteArrayLiteral("DELETE");
            sessione.Tenta(elimina);
        }
        return;
    }
    SessioneCurl::Richiesta elimina;
    elimina.url = indirizzi.Cartella();
    elimina.senzaCorpo = true;
    for (const FileDaPubblicare& uno : file) {
        const QString temporaneo = IndirizziRemoti::NomeTemporaneo(uno.remoto);
        if (Ftp(profilo)) {
            // The asterisk lets the list go on past a file that is not there, as when the second
            // of three uploads failed and the third never started.
            elimina.comandiDopo << QStringLiteral("*DELE ") + temporaneo;
        } else {
            // An old file that had stepped aside comes back.
            elimina.comandiDopo << QStringLiteral("*rm ") + indirizzi.PercorsoComando(temporaneo)
                                << QStringLiteral("*rename %1 %2")
                                       .arg(indirizzi.PercorsoComando(
                                                IndirizziRemoti::NomePrecedente(uno.remoto)),
                                            indirizzi.PercorsoComando(uno.remoto));
        }
    }
    sessione.Tenta(elimina);
}

QStringList TrasportoCurl::Elenca(const ProfiloPubblicazione& profilo, const QString& password) {
    SessioneCurl sessione(profilo, password);
    const IndirizziRemoti indirizzi(profilo);
    QByteArray risposta;
    SessioneCurl::Richiesta elenco;
    elenco.url = indirizzi.Cartella();
    elenco.risposta = &risposta;
    if (profilo.protocollo == Protocollo::Webdav) {
        // "Depth: 1" asks for the folder and its direct entries, without going into subfolders.
        // The 207 answer is below 300, so Esegui accepts it.
        elenco.metodo = QByteArrayLiteral("PROPFIND");
        elenco.intestazioni = {QByteArrayLiteral("Depth: 1")};
        sessione.Esegui(elenco);
        return NomiPropfind(risposta);
    }
    // Without it the server would send detailed lines with sizes and dates, which the loop below
    // would take for names.
    elenco.soloNomi = true;
    sessione.Esegui(elenco);
    QStringList nomi;
    // Trimming removes the carriage return of each line: "a.xml\r\nb.png\r\n" splits into
    // "a.xml\r", "b.png\r" and an empty piece, and gives two names.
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
