// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/IndirizzoWeb.h"

#include <QUrl>

#include <array>
#include <string_view>

namespace {

bool Alfanumerico(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The characters of a path, a query or a fragment that need no escape.
constexpr auto Permessi = [] {
    std::array<bool, 128> permessi{};
    for (const char c : std::string_view("-._~!$&'()*+,;=:@/?")) {
        permessi.at(static_cast<std::size_t>(c)) = true;
    }
    for (char c = '0'; c <= '9'; ++c) {
        permessi.at(static_cast<std::size_t>(c)) = true;
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        permessi.at(static_cast<std::size_t>(c)) = true;
        permessi.at(static_cast<std::size_t>(c - 'a' + 'A')) = true;
    }
    return permessi;
}();

bool Esadecimale(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A host name of ASCII labels, each of letters, digits and inner hyphens, the last starting
// with a letter: nothing that QUrl would read as an IP address or convert from punycode.
bool NomeHost(QStringView host) {
    if (host.isEmpty() || host.size() > 253) {
        return false;
    }
    qsizetype inizio = 0;
    while (true) {
        qsizetype fine = inizio;
        while (fine < host.size() && host.at(fine) != u'.') {
            ++fine;
        }
        const QStringView etichetta = host.sliced(inizio, fine - inizio);
        if (etichetta.isEmpty() || etichetta.size() > 63 || etichetta.front() == u'-' ||
            etichetta.back() == u'-' ||
            (etichetta.size() >= 4 && etichetta.at(2) == u'-' && etichetta.at(3) == u'-' &&
             etichetta.first(2).compare(QLatin1String("xn"), Qt::CaseInsensitive) == 0)) {
            return false;
        }
        for (const QChar c : etichetta) {
            if (!Alfanumerico(c.unicode()) && c != u'-') {
                return false;
            }
        }
        if (fine == host.size()) {
            const char16_t prima = etichetta.front().unicode();
            return !(prima >= u'0' && prima <= u'9');
        }
        inizio = fine + 1;
    }
}

// What follows the host: a port of up to five digits, then a path, a query and a fragment of
// the characters an address may hold as they are, and escapes of two hexadecimal digits.
bool Resto(QStringView resto) {
    qsizetype i = 0;
    if (i < resto.size() && resto.at(i) == u':') {
        const qsizetype inizio = ++i;
        while (i < resto.size() && resto.at(i) >= u'0' && resto.at(i) <= u'9') {
            ++i;
        }
        if (i == inizio || i - inizio > 5 || resto.sliced(inizio, i - inizio).toInt() > 65535) {
            return false;
        }
    }
    if (i < resto.size() && resto.at(i) != u'/' && resto.at(i) != u'?' && resto.at(i) != u'#') {
        return false;
    }
    bool frammento = false;
    for (; i < resto.size(); ++i) {
        const char16_t c = resto.at(i).unicode();
        if (c == u'%') {
            if (i + 2 >= resto.size() || !Esadecimale(resto.at(i + 1).unicode()) ||
                !Esadecimale(resto.at(i + 2).unicode())) {
                return false;
            }
            i += 2;
        } else if (c == u'#') {
            if (frammento) {
                return false;
            }
            frammento = true;
        } else if (c >= Permessi.size() || !Permessi.at(c)) {
            return false;
        }
    }
    return true;
}

// Nearly every address of a feed is a plain http or https one: taken apart here, it is known
// to be absolute without QUrl, which takes seven times longer. Whatever is not recognised
// here is left to QUrl, which alone decides that an address is not absolute.
bool AssolutoSemplice(QStringView testo) {
    QStringView resto;
    if (testo.startsWith(QLatin1String("https://"))) {
        resto = testo.sliced(8);
    } else if (testo.startsWith(QLatin1String("http://"))) {
        resto = testo.sliced(7);
    } else {
        return false;
    }
    qsizetype fine = 0;
    while (fine < resto.size() && (Alfanumerico(resto.at(fine).unicode()) ||
                                   resto.at(fine) == u'-' || resto.at(fine) == u'.')) {
        ++fine;
    }
    return NomeHost(resto.first(fine)) && Resto(resto.sliced(fine));
}

} // namespace

bool IndirizzoWeb::Assoluto(const QString& testo) {
    if (AssolutoSemplice(testo)) {
        return true;
    }
    const QUrl indirizzo(testo, QUrl::StrictMode);
    return indirizzo.isValid() && !indirizzo.host().isEmpty() &&
           (indirizzo.scheme() == QLatin1String("http") ||
            indirizzo.scheme() == QLatin1String("https"));
}
