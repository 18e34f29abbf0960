// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

class ItemTable;

// What a document remembers of the files its enclosures and pictures are chosen from: the base
// address they go under, in the settings by the document's path (for a document without one
// until it changes), the media address of its publishing profile first; a document with
// nothing remembered offers the folder of its first enclosure. And the local file of each
// address, recorded for the document's file when it is saved, so that publishing uploads it.
class BaseAllegati {
public:
    BaseAllegati(std::function<QString()> percorso, const ItemTable& items);

    QString Base();
    void Ricorda(const QString& base);

    void RicordaFile(const QString& indirizzo, const QString& percorso);
    // The document was saved as `feed`: the files chosen go on record for it. Throws QzErrore
    // when the record cannot be written.
    void Salvato(const QString& feed);
    // Another document: the files chosen for this one are forgotten.
    void DimenticaFile() { m_fileScelti.clear(); }

private:
    static QString Chiave(const QString& percorso);

    std::function<QString()> m_percorso;
    const ItemTable& m_items;
    // The base and the path it was remembered for.
    QString m_base;
    QString m_perPercorso;
    bool m_letta = false;
    // Address and local path of each file chosen since the last save.
    std::vector<std::pair<QString, QString>> m_fileScelti;
};
