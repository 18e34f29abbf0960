// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolBar>

class QLabel;
class QPushButton;

// The row under the toolbar that tells, without stopping the user, that the open file was
// changed or removed on disk by someone else, and offers to read it again. Hidden until then;
// a screen reader reads it as an alert when it appears.
class AvvisoFileCambiato : public QToolBar {
    Q_OBJECT

public:
    explicit AvvisoFileCambiato(QWidget* parent = nullptr);

    // The file at percorso holds something else than the document shows.
    void MostraCambiato(const QString& percorso);
    // Nothing stands at percorso any more.
    void MostraMancante(const QString& percorso);

    QLabel* Testo() const { return m_testo; }
    QPushButton* PulsanteRicarica() const { return m_ricarica; }
    QPushButton* PulsanteIgnora() const { return m_ignora; }
    // Whether the bar offers to read the file again (not when nothing is there to read).
    bool RicaricaOfferta() const;

signals:
    void RicaricaRichiesta();

private:
    void Mostra(const QString& testo, const QString& percorso, bool ricaricabile);

    QLabel* m_testo;
    QPushButton* m_ricarica;
    QAction* m_azioneRicarica;
    QPushButton* m_ignora;
};
