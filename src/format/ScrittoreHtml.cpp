// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/ScrittoreHtml.h"

#include "platform/ScritturaAtomica.h"
#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDir>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// Copies n UTF-16 units as bytes and gives all of them or-ed together. A fixed count, through
// local arrays that nothing else can reach, lets the compiler turn it into vector instructions.
template <qsizetype N> char16_t CopiaBlocco(const char16_t* da, char* a) {
    char16_t unita[N];
    char byte[N];
    // The caller must guarantee N readable units at da and N writable bytes at a; nothing here
    // checks it.
    std::memcpy(unita, da, sizeof unita);
    char16_t tutti = 0;
    for (qsizetype k = 0; k < N; ++k) {
        // Or-ing never clears a bit, so the sum passes 0xFF exactly when some unit does: 0x41 with
        // 0x20AC gives 0x20EC | 0x41 = 0x20ED. No branch is needed per character.
        tutti |= unita[k];
        byte[k] = static_cast<char>(unita[k]);
    }
    std::memcpy(a, byte, sizeof byte);
    return tutti;
}

// Copies the UTF-16 units as bytes; the result is above 0xFF when some unit was not Latin-1,
// and then what was copied is to be thrown away.
char16_t CopiaLatin1(QStringView testo, char* a) {
    const char16_t* da = testo.utf16();
    const qsizetype numero = testo.size();
    char16_t tutti = 0;
    qsizetype i = 0;
    // Fewer than 16 units remain after this loop, so one test each for 8 and 4 is enough. For 31
    // units: one block of 16, one of 8, one of 4, then three single units.
    for (; i + 16 <= numero; i += 16) {
        tutti |= CopiaBlocco<16>(da + i, a + i);
    }
    if (i + 8 <= numero) {
        tutti |= CopiaBlocco<8>(da + i, a + i);
        i += 8;
    }
    if (i + 4 <= numero) {
        tutti |= CopiaBlocco<4>(da + i, a + i);
        i += 4;
    }
    for (; i < numero; ++i) {
        tutti |= da[i];
        a[i] = static_cast<char>(da[i]);
    }
    return tutti;
}

// The slow path, for text known to hold something beyond Latin-1. It alternates between a run that
// converts directly and one character written as a decimal reference: "a€b" becomes "a&#8364;b".
void AccodaConRiferimenti(QByteArray& byte, QStringView testo) {
    const QChar* corrente = testo.cbegin();
    const QChar* const fine = testo.cend();
    while (true) {
        // The runs of Latin-1 text, nearly all of it, go in one conversion each.
        const QChar* oltre = std::find_if(
            corrente, fine, [](QChar carattere) { return carattere.unicode() > 0xFF; });
        byte.append(QStringView(corrente, oltre).toLatin1());
        if (oltre == fine) {
            return;
        }
        corrente = oltre + 1;
        char32_t carattere = oltre->unicode();
        // corrente already stands one past the high half, so it is the candidate low half and is
        // skipped once used. The pair D83D DE00 becomes the single reference "&#128512;".
        if (oltre->isHighSurrogate() && corrente != fine && corrente->isLowSurrogate()) {
            carattere = QChar::surrogateToUcs4(*oltre, *corrente);
            ++corrente;
        } else if (oltre->isSurrogate()) {
            // Half a pair on its own is no character, so U+FFFD goes out in its place, as
            // "&#65533;".
            carattere = QChar::ReplacementCharacter;
        }
        byte.append("&#").append(QByteArray::number(static_cast<quint32>(carattere))).append(';');
    }
}

} // namespace

QByteArray ScrittoreHtml::Codifica(const QString& testo) {
    QByteArray byte;
    Accoda(byte, {testo});
    return byte;
}

void ScrittoreHtml::Accoda(QByteArray& byte, std::initializer_list<QStringView> testi,
                           QByteArrayView dopo) {
    // Pages are nearly always Latin-1 throughout: copied first, checked on the way.
    qsizetype totale = 0;
    for (const QStringView testo : testi) {
        totale += testo.size();
    }
    const qsizetype prima = byte.size();
    // One byte per unit is the exact size only if all the texts are Latin-1. Resizing may move the
    // buffer, so the write pointer is taken afterwards, and dopo must not be a view into byte.
    byte.resize(prima + totale + dopo.size());
    char* a = byte.data() + prima;
    char16_t tutti = 0;
    for (const QStringView testo : testi) {
        tutti |= CopiaLatin1(testo, a);
        a += testo.size();
    }
    if (tutti <= 0xFF) {
        std::copy(dopo.begin(), dopo.end(), a);
        return;
    }
    // Cuts off the failed copy but keeps what the caller already had in byte, then encodes every
    // text again from its start.
    byte.resize(prima);
    for (const QStringView testo : testi) {
        AccodaConRiferimenti(byte, testo);
    }
    byte.append(dopo);
}

void ScrittoreHtml::Scrivi(const QString& percorso, const QString& testo) {
    QByteArray byte = Codifica(testo);
    byte.append("\r\n");
    ScritturaAtomica::Scrivi(percorso, byte);
}

void ScrittoreHtml::ScriviNuovo(const QString& percorso, const QString& testo) {
    QByteArray byte = Codifica(testo);
    byte.append("\r\n");
    const int descrittore = SistemaFile::CreaNuovo(percorso, 0600);
    // errno is read at once, before another call can change it. A failed creation skips both the
    // write loop and the close below.
    int numero = descrittore < 0 ? errno : 0;
    // write may take only part of the bytes, so each round resumes at scritti; a call interrupted
    // by a signal (EINTR) is simply repeated.
    for (qsizetype scritti = 0; numero == 0 && scritti < byte.size();) {
        const ssize_t ora = ::write(descrittore, byte.constData() + scritti,
                                    static_cast<size_t>(byte.size() - scritti));
        if (ora > 0) {
            scritti += ora;
        } else if (ora == 0 || errno != EINTR) {
            // A return of 0 sets no errno, so it is reported as a full disk rather than looping
            // forever.
            numero = ora == 0 ? ENOSPC : errno;
        }
    }
    // Closing can bring up a late write error, so its result counts too, but it does not replace
    // an earlier error.
    if (descrittore >= 0 && ::close(descrittore) != 0 && numero == 0) {
        numero = errno;
    }
    if (numero != 0) {
        const QString motivo = numero == ENOSPC ? TabellaErrori::TestoSpazioEsaurito()
                                                : SistemaFile::TestoErrore(numero);
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(percorso), motivo));
    }
}

void ScrittoreHtml::Scrivi(const QString& percorso,
                           const std::function<void(const Pezzo&)>& componi) {
    ScritturaAtomica file(percorso);
    // The function handed to componi refers to the local file, so it must not be kept or called
    // after componi returns. If componi throws, Concludi is not reached.
    componi([&file](const QByteArray& byte) { file.Aggiungi(byte); });
    file.Aggiungi("\r\n");
    file.Concludi();
}
