// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QMenu;

// The recent-files submenu: the menu array mnrec, element 0 standing in for an empty list, and
// the list of the ten most recently saved files in the settings store that the menu mirrors.
class ListaRecenti : public QObject {
    Q_OBJECT

public:
    static constexpr int MassimoVoci = 10;

    explicit ListaRecenti(QMenu* mnrecenti);

    // Rebuilds the submenu from the store.
    void CaricaRecenti();
    // Puts the path at the top of the stored list, after it the menu's other entries.
    void AggiungiRecente(const QString& percorso);

    // The elements of mnrec, element 0 first.
    const QList<QAction*>& mnrec() const { return m_mnrec; }

signals:
    // An entry was chosen: the path to open.
    void ApriRecente(const QString& percorso);

private:
    static QString Chiave(int posizione);
    static QString Percorso(const QAction* voce);
    void mnrec_Click(int indice);

    QMenu* m_mnrecenti;
    QList<QAction*> m_mnrec;
};
