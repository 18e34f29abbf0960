// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/CampoLetto.h"
#include "util/Testo.h"

namespace {

// What libxml2 takes for a blank (xmlIsBlankNode).
bool TuttoBianco(const char* testo, int lunghezza) {
    for (int i = 0; i < lunghezza; ++i) {
        const char c = testo[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            return false;
        }
    }
    return true;
}

} // namespace

void CampoLetto::Inizia() {
    m_testo.clear();
    m_parti.clear();
    m_indentato = false;
    m_annidati = 0;
    m_inizioUtile = m_fineUtile = -1;
    m_inizioTesto = -1;
    m_testoBianco = true;
    m_inizioParte = -1;
}

void CampoLetto::Utile(qsizetype inizio) {
    if (m_inizioUtile < 0) {
        m_inizioUtile = inizio;
    }
    m_fineUtile = Dimensione();
}

void CampoLetto::ChiudeTesto() {
    if (m_inizioTesto >= 0 && !m_testoBianco) {
        Utile(m_inizioTesto);
    }
    m_inizioTesto = -1;
}

void CampoLetto::Parte(bool cdata) {
    if (InCima() && (m_parti.empty() || m_parti.back().second != cdata)) {
        m_parti.emplace_back(Dimensione(), cdata);
    }
}

std::vector<std::pair<QByteArray, bool>> CampoLetto::Raccolto() const {
    std::vector<std::pair<QByteArray, bool>> parti;
    for (std::size_t i = 0; i < m_parti.size(); ++i) {
        const qsizetype fine = i + 1 < m_parti.size() ? m_parti.at(i + 1).first : Dimensione();
        if (fine > m_parti.at(i).first) {
            parti.emplace_back(
                QByteArray(m_testo.data() + m_parti.at(i).first, fine - m_parti.at(i).first),
                m_parti.at(i).second);
        }
    }
    return parti;
}

void CampoLetto::Testo(const char* testo, int lunghezza) {
    Parte(false);
    if (InCima()) {
        if (m_inizioTesto < 0) {
            m_inizioTesto = Dimensione();
            m_testoBianco = true;
        }
        m_testoBianco = m_testoBianco && TuttoBianco(testo, lunghezza);
    }
    m_testo.append(testo, static_cast<std::size_t>(lunghezza));
}

void CampoLetto::Cdata(const char* testo, int lunghezza) {
    Parte(true);
    if (InCima()) {
        ChiudeTesto();
        m_indentato = true;
        const qsizetype inizio = Dimensione();
        m_testo.append(testo, static_cast<std::size_t>(lunghezza));
        Utile(inizio);
        return;
    }
    m_testo.append(testo, static_cast<std::size_t>(lunghezza));
}

void CampoLetto::Entita(const QByteArray& testo) {
    // A save writes what the reference stands for as text: read it as the text it becomes.
    Testo(testo.constData(), static_cast<int>(testo.size()));
}

void CampoLetto::Altro() {
    if (InCima()) {
        ChiudeTesto();
    }
}

void CampoLetto::ApreElemento() {
    if (m_annidati++ > 0) {
        return;
    }
    ChiudeTesto();
    m_indentato = true;
    m_inizioParte = Dimensione();
}

void CampoLetto::ChiudeElemento() {
    if (--m_annidati > 0) {
        return;
    }
    Utile(m_inizioParte);
}

QString CampoLetto::Tratto(qsizetype inizio, qsizetype fine) const {
    return ::Testo::DaUtf8(QByteArrayView(m_testo.data() + inizio, fine - inizio));
}

QString CampoLetto::Fine() {
    ChiudeTesto();
    if (!m_indentato) {
        return Tratto(0, Dimensione());
    }
    return m_inizioUtile < 0 ? QString() : Tratto(m_inizioUtile, m_fineUtile);
}
