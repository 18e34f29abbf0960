// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/XmlConservato.h"

#include <QWidget>
#include <functional>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

// The kept elements that no field shows, as a list of XML fragments: the one chosen shows in
// a text box, where it can be changed and applied (only a well-formed element whose prefixes
// are declared is taken), and it can be removed; a new one can be added.
class ListaFrammenti : public QWidget {
    Q_OBJECT

public:
    using Elenco = std::function<std::vector<XmlConservato::Nodo>()>;

    // elenco gives the elements to list; prima runs before the XML changes, dopo after it;
    // controllo may refuse an element applied.
    ListaFrammenti(XmlConservato& xml, Elenco elenco, std::function<void()> prima,
                   std::function<void()> dopo, XmlConservato::Controllo controllo,
                   QWidget* parent = nullptr);

    // Lists the elements again, the chosen row kept where it can be.
    void Aggiorna();

private:
    void MostraScelto();
    void cmdApplica_Click();
    void cmdNuovo_Click();
    void cmdRimuovi_Click();

    XmlConservato& m_xml;
    Elenco m_elenco;
    std::function<void()> m_prima;
    std::function<void()> m_dopo;
    XmlConservato::Controllo m_controllo;
    std::vector<XmlConservato::Nodo> m_nodi;

    QListWidget* lstAltri = nullptr;
    QPlainTextEdit* txtFrammento = nullptr;
    QPushButton* cmdApplica = nullptr;
    QPushButton* cmdNuovo = nullptr;
    QPushButton* cmdRimuovi = nullptr;
};
