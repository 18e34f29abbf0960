// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QString>

// Every section and key of the per-user settings store, with its default, in one place.
namespace ChiaviImpostazioni {

// The recent files: keys "url1" to "url10" of section "murl", the latest first; none by default.
inline QString SezioneRecenti() {
    return QStringLiteral("murl");
}
inline QString ChiaveRecente(int posizione) {
    return QStringLiteral("url") + QString::number(posizione);
}

// The folder of the file last chosen in a file dialog.
inline QString SezioneDialoghi() {
    return QStringLiteral("dialoghi");
}
inline QString ChiaveUltimaCartella() {
    return QStringLiteral("ultimacartella");
}
// Where a dialog starts when there is no document's folder and no last folder.
inline QString CartellaPredefinita() {
    return QDir::homePath();
}

// The main window's geometry and state, as Qt saves them, in Base64; none by default.
inline QString SezioneFinestra() {
    return QStringLiteral("finestra");
}
inline QString ChiaveGeometria() {
    return QStringLiteral("geometria");
}
inline QString ChiaveStato() {
    return QStringLiteral("stato");
}

} // namespace ChiaviImpostazioni
