// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The feed's texts go into the pages as HTML, but a page must not act by itself: markup that
// navigates (meta refresh, base), frames another page (iframe, frame, object, embed), submits
// (form) or fetches a style sheet (link) is taken out, the rest stays.
class PuliziaHtml {
public:
    // Whether the text holds a tag of such an element; when not, it goes into the page as it is.
    // A browser makes an element only of "<" followed by its name, so looking at the text is
    // enough to know that none can appear.
    static bool DaPulire(QStringView testo);
    // The text as libxml2's HTML parser reads it, without such elements, without comments,
    // scripts and style elements (whose content would be written unescaped), every text and
    // value escaped again. A text the parser cannot read becomes plain text.
    static QString Pulisci(const QString& testo);
};
