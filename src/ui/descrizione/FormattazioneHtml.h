// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// One change of HTML source: lunghezza characters from inizio become testo; afterwards the
// selection runs from selezioneDa to selezioneA.
struct ModificaSorgente {
    qsizetype inizio = 0;
    qsizetype lunghezza = 0;
    QString testo;
    qsizetype selezioneDa = 0;
    qsizetype selezioneA = 0;

    // The source with the change made.
    QString Applicata(const QString& sorgente) const;
};

// The formatting bar's edits of a description's HTML source, made around the selection (from
// da to a) and nowhere else, so that the rest of the source stays as the user wrote it. The
// markup made is plain: b, i, a href, ul/ol/li, img src alt and p, without attributes of style.
class FormattazioneHtml {
public:
    enum class Stile { Grassetto, Corsivo, Paragrafo };
    enum class Elenco { Puntato, Numerato };

    // The selection in the style's element, or out of it when it is in one already. Paragraphs
    // parted by an empty line become a paragraph each.
    static ModificaSorgente Formatta(const QString& sorgente, qsizetype da, qsizetype a,
                                     Stile stile);
    // The selection as the text of a link; with none, the address is the text.
    static ModificaSorgente Collegamento(const QString& sorgente, qsizetype da, qsizetype a,
                                         const QString& indirizzo);
    // Each line of the selection an entry of a list; a whole list selected becomes lines again,
    // or the other kind of list.
    static ModificaSorgente Elenca(const QString& sorgente, qsizetype da, qsizetype a,
                                   Elenco elenco);
    // A picture in place of the selection.
    static ModificaSorgente Immagine(qsizetype da, qsizetype a, const QString& indirizzo,
                                     const QString& alternativo);

    // A value in an attribute between double quotes, and a text between tags.
    static QString Attributo(const QString& valore);
    static QString TestoHtml(const QString& testo);
};
