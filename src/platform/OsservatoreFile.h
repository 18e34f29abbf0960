// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

// Watches one file for changes made on disk by anyone, the program included: also when the file
// is replaced by renaming another over it, as editors and "sed -i" do, or removed and made
// again. A burst of changes is told once, when it has calmed down; whether the file really
// differs from what the program knows is for the listener to tell.
class OsservatoreFile : public QObject {
    Q_OBJECT

public:
    explicit OsservatoreFile(QObject* parent = nullptr);

    // Watches this file from now on; an empty path watches nothing.
    void Osserva(const QString& percorso);
    const QString& Percorso() const { return m_percorso; }

    // How long the file must stay quiet before the change is told.
    static constexpr int AttesaMs = 300;

signals:
    void Cambiato();

private:
    void Segnala();
    // The file is watched again when something stands at its path: a watch follows the file
    // it was put on, which a rename takes away.
    void RiprendiFile();

    QFileSystemWatcher m_sorveglianza;
    QTimer m_attesa;
    QString m_percorso;
};
