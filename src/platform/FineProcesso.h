// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

// The end of the editor's process, as large programs end: once its window is gone and what it
// writes is written, the process leaves without freeing what it still holds block by block (for
// a large feed a fifth of the time from start to end); the system takes that memory back at
// once. A build with a leak checker frees everything as usual, so that leaks are still found.
class FineProcesso {
public:
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool SmontaggioCompleto = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    static constexpr bool SmontaggioCompleto = true;
#else
    static constexpr bool SmontaggioCompleto = false;
#endif
#else
    static constexpr bool SmontaggioCompleto = false;
#endif

    // Keeps oggetto, reachable, until the process leaves; with SmontaggioCompleto it is freed
    // here.
    template <typename T> static void Trattieni([[maybe_unused]] T oggetto) {
        if constexpr (!SmontaggioCompleto) {
            Tieni(std::make_shared<T>(std::move(oggetto)));
        }
    }
    // Flushes the standard streams and ends the process with codice, without running the
    // destructors of static objects; with SmontaggioCompleto, as exit() does.
    [[noreturn]] static void Esci(int codice);

private:
    static void Tieni(std::shared_ptr<void> oggetto);
};
