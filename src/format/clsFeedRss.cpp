// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/clsFeedRss.h"

#include "format/AnteprimaHtml.h"
#include "format/CampiRss.h"
#include "format/PaginaHtml.h"
#include "format/RaccoltaRss.h"
#include "format/ScrittoreHtml.h"
#include "format/ScrittoreRss.h"
#include "model/ClsUTC.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// The number at the start of a text, to the nearest 32-bit whole number (a half to the even
// neighbour); 0 when the text does not start with one: ASCII blanks, a sign, digits with an
// optional fraction or a fraction alone. Read by hand: a pattern would be compiled in every
// command that reads a feed with an image.
qint32 NumeroIniziale(QStringView testo) {
    const auto spazio = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto cifra = [](QChar c) { return c >= u'0' && c <= u'9'; };
    qsizetype fine = 0;
    while (fine < testo.size() && spazio(testo.at(fine))) {
        ++fine;
    }
    const qsizetype inizio = fine;
    if (fine < testo.size() && (testo.at(fine) == u'+' || testo.at(fine) == u'-')) {
        ++fine;
    }
    const auto cifre = [&] {
        const qsizetype prima = fine;
        while (fine < testo.size() && cifra(testo.at(fine))) {
            ++fine;
        }
        return fine - prima;
    };
    const qsizetype intere = cifre();
    if (fine < testo.size() && testo.at(fine) == u'.') {
        ++fine;
    }
    if (cifre() == 0 && intere == 0) {
        return 0;
    }
    const double valore = std::nearbyint(testo.sliced(inizio, fine - inizio).toDouble());
    if (!(valore >= std::numeric_limits<qint32>::min() &&
          valore <= std::numeric_limits<qint32>::max())) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    return static_cast<qint32>(valore);
}

// Throws, as the failed read-back of the file to be saved at percorso, what the reader threw.
[[noreturn]] void NonRileggibile(const QzErrore& errore, const QString& percorso) {
    // The reader names the file; the user knows it is the one being saved.
    const QString nome = TabellaErrori::PercorsoNelTesto(percorso) + QStringLiteral(": ");
    QString motivo = errore.Descrizione().startsWith(nome)
                         ? errore.Descrizione().sliced(nome.size())
                         : errore.Descrizione();
    if (!errore.Motivo().isEmpty()) {
        motivo += QStringLiteral(" (") + errore.Motivo() + u')';
    }
    throw QzErrore(errore.Numero(), TabellaErrori::TestoNonRileggibile(percorso),
                   QStringLiteral("riletto, il documento dà: ") + motivo);
}

// What is written is read back through the editor's own reader as it is written, before it
// replaces the file: a save never leaves a file that the editor itself would refuse to open.
class Rilettura : public ScrittoreRss::Controllo {
public:
    explicit Rilettura(const QString& percorso)
        : m_percorso(percorso), m_raccolta(percorso, LettoreXml::Spinta{}) {}
    void Blocco(const char* byte, qsizetype lunghezza) override {
        Protetto([&] { m_raccolta.Spingi(byte, lunghezza); });
    }
    void Fine() override {
        Protetto([&] {
            m_raccolta.Concludi();
            // Only what decides whether the reader accepts it: nothing is held again.
            m_raccolta.ControllaStruttura(m_percorso);
            m_raccolta.ControllaContenuto(m_percorso);
        });
    }

private:
    template <typename Lavoro> void Protetto(Lavoro&& lavoro) {
        try {
            lavoro();
        } catch (const QzErrore& errore) {
            NonRileggibile(errore, m_percorso);
        }
    }

    QString m_percorso;
    RaccoltaRss m_raccolta;
};

} // namespace

