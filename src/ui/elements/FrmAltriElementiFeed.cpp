// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/FrmAltriElementiFeed.h"

#include "format/CategorieApple.h"
#include "format/ElementiRiservati.h"
#include "format/GuidPodcast.h"
#include "platform/Dialoghi.h"
#include "platform/FileAllegato.h"
#include "ui/controls/OrtografiaTesto.h"
#include "ui/elements/CampiElementi.h"
#include "ui/elements/ListaFrammenti.h"
#include "ui/elements/SceltaValori.h"
#include "ui/elements/TabellaCategorie.h"
#include "ui/elements/TabellaTag.h"
#include "util/QzErrore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

FrmAltriElementiFeed::FrmAltriElementiFeed(const NodoConservato& conservati, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_elementi(conservati) {
    setObjectName(QStringLiteral("FrmAltriElementiFeed"));
    setWindowTitle(QStringLiteral("Altri elementi del feed"));

    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("tabElementiFeed"));
    schede->addTab(CreaCanale(), QStringLiteral("Canale"));
    schede->addTab(CreaPodcast(), QStringLiteral("Podcast"));
    schede->addTab(CreaPodcast20(), QStringLiteral("Podcasting 2.0"));
    schede->addTab(CampiElementi::Persone(this, m_persone,
                                          QStringLiteral("Le persone abituali del podcast; un "
                                                         "episodio può indicare le sue.")),
                   QStringLiteral("Persone"));
    m_altri = new ListaFrammenti(
        m_elementi.Xml(), [this] { return m_elementi.Altri(); }, [this] { ScriviCampi(); },
        [this] { CaricaCampi(); },
        [](XmlConservato::Nodo nuovo, XmlConservato::Nodo vecchio) {
            ElementiRiservati::Controlla(ElementiRiservati::Luogo::Canale, nuovo, vecchio);
        },
        this);
    schede->addTab(m_altri, QStringLiteral("Altri"));
    // The free texts are spell checked; addresses, numbers and codes are not.
    for (QLineEdit* libero : {m_campi.at(ElementiCanale::AutorePodcast),
                              m_campi.at(ElementiCanale::NomeProprietario), txtTitoloItunes}) {
        OrtografiaTesto::Installa(libero);
    }

    CampiElementi::Completa(*this, schede, [this] {
        ScriviCampi();
        if (!m_fileImmagine.isEmpty()) {
            m_fileScelti = {
                {m_campi.at(ElementiCanale::ImmaginePodcast)->text().trimmed(), m_fileImmagine}};
        }
        m_annullato = false;
        accept();
    });
    resize(680, 540);
    CaricaCampi();
}

QWidget* FrmAltriElementiFeed::CreaCanale() {
    auto* scheda = new QWidget(this);
    m_categorie = new TabellaCategorie(scheda);
    m_categorie->setObjectName(QStringLiteral("TabellaCategorie"));
    m_campi.at(ElementiCanale::Ttl) = CampiElementi::Riga(scheda, "txtTtl");
    m_campi.at(ElementiCanale::ManagingEditor) = CampiElementi::Riga(scheda, "txtManagingEditor");
    m_campi.at(ElementiCanale::Docs) = CampiElementi::Riga(scheda, "txtDocs");
    m_campi.at(ElementiCanale::Generator) = CampiElementi::Riga(scheda, "txtGenerator");
    m_campi.at(ElementiCanale::IndirizzoFeed) = CampiElementi::Riga(scheda, "txtIndirizzoFeed");
    m_campi.at(ElementiCanale::IndirizzoFeed)
        ->setPlaceholderText(QStringLiteral("l'indirizzo da cui si scarica questo feed"));

    auto* modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("Durata in cache (ttl, minuti):"),
                   m_campi.at(ElementiCanale::Ttl));
    modulo->addRow(QStringLiteral("Responsabile (managingEditor):"),
                   m_campi.at(ElementiCanale::ManagingEditor));
    modulo->addRow(QStringLiteral("Documentazione (docs):"), m_campi.at(ElementiCanale::Docs));
    modulo->addRow(QStringLiteral("Generatore (generator):"),
                   m_campi.at(ElementiCanale::Generator));
    modulo->addRow(QStringLiteral("Indirizzo del feed (atom:link):"),
                   m_campi.at(ElementiCanale::IndirizzoFeed));
    auto* colonna = new QVBoxLayout(scheda);
    colonna->addWidget(m_categorie);
    colonna->addLayout(modulo);
    return scheda;
}

