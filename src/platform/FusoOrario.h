// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The local time zone as the C library finds it.
class FusoOrario {
public:
    // Without TZ, the GNU C library looks at /etc/localtime again (a stat of the file) on every
    // local-time conversion, to see whether the zone changed: seven times an item when a feed
    // is checked. Naming that same file in TZ makes it read the zone once and keep it, with the
    // same results. For a process that ends in seconds; the editor keeps following the zone.
    // Nothing changes when TZ is already set or on another C library.
    static void FissaPerIlProcesso();
};
