// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/MediaPubblicazione.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

namespace {

[[noreturn]] void NonPubblicabile(const QString& descrizione) {
    throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita, descrizione);
}

bool HaControllo(const QString& testo) {
    for (const QChar carattere : testo) {
        if (carattere.category() == QChar::Other_Control) {
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<QString> MediaPubblicazione::NomeFile(const QString& indirizzo) {
    static const QRegularExpression domandaOFrammento(QStringLiteral("[?#]"));
    const QString ultima = indirizzo.section(domandaOFrammento, 0, 0).section(u'/', -1);
    const QString nome = QUrl::fromPercentEncoding(ultima.toUtf8());
    if (nome.isEmpty()) {
        return std::nullopt;
    }
    if (nome == u'.' || nome == QStringLiteral("..") || nome.contains(u'/') ||
        nome.contains(u'\\') || nome.contains(u'"') || HaControllo(nome)) {
        NonPubblicabile(QStringLiteral("L'indirizzo %1 non termina con il nome di un file: il "
                                       "nome %2 porterebbe fuori dalla cartella dei media. Nulla "
                                       "è stato pubblicato.")
                            .arg(indirizzo, nome));
    }
    return nome;
}

MediaPubblicazione::MediaPubblicazione(const QString& feed, const ProfiloPubblicazione& profilo,
                                       const QStringList& indirizzi)
    : m_profilo(profilo), m_archivio(feed) {
    const bool cartellaDelFeed = profilo.CartellaMediaEffettiva() == profilo.CartellaRemota();
    const QString destinazione = profilo.DestinazioneMedia();
    for (const QString& indirizzo : indirizzi) {
        const std::optional<QString> nome = NomeFile(indirizzo);
        if (!nome) {
            continue;
        }
        const std::optional<FileLocale> file = FileDi(indirizzo, *nome);
        if (!file) {
            continue;
        }
        const auto stesso =
            std::find_if(m_trovati.begin(), m_trovati.end(),
                         [&nome](const Media& media) { return media.nome == nome; });
        if (stesso != m_trovati.end()) {
            if (stesso->file.StessoContenuto(*file)) {
                continue;
            }
            NonPubblicabile(QStringLiteral("Gli indirizzi %1 e %2 terminano con lo stesso nome "
                                           "%3 ma vengono da file diversi (%4 e %5): sul server "
                                           "uno prenderebbe il posto dell'altro.")
                                .arg(stesso->indirizzo, indirizzo, *nome, stesso->file.percorso,
                                     file->percorso));
        }
        if (cartellaDelFeed && (nome->compare(profilo.nomeFeed, Qt::CaseInsensitive) == 0 ||
                                nome->compare(profilo.nomePagina, Qt::CaseInsensitive) == 0)) {
            NonPubblicabile(QStringLiteral("Il file %1 dell'indirizzo %2 prenderebbe il posto del "
                                           "feed o della pagina: indicare un'altra cartella dei "
                                           "media (chiave cartellamedia).")
                                .arg(*nome, indirizzo));
        }
        Media media{indirizzo, *nome, *file};
        m_trovati.push_back(media);
        const std::optional<FileLocale> pubblicato = m_archivio.Pubblicato(destinazione, *nome);
        if (!pubblicato || !pubblicato->StessoContenuto(*file)) {
            m_daCaricare.push_back(std::move(media));
        }
    }
}

std::optional<FileLocale> MediaPubblicazione::FileDi(const QString& indirizzo,
                                                     const QString& nome) const {
    const std::optional<FileLocale> pubblicato =
        m_archivio.Pubblicato(m_profilo.DestinazioneMedia(), nome);
    if (const std::optional<FileLocale> registrato = m_archivio.File(indirizzo)) {
        if (QFileInfo(registrato->percorso).isFile() || !pubblicato) {
            return FileLocale::Aggiornato(*registrato);
        }
        // Gone from the computer after it went up: the server has it.
        return std::nullopt;
    }
    if (m_profilo.cartellaMediaLocale.isEmpty()) {
        return std::nullopt;
    }
    const QString percorso =
        QFileInfo(QDir(m_profilo.cartellaMediaLocale).filePath(nome)).absoluteFilePath();
    if (!QFileInfo(percorso).isFile()) {
        return std::nullopt;
    }
    // The record of the last publication knows the file's hash while it is unchanged.
    if (pubblicato && pubblicato->percorso == percorso) {
        return FileLocale::Aggiornato(*pubblicato);
    }
    return FileLocale::Leggi(percorso);
}

std::vector<FileDaPubblicare> MediaPubblicazione::File() const {
    std::vector<FileDaPubblicare> file;
    for (const Media& media : m_daCaricare) {
        file.push_back({.locale = media.file.percorso,
                        .remoto = media.nome,
                        .cartella = m_profilo.CartellaMediaEffettiva()});
    }
    return file;
}

void MediaPubblicazione::Registra() {
    for (const Media& media : m_trovati) {
        if (m_archivio.File(media.indirizzo)) {
            m_archivio.RegistraFile(media.indirizzo, media.file);
        }
        m_archivio.RegistraPubblicato(m_profilo.DestinazioneMedia(), media.nome, media.file);
    }
    m_archivio.Salva();
}
