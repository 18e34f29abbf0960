// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/PassoCronologia.h"

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// The undo history of a document: the steps done, and those undone that can be done again
// until a new step drops them. A step that fails when it first runs is not recorded; a group
// records the steps of one command as one.
class CronologiaDocumento : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~CronologiaDocumento() override;

    // Runs the step and records it, merged into the last one when that takes it in.
    void Registra(std::unique_ptr<PassoCronologia> passo);
    // Runs azioni; the steps they record become one step. When azioni fail, what they did is
    // undone and the error goes on.
    void Gruppo(const std::function<void()>& azioni);

    bool PuoAnnullare() const { return m_indice > 0; }
    bool PuoRipetere() const { return m_indice < Numero(); }
    void Annulla();
    void Ripeti();

    // Steps recorded, and how many of them are done: the position that undo and redo move.
    int Numero() const { return static_cast<int>(m_passi.size()); }
    int Indice() const { return m_indice; }

    // Empties the history; what is there now is the saved state.
    void Azzera();
    // The program ends: the steps go to FineProcesso, without a signal.
    void LasciaAllaFine();
    // The document is saved as it stands at the present position.
    void SegnaPuntoSalvato();
    // The saved state can no longer be reached by undo or redo (it was changed outside the
    // history).
    void PerdiPuntoSalvato() { m_salvato = -1; }
    // Undo or redo brought the document back to where it was last saved (a command that
    // happens to give the saved values back, as typing and deleting, does not count).
    bool AlPuntoSalvato() const { return !m_comandoDopoSpostamento && m_indice == m_salvato; }
    // The next step starts anew even when the last one would take it in (the user left the
    // field).
    void InterrompiUnione() { m_unibile = false; }

signals:
    // A step was done, undone or done again.
    void Cambiata();
    void PuoAnnullareCambiato(bool puo);
    void PuoRipetereCambiato(bool puo);

private:
    void Accoda(std::unique_ptr<PassoCronologia> passo);
    // Runs a move of the position and tells what it changed.
    void Sposta(const std::function<void()>& movimento);

    std::vector<std::unique_ptr<PassoCronologia>> m_passi;
    int m_indice = 0;
    // The position of the last save, -1 once no undo or redo leads back to it.
    int m_salvato = 0;
    bool m_comandoDopoSpostamento = false;
    bool m_unibile = false;
    // The steps of the group being recorded, when there is one.
    std::vector<std::unique_ptr<PassoCronologia>>* m_gruppo = nullptr;
};