QWidget* FrmAltriElementiFeed::CreaPodcast() {
    auto* scheda = new QWidget(this);
    m_campi.at(ElementiCanale::AutorePodcast) = CampiElementi::Riga(scheda, "txtAutorePodcast");
    m_campi.at(ElementiCanale::NomeProprietario) =
        CampiElementi::Riga(scheda, "txtNomeProprietario");
    m_campi.at(ElementiCanale::EmailProprietario) =
        CampiElementi::Riga(scheda, "txtEmailProprietario");
    m_campi.at(ElementiCanale::ImmaginePodcast) = CampiElementi::Riga(scheda, "txtImmaginePodcast");
    m_campi.at(ElementiCanale::ImmaginePodcast)
        ->setPlaceholderText(QStringLiteral("immagine quadrata da 1400 a 3000 pixel"));
    cboCategoriaPodcast = CampiElementi::Scelta(scheda, "cboCategoriaPodcast",
                                                QStringList{QString()} + CategorieApple::Nomi());
    cboSottocategoriaPodcast = CampiElementi::Scelta(scheda, "cboSottocategoriaPodcast", {});
    cboEsplicitoPodcast = CampiElementi::SiNo(scheda, "cboEsplicitoPodcast", "true", "false");
    cboTipoPodcast = new SceltaValori(scheda, "cboTipoPodcast",
                                      {{"Episodico", "episodic"}, {"Seriale", "serial"}});
    txtTitoloItunes = CampiElementi::Riga(scheda, "txtTitoloItunes");
    cboBloccoItunes = CampiElementi::SiNo(scheda, "cboBloccoItunes", "Yes", "No");
    cboCompletoItunes = CampiElementi::SiNo(scheda, "cboCompletoItunes", "Yes", "No");
    txtNuovoIndirizzo = CampiElementi::Riga(scheda, "txtNuovoIndirizzo");
    txtNuovoIndirizzo->setPlaceholderText(
        QStringLiteral("solo quando il feed si è trasferito a un altro indirizzo"));
    connect(cboCategoriaPodcast, &QComboBox::currentTextChanged, this,
            &FrmAltriElementiFeed::AggiornaSottocategorie);

    auto* modulo = new QFormLayout(scheda);
    modulo->addRow(QStringLiteral("Autore:"), m_campi.at(ElementiCanale::AutorePodcast));
    modulo->addRow(QStringLiteral("Proprietario, nome:"),
                   m_campi.at(ElementiCanale::NomeProprietario));
    modulo->addRow(QStringLiteral("Proprietario, e-mail:"),
                   m_campi.at(ElementiCanale::EmailProprietario));
    auto* cmdImmagineDaFile = new QPushButton(QStringLiteral("Da file..."), scheda);
    cmdImmagineDaFile->setObjectName(QStringLiteral("cmdImmagineDaFile"));
    cmdImmagineDaFile->setAccessibleName(QStringLiteral("Immagine da file"));
    connect(cmdImmagineDaFile, &QPushButton::clicked, this,
            &FrmAltriElementiFeed::cmdImmagineDaFile_Click);
    auto* immagine = new QHBoxLayout;
    immagine->addWidget(m_campi.at(ElementiCanale::ImmaginePodcast));
    immagine->addWidget(cmdImmagineDaFile);
    // A row of a field and a button gets no buddy from the form: the label is made here.
    auto* lblImmagine = new QLabel(QStringLiteral("Immagine (indirizzo):"), scheda);
    lblImmagine->setBuddy(m_campi.at(ElementiCanale::ImmaginePodcast));
    modulo->addRow(lblImmagine, immagine);
    modulo->addRow(QStringLiteral("Categoria:"), cboCategoriaPodcast);
    modulo->addRow(QStringLiteral("Sottocategoria:"), cboSottocategoriaPodcast);
    modulo->addRow(QStringLiteral("Esplicito:"), cboEsplicitoPodcast);
    modulo->addRow(QStringLiteral("Tipo (itunes:type):"), cboTipoPodcast);
    modulo->addRow(QStringLiteral("Titolo per Apple (itunes:title):"), txtTitoloItunes);
    modulo->addRow(QStringLiteral("Nascosto in Apple Podcasts:"), cboBloccoItunes);
    modulo->addRow(QStringLiteral("Concluso, niente nuovi episodi:"), cboCompletoItunes);
    modulo->addRow(QStringLiteral("Nuovo indirizzo del feed:"), txtNuovoIndirizzo);
    return scheda;
}

