// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/BaseAllegati.h"

#include "format/ElementiItem.h"
#include "model/ItemTable.h"
#include "platform/ImpostazioniUtente.h"
#include "publish/ArchivioMedia.h"
#include "publish/ArchivioProfili.h"
#include "util/QzErrore.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <utility>

namespace {
const QString Sezione = QStringLiteral("BasiAllegati");
}

BaseAllegati::BaseAllegati(std::function<QString()> percorso, const ItemTable& items)
    : m_percorso(std::move(percorso)), m_items(items) {}

QString BaseAllegati::Chiave(const QString& percorso) {
    // Paths hold what settings keys cannot: the key is the path's digest.
    return QString::fromLatin1(
        QCryptographicHash::hash(QFileInfo(percorso).absoluteFilePath().toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex());
}

QString BaseAllegati::Base() {
    const QString percorso = m_percorso();
    if (!percorso.isEmpty()) {
        try {
            const std::optional<ProfiloPubblicazione> profilo = ArchivioProfili::Leggi(percorso);
            if (profilo && !profilo->indirizzoMedia.isEmpty()) {
                return profilo->indirizzoMedia;
            }
        } catch (const QzErrore&) {
            // A profile that cannot be read is reported where it is used to publish.
        }
    }
    if (!m_letta || percorso != m_perPercorso) {
        m_perPercorso = percorso;
        m_letta = true;
        m_base = percorso.isEmpty()
                     ? QString()
                     : ImpostazioniUtente::LeggiImpostazione(Sezione, Chiave(percorso));
    }
    if (!m_base.isEmpty()) {
        return m_base;
    }
    for (int riga = 0; riga < m_items.Conteggio(); ++riga) {
        const std::vector<Allegato> allegati =
            ElementiItem::AllegatiDi(m_items.RigaAt(riga).conservati);
        if (!allegati.empty() && allegati.front().url.contains(u'/')) {
            return allegati.front().url.section(u'/', 0, -2) + u'/';
        }
    }
    return {};
}

void BaseAllegati::RicordaFile(const QString& indirizzo, const QString& percorso) {
    if (!indirizzo.isEmpty()) {
        m_fileScelti.emplace_back(indirizzo, percorso);
    }
}

void BaseAllegati::Salvato(const QString& feed) {
    if (m_fileScelti.empty()) {
        return;
    }
    ArchivioMedia archivio(feed);
    for (const auto& [indirizzo, percorso] : m_fileScelti) {
        try {
            archivio.RegistraFile(indirizzo, FileLocale::Leggi(percorso));
        } catch (const QzErrore&) {
            // Gone since it was chosen: publishing finds no file for it, as for an address
            // typed by hand.
        }
    }
    m_fileScelti.clear();
    archivio.Salva();
}

void BaseAllegati::Ricorda(const QString& base) {
    m_base = base;
    m_perPercorso = m_percorso();
    m_letta = true;
    if (m_perPercorso.isEmpty()) {
        return;
    }
    try {
        ImpostazioniUtente::SalvaImpostazione(Sezione, Chiave(m_perPercorso), base);
    } catch (const QzErrore&) {
        // Only a convenience: the base stays remembered for this session.
    }
}
