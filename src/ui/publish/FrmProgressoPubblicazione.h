// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Trasporto.h"

#include <QDialog>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of an upload: the file being sent, its bytes, the bytes of the whole
// publication, and a button that cancels it. The dialog stays until the transfer has ended and
// cleared up; closing it is a cancel.
class FrmProgressoPubblicazione : public QDialog {
    Q_OBJECT

public:
    explicit FrmProgressoPubblicazione(QWidget* parent = nullptr);

    // The files the publication uploads, in order, for the total.
    void ImpostaFile(const std::vector<FileDaPubblicare>& file);
    void Aggiorna(const QString& nome, qint64 inviati, qint64 totale);
    // For a request that uploads nothing (the test of a connection): its title and the cancel,
    // no bar.
    void SoloAttesa(const QString& titolo);

signals:
    void Annullato();

public slots:
    void reject() override;

private:
    QLabel* lblFile = nullptr;
    QLabel* lblByte = nullptr;
    QProgressBar* barAvanzamento = nullptr;
    QLabel* lblTotale = nullptr;
    QProgressBar* barTotale = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    // The names and sizes of the files, and the one being sent.
    std::vector<std::pair<QString, qint64>> m_file;
    size_t m_corrente = 0;
};
