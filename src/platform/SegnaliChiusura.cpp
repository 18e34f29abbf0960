// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SegnaliChiusura.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr std::array Segnali = {SIGTERM, SIGHUP, SIGINT};
// The pipe's ends; one instance at a time owns them.
int scrittura = -1;
int lettura = -1;

void Gestore(int segnale) {
    const int errore = errno;
    const auto byte = static_cast<unsigned char>(segnale);
    // Only what is safe in a handler: a full pipe drops the byte, and one is enough.
    [[maybe_unused]] const ssize_t scritti = write(scrittura, &byte, 1);
    errno = errore;
}
} // namespace

SegnaliChiusura::SegnaliChiusura(QObject* parent) : QObject(parent) {
    std::array<int, 2> tubo{};
    if (pipe2(tubo.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    lettura = tubo[0];
    scrittura = tubo[1];
    m_notifica = new QSocketNotifier(lettura, QSocketNotifier::Read, this);
    connect(m_notifica, &QSocketNotifier::activated, this, &SegnaliChiusura::Leggi);
    struct sigaction azione {};
    azione.sa_handler = Gestore;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    for (const int segnale : Segnali) {
        sigaction(segnale, &azione, nullptr);
    }
}

SegnaliChiusura::~SegnaliChiusura() {
    if (m_notifica == nullptr) {
        return;
    }
    struct sigaction azione {};
    azione.sa_handler = SIG_DFL;
    sigemptyset(&azione.sa_mask);
    for (const int segnale : Segnali) {
        sigaction(segnale, &azione, nullptr);
    }
    close(lettura);
    close(scrittura);
    lettura = scrittura = -1;
}

void SegnaliChiusura::Leggi() {
    unsigned char byte = 0;
    while (read(lettura, &byte, 1) == 1) {
        emit ChiusuraRichiesta(byte);
    }
}