QWidget* FrmAltriElementiFeed::CreaPodcast20() {
    auto* scheda = new QWidget(this);
    txtGuidPodcast = CampiElementi::Riga(scheda, "txtGuidPodcast");
    auto* cmdCreaGuid = new QPushButton(QStringLiteral("Crea dall'indirizzo del feed"), scheda);
    cmdCreaGuid->setObjectName(QStringLiteral("cmdCreaGuid"));
    connect(cmdCreaGuid, &QPushButton::clicked, this, &FrmAltriElementiFeed::cmdCreaGuid_Click);
    auto* guid = new QHBoxLayout;
    guid->addWidget(txtGuidPodcast);
    guid->addWidget(cmdCreaGuid);
    cboBloccato = CampiElementi::SiNo(scheda, "cboBloccato", "yes", "no");
    txtProprietarioBlocco = CampiElementi::Riga(scheda, "txtProprietarioBlocco");
    cboMedium = new SceltaValori(scheda, "cboMedium",
                                 {{"Podcast", "podcast"},
                                  {"Musica", "music"},
                                  {"Video", "video"},
                                  {"Film", "film"},
                                  {"Audiolibro", "audiobook"},
                                  {"Newsletter", "newsletter"},
                                  {"Blog", "blog"},
                                  {"Editore", "publisher"},
                                  {"Corso", "course"}});
    m_finanziamenti = new TabellaTag(QStringLiteral("Sostegno (podcast:funding):"),
                                     {QStringLiteral("Indirizzo"), QStringLiteral("Testo")},
                                     "grdFinanziamenti", "Finanziamento", scheda);

    auto* modulo = new QFormLayout;
    // A row of a field and a button gets no buddy from the form: the label is made here.
    auto* lblGuid = new QLabel(QStringLiteral("GUID (podcast:guid):"), scheda);
    lblGuid->setBuddy(txtGuidPodcast);
    modulo->addRow(lblGuid, guid);
    modulo->addRow(QStringLiteral("Bloccato (podcast:locked):"), cboBloccato);
    modulo->addRow(QStringLiteral("E-mail del proprietario:"), txtProprietarioBlocco);
    modulo->addRow(QStringLiteral("Mezzo (podcast:medium):"), cboMedium);
    auto* colonna = new QVBoxLayout(scheda);
    colonna->addLayout(modulo);
    colonna->addWidget(m_finanziamenti);
    return scheda;
}

void FrmAltriElementiFeed::cmdCreaGuid_Click() {
    const QString guid =
        GuidPodcast::DaIndirizzo(m_campi.at(ElementiCanale::IndirizzoFeed)->text());
    if (guid.isEmpty()) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("Il GUID si fa dall'indirizzo del feed, che manca: scriverlo nel "
                           "campo Indirizzo del feed della scheda Canale."),
            PulsantiMessaggio::Ok, IconaMessaggio::Esclamazione, QStringLiteral("Attenzione"));
        return;
    }
    const QString attuale = txtGuidPodcast->text().trimmed();
    // The identifier follows the podcast for life, also to a new address.
    if (!attuale.isEmpty() && attuale != guid &&
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("Il podcast ha già il GUID %1, che deve restare lo stesso per tutta "
                           "la sua vita, anche se il feed cambia indirizzo. Sostituirlo con "
                           "quello fatto dall'indirizzo del feed?")
                .arg(attuale),
            PulsantiMessaggio::SiNo, IconaMessaggio::Domanda,
            QStringLiteral("Attenzione")) != RispostaMessaggio::Si) {
        return;
    }
    txtGuidPodcast->setText(guid);
}

void FrmAltriElementiFeed::AggiornaSottocategorie() {
    const QString attuale = cboSottocategoriaPodcast->currentText();
    cboSottocategoriaPodcast->clear();
    cboSottocategoriaPodcast->addItems(
        QStringList{QString()} +
        CategorieApple::Sottocategorie(cboCategoriaPodcast->currentText().trimmed()));
    cboSottocategoriaPodcast->setEditText(attuale);
}

void FrmAltriElementiFeed::cmdImmagineDaFile_Click() {
    try {
        RichiestaFile richiesta;
        richiesta.titolo = QStringLiteral("Scegli l'immagine del podcast");
        richiesta.filtro = QStringLiteral("Immagini JPEG e PNG (*.jpg; *.jpeg; *.png)|*.jpg; "
                                          "*.jpeg; *.png|Tutti i File (*.*)|*.*");
        richiesta.fileDeveEsistere = true;
        const QString percorso = Dialoghi::Corrente().ScegliFileDaAprire(richiesta);
        QLineEdit* campo = m_campi.at(ElementiCanale::ImmaginePodcast);
        campo->setText(FileAllegato(percorso).Indirizzo(m_base));
        campo->setCursorPosition(0);
        m_fileImmagine = percorso;
    } catch (const QzErrore& errore) {
        if (!errore.EAnnullamento()) {
            Dialoghi::Corrente().Messaggio(errore.Descrizione(), PulsantiMessaggio::Ok,
                                           IconaMessaggio::Esclamazione,
                                           QStringLiteral("Attenzione"));
        }
    }
}

