// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/elements/FrmAltriElementi.h"

#include "format/DescrizioneAllegato.h"
#include "format/DurataPodcast.h"
#include "format/ElementiRiservati.h"
#include "format/TipiTrascrizione.h"
#include "platform/Dialoghi.h"
#include "platform/FileAllegato.h"
#include "platform/qzUtilita.h"
#include "ui/controls/EtichettaDiCampo.h"
#include "ui/controls/OrtografiaTesto.h"
#include "ui/controls/TestoCasella.h"
#include "ui/elements/CampiElementi.h"
#include "ui/elements/ListaFrammenti.h"
#include "ui/elements/SceltaValori.h"
#include "ui/elements/TabellaCategorie.h"
#include "ui/elements/TabellaTag.h"
#include "util/IndirizzoWeb.h"
#include "util/QzErrore.h"
#include "util/Testo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

FrmAltriElementi::FrmAltriElementi(const NodoConservato& conservati,
                                   const QString& descrizioneLetta, const QString& descrizione,
                                   const XmlConservato::Spazi& spaziCanale, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_elementi(conservati), m_descrizioneLetta(descrizioneLetta), m_descrizione(descrizione) {
    setObjectName(QStringLiteral("FrmAltriElementi"));
    setWindowTitle(QStringLiteral("Altri elementi"));
    // The callers declare the namespaces new elements use on rss.
    m_elementi.Xml().ImpostaSpaziIntorno(spaziCanale, true);

    auto* schede = new QTabWidget(this);
    schede->setObjectName(QStringLiteral("tabElementi"));
    schede->addTab(CreaAllegato(), QStringLiteral("Allegato"));
    schede->addTab(CreaCategorie(), QStringLiteral("Categorie e fonte"));
    schede->addTab(CreaPodcast(), QStringLiteral("Podcast"));
    schede->addTab(CreaPodcast20(), QStringLiteral("Podcasting 2.0"));
    schede->addTab(CampiElementi::Persone(this, m_persone,
                                          QStringLiteral("Le persone di un episodio prendono "
                                                         "il posto di quelle del canale.")),
                   QStringLiteral("Persone"));
    schede->addTab(CreaContenuto(), QStringLiteral("Contenuto completo"));
    m_altri = new ListaFrammenti(
        m_elementi.Xml(), [this] { return m_elementi.Altri(); }, [this] { ScriviCampi(); },
        [this] { CaricaCampi(); },
        [](XmlConservato::Nodo nuovo, XmlConservato::Nodo vecchio) {
            ElementiRiservati::Controlla(ElementiRiservati::Luogo::Item, nuovo, vecchio);
        },
        this);
    schede->addTab(m_altri, QStringLiteral("Altri"));
    // The free texts are spell checked; addresses, numbers and codes are not.
    for (QLineEdit* libero : {txtTitoloFonte, txtTitoloItunes, txtNomeStagione}) {
        OrtografiaTesto::Installa(libero);
    }
    OrtografiaTesto::Installa(txtSommario);

    CampiElementi::Completa(*this, schede, [this] { cmdSalva_Click(); });
    resize(680, 520);
    CaricaCampi();
}

QWidget* FrmAltriElementi::CreaAllegato() {
    auto* scheda = new QWidget(this);
    auto* modulo = new QFormLayout;
    txtUrlAllegato = CampiElementi::Riga(scheda, "txtUrlAllegato");
    txtLunghezzaAllegato = CampiElementi::Riga(scheda, "txtLunghezzaAllegato");
    txtTipoAllegato = CampiElementi::Riga(scheda, "txtTipoAllegato");
    txtBaseAllegati = CampiElementi::Riga(scheda, "txtBaseAllegati");
    txtBaseAllegati->setPlaceholderText(QStringLiteral("es. https://www.esempio.it/audio/"));
    auto* cmdDaFile = new QPushButton(QStringLiteral("Da file..."), scheda);
    cmdDaFile->setObjectName(QStringLiteral("cmdDaFile"));
    connect(cmdDaFile, &QPushButton::clicked, this, &FrmAltriElementi::cmdDaFile_Click);
    auto* base = new QHBoxLayout;
    base->addWidget(txtBaseAllegati);
    base->addWidget(cmdDaFile);

    for (QLineEdit* campo : {txtUrlAllegato, txtLunghezzaAllegato, txtTipoAllegato}) {
        connect(campo, &QLineEdit::textChanged, this, [this] {
            if (lstAllegati != nullptr) {
                MostraAllegati();
            }
        });
    }
    modulo->addRow(QStringLiteral("Indirizzo:"), txtUrlAllegato);
    modulo->addRow(QStringLiteral("Lunghezza (byte):"), txtLunghezzaAllegato);
    modulo->addRow(QStringLiteral("Tipo MIME:"), txtTipoAllegato);
    // A row of a field and a button gets no buddy from the form: the label is made here.
    auto* lblBase = new QLabel(QStringLiteral("Indirizzo di base:"), scheda);
    lblBase->setBuddy(txtBaseAllegati);
    modulo->addRow(lblBase, base);

    lstAllegati = new QListWidget(scheda);
    lstAllegati->setObjectName(QStringLiteral("lstAllegati"));
    auto* lblAllegati = new QLabel(
        QStringLiteral("Allegati dell'item (i campi sopra modificano il primo):"), scheda);
    EtichettaDiCampo::Collega(lblAllegati, lstAllegati);
    auto* colonna = new QVBoxLayout(scheda);
    colonna->addLayout(modulo);
    colonna->addWidget(lblAllegati);
    colonna->addWidget(lstAllegati);
    return scheda;
}

QWidget* FrmAltriElementi::CreaCategorie() {
    auto* scheda = new QWidget(this);
    m_categorie = new TabellaCategorie(scheda);
    m_categorie->setObjectName(QStringLiteral("TabellaCategorie"));
    txtCommenti = CampiElementi::Riga(scheda, "txtCommenti");
    txtTitoloFonte = CampiElementi::Riga(scheda, "txtTitoloFonte");
    txtUrlFonte = CampiElementi::Riga(scheda, "txtUrlFonte");
    auto* modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("Commenti (indirizzo):"), txtCommenti);
    modulo->addRow(QStringLiteral("Fonte, titolo:"), txtTitoloFonte);
    modulo->addRow(QStringLiteral("Fonte, indirizzo:"), txtUrlFonte);
    auto* colonna = new QVBoxLayout(scheda);
    colonna->addWidget(m_categorie);
    colonna->addLayout(modulo);
    return scheda;
}

