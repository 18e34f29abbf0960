// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One step of a document's history: a change that can be undone and done again. A step has
// already run once when the history records it.
class PassoCronologia {
public:
    PassoCronologia() = default;
    PassoCronologia(const PassoCronologia&) = delete;
    PassoCronologia& operator=(const PassoCronologia&) = delete;
    virtual ~PassoCronologia() = default;

    virtual void Esegui() = 0;
    virtual void Annulla() = 0;
    // Takes the step that just ran after this one into it, as more typing in the same field;
    // true when it did, and the later step is then dropped.
    virtual bool Unisci(const PassoCronologia& successivo) {
        static_cast<void>(successivo);
        return false;
    }
    // After a merge: the step as a whole changes nothing, and leaves the history.
    virtual bool Nullo() const { return false; }
};
