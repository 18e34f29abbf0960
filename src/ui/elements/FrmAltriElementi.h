// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/ElementiItem.h"
#include "format/XmlConservato.h"

#include <QDialog>
#include <QString>

class ListaFrammenti;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class SceltaValori;
class TabellaCategorie;
class TabellaTag;

// The dialog "Altri elementi" of one item: its enclosure, categories, comments, source,
// podcast tags (iTunes and Podcasting 2.0), the people of the episode and content:encoded, and
// every other element it keeps as XML fragments. It works on a copy of the item's kept XML; the
// caller takes Conservati() when the user saved.
class FrmAltriElementi : public QDialog {
    Q_OBJECT

public:
    // descrizioneLetta is the item's description as stored, descrizione the one the item will
    // have (the item dialog's field); spaziCanale the namespaces rss declares.
    FrmAltriElementi(const NodoConservato& conservati, const QString& descrizioneLetta,
                     const QString& descrizione, const XmlConservato::Spazi& spaziCanale,
                     QWidget* parent = nullptr);

    bool Annullato() const { return m_annullato; }
    // The kept XML as the user left it.
    const NodoConservato& Conservati() const { return m_elementi.Conservati(); }
    // Namespaces new elements use that rss does not declare yet.
    const XmlConservato::Spazi& SpaziNuovi() const { return m_elementi.Xml().SpaziNuovi(); }

    QString BaseAllegati() const;
    void ImpostaBaseAllegati(const QString& base);
    // The addresses of the enclosure and of the transcripts and the local files "Da file..."
    // chose for them, once saved.
    const std::vector<std::pair<QString, QString>>& FileScelti() const { return m_fileScelti; }

private:
    QWidget* CreaAllegato();
    QWidget* CreaCategorie();
    QWidget* CreaPodcast();
    QWidget* CreaPodcast20();
    QWidget* CreaContenuto();

    // Fields from the kept XML, and back; the fragments list works on the XML directly, so
    // the fields go in before it changes and are read again after.
    void CaricaCampi();
    void ScriviCampi();
    void MostraContenuto();
    // The item's enclosures, the first as its fields hold it.
    void MostraAllegati();
    // The base address of the enclosures, asked for when there is none yet: false when the user
    // gave none.
    bool ChiediBaseAllegati();
    void cmdDaFile_Click();
    void cmdTrascrizioneDaFile_Click();
    void cmdSalva_Click();

    mutable ElementiItem m_elementi;
    QString m_descrizioneLetta;
    QString m_descrizione;
    bool m_annullato = true;
    QString m_fileAllegato;
    std::vector<std::pair<QString, QString>> m_fileTrascrizioni;
    std::vector<std::pair<QString, QString>> m_fileScelti;

    QLineEdit* txtUrlAllegato = nullptr;
    QLineEdit* txtLunghezzaAllegato = nullptr;
    QLineEdit* txtTipoAllegato = nullptr;
    QLineEdit* txtBaseAllegati = nullptr;
    QListWidget* lstAllegati = nullptr;
    TabellaCategorie* m_categorie = nullptr;
    QLineEdit* txtCommenti = nullptr;
    QLineEdit* txtTitoloFonte = nullptr;
    QLineEdit* txtUrlFonte = nullptr;
    QLineEdit* txtDurata = nullptr;
    SceltaValori* cboEsplicito = nullptr;
    QLineEdit* txtEpisodio = nullptr;
    QLineEdit* txtStagione = nullptr;
    SceltaValori* cboTipoEpisodio = nullptr;
    QLineEdit* txtImmaginePodcast = nullptr;
    QLineEdit* txtTitoloItunes = nullptr;
    SceltaValori* cboBloccoItunes = nullptr;
    QPlainTextEdit* txtSommario = nullptr;
    TabellaTag* m_trascrizioni = nullptr;
    QLineEdit* txtCapitoli = nullptr;
    QLineEdit* txtTipoCapitoli = nullptr;
    QLineEdit* txtStagionePodcast = nullptr;
    QLineEdit* txtNomeStagione = nullptr;
    QLineEdit* txtEpisodioPodcast = nullptr;
    QLineEdit* txtMostraEpisodio = nullptr;
    TabellaTag* m_persone = nullptr;
    QLabel* lblContenuto = nullptr;
    QPlainTextEdit* txtContenuto = nullptr;
    QPushButton* cmdAggiornaContenuto = nullptr;
    QPushButton* cmdRimuoviContenuto = nullptr;
    ListaFrammenti* m_altri = nullptr;
};
