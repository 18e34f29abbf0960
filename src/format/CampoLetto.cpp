// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/CampoLetto.h"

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

void CampoLetto::Inizia(bool descrizione) {
    m_testo.truncate(0);
    m_stato = Stato::Tutto;
    m_descrizione = descrizione;
    m_indentato = false;
    m_annidati = 0;
    m_inizioUtile = m_fineUtile = -1;
    m_inizioTesto = -1;
    m_testoBianco = true;
    m_inizioParte = -1;
    m_inizioRisultato = m_fineRisultato = -1;
}

void CampoLetto::Utile(qsizetype inizio) {
    if (m_inizioUtile < 0) {
        m_inizioUtile = inizio;
    }
    m_fineUtile = m_testo.size();
}

void CampoLetto::ChiudeTesto() {
    if (m_inizioTesto >= 0 && !m_testoBianco) {
        Utile(m_inizioTesto);
    }
    m_inizioTesto = -1;
}

void CampoLetto::Testo(const char* testo, int lunghezza) {
    if (InCima()) {
        if (m_inizioTesto < 0) {
            m_inizioTesto = m_testo.size();
            m_testoBianco = true;
        }
        m_testoBianco = m_testoBianco && TuttoBianco(testo, lunghezza);
    }
    m_testo.append(testo, lunghezza);
}

void CampoLetto::Cdata(const char* testo, int lunghezza) {
    if (InCima()) {
        ChiudeTesto();
        m_indentato = true;
        const qsizetype inizio = m_testo.size();
        m_testo.append(testo, lunghezza);
        Utile(inizio);
        return;
    }
    m_testo.append(testo, lunghezza);
}

QByteArray& CampoLetto::PrimaDiEntita() {
    if (InCima()) {
        ChiudeTesto();
        m_inizioParte = m_testo.size();
    }
    return m_testo;
}

void CampoLetto::DopoEntita() {
    if (InCima()) {
        Utile(m_inizioParte);
    }
}

void CampoLetto::Altro() {
    if (InCima()) {
        ChiudeTesto();
    }
}

void CampoLetto::ApreElemento() {
    if (m_annidati++ > 0 || m_stato == Stato::Chiuso) {
        return;
    }
    ChiudeTesto();
    m_indentato = true;
    if (m_descrizione) {
        // What comes before the first element, from its first part that is not indentation.
        if (m_inizioUtile >= 0 && m_inizioUtile < m_testo.size()) {
            m_inizioRisultato = m_inizioUtile;
            m_fineRisultato = m_testo.size();
            m_stato = Stato::Chiuso;
            return;
        }
        m_stato = Stato::PrimoElemento;
    }
    m_inizioParte = m_testo.size();
}

void CampoLetto::ChiudeElemento() {
    if (--m_annidati > 0 || m_stato == Stato::Chiuso) {
        return;
    }
    if (m_stato == Stato::PrimoElemento) {
        m_inizioRisultato = m_inizioParte;
        m_fineRisultato = m_testo.size();
        m_stato = Stato::Chiuso;
        return;
    }
    Utile(m_inizioParte);
}

QString CampoLetto::Fine() {
    if (m_inizioRisultato >= 0) {
        return QString::fromUtf8(
            QByteArrayView(m_testo).sliced(m_inizioRisultato, m_fineRisultato - m_inizioRisultato));
    }
    ChiudeTesto();
    if (!m_indentato) {
        return QString::fromUtf8(m_testo);
    }
    if (m_inizioUtile < 0) {
        return {};
    }
    return QString::fromUtf8(
        QByteArrayView(m_testo).sliced(m_inizioUtile, m_fineUtile - m_inizioUtile));
}