QWidget* FrmAltriElementi::CreaPodcast() {
    auto* scheda = new QWidget(this);
    txtDurata = CampiElementi::Riga(scheda, "txtDurata");
    txtDurata->setPlaceholderText(QStringLiteral("hh:mm:ss"));
    cboEsplicito = CampiElementi::SiNo(scheda, "cboEsplicito", "true", "false");
    txtEpisodio = CampiElementi::Riga(scheda, "txtEpisodio");
    txtStagione = CampiElementi::Riga(scheda, "txtStagione");
    cboTipoEpisodio =
        new SceltaValori(scheda, "cboTipoEpisodio",
                         {{"Completo", "full"}, {"Trailer", "trailer"}, {"Extra", "bonus"}});
    txtImmaginePodcast = CampiElementi::Riga(scheda, "txtImmaginePodcast");
    txtTitoloItunes = CampiElementi::Riga(scheda, "txtTitoloItunes");
    cboBloccoItunes = CampiElementi::SiNo(scheda, "cboBloccoItunes", "Yes", "No");
    txtSommario = new QPlainTextEdit(scheda);
    txtSommario->setObjectName(QStringLiteral("txtSommario"));
    txtSommario->setTabChangesFocus(true);

    auto* modulo = new QFormLayout(scheda);
    modulo->addRow(QStringLiteral("Durata (itunes:duration):"), txtDurata);
    modulo->addRow(QStringLiteral("Esplicito:"), cboEsplicito);
    modulo->addRow(QStringLiteral("Episodio n°:"), txtEpisodio);
    modulo->addRow(QStringLiteral("Stagione n°:"), txtStagione);
    modulo->addRow(QStringLiteral("Tipo di episodio:"), cboTipoEpisodio);
    modulo->addRow(QStringLiteral("Immagine (indirizzo):"), txtImmaginePodcast);
    modulo->addRow(QStringLiteral("Titolo per Apple (itunes:title):"), txtTitoloItunes);
    modulo->addRow(QStringLiteral("Nascosto in Apple Podcasts:"), cboBloccoItunes);
    modulo->addRow(QStringLiteral("Sommario:"), txtSommario);
    return scheda;
}

