// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Headless Chromium for the tests that look at a page as a browser shows it.
class BrowserHeadless {
public:
    // The chromium found on PATH; empty when it is not installed.
    static QString Programma();
    // Runs it on the arguments with a throwaway profile and no network of its own
    // (--no-sandbox only when running as root, where it would not start without). Its
    // standard output, or nothing when it failed or did not end within a minute.
    static std::optional<QByteArray> Esegui(const QStringList& argomenti);
};
