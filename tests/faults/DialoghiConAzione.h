// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DialoghiScriptati.h"

#include <functional>

// The scripted dialogs, with something done to the chosen file once the open dialog has
// answered and before the command goes on with it.
class DialoghiConAzione : public DialoghiScriptati {
public:
    std::optional<QString> ApriFile(const RichiestaFile& richiesta) override;

    std::function<void(const QString&)> DopoApriFile;
};
