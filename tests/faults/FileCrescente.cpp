// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileCrescente.h"

#include <QFile>

#include <chrono>

namespace {

// Keeps a feed file growing while something else reads it. The constructor writes the head and
// 1000 items and closes the file before it starts the thread, so the thread's items come after
// them, numbered from 1000. Ferma raises the stop flag, joins the thread and only then appends the
// closing tags; the destructor calls it too, and a second call finds nothing to join.
QByteArray Item(qint64 numero) {
    return "<item><title>Item " + QByteArray::number(numero) +
           "</title><link>http://www.example.it/" + QByteArray::number(numero) +
           "</link><description>" + QByteArray(2000, 'd') + "</description></item>\n";
}

// Beyond this the writer waits for the reader instead of filling the disk.
constexpr qint64 MassimoItem = 20000;

} // namespace

FileCrescente::FileCrescente(const QString& percorso) : m_percorso(percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("File non scrivibile: %s", qPrintable(percorso));
    }
    file.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rss version=\"2.0\">\n"
               "<channel>\n<title>Cresce</title>\n");
    for (qint64 i = 0; i < 1000; ++i) {
        file.write(Item(i));
    }
    file.close();
    m_scrittore = std::thread([this] { Cresci(); });
}

FileCrescente::~FileCrescente() {
    Ferma();
}

void FileCrescente::Ferma() {
    if (!m_scrittore.joinable()) {
        return;
    }
    m_ferma = true;
    m_scrittore.join();
    QFile file(m_percorso);
    if (file.open(QIODevice::Append)) {
        file.write("</channel>\n</rss>\n");
    }
}

void FileCrescente::Cresci() {
    QFile file(m_percorso);
    // Unbuffered, so that an item has been handed to the system before m_aggiunti counts it.
    if (!file.open(QIODevice::Append | QIODevice::Unbuffered)) {
        return;
    }
    while (!m_ferma) {
        if (m_aggiunti < MassimoItem) {
            file.write(Item(1000 + m_aggiunti));
            ++m_aggiunti;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
}
