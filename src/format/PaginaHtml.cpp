// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/PaginaHtml.h"

#include "format/DescrizioneAllegato.h"
#include "format/ElementiItem.h"
#include "format/PuliziaHtml.h"
#include "format/ScrittoreHtml.h"
#include "model/ClsUTC.h"
#include "util/IdentitaProgramma.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// Characters gathered before a piece is handed on.
constexpr qsizetype CaratteriBlocco = 32 * 1024;
// Encoded pieces are larger: each one is a write to the file.
constexpr qsizetype ByteBlocco = 256 * 1024;

// Only blanks, or nothing: the link is left out.
bool SoloSpazi(QStringView testo) {
    return std::all_of(testo.begin(), testo.end(),
                       [](QChar carattere) { return carattere == u' '; });
}

// The text as toHtmlEscaped gives it, which makes a copy one character at a time even when
// there is nothing to escape, as in nearly every address.
QString Escape(const QString& testo) {
    const bool speciale = std::any_of(testo.cbegin(), testo.cend(), [](QChar c) {
        return c == u'<' || c == u'>' || c == u'&' || c == u'"';
    });
    return speciale ? testo.toHtmlEscaped() : testo;
}

} // namespace

PaginaHtml::PaginaHtml(const QString& titolo, const Blocco* blocco,
                       const BloccoCodificato* codificato)
    : m_blocco(blocco), m_codificato(codificato) {
    if (m_codificato) {
        m_byte.reserve(ByteBlocco + 16 * 1024);
    }
    Riga({u" <!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"});
    Riga({u" <HTML>"});
    Riga({u" <HEAD>"});
    // First in the head, before the title that is the feed's own text: no script of the feed
    // runs, nothing of it is framed, submitted or moves the page's base, no style sheet is
    // fetched; markup, inline styles, pictures and links work as in a feed reader.
    Riga({u" <META http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'; "
          u"object-src 'none'; frame-src 'none'; child-src 'none'; form-action 'none'; "
          u"base-uri 'none'; style-src 'unsafe-inline'\">"});
    Riga({u" <TITLE>", Neutro(titolo), u"</TITLE>"});
    Riga({u" <META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"});
    Riga({u" <META NAME=\"Generator\" CONTENT=\"", IdentitaProgramma::Titolo(), u" v",
          IdentitaProgramma::Versione(), u" ", IdentitaProgramma::NotaLegale(), u"\">"});
    Riga({u" </HEAD>"});
    Riga({u" <BODY TEXT=\"#000000\""});
    Riga({u"     BGCOLOR=\"#FFFFFF\""});
    Riga({u"     LINK=\"#0000FF\""});
    Riga({u"     VLINK=\"#800080\""});
    Riga({u"     ALINK=\"#FF0000\">"});
}

void PaginaHtml::Esportazione(const ChannelHeader& header, const clsImgRss& image,
                              const ItemTable& items, const Blocco& blocco) {
    PaginaHtml pagina(header.title, &blocco, nullptr);
    pagina.Corpo(header, image, items);
    blocco(pagina.m_testo);
}

void PaginaHtml::EsportazioneCodificata(const ChannelHeader& header, const clsImgRss& image,
                                        const ItemTable& items, const BloccoCodificato& blocco) {
    PaginaHtml pagina(header.title, nullptr, &blocco);
    pagina.Corpo(header, image, items);
    blocco(pagina.m_byte);
}

void PaginaHtml::Corpo(const ChannelHeader& header, const clsImgRss& image,
                       const ItemTable& items) {
    // The page's dates in the zone the system has now.
    ClsUTC::RileggiFuso();
    if (image.Modificato()) {
        Immagine(image);
    }
    Canale(header);
    for (int riga = 0; riga < items.NumeroRighe(); ++riga) {
        Riga({u"<p><hr>"});
        BloccoItem(items.RigaAt(riga), DataDellaRiga(items.RigaAt(riga)));
    }
    Chiudi();
}

QString PaginaHtml::Anteprima(const ItemTable& items) {
    PaginaHtml pagina(QStringLiteral("Feed RSS"), nullptr, nullptr);
    for (int riga = 0; riga < items.NumeroRighe(); ++riga) {
        if (riga > 0) {
            pagina.Riga({u"<p><hr>"});
        }
        pagina.BloccoItem(items.RigaAt(riga), DataDellaRiga(items.RigaAt(riga)));
    }
    pagina.Chiudi();
    return pagina.m_testo;
}