QWidget* FrmAltriElementi::CreaPodcast20() {
    auto* scheda = new QWidget(this);
    m_trascrizioni = new TabellaTag(QStringLiteral("Trascrizioni (podcast:transcript):"),
                                    {QStringLiteral("Indirizzo"), QStringLiteral("Tipo MIME"),
                                     QStringLiteral("Lingua"), QStringLiteral("Rel")},
                                    "grdTrascrizioni", "Trascrizione", scheda);
    auto* cmdTrascrizioneDaFile = new QPushButton(QStringLiteral("Da file..."), scheda);
    cmdTrascrizioneDaFile->setObjectName(QStringLiteral("cmdTrascrizioneDaFile"));
    cmdTrascrizioneDaFile->setAccessibleName(QStringLiteral("Trascrizione da file..."));
    m_trascrizioni->Pulsanti()->insertWidget(2, cmdTrascrizioneDaFile);
    connect(cmdTrascrizioneDaFile, &QPushButton::clicked, this,
            &FrmAltriElementi::cmdTrascrizioneDaFile_Click);
    txtCapitoli = CampiElementi::Riga(scheda, "txtCapitoli");
    txtTipoCapitoli = CampiElementi::Riga(scheda, "txtTipoCapitoli");
    txtTipoCapitoli->setPlaceholderText(QLatin1String(TagPodcast::TipoCapitoli));
    txtStagionePodcast = CampiElementi::Riga(scheda, "txtStagionePodcast");
    txtNomeStagione = CampiElementi::Riga(scheda, "txtNomeStagione");
    txtEpisodioPodcast = CampiElementi::Riga(scheda, "txtEpisodioPodcast");
    txtEpisodioPodcast->setPlaceholderText(QStringLiteral("es. 12 o 12.5"));
    txtMostraEpisodio = CampiElementi::Riga(scheda, "txtMostraEpisodio");

    auto* modulo = new QFormLayout;
    modulo->addRow(QStringLiteral("Capitoli (indirizzo):"), txtCapitoli);
    modulo->addRow(QStringLiteral("Capitoli, tipo MIME:"), txtTipoCapitoli);
    modulo->addRow(QStringLiteral("Stagione (podcast:season):"), txtStagionePodcast);
    modulo->addRow(QStringLiteral("Nome della stagione:"), txtNomeStagione);
    modulo->addRow(QStringLiteral("Episodio (podcast:episode):"), txtEpisodioPodcast);
    modulo->addRow(QStringLiteral("Episodio, come mostrarlo:"), txtMostraEpisodio);
    auto* colonna = new QVBoxLayout(scheda);
    colonna->addWidget(m_trascrizioni);
    colonna->addLayout(modulo);
    return scheda;
}

QWidget* FrmAltriElementi::CreaContenuto() {
    auto* scheda = new QWidget(this);
    lblContenuto = new QLabel(scheda);
    lblContenuto->setObjectName(QStringLiteral("lblContenuto"));
    lblContenuto->setWordWrap(true);
    txtContenuto = new QPlainTextEdit(scheda);
    txtContenuto->setObjectName(QStringLiteral("txtContenuto"));
    // The text above it says how the content stands, not what it is: it is no label.
    txtContenuto->setAccessibleName(QStringLiteral("Contenuto completo"));
    txtContenuto->setReadOnly(true);
    cmdAggiornaContenuto = new QPushButton(QStringLiteral("Aggiorna dalla descrizione"), scheda);
    cmdAggiornaContenuto->setObjectName(QStringLiteral("cmdAggiornaContenuto"));
    cmdRimuoviContenuto = new QPushButton(QStringLiteral("Rimuovi"), scheda);
    cmdRimuoviContenuto->setObjectName(QStringLiteral("cmdRimuoviContenuto"));
    cmdRimuoviContenuto->setAccessibleName(QStringLiteral("Rimuovi il contenuto completo"));
    connect(cmdAggiornaContenuto, &QPushButton::clicked, this, [this] {
        m_elementi.ImpostaContenuto(m_descrizione);
        MostraContenuto();
    });
    connect(cmdRimuoviContenuto, &QPushButton::clicked, this, [this] {
        m_elementi.RimuoviContenuto();
        MostraContenuto();
        m_altri->Aggiorna();
    });
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdAggiornaContenuto);
    pulsanti->addWidget(cmdRimuoviContenuto);
    pulsanti->addStretch();
    auto* colonna = new QVBoxLayout(scheda);
    colonna->addWidget(lblContenuto);
    colonna->addWidget(txtContenuto);
    colonna->addLayout(pulsanti);
    return scheda;
}

