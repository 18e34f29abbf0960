// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/clsFeedRss.h"

#include "format/AnteprimaHtml.h"
#include "format/CampiRss.h"
#include "format/DocumentoXml.h"
#include "format/PaginaHtml.h"
#include "format/RaccoltaRss.h"
#include "format/ScrittoreHtml.h"
#include "format/ScrittoreImmagine.h"
#include "format/ScrittoreItem.h"
#include "format/ScritturaXml.h"
#include "format/TestoScritto.h"
#include "model/ClsUTC.h"
#include "model/clsItemRss.h"
#include "platform/ScritturaAtomica.h"
#include "util/IdentitaProgramma.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

namespace {

// The number at the start of a text, to the nearest 32-bit whole number (a half to the even
// neighbour); 0 when the text does not start with a number.
qint32 NumeroIniziale(const QString& testo) {
    static const QRegularExpression numero(
        QStringLiteral("^\\s*([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+))"));
    const QRegularExpressionMatch trovato = numero.match(testo);
    if (!trovato.hasMatch()) {
        return 0;
    }
    const double valore = std::nearbyint(trovato.captured(1).toDouble());
    if (!(valore >= std::numeric_limits<qint32>::min() &&
          valore <= std::numeric_limits<qint32>::max())) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    return static_cast<qint32>(valore);
}

// A count with its thousands set apart by a blank: "40 000".
QString ConMigliaia(qint64 numero) {
    QString cifre = QString::number(numero);
    for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) {
        cifre.insert(i, u' ');
    }
    return cifre;
}

} // namespace

qint16 clsFeedRss::LeggiDocumentoRSS(const QString& percorso, ChannelHeader& header,
                                     clsImgRss& image, ItemTable& items) {
    header = ChannelHeader{};
    items.ReimpostaSegnaposto();
    image = clsImgRss{};

    RaccoltaRss raccolta(percorso);
    if (raccolta.NumeroRss() != 1 || raccolta.NumeroCanali() != 1) {
        throw QzErrore(TabellaErrori::DocumentoFormatoNonValido,
                       TabellaErrori::TestoFormatoNonValido(percorso));
    }

    const ClsUTC utc;
    for (int i = 0; i < CampiRss::NumeroCanale; ++i) {
        const std::optional<QString>& testo = raccolta.TestoCanale(i);
        QString& campo = header.*CampiRss::MembriCanale.at(static_cast<std::size_t>(i));
        if (testo) {
            campo = NormalizzaACapo(*testo);
        } else if (i == CampiRss::IndiceLastBuildDate) {
            campo = utc.GetDataUtc(QDateTime::currentDateTime());
        }
    }
    header.conservati = raccolta.ConservatiCanale();
    header.aperturaCanale = raccolta.AperturaCanale();

    if (raccolta.NumeroImmagini() > 1) {
        throw QzErrore(TabellaErrori::DocumentoFormatoNonSupportato,
                       TabellaErrori::TestoFormatoNonSupportato(percorso));
    }
    if (raccolta.NumeroImmagini() == 1) {
        const auto testo = [&raccolta](CampiRss::CampoImmagine campo) {
            return raccolta.TestoImmagine(campo).value_or(QString());
        };
        image.setSTitle(NormalizzaACapo(testo(CampiRss::ImgTitolo)));
        image.setSUrl(NormalizzaACapo(testo(CampiRss::ImgUrl)));
        image.setSLink(NormalizzaACapo(testo(CampiRss::ImgLink)));
        image.setNWidth(NumeroIniziale(testo(CampiRss::ImgLarghezza)));
        image.setNHeight(NumeroIniziale(testo(CampiRss::ImgAltezza)));
        header.conservatiImmagine = raccolta.ConservatiImmagine();
    }

    if (raccolta.NumeroItem() == 0) {
        return 0;
    }
    if (raccolta.NumeroItem() > ItemTable::MassimoItem) {
        throw QzErrore(TabellaErrori::Overflow, TabellaErrori::Descrizione(TabellaErrori::Overflow),
                       QStringLiteral("il feed ha ") + ConMigliaia(raccolta.NumeroItem()) +
                           QStringLiteral(" item: il massimo è ") +
                           ConMigliaia(ItemTable::MassimoItem));
    }
    const int conteggio = static_cast<int>(raccolta.NumeroItem());
    items.Ridimensiona(conteggio);
    for (int riga = 0; riga < conteggio; ++riga) {
        ItemTable::Riga& letta = raccolta.Item().at(static_cast<std::size_t>(riga));
        auto& letti = letta.campi;
        auto& campi = items.RigaAt(riga).campi;
        for (int colonna = 0; colonna < ItemTable::NumeroColonne; ++colonna) {
            QString& letto = letti.at(static_cast<std::size_t>(colonna));
            campi.at(static_cast<std::size_t>(colonna)) =
                colonna == ItemTable::ColLink ? std::move(letto) : NormalizzaACapo(letto);
        }
        items.RigaAt(riga).conservati = std::move(letta.conservati);
        if (letta.guidLetto) {
            items.RigaAt(riga).guidLetto = campi.at(ItemTable::ColGuid);
            items.RigaAt(riga).permaLinkLetto = std::move(letta.permaLinkLetto);
        }
    }
    return static_cast<qint16>(conteggio);
}