const QString& PaginaHtml::Neutro(const QString& testo) {
    if (!PuliziaHtml::DaPulire(testo)) {
        return testo;
    }
    m_puliti.push_back(PuliziaHtml::Pulisci(testo));
    return m_puliti.back();
}

void PaginaHtml::Riga(std::initializer_list<QStringView> parti) {
    // The cleaned texts of this line are no longer needed once it is written.
    const auto svuota = qScopeGuard([this] { m_puliti.clear(); });
    // Straight onto the page: no line is composed apart and copied again. Pieces end only after
    // a whole line, so that none ends inside a surrogate pair.
    if (m_codificato) {
        ScrittoreHtml::Accoda(m_byte, parti, "\r\n");
        if (m_byte.size() >= ByteBlocco) {
            (*m_codificato)(m_byte);
            // Emptied, its room kept for the next piece.
            m_byte.resize(0);
        }
        return;
    }
    for (const QStringView parte : parti) {
        m_testo += parte;
    }
    m_testo += u"\r\n";
    if (m_blocco && m_testo.size() >= CaratteriBlocco) {
        (*m_blocco)(m_testo);
        m_testo.resize(0);
    }
}

void PaginaHtml::Immagine(const clsImgRss& image) {
    const bool conLink = !SoloSpazi(image.sLink());
    if (conLink) {
        Riga({u"<a href=\"", Neutro(image.sLink()), u"\">"});
    }
    if (!SoloSpazi(image.sUrl())) {
        Riga({u"<img src=\"", Neutro(image.sUrl()), u"\" border=0 width=",
              QString::number(image.nWidth()), u" height=", QString::number(image.nHeight()),
              u" alt=\"", Neutro(image.sTitle()), u"\" >"});
    }
    if (conLink) {
        Riga({u"</a>"});
    }
}

void PaginaHtml::Canale(const ChannelHeader& header) {
    Titolo(header.link, header.title);
    Riga({u"<p>", Neutro(header.description)});
    Riga({u"<p><i>", Neutro(ClsUTC::FormaVisualizzata(header.lastBuildDate)), u" "});
    Riga({u"<br>", Neutro(header.copyright), u" "});
    Riga({u"<br>", Neutro(header.webMaster), u"</i>"});
}

void PaginaHtml::Titolo(const QString& link, const QString& titolo) {
    const bool conLink = !SoloSpazi(link);
    Riga({u"<H3>"});
    if (conLink) {
        Riga({u"<a href=\"", Neutro(link), u"\">"});
    }
    Riga({Neutro(titolo)});
    if (conLink) {
        Riga({u"</a>"});
    }
    Riga({u"</H3>"});
}

void PaginaHtml::BloccoItem(const ItemTable::Riga& riga, const QString& data) {
    const auto& campi = riga.campi;
    Titolo(campi[ItemTable::ColLink], campi[ItemTable::ColTitolo]);
    Riga({u"<p>", Neutro(campi[ItemTable::ColDescrizione])});
    Allegati(riga.conservati);
    Riga({u"<p><i>", Neutro(data), u" "});
    Riga({u"<br>", Neutro(campi[ItemTable::ColAutore]), u"</i> "});
}

void PaginaHtml::Allegati(const NodoConservato& conservati) {
    // The enclosure's texts are addresses and names, not markup: they are escaped.
    for (const Allegato& allegato : ElementiItem::AllegatiDi(conservati)) {
        const QString indirizzo = Escape(allegato.url.trimmed());
        const QString dettagli = Escape(DescrizioneAllegato::Dettagli(allegato));
        const bool conDettagli = !dettagli.isEmpty();
        Riga({u"<p>Allegato: <a href=\"", indirizzo, u"\">", indirizzo, u"</a>",
              conDettagli ? u" (" : u"", dettagli, conDettagli ? u")" : u""});
    }
}

QString PaginaHtml::DataDellaRiga(const ItemTable::Riga& riga) {
    // The page shows the date as the grid does, not as the file holds it.
    return ClsUTC::FormaVisualizzataSePresente(riga.campi[ItemTable::ColData]);
}

void PaginaHtml::Chiudi() {
    Riga({u" </BODY>"});
    Riga({u" </HTML>"});
}