void FrmAltriElementi::MostraContenuto() {
    const std::optional<QString> contenuto = m_elementi.Contenuto();
    txtContenuto->setPlainText(contenuto.value_or(QString()));
    cmdRimuoviContenuto->setEnabled(contenuto.has_value());
    bool diverso = false;
    if (!contenuto) {
        lblContenuto->setText(QStringLiteral("L'item non ha un contenuto completo "
                                             "(content:encoded)."));
    } else if (ElementiItem::StessoTesto(*contenuto, m_descrizione)) {
        lblContenuto->setText(QStringLiteral("Il contenuto completo (content:encoded) è uguale "
                                             "alla descrizione e la segue quando cambia."));
    } else if (ElementiItem::StessoTesto(*contenuto, m_descrizioneLetta)) {
        lblContenuto->setText(QStringLiteral("Il contenuto completo (content:encoded) era "
                                             "uguale alla descrizione: al salvataggio dell'item "
                                             "prenderà la descrizione modificata."));
    } else {
        diverso = true;
        lblContenuto->setText(QStringLiteral("Il contenuto completo (content:encoded) è diverso "
                                             "dalla descrizione: le modifiche alla descrizione "
                                             "non vi arrivano, e i lettori che lo preferiscono "
                                             "non le mostrano."));
    }
    cmdAggiornaContenuto->setEnabled(diverso);
    txtContenuto->setAccessibleDescription(lblContenuto->text());
}

void FrmAltriElementi::MostraAllegati() {
    std::vector<Allegato> allegati = m_elementi.Allegati();
    // The first as its fields hold it, before Salva writes it.
    const Allegato campi{txtUrlAllegato->text().trimmed(), txtLunghezzaAllegato->text().trimmed(),
                         txtTipoAllegato->text().trimmed()};
    if (allegati.empty()) {
        allegati.push_back(campi);
    } else {
        allegati.front() = campi;
    }
    if (allegati.front() == Allegato{}) {
        allegati.erase(allegati.begin());
    }
    lstAllegati->clear();
    for (const Allegato& allegato : allegati) {
        lstAllegati->addItem(DescrizioneAllegato::Testo(allegato));
    }
}

void FrmAltriElementi::CaricaCampi() {
    const std::vector<Allegato> allegati = m_elementi.Allegati();
    const Allegato primo = allegati.empty() ? Allegato{} : allegati.front();
    txtUrlAllegato->setText(primo.url);
    txtLunghezzaAllegato->setText(primo.lunghezza);
    txtTipoAllegato->setText(primo.tipo);
    MostraAllegati();
    m_categorie->Imposta(m_elementi.Categorie());
    txtCommenti->setText(m_elementi.Commenti());
    txtTitoloFonte->setText(m_elementi.TitoloFonte());
    txtUrlFonte->setText(m_elementi.IndirizzoFonte());
    txtDurata->setText(m_elementi.ValorePodcast(ElementiItem::Durata));
    cboEsplicito->Imposta(m_elementi.ValorePodcast(ElementiItem::Esplicito));
    txtEpisodio->setText(m_elementi.ValorePodcast(ElementiItem::Episodio));
    txtStagione->setText(m_elementi.ValorePodcast(ElementiItem::Stagione));
    cboTipoEpisodio->Imposta(m_elementi.ValorePodcast(ElementiItem::TipoEpisodio));
    txtImmaginePodcast->setText(m_elementi.ValorePodcast(ElementiItem::ImmaginePodcast));
    txtSommario->setPlainText(m_elementi.ValorePodcast(ElementiItem::Sommario));
    const CampiTag tag = m_elementi.Tag();
    txtTitoloItunes->setText(tag.Primo(TagPodcast::Titolo).at(0));
    cboBloccoItunes->Imposta(tag.Primo(TagPodcast::Blocco).at(0));
    m_trascrizioni->Imposta(tag.Tutti(TagPodcast::Trascrizione));
    const QStringList capitoli = tag.Primo(TagPodcast::Capitoli);
    txtCapitoli->setText(capitoli.at(0));
    txtTipoCapitoli->setText(capitoli.at(1));
    const QStringList stagione = tag.Primo(TagPodcast::Stagione);
    txtStagionePodcast->setText(stagione.at(0));
    txtNomeStagione->setText(stagione.at(1));
    const QStringList episodio = tag.Primo(TagPodcast::Episodio);
    txtEpisodioPodcast->setText(episodio.at(0));
    txtMostraEpisodio->setText(episodio.at(1));
    m_persone->Imposta(tag.Tutti(TagPodcast::Persona));
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        campo->setCursorPosition(0);
    }
    MostraContenuto();
}

