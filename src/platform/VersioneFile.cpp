// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VersioneFile.h"

#include "platform/ImprontaContenuto.h"
#include "platform/SistemaFile.h"

#include <sys/stat.h>

#include <ctime>

namespace {

qint64 Nanosecondi(const timespec& tempo) {
    return static_cast<qint64>(tempo.tv_sec) * 1'000'000'000 + tempo.tv_nsec;
}

qint64 Adesso() {
    timespec adesso = {};
    ::clock_gettime(CLOCK_REALTIME, &adesso);
    return Nanosecondi(adesso);
}

} // namespace

VersioneFile VersioneFile::DiDescrittore(int descrittore) {
    VersioneFile versione;
    // Taken before the state, so that a write after it counts as near when in doubt.
    const qint64 registrata = Adesso();
    struct stat stato = {};
    if (::fstat(descrittore, &stato) != 0) {
        return versione;
    }
    versione.m_nota = true;
    versione.m_dispositivo = stato.st_dev;
    versione.m_inode = stato.st_ino;
    versione.m_dimensione = stato.st_size;
    versione.m_modificaNs = Nanosecondi(stato.st_mtim);
    versione.m_registrataNs = registrata;
    return versione;
}

void VersioneFile::ImpostaImpronta(quint64 impronta) {
    m_impronta = impronta;
    m_conImpronta = true;
}

VersioneFile::Confronto VersioneFile::Confronta(const QString& percorso) const {
    if (!m_nota) {
        return Confronto::Invariato;
    }
    struct stat stato = {};
    if (::stat(SistemaFile::Nativo(percorso).constData(), &stato) != 0) {
        return Confronto::Mancante;
    }
    if (stato.st_size != m_dimensione) {
        return Confronto::Cambiato;
    }
    const bool stessoFile = stato.st_dev == m_dispositivo && stato.st_ino == m_inode &&
                            Nanosecondi(stato.st_mtim) == m_modificaNs;
    if (stessoFile && (!m_conImpronta || m_modificaNs < m_registrataNs - MargineIncertoNs)) {
        return Confronto::Invariato;
    }
    return StessoContenuto(percorso) ? Confronto::Invariato : Confronto::Cambiato;
}

bool VersioneFile::StessoContenuto(const QString& percorso) const {
    if (!m_conImpronta) {
        return false;
    }
    const std::optional<quint64> impronta = ImprontaContenuto::DiFile(percorso);
    return impronta && *impronta == m_impronta;
}
