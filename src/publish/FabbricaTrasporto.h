// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/Trasporto.h"

#include <functional>
#include <memory>

// Makes the transfer a publication uses. Whoever starts the publishing commands gives it: the
// editor gives libcurl's, loaded from a library of its own (TrasportoCaricato), tests theirs.
using FabbricaTrasporto = std::function<std::unique_ptr<Trasporto>()>;