void FrmAltriElementi::ScriviCampi() {
    const auto testo = [](const QLineEdit* campo) { return campo->text().trimmed(); };
    m_elementi.ImpostaPrimoAllegato(
        {testo(txtUrlAllegato), testo(txtLunghezzaAllegato), testo(txtTipoAllegato)});
    m_elementi.ImpostaCategorie(m_categorie->Categorie());
    m_elementi.ImpostaCommenti(testo(txtCommenti));
    m_elementi.ImpostaFonte(testo(txtTitoloFonte), testo(txtUrlFonte));
    m_elementi.ImpostaPodcast(ElementiItem::Durata, testo(txtDurata));
    m_elementi.ImpostaPodcast(ElementiItem::Esplicito, cboEsplicito->Valore());
    m_elementi.ImpostaPodcast(ElementiItem::Episodio, testo(txtEpisodio));
    m_elementi.ImpostaPodcast(ElementiItem::Stagione, testo(txtStagione));
    m_elementi.ImpostaPodcast(ElementiItem::TipoEpisodio, cboTipoEpisodio->Valore());
    m_elementi.ImpostaPodcast(ElementiItem::ImmaginePodcast, testo(txtImmaginePodcast));
    m_elementi.ImpostaPodcast(ElementiItem::Sommario,
                              Testo::TogliSpazi(TestoCasella::Grezzo(*txtSommario)));
    CampiTag tag = m_elementi.Tag();
    tag.ImpostaPrimo(TagPodcast::Titolo, {testo(txtTitoloItunes)});
    tag.ImpostaPrimo(TagPodcast::Blocco, {cboBloccoItunes->Valore()});
    tag.ImpostaTutti(TagPodcast::Trascrizione, m_trascrizioni->Righe());
    // A chapters address given anew takes the one type the players read.
    QString tipoCapitoli = testo(txtTipoCapitoli);
    if (tipoCapitoli.isEmpty() && !testo(txtCapitoli).isEmpty() &&
        testo(txtCapitoli) != tag.Primo(TagPodcast::Capitoli).at(0).trimmed()) {
        tipoCapitoli = QLatin1String(TagPodcast::TipoCapitoli);
    }
    tag.ImpostaPrimo(TagPodcast::Capitoli, {testo(txtCapitoli), tipoCapitoli});
    tag.ImpostaPrimo(TagPodcast::Stagione, {testo(txtStagionePodcast), testo(txtNomeStagione)});
    tag.ImpostaPrimo(TagPodcast::Episodio, {testo(txtEpisodioPodcast), testo(txtMostraEpisodio)});
    tag.ImpostaTutti(TagPodcast::Persona, m_persone->Righe());
}

QString FrmAltriElementi::BaseAllegati() const {
    return txtBaseAllegati->text().trimmed();
}

void FrmAltriElementi::ImpostaBaseAllegati(const QString& base) {
    txtBaseAllegati->setText(base);
}

