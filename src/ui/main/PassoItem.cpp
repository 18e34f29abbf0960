// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/PassoItem.h"

#include <utility>

PassoItem::PassoItem(std::function<void()> rifai, std::function<void()> annulla)
    : m_rifai(std::move(rifai)), m_annulla(std::move(annulla)) {}

void PassoItem::redo() {
    if (std::exchange(m_eseguito, false)) {
        return;
    }
    m_rifai();
}

void PassoItem::undo() {
    m_annulla();
}
