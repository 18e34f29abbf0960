// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/NodoConservato.h"

#include <QString>
#include <array>
#include <vector>

// The feed's items as rows of six texts, with the 16-bit item count kept beside them.
// With a count of 0 the table holds either no rows (new document, last item deleted) or one
// placeholder row of empty texts (after a read without items or a failed read).
class ItemTable {
public:
    enum Colonna { ColTitolo = 0, ColLink, ColDescrizione, ColAutore, ColData, ColGuid };
    static constexpr int NumeroColonne = 6;
    static constexpr int MassimoItem = 32767;

    struct Riga {
        // A field whose element holds more than its text (attributes, comments, markup): the
        // element stays among the kept children, the last of its name, and this is the text
        // read from it. While the column holds that text the element is written as it was.
        // A guid read without anything more is noted too, with no element, so that it is
        // written again without an isPermaLink.
        struct CampoConservato {
            int colonna;
            QString letto;
            bool elemento = true;
            bool operator==(const CampoConservato&) const = default;
        };

        std::array<QString, NumeroColonne> campi;
        // What the file's item holds that the columns do not: the element "item" with its
        // namespace declarations and attributes and its other children, in order.
        NodoConservato conservati = NodoConservato::Elemento(QByteArrayLiteral("item"));
        std::vector<CampoConservato> campiConservati = {};

        // The field of that column kept as an element, or nullptr.
        const CampoConservato* CampoDi(int colonna) const;
        bool operator==(const Riga&) const = default;
    };

    qint16 Conteggio() const { return m_conteggio; }
    // The table's own extent, which the writers walk; it differs from the count only for the
    // placeholder row.
    int NumeroRighe() const { return static_cast<int>(m_righe.size()); }

    const QString& Valore(int colonna, int riga) const;
    void ImpostaValore(int colonna, int riga, const QString& valore);
    const Riga& RigaAt(int riga) const { return m_righe.at(static_cast<size_t>(riga)); }
    Riga& RigaAt(int riga) { return m_righe.at(static_cast<size_t>(riga)); }

    // No storage, count 0.
    void Rilascia();
    // One row of empty texts, count 0.
    void ReimpostaSegnaposto();
    // n rows of empty texts and a count of n; more than 32767 fails with the overflow error.
    void Ridimensiona(int n);
    // These rows, and their number as the count; more than 32767 fails as Ridimensiona does.
    void Prendi(std::vector<Riga> righe);
    // Adds an empty row at the end (dropping a placeholder first) and returns its index;
    // fails with the overflow error when the count is at its limit.
    int Aggiungi();
    // Removes a row, keeping the order of the others; the last row releases the storage.
    void Elimina(int riga);
    // Moves a row to another position, the rows between shifting by one.
    void Sposta(int da, int a);
    // Puts a row in at a position with the count raised by one (used to undo a deletion).
    void Inserisci(int riga, Riga valori);
    // The rows in a new order: row i becomes the row that was at ordine[i].
    void Riordina(const std::vector<int>& ordine);
    // Takes out the rows at these positions (ascending, no repeats), the others keeping their
    // order, in one pass; the rows taken, in that order. Taking every row releases the storage.
    std::vector<Riga> Togli(const std::vector<int>& righe);
    // Puts rows back where Togli took them from.
    void Rimetti(const std::vector<int>& righe, std::vector<Riga> valori);

    // The same rows and the same count.
    bool operator==(const ItemTable&) const = default;

private:
    std::vector<Riga> m_righe;
    qint16 m_conteggio = 0;
};
