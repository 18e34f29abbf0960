// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class Trasporto;

// What the transfer's library (libcurl and OpenSSL) offers to the editor's, which loads it on
// the first publication: a C name, so that TrasportoCaricato finds it by name.
extern "C" {
// A new TrasportoCurl, owned by the caller.
Q_DECL_EXPORT Trasporto* qztessavo_trasporto();
}
