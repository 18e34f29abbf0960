// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/FormaTag.h"
#include "format/XmlConservato.h"

#include <QStringList>
#include <vector>

// The values of tags read from and written into kept XML in place. A value written as it was
// read, or as it was read but for the blanks around it, leaves its element as it was; a new
// element goes after the others of its name, or after the other kept elements.
class CampiTag {
public:
    // An element of a tag that may come several times: its place among those of its name as
    // read (-1 for a new one) and its values.
    struct Riga {
        int origine = -1;
        QStringList valori;
        bool operator==(const Riga&) const = default;
    };

    // spaziSullaRadice: a new element's namespace is declared on the root (rss) where it is
    // not yet; otherwise the element declares it where nothing around does.
    CampiTag(XmlConservato& xml, bool spaziSullaRadice);

    // The values of the node in the order of the shape's parts, empty for what it lacks.
    static QStringList Valori(const NodoConservato* nodo, const FormaTag& forma);

    QStringList Primo(const FormaTag& forma) const;
    // All values empty remove the first element; with none yet, others make it.
    void ImpostaPrimo(const FormaTag& forma, const QStringList& valori);

    std::vector<Riga> Tutti(const FormaTag& forma) const;
    // The elements become the rows: a row with an origin edits that element, a new one comes
    // after the row before it, an element without a row and a row with no value go.
    void ImpostaTutti(const FormaTag& forma, const std::vector<Riga>& righe);

private:
    void Scrivi(XmlConservato::Nodo nodo, const FormaTag& forma, const QStringList& valori);
    XmlConservato::Nodo Nuovo(const FormaTag& forma, XmlConservato::Nodo prima);

    XmlConservato& m_xml;
    bool m_spaziSullaRadice;
};