void FrmAltriElementiFeed::CaricaCampi() {
    m_categorie->Imposta(m_elementi.Categorie());
    for (int campo = 0; campo < ElementiCanale::NumeroCampi; ++campo) {
        if (QLineEdit* riga = m_campi.at(static_cast<std::size_t>(campo))) {
            riga->setText(m_elementi.Valore(static_cast<ElementiCanale::Campo>(campo)));
            riga->setCursorPosition(0);
        }
    }
    cboCategoriaPodcast->setEditText(m_elementi.Valore(ElementiCanale::CategoriaPodcast));
    AggiornaSottocategorie();
    cboSottocategoriaPodcast->setEditText(m_elementi.Valore(ElementiCanale::SottocategoriaPodcast));
    cboEsplicitoPodcast->Imposta(m_elementi.Valore(ElementiCanale::EsplicitoPodcast));
    cboTipoPodcast->Imposta(m_elementi.Valore(ElementiCanale::TipoPodcast));
    const CampiTag tag = m_elementi.Tag();
    txtTitoloItunes->setText(tag.Primo(TagPodcast::Titolo).at(0));
    cboBloccoItunes->Imposta(tag.Primo(TagPodcast::Blocco).at(0));
    cboCompletoItunes->Imposta(tag.Primo(TagPodcast::Completo).at(0));
    txtNuovoIndirizzo->setText(tag.Primo(TagPodcast::NuovoIndirizzo).at(0));
    txtGuidPodcast->setText(tag.Primo(TagPodcast::Guid).at(0));
    const QStringList bloccato = tag.Primo(TagPodcast::Bloccato);
    cboBloccato->Imposta(bloccato.at(0));
    txtProprietarioBlocco->setText(bloccato.at(1));
    cboMedium->Imposta(tag.Primo(TagPodcast::Medium).at(0));
    m_finanziamenti->Imposta(tag.Tutti(TagPodcast::Finanziamento));
    m_persone->Imposta(tag.Tutti(TagPodcast::Persona));
    for (QLineEdit* riga : {txtTitoloItunes, txtNuovoIndirizzo, txtGuidPodcast}) {
        riga->setCursorPosition(0);
    }
}

void FrmAltriElementiFeed::ScriviCampi() {
    m_elementi.ImpostaCategorie(m_categorie->Categorie());
    for (int campo = 0; campo < ElementiCanale::NumeroCampi; ++campo) {
        if (const QLineEdit* riga = m_campi.at(static_cast<std::size_t>(campo))) {
            m_elementi.Imposta(static_cast<ElementiCanale::Campo>(campo), riga->text().trimmed());
        }
    }
    m_elementi.Imposta(ElementiCanale::CategoriaPodcast,
                       cboCategoriaPodcast->currentText().trimmed());
    m_elementi.Imposta(ElementiCanale::SottocategoriaPodcast,
                       cboSottocategoriaPodcast->currentText().trimmed());
    m_elementi.Imposta(ElementiCanale::EsplicitoPodcast, cboEsplicitoPodcast->Valore());
    m_elementi.Imposta(ElementiCanale::TipoPodcast, cboTipoPodcast->Valore());
    const auto testo = [](const QLineEdit* campo) { return campo->text().trimmed(); };
    CampiTag tag = m_elementi.Tag();
    tag.ImpostaPrimo(TagPodcast::Titolo, {testo(txtTitoloItunes)});
    tag.ImpostaPrimo(TagPodcast::Blocco, {cboBloccoItunes->Valore()});
    tag.ImpostaPrimo(TagPodcast::Completo, {cboCompletoItunes->Valore()});
    tag.ImpostaPrimo(TagPodcast::NuovoIndirizzo, {testo(txtNuovoIndirizzo)});
    tag.ImpostaPrimo(TagPodcast::Guid, {testo(txtGuidPodcast)});
    tag.ImpostaPrimo(TagPodcast::Bloccato, {cboBloccato->Valore(), testo(txtProprietarioBlocco)});
    tag.ImpostaPrimo(TagPodcast::Medium, {cboMedium->Valore()});
    tag.ImpostaTutti(TagPodcast::Finanziamento, m_finanziamenti->Righe());
    tag.ImpostaTutti(TagPodcast::Persona, m_persone->Righe());
}
