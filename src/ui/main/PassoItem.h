// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUndoCommand>
#include <functional>

// One item command in the history: how it is done again and how it is undone. The command has
// already run once when it is recorded, so the first redo the history asks for is skipped.
class PassoItem : public QUndoCommand {
public:
    PassoItem(std::function<void()> rifai, std::function<void()> annulla);

    void redo() override;
    void undo() override;

private:
    std::function<void()> m_rifai;
    std::function<void()> m_annulla;
    bool m_eseguito = true;
};
