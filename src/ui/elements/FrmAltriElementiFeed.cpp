// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/FrmAltriElementiFeed.h"

#include "format/CategorieApple.h"
#include "format/ElementiRiservati.h"
#include "platform/Dialoghi.h"
#include "platform/FileAllegato.h"
#include "ui/elements/CampiElementi.h"
#include "ui/elements/ListaFrammenti.h"
#include "ui/elements/TabellaCategorie.h"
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
    m_altri = new ListaFrammenti(
        m_elementi.Xml(), [this] { return m_elementi.Altri(); }, [this] { ScriviCampi(); },
        [this] { CaricaCampi(); },
        [](XmlConservato::Nodo nuovo, XmlConservato::Nodo vecchio) {
            ElementiRiservati::Controlla(ElementiRiservati::Luogo::Canale, nuovo, vecchio);
        },
        this);
    schede->addTab(m_altri, QStringLiteral("Altri"));

    CampiElementi::Completa(*this, schede, [this] {
        ScriviCampi();
        if (!m_fileImmagine.isEmpty()) {
            m_fileScelti = {
                {m_campi.at(ElementiCanale::ImmaginePodcast)->text().trimmed(), m_fileImmagine}};
        }
        m_annullato = false;
        accept();
    });
    resize(620, 500);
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
    cboEsplicitoPodcast =
        CampiElementi::Scelta(scheda, "cboEsplicitoPodcast",
                              {QString(), QStringLiteral("false"), QStringLiteral("true")});
    cboTipoPodcast =
        CampiElementi::Scelta(scheda, "cboTipoPodcast",
                              {QString(), QStringLiteral("episodic"), QStringLiteral("serial")});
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
    return scheda;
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
    cboEsplicitoPodcast->setEditText(m_elementi.Valore(ElementiCanale::EsplicitoPodcast));
    cboTipoPodcast->setEditText(m_elementi.Valore(ElementiCanale::TipoPodcast));
}

void FrmAltriElementiFeed::ScriviCampi() {
    m_elementi.ImpostaCategorie(m_categorie->Categorie());
    for (int campo = 0; campo < ElementiCanale::NumeroCampi; ++campo) {
        if (const QLineEdit* riga = m_campi.at(static_cast<std::size_t>(campo))) {
            m_elementi.Imposta(static_cast<ElementiCanale::Campo>(campo), riga->text().trimmed());
        }
    }
    const std::pair<ElementiCanale::Campo, QComboBox*> scelte[] = {
        {ElementiCanale::CategoriaPodcast, cboCategoriaPodcast},
        {ElementiCanale::SottocategoriaPodcast, cboSottocategoriaPodcast},
        {ElementiCanale::EsplicitoPodcast, cboEsplicitoPodcast},
        {ElementiCanale::TipoPodcast, cboTipoPodcast},
    };
    for (const auto& [campo, scelta] : scelte) {
        m_elementi.Imposta(campo, scelta->currentText().trimmed());
    }
}
