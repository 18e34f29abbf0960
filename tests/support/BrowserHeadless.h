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
    // Runs it on the arguments with a throwaway profile and home, and no network of its own.
    // Its sandbox is left out only where it cannot start: as root, or where Chromium says it
    // has no usable sandbox (a container, a chroot). Its standard output, or nothing when it
    // failed or did not end within a minute; then motivo, when given, says which, with what
    // Chromium wrote on its standard error.
    static std::optional<QByteArray> Esegui(const QStringList& argomenti,
                                            QString* motivo = nullptr);
};
