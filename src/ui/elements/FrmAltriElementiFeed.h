// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/ElementiCanale.h"

#include <QDialog>
#include <QString>
#include <array>
#include <utility>
#include <vector>

class ListaFrammenti;
class QComboBox;
class QLineEdit;
class SceltaValori;
class TabellaCategorie;
class TabellaTag;

// The dialog "Altri elementi del feed": the channel's categories, ttl, managingEditor, docs,
// generator, its own address (atom:link rel="self"), the podcast tags of the channel (iTunes
// and Podcasting 2.0), the people of the podcast, and the other elements it keeps as XML fragments.
// It works on a copy of the channel's kept XML; the caller takes Conservati() when the user saved.
class FrmAltriElementiFeed : public QDialog {
    Q_OBJECT

public:
    explicit FrmAltriElementiFeed(const NodoConservato& conservati, QWidget* parent = nullptr);

    bool Annullato() const { return m_annullato; }
    const NodoConservato& Conservati() const { return m_elementi.Conservati(); }

    // The base address a picture chosen from a file goes under.
    void ImpostaBaseAllegati(const QString& base) { m_base = base; }
    // The picture's address and the local file "Da file..." chose for it, once saved.
    const std::vector<std::pair<QString, QString>>& FileScelti() const { return m_fileScelti; }

private:
    QWidget* CreaCanale();
    QWidget* CreaPodcast();
    QWidget* CreaPodcast20();
    void cmdCreaGuid_Click();
    void CaricaCampi();
    void ScriviCampi();
    // The subcategories of the chosen category, the current one kept.
    void AggiornaSottocategorie();
    void cmdImmagineDaFile_Click();

    ElementiCanale m_elementi;
    bool m_annullato = true;
    QString m_base;
    QString m_fileImmagine;
    std::vector<std::pair<QString, QString>> m_fileScelti;

    // The one-line field of each value of the channel, by ElementiCanale::Campo; nullptr for
    // the values chosen from a list.
    std::array<QLineEdit*, ElementiCanale::NumeroCampi> m_campi{};
    QComboBox* cboCategoriaPodcast = nullptr;
    QComboBox* cboSottocategoriaPodcast = nullptr;
    SceltaValori* cboEsplicitoPodcast = nullptr;
    SceltaValori* cboTipoPodcast = nullptr;
    QLineEdit* txtTitoloItunes = nullptr;
    SceltaValori* cboBloccoItunes = nullptr;
    SceltaValori* cboCompletoItunes = nullptr;
    QLineEdit* txtNuovoIndirizzo = nullptr;
    QLineEdit* txtGuidPodcast = nullptr;
    SceltaValori* cboBloccato = nullptr;
    QLineEdit* txtProprietarioBlocco = nullptr;
    SceltaValori* cboMedium = nullptr;
    TabellaTag* m_finanziamenti = nullptr;
    TabellaTag* m_persone = nullptr;
    TabellaCategorie* m_categorie = nullptr;
    ListaFrammenti* m_altri = nullptr;
};