qint16 clsFeedRss::LeggiDocumentoRSS(const QString& percorso, ChannelHeader& header,
                                     clsImgRss& image, ItemTable& items, VersioneFile* versione,
                                     std::array<bool, 7>* assenti) {
    header = ChannelHeader{};
    items.ReimpostaSegnaposto();
    image = clsImgRss{};

    RaccoltaRss raccolta(percorso, RaccoltaRss::Lettura::Tutto, versione);
    raccolta.ControllaStruttura(percorso);

    header = std::move(raccolta.Conservati());
    const ClsUTC utc;
    for (int i = 0; i < CampiRss::NumeroCanale; ++i) {
        const std::optional<QString>& testo = raccolta.TestoCanale(i);
        QString& campo = header.*CampiRss::MembriCanale.at(static_cast<std::size_t>(i));
        if (assenti != nullptr) {
            assenti->at(static_cast<std::size_t>(i)) = !testo;
        }
        if (testo) {
            campo = NormalizzaACapo(*testo);
        } else if (i == CampiRss::IndiceLastBuildDate) {
            campo = utc.GetDataUtc(QDateTime::currentDateTime());
        }
    }
    for (ChannelHeader::CampoConservato& campo : header.campiConservati) {
        campo.letto = header.*CampiRss::MembriCanale.at(static_cast<std::size_t>(campo.indice));
    }

    raccolta.ControllaContenuto(percorso);
    if (raccolta.NumeroImmagini() == 1) {
        const auto testo = [&raccolta](CampiRss::CampoImmagine campo) {
            return raccolta.TestoImmagine(campo).value_or(QString());
        };
        image.setSTitle(NormalizzaACapo(testo(CampiRss::ImgTitolo)));
        image.setSUrl(NormalizzaACapo(testo(CampiRss::ImgUrl)));
        image.setSLink(NormalizzaACapo(testo(CampiRss::ImgLink)));
        image.setNWidth(NumeroIniziale(testo(CampiRss::ImgLarghezza)));
        image.setNHeight(NumeroIniziale(testo(CampiRss::ImgAltezza)));
        const std::array<QString, CampiRss::NumeroImmagine> letti = {
            image.sTitle(), image.sUrl(), image.sLink(), QString::number(image.nWidth()),
            QString::number(image.nHeight())};
        for (ChannelHeader::CampoConservato& campo : header.campiImmagine) {
            campo.letto = letti.at(static_cast<std::size_t>(campo.indice));
        }
    } else {
        header.conservatiImmagine = ChannelHeader{}.conservatiImmagine;
        header.campiImmagine.clear();
    }

    if (raccolta.NumeroItem() == 0) {
        return 0;
    }
    for (ItemTable::Riga& letta : raccolta.Item()) {
        for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
            QString& letto = letta.campi.at(static_cast<std::size_t>(colonna));
            if (colonna != ItemTable::ColLink) {
                letto = NormalizzaACapo(letto);
            }
        }
        for (ItemTable::Riga::CampoConservato& campo : letta.campiConservati) {
            campo.letto = letta.campi.at(static_cast<std::size_t>(campo.colonna));
        }
    }
    items.Prendi(std::move(raccolta.Item()));
    return items.Conteggio();
}

VersioneFile clsFeedRss::CreaDocumentoRSS(const QString& percorso, const ChannelHeader& header,
                                          const clsImgRss& image, const ItemTable& items,
                                          VersioneFile::Impronta impronta) {
    return ScrittoreRss(header, image, items)
        .Salva(
            percorso, [&percorso] { return std::make_unique<Rilettura>(percorso); }, impronta);
}

QString clsFeedRss::NormalizzaACapo(const QString& testo) {
    if (!testo.contains(u'\n')) {
        return testo;
    }
    // One pass: replacing in place moves the rest of a long text at every few breaks.
    QString normalizzato;
    // Each line feed adds one CR at most, so this is enough room for the whole result.
    normalizzato.reserve(testo.size() + testo.count(u'\n'));
    qsizetype copiati = 0;
    for (qsizetype acapo = testo.indexOf(u'\n'); acapo >= 0;
         acapo = testo.indexOf(u'\n', acapo + 1)) {
        // The test for 0 comes first because a break at the start has no character before it.
        // copiati stops on the line feed itself, which goes out with the next piece. In
        // "a\nb\r\nc" the break at 1 writes "a" and CR, the one at 4 already has its CR and writes
        // nothing, and the tail from 1 completes "a\r\nb\r\nc".
        if (acapo == 0 || testo.at(acapo - 1) != u'\r') {
            normalizzato += QStringView(testo).sliced(copiati, acapo - copiati);
            normalizzato += u'\r';
            copiati = acapo;
        }
    }
    normalizzato += QStringView(testo).sliced(copiati);
    return normalizzato;
}

void clsFeedRss::CreaDocumentoHTML(const QString& percorso, const ChannelHeader& header,
                                   const clsImgRss& image, const ItemTable& items) {
    // The page is made inside the callback and handed on through pezzo, so this method never holds
    // its whole text.
    ScrittoreHtml::Scrivi(percorso, [&](const ScrittoreHtml::Pezzo& pezzo) {
        PaginaHtml::EsportazioneCodificata(header, image, items, pezzo);
    });
}

QString clsFeedRss::VisualizzaItemHTML(const ItemTable& items) {
    return AnteprimaHtml::Scrivi(items);
}