void clsFeedRss::CreaDocumentoRSS(const QString& percorso, const ChannelHeader& header,
                                  const clsImgRss& image, const ItemTable& items) {
    // Written first in a private folder, and read back there: a save never leaves a file that
    // the editor itself would refuse to open.
    const QTemporaryDir cartella;
    if (!cartella.isValid()) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(percorso),
                                                       cartella.errorString()));
    }
    const QString prova = cartella.filePath(QStringLiteral("feed.xml"));
    try {
        ScriviDocumento(prova, header, image, items);
    } catch (const QzErrore& errore) {
        // Named as the file being saved, which is what the user chose.
        QString descrizione = errore.Descrizione();
        descrizione.replace(QDir::toNativeSeparators(prova), QDir::toNativeSeparators(percorso));
        throw QzErrore(errore.Numero(), descrizione, errore.Motivo());
    }
    Rileggi(prova, percorso);

    QFile scritto(prova);
    if (!scritto.open(QIODevice::ReadOnly)) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(prova),
                                                       scritto.errorString()));
    }
    ScritturaAtomica file(percorso);
    constexpr qint64 Blocco = 1024 * 1024;
    QByteArray byte;
    while (!(byte = scritto.read(Blocco)).isEmpty()) {
        file.Aggiungi(byte);
    }
    if (scritto.error() != QFileDevice::NoError) {
        throw QzErrore(TabellaErrori::AccessoFile,
                       TabellaErrori::TestoAccessoFile(QDir::toNativeSeparators(prova),
                                                       scritto.errorString()));
    }
    file.Concludi();
}

void clsFeedRss::Rileggi(const QString& prova, const QString& percorso) {
    try {
        ChannelHeader header;
        clsImgRss image;
        ItemTable items;
        clsFeedRss().LeggiDocumentoRSS(prova, header, image, items);
    } catch (const QzErrore& errore) {
        // The reader names the file it read; the user knows the one being saved.
        const QString nome = TabellaErrori::PercorsoNelTesto(prova) + QStringLiteral(": ");
        QString motivo = errore.Descrizione().startsWith(nome)
                             ? errore.Descrizione().sliced(nome.size())
                             : errore.Descrizione();
        if (!errore.Motivo().isEmpty()) {
            motivo += QStringLiteral(" (") + errore.Motivo() + u')';
        }
        throw QzErrore(errore.Numero(), TabellaErrori::TestoNonRileggibile(percorso),
                       QStringLiteral("riletto, il documento dà: ") + motivo);
    }
}

void clsFeedRss::ScriviDocumento(const QString& percorso, const ChannelHeader& header,
                                 const clsImgRss& image, const ItemTable& items) {
    DocumentoXml documento;
    NodoXml commento = documento.CreaCommento(QStringLiteral("Feed RSS creato con ") +
                                              IdentitaProgramma::Titolo() + u' ' +
                                              IdentitaProgramma::NotaLegale() + u' ');
    documento.AggiungiFiglio(commento);

    NodoXml rss = documento.CreaElemento(QStringLiteral("rss"));
    rss.ImpostaAttributo(QStringLiteral("version"), QStringLiteral("2.0"));
    rss.AggiungiAperturaConservata(header.conservati);
    NodoXml channel = documento.CreaElemento(QStringLiteral("channel"));
    rss.AggiungiFiglio(channel);
    channel.AggiungiAperturaConservata(header.aperturaCanale);

    for (int i = 0; i < CampiRss::NumeroCanale; ++i) {
        const auto indice = static_cast<std::size_t>(i);
        const QString& testo = header.*CampiRss::MembriCanale.at(indice);
        if (testo.isEmpty() && CampiRss::CanaleFacoltativo.at(indice)) {
            continue;
        }
        NodoXml campo = documento.CreaElemento(QLatin1String(CampiRss::NomiCanale.at(indice)),
                                               TestoScritto::ACapo(testo));
        channel.AggiungiFiglio(campo);
    }
    if (image.Modificato()) {
        NodoXml nodoImmagine = ScrittoreImmagine::getNodoImg(image, documento);
        channel.AggiungiFiglio(nodoImmagine);
        nodoImmagine.AggiungiConservati(header.conservatiImmagine);
    }
    channel.AggiungiConservati(header.conservati);
    documento.AggiungiFiglio(rss);
    // The items are written one at a time: the tree never holds them all. What the editor
    // makes is written straight; what was kept goes through the tree, which gives it back as
    // it was.
    documento.Salva(percorso, channel, [&](DocumentoXml::Figli& figli) {
        clsItemRss item;
        const auto figliItem = [&item](ScritturaXml& xml) {
            ScrittoreItem::ScriviFigli(item, xml);
        };
        for (int riga = 0; riga < items.NumeroRighe(); ++riga) {
            item.CaricaDaRiga(items, riga);
            const QString& conservati = items.RigaAt(riga).conservati;
            if (conservati.isEmpty()) {
                ScrittoreItem::ScriviItem(item, figli.Xml());
                continue;
            }
            NodoXml nodoItem = documento.CreaElemento(QStringLiteral("item"));
            // Attached first, so that the kept children find the namespaces rss declares.
            channel.AggiungiFiglio(nodoItem);
            nodoItem.AggiungiElementoConservato(conservati);
            figli.Scrivi(nodoItem, figliItem);
        }
    });
}

QString clsFeedRss::NormalizzaACapo(const QString& testo) {
    if (!testo.contains(u'\n')) {
        return testo;
    }
    // One pass: replacing in place moves the rest of a long text at every few breaks.
    QString normalizzato;
    normalizzato.reserve(testo.size() + testo.count(u'\n'));
    qsizetype copiati = 0;
    for (qsizetype acapo = testo.indexOf(u'\n'); acapo >= 0;
         acapo = testo.indexOf(u'\n', acapo + 1)) {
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
    ScrittoreHtml::Scrivi(percorso, [&](const ScrittoreHtml::Pezzo& pezzo) {
        PaginaHtml::EsportazioneCodificata(header, image, items, pezzo);
    });
}

QString clsFeedRss::VisualizzaItemHTML(const ItemTable& items) {
    return AnteprimaHtml::Scrivi(items);
}
