// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <utility>
#include <vector>

// The text of one field of an item, gathered from the parser's events as they come, with no
// node built: the text NodoLetto::Testo gives of the other elements. All text and CDATA below
// the element, joined, entities expanded; with CDATA or elements among its children, the
// white-space text and the comments at either end are the indentation of a pretty-printed file
// and are left out.
class CampoLetto {
public:
    void Inizia();
    // The text an entity reference stands for, read as plain text would be.
    void Entita(const QByteArray& testo);
    void Testo(const char* testo, int lunghezza);
    void Cdata(const char* testo, int lunghezza);
    // A comment or a processing instruction.
    void Altro();
    void ApreElemento();
    void ChiudeElemento();
    QString Fine();
    // All that was gathered so far, nothing left out, as its texts and CDATA sections (UTF-8)
    // in order (true for a section).
    std::vector<std::pair<QByteArray, bool>> Raccolto() const;

private:
    // Text that is not indentation, from inizio to the end gathered so far.
    void Utile(qsizetype inizio);
    qsizetype Dimensione() const { return static_cast<qsizetype>(m_testo.size()); }
    QString Tratto(qsizetype inizio, qsizetype fine) const;
    void ChiudeTesto();
    bool InCima() const { return m_annidati == 0; }

    // Appended to in many small pieces: a plain string does that cheapest.
    std::string m_testo;
    // Where each run of text or of CDATA begins, and which it is.
    std::vector<std::pair<qsizetype, bool>> m_parti;
    void Parte(bool cdata);
    // Some CDATA or an element among the field's own children.
    bool m_indentato = false;
    int m_annidati = 0;
    // The span of the parts that are not indentation.
    qsizetype m_inizioUtile = -1;
    qsizetype m_fineUtile = -1;
    // The run of text being read at the field's own level, and whether it is all blanks.
    qsizetype m_inizioTesto = -1;
    bool m_testoBianco = true;
    // Where the element being read at the field's own level began.
    qsizetype m_inizioParte = -1;
};
