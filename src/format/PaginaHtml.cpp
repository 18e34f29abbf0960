#include "format/PaginaHtml.h"

#include "model/ClsUTC.h"
#include "model/clsItemRss.h"
#include "util/IdentitaProgramma.h"
#include "util/Testo.h"

namespace {
const QString FineRiga = QStringLiteral("\r\n");
}

PaginaHtml::PaginaHtml(const QString& titolo) {
    Riga(QStringLiteral(" <!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">"));
    Riga(QStringLiteral(" <HTML>"));
    Riga(QStringLiteral(" <HEAD>"));
    Riga(QStringLiteral(" <TITLE>") + titolo + QStringLiteral("</TITLE>"));
    Riga(QStringLiteral(
        " <META http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"));
    Riga(QStringLiteral(" <META NAME=\"Generator\" CONTENT=\"") + IdentitaProgramma::Titolo() +
         QStringLiteral(" v") + IdentitaProgramma::Versione() + QLatin1Char(' ') +
         IdentitaProgramma::NotaLegale() + QStringLiteral("\">"));
    Riga(QStringLiteral(" </HEAD>"));
    Riga(QStringLiteral(" <BODY TEXT=\"#000000\""));
    Riga(QStringLiteral("     BGCOLOR=\"#FFFFFF\""));
    Riga(QStringLiteral("     LINK=\"#0000FF\""));
    Riga(QStringLiteral("     VLINK=\"#800080\""));
    Riga(QStringLiteral("     ALINK=\"#FF0000\">"));
}

QString PaginaHtml::Esportazione(const ChannelHeader& header, const clsImgRss& image,
                                 const ItemTable& items) {
    PaginaHtml pagina(header.title);
    if (image.Modificato()) {
        pagina.Immagine(image);
    }
    pagina.Canale(header);
    clsItemRss item;
    for (int riga = 0; riga < items.NumeroRighe(); ++riga) {
        CaricaItem(item, items, riga);
        pagina.Riga(QStringLiteral("<p><hr>"));
        pagina.BloccoItem(item);
    }
    return pagina.Chiudi();
}

QString PaginaHtml::Anteprima(const ItemTable& items) {
    PaginaHtml pagina(QStringLiteral("Feed RSS"));
    clsItemRss item;
    for (int riga = 0; riga < items.NumeroRighe(); ++riga) {
        CaricaItem(item, items, riga);
        if (riga > 0) {
            pagina.Riga(QStringLiteral("<p><hr>"));
        }
        pagina.BloccoItem(item);
    }
    return pagina.Chiudi();
}

void PaginaHtml::Riga(const QString& testo) {
    m_testo += testo;
    m_testo += FineRiga;
}

void PaginaHtml::Immagine(const clsImgRss& image) {
    const bool conLink = !Testo::TogliSpazi(image.sLink()).isEmpty();
    if (conLink) {
        Riga(QStringLiteral("<a href=\"") + image.sLink() + QStringLiteral("\">"));
    }
    if (!Testo::TogliSpazi(image.sUrl()).isEmpty()) {
        Riga(QStringLiteral("<img src=\"") + image.sUrl() + QStringLiteral("\" border=0 width=") +
             QString::number(image.nWidth()) + QStringLiteral(" height=") +
             QString::number(image.nHeight()) + QStringLiteral(" alt=\"") + image.sTitle() +
             QStringLiteral("\" >"));
    }
    if (conLink) {
        Riga(QStringLiteral("</a>"));
    }
}

void PaginaHtml::Canale(const ChannelHeader& header) {
    Titolo(header.link, header.title);
    Riga(QStringLiteral("<p>") + header.description);
    Riga(QStringLiteral("<p><i>") + ClsUTC::FormaVisualizzata(header.lastBuildDate) +
         QLatin1Char(' '));
    Riga(QStringLiteral("<br>") + header.copyright + QLatin1Char(' '));
    Riga(QStringLiteral("<br>") + header.webMaster + QStringLiteral("</i>"));
}

void PaginaHtml::Titolo(const QString& link, const QString& titolo) {
    const bool conLink = !Testo::TogliSpazi(link).isEmpty();
    Riga(QStringLiteral("<H3>"));
    if (conLink) {
        Riga(QStringLiteral("<a href=\"") + link + QStringLiteral("\">"));
    }
    Riga(titolo);
    if (conLink) {
        Riga(QStringLiteral("</a>"));
    }
    Riga(QStringLiteral("</H3>"));
}

void PaginaHtml::BloccoItem(const clsItemRss& item) {
    Titolo(item.sLink(), item.sTitle());
    Riga(QStringLiteral("<p>") + item.sDescription());
    Riga(QStringLiteral("<p><i>") + item.sPubDate() + QLatin1Char(' '));
    Riga(QStringLiteral("<br>") + item.sAuthor() + QStringLiteral("</i> "));
}

void PaginaHtml::CaricaItem(clsItemRss& item, const ItemTable& items, int riga) {
    item.CaricaDaRiga(items, riga);
    // The page shows the date as the grid does, not as the file holds it.
    item.setSPubDate(ClsUTC::FormaVisualizzata(items.Valore(ItemTable::ColData, riga)));
}

QString PaginaHtml::Chiudi() {
    Riga(QStringLiteral(" </BODY>"));
    Riga(QStringLiteral(" </HTML>"));
    return m_testo;
}
