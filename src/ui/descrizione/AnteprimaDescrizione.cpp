// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/descrizione/AnteprimaDescrizione.h"

#include <QScrollBar>
#include <QTextDocument>

namespace {
// QTextDocument reads a local file itself when the browser gives no resource: only the
// document can refuse.
class DocumentoChiuso : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int, const QUrl&) override { return QVariant(); }
};
} // namespace

AnteprimaDescrizione::AnteprimaDescrizione(QWidget* parent) : QTextBrowser(parent) {
    setDocument(new DocumentoChiuso(this));
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void AnteprimaDescrizione::Mostra(const QString& html) {
    const int posizione = verticalScrollBar()->value();
    setHtml(html);
    verticalScrollBar()->setValue(posizione);
}
