// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <functional>

class DocumentoRss;

// Keeps the recovery copy of the window's document: a few seconds after the last change of a
// modified document, a copy of it taken on this thread is written on a worker, so typing never
// waits for the disk; the copy goes once the document is saved, undone back to its file or
// dropped.
class RecuperoAutomatico : public QObject {
    Q_OBJECT

public:
    static constexpr int AttesaMs = 3000;

    // percorso gives the document's file (empty for a new one).
    RecuperoAutomatico(DocumentoRss& documento, std::function<QString()> percorso,
                       QObject* parent = nullptr);
    // Waits for the copy being written; the copy itself stays.
    ~RecuperoAutomatico() override;

    // Writes the copy now, on this thread, when the document is modified: the program is about
    // to end without asking.
    void ScriviOra();
    // The changes were dropped: the copy goes.
    void Scarta();
    // Waits until what was asked of the worker is done.
    void Attendi();

signals:
    // A copy was written (on the worker's thread).
    void Scritta();

private:
    void Pianifica();
    void Scrivi();

    DocumentoRss& m_documento;
    std::function<QString()> m_percorso;
    QTimer m_attesa;
    // One thread, so that writing and removing keep their order.
    QThreadPool m_lavoratore;
};
