// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What feed readers follow: an absolute http or https address with a host.
struct IndirizzoWeb {
    // The text as it stands; callers trim it where blanks around it do not count.
    static bool Assoluto(const QString& testo);
};
