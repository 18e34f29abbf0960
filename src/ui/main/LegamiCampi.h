// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/DocumentoRss.h"

#include <QObject>
#include <QVariant>
#include <array>
#include <functional>

// The window's header and image fields as views of the document: what is typed or set in a
// field goes to the document as a command, and what changes in the document (undo, redo, a new
// or opened document) shows in its field.
class LegamiCampi : public QObject {
    Q_OBJECT

public:
    using Leggi = std::function<QVariant()>;
    using Scrivi = std::function<void(const QVariant&)>;

    // A child of the document: the fields stop sending to it when it goes.
    explicit LegamiCampi(DocumentoRss& documento);

    void Lega(DocumentoRss::Campo campo, Leggi leggi, Scrivi scrivi);
    // The field of campo changed.
    void Invia(DocumentoRss::Campo campo);

private:
    // The document's value into the field; unless sempre, only when the field shows another.
    void Mostra(DocumentoRss::Campo campo, bool sempre);
    void MostraTutti(bool sempre);

    struct Legame {
        Leggi leggi;
        Scrivi scrivi;
    };

    DocumentoRss& m_documento;
    std::array<Legame, DocumentoRss::NumeroCampi> m_legami;
    // While a field shows the document, its change is not sent back.
    bool m_mostrando = false;
};