bool FrmAltriElementi::ChiediBaseAllegati() {
    if (IndirizzoWeb::Assoluto(BaseAllegati())) {
        return true;
    }
    // A relative address would name nothing once the feed is read elsewhere.
    RichiestaTesto richiesta;
    richiesta.titolo = QStringLiteral("Indirizzo di base");
    richiesta.testo = QStringLiteral("Indirizzo web della cartella in cui sarà pubblicato il file "
                                     "(es. https://www.esempio.it/audio/):");
    richiesta.valore = BaseAllegati();
    const std::optional<QString> base = Dialoghi::Corrente().ChiediTesto(richiesta);
    if (!base) {
        return false;
    }
    if (!IndirizzoWeb::Assoluto(base->trimmed())) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral(
                "«%1» non è un indirizzo assoluto http o https: l'indirizzo del file non "
                "è stato impostato.")
                .arg(base->trimmed()),
            PulsantiMessaggio::Ok, IconaMessaggio::Esclamazione, QStringLiteral("Attenzione"));
        return false;
    }
    txtBaseAllegati->setText(base->trimmed());
    return true;
}

void FrmAltriElementi::cmdDaFile_Click() {
    try {
        RichiestaFile richiesta;
        richiesta.titolo = QStringLiteral("Scegli il file dell'allegato");
        richiesta.filtro = QStringLiteral(
            "File audio e video (*.mp3; *.m4a; *.aac; *.ogg; *.oga; *.opus; *.flac; *.wav; "
            "*.mp4; *.m4v; *.mov; *.webm)|*.mp3; *.m4a; *.aac; *.ogg; *.oga; *.opus; *.flac; "
            "*.wav; *.mp4; *.m4v; *.mov; *.webm|Tutti i File (*.*)|*.*");
        richiesta.fileDeveEsistere = true;
        const QString percorso = Dialoghi::Corrente().ScegliFileDaAprire(richiesta);
        const FileAllegato file(percorso);
        if (!ChiediBaseAllegati()) {
            return;
        }
        m_fileAllegato = percorso;
        txtUrlAllegato->setText(file.Indirizzo(BaseAllegati()));
        txtLunghezzaAllegato->setText(QString::number(file.Lunghezza()));
        txtTipoAllegato->setText(file.Tipo());
        if (const std::optional<qint64> durata = file.Durata()) {
            txtDurata->setText(DurataPodcast::Testo(*durata));
        }
        txtUrlAllegato->setCursorPosition(0);
    } catch (const QzErrore& errore) {
        if (!errore.EAnnullamento()) {
            Dialoghi::Corrente().Messaggio(errore.Descrizione(), PulsantiMessaggio::Ok,
                                           IconaMessaggio::Esclamazione,
                                           QStringLiteral("Attenzione"));
        }
    }
}

void FrmAltriElementi::cmdTrascrizioneDaFile_Click() {
    try {
        RichiestaFile richiesta;
        richiesta.titolo = QStringLiteral("Scegli il file della trascrizione");
        richiesta.filtro = TipiTrascrizione::Filtro();
        richiesta.fileDeveEsistere = true;
        const QString percorso = Dialoghi::Corrente().ScegliFileDaAprire(richiesta);
        if (!ChiediBaseAllegati()) {
            return;
        }
        const QString indirizzo = FileAllegato(percorso).Indirizzo(BaseAllegati());
        m_trascrizioni->Aggiungi(
            {indirizzo, TipiTrascrizione::DaNome(percorso), QString(), QString()});
        m_fileTrascrizioni.emplace_back(indirizzo, percorso);
    } catch (const QzErrore& errore) {
        if (!errore.EAnnullamento()) {
            qzUtilita().PrintErrore(errore);
        }
    }
}

void FrmAltriElementi::cmdSalva_Click() {
    ScriviCampi();
    // The address as saved, also when typed over after the file was chosen.
    if (!m_fileAllegato.isEmpty()) {
        m_fileScelti = {{txtUrlAllegato->text().trimmed(), m_fileAllegato}};
    }
    // A transcript goes up with the feed while the row chosen from its file keeps its address.
    for (const CampiTag::Riga& riga : m_trascrizioni->Righe()) {
        const QString indirizzo = riga.valori.value(0).trimmed();
        const auto scelto =
            std::find_if(m_fileTrascrizioni.begin(), m_fileTrascrizioni.end(),
                         [&indirizzo](const auto& file) { return file.first == indirizzo; });
        if (scelto != m_fileTrascrizioni.end()) {
            m_fileScelti.push_back(*scelto);
        }
    }
    m_annullato = false;
    accept();
}
