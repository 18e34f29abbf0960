// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/PaginaHtml.h"

#include "format/DescrizioneAllegato.h"
#include "format/ElementiItem.h"
#include "model/ClsUTC.h"
#include "model/clsItemRss.h"
#include "util/IdentitaProgramma.h"
#include "util/Testo.h"

namespace {

// Characters gathered before a piece is handed on.
constexpr qsizetype CaratteriBlocco = 32 * 1024;

// A page held whole.
const PaginaHtml::Blocco Intera;

} // namespace

PaginaHtml::PaginaHtml(const QString& titolo, const Blocco& blocco) : m_blocco(blocco) {
    Riga({u" <!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"});
    Riga({u" <HTML>"});
    Riga({u" <HEAD>"});
    // First in the head, before the title that is the feed's own text: no script of the feed
    // runs, markup, pictures and links work as in a feed reader.
    Riga({u" <META http-equiv=\"Content-Security-Policy\" content=\"script-src 'none'\">"});
    Riga({u" <TITLE>", titolo, u"</TITLE>"});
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
    PaginaHtml pagina(header.title, blocco);
    if (image.Modificato()) {
        pagina.Immagine(image);
    }
    pagina.Canale(header);
    clsItemRss item;
    for (int riga = 0; riga < items.NumeroRighe(); ++riga) {
        CaricaItem(item, items, riga);
        pagina.Riga({u"<p><hr>"});
        pagina.BloccoItem(item, items.RigaAt(riga).conservati);
    }
    blocco(pagina.Chiudi());
}

QString PaginaHtml::Anteprima(const ItemTable& items) {
    PaginaHtml pagina(QStringLiteral("Feed RSS"), Intera);
    clsItemRss item;
    for (int riga = 0; riga < items.NumeroRighe(); ++riga) {
        CaricaItem(item, items, riga);
        if (riga > 0) {
            pagina.Riga({u"<p><hr>"});
        }
        pagina.BloccoItem(item, items.RigaAt(riga).conservati);
    }
    return pagina.Chiudi();
}

void PaginaHtml::Riga(std::initializer_list<QStringView> parti) {
    // Straight onto the page: no line is composed apart and copied again.
    for (const QStringView parte : parti) {
        m_testo += parte;
    }
    m_testo += u"\r\n";
    // Only after a whole line, so that no piece ends inside a surrogate pair.
    if (m_blocco && m_testo.size() >= CaratteriBlocco) {
        m_blocco(m_testo);
        // Emptied, its room kept for the next piece.
        m_testo.resize(0);
    }
}

void PaginaHtml::Immagine(const clsImgRss& image) {
    const bool conLink = !Testo::TogliSpazi(image.sLink()).isEmpty();
    if (conLink) {
        Riga({u"<a href=\"", image.sLink(), u"\">"});
    }
    if (!Testo::TogliSpazi(image.sUrl()).isEmpty()) {
        Riga({u"<img src=\"", image.sUrl(), u"\" border=0 width=", QString::number(image.nWidth()),
              u" height=", QString::number(image.nHeight()), u" alt=\"", image.sTitle(), u"\" >"});
    }
    if (conLink) {
        Riga({u"</a>"});
    }
}

void PaginaHtml::Canale(const ChannelHeader& header) {
    Titolo(header.link, header.title);
    Riga({u"<p>", header.description});
    Riga({u"<p><i>", ClsUTC::FormaVisualizzata(header.lastBuildDate), u" "});
    Riga({u"<br>", header.copyright, u" "});
    Riga({u"<br>", header.webMaster, u"</i>"});
}

void PaginaHtml::Titolo(const QString& link, const QString& titolo) {
    const bool conLink = !Testo::TogliSpazi(link).isEmpty();
    Riga({u"<H3>"});
    if (conLink) {
        Riga({u"<a href=\"", link, u"\">"});
    }
    Riga({titolo});
    if (conLink) {
        Riga({u"</a>"});
    }
    Riga({u"</H3>"});
}

void PaginaHtml::BloccoItem(const clsItemRss& item, const QString& conservati) {
    Titolo(item.sLink(), item.sTitle());
    Riga({u"<p>", item.sDescription()});
    Allegati(conservati);
    Riga({u"<p><i>", item.sPubDate(), u" "});
    Riga({u"<br>", item.sAuthor(), u"</i> "});
}

void PaginaHtml::Allegati(const QString& conservati) {
    // The enclosure's texts are addresses and names, not markup: they are escaped.
    for (const Allegato& allegato : ElementiItem::AllegatiDi(conservati)) {
        const QString indirizzo = allegato.url.trimmed().toHtmlEscaped();
        const QString dettagli = DescrizioneAllegato::Dettagli(allegato).toHtmlEscaped();
        Riga({u"<p>Allegato: <a href=\"", indirizzo, u"\">", indirizzo, u"</a>",
              dettagli.isEmpty() ? QString() : QStringLiteral(" (") + dettagli + u')'});
    }
}

void PaginaHtml::CaricaItem(clsItemRss& item, const ItemTable& items, int riga) {
    item.CaricaDaRiga(items, riga);
    // The page shows the date as the grid does, not as the file holds it.
    item.setSPubDate(ClsUTC::FormaVisualizzata(items.Valore(ItemTable::ColData, riga)));
}

QString PaginaHtml::Chiudi() {
    Riga({u" </BODY>"});
    Riga({u" </HTML>"});
    return m_testo;
}
