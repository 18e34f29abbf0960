// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CampiDocumento.h"
#include "model/ChannelHeader.h"
#include "model/CronologiaDocumento.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QVariant>
#include <functional>
#include <vector>

// The one feed the editor edits: the channel header and image as their fields hold them, the
// items, whether the document differs from its file, and the history of its changes. Every
// change is a command on it, undone and done again here; the window and the grid show it and
// follow its signals. Rows and the channel's kept part are copied whole, never looked into.
class DocumentoRss : public QObject {
    Q_OBJECT

public:
    // The header and image fields, each edited on its own.
    enum class Campo {
        Titolo,
        Link,
        Descrizione,
        Lingua,
        Copyright,
        Data,
        Orario,
        WebMaster,
        TitoloImmagine,
        UrlImmagine,
        LinkImmagine,
        Larghezza,
        Altezza,
    };
    Q_ENUM(Campo)
    static constexpr int NumeroCampi = static_cast<int>(Campo::Altezza) + 1;

    // What a change did to the items, for the views to follow it: the row concerned, and for a
    // move the row it went to.
    enum class CambioItem { Aggiunto, Modificato, Eliminato, Spostato };
    Q_ENUM(CambioItem)

    explicit DocumentoRss(QObject* parent = nullptr);
    ~DocumentoRss() override;

    const CampiDocumento& Campi() const { return m_campi; }
    const ChannelHeader& Intestazione() const { return m_campi.canale; }
    const ItemTable& Items() const { return m_items; }
    // A field's value: a QString, a QDate for Data, a QTime for Orario, a double for the sizes.
    QVariant Valore(Campo campo) const;

    // Differs from what was made, opened or saved: undo and redo back to that state clear it.
    bool Modificato() const { return m_modificato; }
    // The items fill the table: no item can be added.
    bool Pieno() const { return m_items.Conteggio() >= ItemTable::MassimoItem; }
    // Nothing in it: the header and image texts blank and no item (dates and sizes do not count).
    bool Vuoto() const;

    CronologiaDocumento& Cronologia() { return m_cronologia; }
    const CronologiaDocumento& Cronologia() const { return m_cronologia; }

    // A new document: empty texts, the build date and time of that moment, no image, no items.
    void Nuovo(const QDateTime& adesso);
    // A document read: its fields and items, unchanged, with an empty history.
    void Carica(CampiDocumento campi, ItemTable items);
    // Saved as it is now: unchanged until a command moves it away from this state.
    void SegnaSalvato();
    // Differs from its file without a command (a value the fields could not show as read).
    void SegnaModificato();
    // The program ends: the fields, the items and the history go to FineProcesso, and the
    // document is left empty, without a signal.
    void LasciaAllaFine();

    // The header as a save writes it: texts trimmed (the description of its trailing blanks
    // only), lastBuildDate made from the build date and time in this moment's offset.
    ChannelHeader IntestazioneDaScrivere() const;
    // The image as a save writes it: each text when not blank, and the sizes.
    clsImgRss ImmagineDaScrivere() const;

    // The commands; each is one step of the history.
    void ModificaCampo(Campo campo, const QVariant& valore);
    // The channel header replaced whole, as the channel's other elements are edited.
    void SostituisciIntestazione(const ChannelHeader& intestazione);
    void AggiungiItem(const ItemTable::Riga& riga);
    void ModificaItem(int indice, const ItemTable::Riga& riga);
    void EliminaItem(int indice);
    void SpostaItem(int da, int a);
    // Several items deleted as one step (rows in any order).
    void EliminaItems(std::vector<int> indici);
    // Several items moved as one step: together, in their order, the first of them to row a.
    void SpostaItems(std::vector<int> indici, int a);
    // A copy of an item right after it, with its own date and guid.
    void DuplicaItem(int indice, const QString& pubDate, const QString& guid);
    // The items reordered as one step: by date, newest first, those without a date or with one
    // that cannot be read last; or by title in the Italian alphabetical order. Equal ones keep
    // their order.
    enum class Ordine { Data, Titolo };
    void OrdinaItems(Ordine ordine);
    // The commands azioni give, as one step.
    void Gruppo(const std::function<void()>& azioni) { m_cronologia.Gruppo(azioni); }

signals:
    void CampoCambiato(DocumentoRss::Campo campo);
    void IntestazioneCambiata();
    void ItemsCambiati(DocumentoRss::CambioItem cambio, int riga, int verso);
    // The items changed in more than one place at once: the views show them again, with these
    // rows the ones the change concerns.
    void ItemsRiordinati(const QList<int>& righe);
    // Made new or read: every view shows it again.
    void Caricato();
    void ModificatoCambiato(bool modificato);
    // A command was done, undone or done again.
    void Cambiato();

private:
    friend class PassoCampo;
    friend class PassoIntestazione;
    friend class PassoRiga;
    friend class PassoSposta;
    friend class PassoOrdine;
    friend class PassoTogli;

    void ScriviCampo(Campo campo, const QVariant& valore);
    void ScriviIntestazione(const ChannelHeader& intestazione);
    void ImpostaModificato(bool modificato);

    CampiDocumento m_campi;
    ItemTable m_items;
    bool m_modificato = false;
    CronologiaDocumento m_cronologia;
};
