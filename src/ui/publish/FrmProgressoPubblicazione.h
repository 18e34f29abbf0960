// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The progress of an upload: the file being sent, its bytes, and a button that cancels it. The
// dialog stays until the transfer has ended and cleared up; closing it is a cancel.
class FrmProgressoPubblicazione : public QDialog {
    Q_OBJECT

public:
    explicit FrmProgressoPubblicazione(QWidget* parent = nullptr);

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
    QPushButton* cmdAnnulla = nullptr;
};
