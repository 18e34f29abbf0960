// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class ItemTable;

// The base address that enclosures chosen from a file go under, remembered for each document:
// in the settings by the document's path, and for a document without one until it changes.
// A document with nothing remembered offers the folder of its first enclosure.
class BaseAllegati {
public:
    BaseAllegati(std::function<QString()> percorso, const ItemTable& items);

    QString Base();
    void Ricorda(const QString& base);

private:
    static QString Chiave(const QString& percorso);

    std::function<QString()> m_percorso;
    const ItemTable& m_items;
    // The base and the path it was remembered for.
    QString m_base;
    QString m_perPercorso;
    bool m_letta = false;
};
