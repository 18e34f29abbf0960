// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/ColoreOle.h"

#include <array>

namespace {
constexpr quint32 BitSistema = 0x80000000;

// The palette role nearest to each system colour, by index.
constexpr std::array<QPalette::ColorRole, 31> RuoliSistema = {
    QPalette::Button,          // scroll bar
    QPalette::Dark,            // desktop
    QPalette::Highlight,       // active caption
    QPalette::Mid,             // inactive caption
    QPalette::Window,          // menu
    QPalette::Base,            // window
    QPalette::Shadow,          // window frame
    QPalette::WindowText,      // menu text
    QPalette::Text,            // window text
    QPalette::HighlightedText, // caption text
    QPalette::Button,          // active border
    QPalette::Button,          // inactive border
    QPalette::Dark,            // application workspace
    QPalette::Highlight,       // highlight
    QPalette::HighlightedText, // highlighted text
    QPalette::Button,          // button face
    QPalette::Dark,            // button shadow
    QPalette::PlaceholderText, // grey text
    QPalette::ButtonText,      // button text
    QPalette::WindowText,      // inactive caption text
    QPalette::Light,           // button highlight
    QPalette::Shadow,          // 3D dark shadow
    QPalette::Midlight,        // 3D light
    QPalette::ToolTipText,     // tooltip text
    QPalette::ToolTipBase,     // tooltip background
    QPalette::Window,          // unused index
    QPalette::Link,            // hot-tracked item
    QPalette::Highlight,       // gradient of the active caption
    QPalette::Mid,             // gradient of the inactive caption
    QPalette::Highlight,       // menu highlight
    QPalette::Window,          // menu bar
};
} // namespace

QColor ColoreOle::Colore(quint32 valore, const QPalette& tavolozza) {
    if ((valore & BitSistema) == 0) {
        return {static_cast<int>(valore & 0xFF), static_cast<int>((valore >> 8) & 0xFF),
                static_cast<int>((valore >> 16) & 0xFF)};
    }
    const quint32 indice = valore & ~BitSistema;
    const QPalette::ColorRole ruolo =
        indice < RuoliSistema.size() ? RuoliSistema.at(indice) : QPalette::Text;
    return tavolozza.color(QPalette::Active, ruolo);
}
