// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Fingerprints of servers in the forms the user can check them against: "SHA256:" and the
// unpadded Base64 of the host key's hash, as `ssh-keygen -l` prints it; the certificate's
// SHA-256 as colon-separated hex pairs, as `openssl x509 -fingerprint -sha256` prints it.
class Impronta {
public:
    static QString DaChiaveSsh(const QByteArray& chiave);
    static QString DaCertificato(const QByteArray& der);

    // The canonical form of a fingerprint as the user may paste it: a whole `ssh-keygen -l`
    // or `openssl x509 -fingerprint` line, or the fingerprint alone. Throws ProfiloNonValido
    // when the text holds neither form.
    static QString Normalizza(const QString& testo);

    static bool ESsh(const QString& impronta) { return impronta.startsWith(u"SHA256:"); }
    // The Base64 hash of an SSH fingerprint, without its prefix.
    static QByteArray HashSsh(const QString& impronta);
};
