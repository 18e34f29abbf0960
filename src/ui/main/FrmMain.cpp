// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/FrmMain.h"

#include "format/LettoreXml.h"
#include "format/LetturaAnticipata.h"
#include "format/VerificaFeed.h"
#include "format/clsFeedRss.h"
#include "model/ClsUTC.h"
#include "platform/CartellaDialoghi.h"
#include "platform/Dialoghi.h"
#include "platform/ImmaginiLocali.h"
#include "platform/OsservatoreFile.h"
#include "platform/SistemaFile.h"
#include "publish/ArchivioMedia.h"
#include "publish/MediaPubblicazione.h"
#include "ui/IconaProgramma.h"
#include "ui/PuntatoreMouse.h"
#include "ui/Twips.h"
#include "ui/about/ComandiAiuto.h"
#include "ui/controls/CalendarioDaTastiera.h"
#include "ui/controls/OrtografiaTesto.h"
#include "ui/controls/QZInputNumerico.h"
#include "ui/controls/TestoCasella.h"
#include "ui/descrizione/FrmDescrizione.h"
#include "ui/elements/BaseAllegati.h"
#include "ui/elements/ComandiElementi.h"
#include "ui/itemdialog/FrmEditFeed.h"
#include "ui/main/AvvisoFileCambiato.h"
#include "ui/main/BarraRicerca.h"
#include "ui/main/ComandiItem.h"
#include "ui/main/ComandiOrdine.h"
#include "ui/main/ComandoDimensioniImmagine.h"
#include "ui/main/FrmVerifica.h"
#include "ui/main/GUI.h"
#include "ui/main/Griglia.h"
#include "ui/main/LegamiCampi.h"
#include "ui/main/ListaRecenti.h"
#include "ui/main/ModGlobale.h"
#include "ui/main/PulsanteACapo.h"
#include "ui/main/RecuperoAutomatico.h"
#include "ui/main/SfondoFinestra.h"
#include "util/IdentitaProgramma.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/Testo.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimeEdit>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

// The toolbar's pictures live in a static library: nothing would pull them in without this.
static void CaricaImmaginiBarra() {
    Q_INIT_RESOURCE(BarraStrumenti);
}

namespace {
const QString NomeNuovoDocumento = QStringLiteral("Nuovo Documento");
const char* const ProprietaTag = "Tag";

// Designed heights of the toolbar docked at the top and of the status bar at the bottom; the
// designed tops of the controls count from the top of the toolbar.
constexpr int AltezzaBarra = 420;
constexpr int AltezzaStato = 375;

QRect NelCliente(int left, int top, int width, int height) {
    return Twips::Rettangolo(left, top - AltezzaBarra, width, height);
}

QTime AlSecondo(const QTime& orario) {
    return QTime(orario.hour(), orario.minute(), orario.second());
}

// An error that the reset ignores: each of its steps runs whatever the one before did.
template <typename Passo> void Ignorando(Passo passo) {
    try {
        passo();
    } catch (const QzErrore&) {
        // The reset goes on with its next step.
    }
}
} // namespace

FrmMain::FrmMain(FabbricaTrasporto trasporto, QWidget* parent)
    : QMainWindow(parent), m_aiuto(m_utilita) {
    ModGlobale::ImpostaDataUltimoItem(QDateTime::currentDateTime());

    setObjectName(QStringLiteral("FrmMain"));
    setWindowIcon(IconaProgramma::Icona());
    // The toolbar stays where it is designed: no menu to hide it.
    setContextMenuPolicy(Qt::NoContextMenu);
    setCentralWidget(new QWidget(this));
    m_pubblicazione.emplace(*this, std::move(trasporto));

    CreaBarraStrumenti();
    // Under the toolbar, when the file changes on disk.
    addToolBarBreak(Qt::TopToolBarArea);
    m_avvisoFile = new AvvisoFileCambiato(this);
    addToolBar(Qt::TopToolBarArea, m_avvisoFile);
    m_osservatore = new OsservatoreFile(this);
    CreaMenu();
    CreaCampi();
    CreaComandi();
    CreaBarraStato();
    CollegaCampi();
    CollegaCronologia();
    CollegaAggiunta();
    connect(m_avvisoFile, &AvvisoFileCambiato::RicaricaRichiesta, this, &FrmMain::Ricarica);
    connect(m_osservatore, &OsservatoreFile::Cambiato, this, &FrmMain::FileCambiatoSuDisco);
    // Once the document has changes, the save asks instead.
    connect(&m_documento, &DocumentoRss::ModificatoCambiato, m_avvisoFile, [this](bool modificato) {
        if (modificato) {
            m_avvisoFile->hide();
        }
    });
    m_recupero = new RecuperoAutomatico(
        m_documento, [this] { return m_documentoNuovo ? QString() : PercorsoCorrente(); }, this);
    resize(Twips::InPixel(12870), menuBar()->sizeHint().height() + Twips::InPixel(6855));

    MostraStato(ClsUTC().GetDataUtc(QDateTime::currentDateTime(), true));
    cboLingua->addItem(QStringLiteral("it"));
    NuovoDocumento();
    SfondoFinestra::ImpostaSfondo(this);
    m_recenti->CaricaRecenti();

    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &FrmMain::commitDataRequest);
}

FrmMain::~FrmMain() = default;

bool FrmMain::VerificaParserXML() {
    return LettoreXml::Disponibile();
}

void FrmMain::AvvisoParserMancante() {
    Dialoghi::Corrente().Messaggio(
        QStringLiteral("Per poter utilizzare il programma è necessario che sul sistema sia "
                       "presente il Parser Microsoft XML 3.0 o versione successiva (msxml3.dll). "
                       "E' possibile scaricare liberamente tale componente dal sito della "
                       "Microsoft (https://www.microsoft.com/download)"),
        PulsantiMessaggio::Ok, IconaMessaggio::Informazione, QStringLiteral("Attenzione"));
}

void FrmMain::CreaBarraStrumenti() {
    CaricaImmaginiBarra();
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setFixedHeight(Twips::InPixel(AltezzaBarra));
    addToolBar(Qt::TopToolBarArea, Toolbar1);

    struct Pulsante {
        QString chiave;
        QString suggerimento;
        QString immagine;
    };
    const Pulsante pulsanti[] = {
        {QStringLiteral("new"), QStringLiteral("Crea un nuovo Feed RSS"),
         QStringLiteral(":/barra/nuovo.svg")},
        {QStringLiteral("open"), QStringLiteral("Apre il Feed RSS per la modifica"),
         QStringLiteral(":/barra/apri.svg")},
        {QStringLiteral("save"), QStringLiteral("Salva il Feed RSS"),
         QStringLiteral(":/barra/salva.svg")},
        {QStringLiteral("publish"), QStringLiteral("Pubblica il Feed RSS sul server"),
         QStringLiteral(":/barra/pubblica.svg")},
        {QStringLiteral("email"), QStringLiteral("Invia un email all'autore..."),
         QStringLiteral(":/barra/email.svg")},
        {QStringLiteral("info"), QStringLiteral("Informazioni sul prodotto..."),
         QStringLiteral(":/barra/info.svg")},
    };
    for (const Pulsante& p : pulsanti) {
        if (p.chiave == QLatin1String("email")) {
            Toolbar1->addSeparator();
        }
        QAction* azione = Toolbar1->addAction(QIcon(p.immagine), p.suggerimento);
        azione->setToolTip(p.suggerimento);
        azione->setData(p.chiave);
        if (p.chiave == QLatin1String("publish")) {
            azione->setEnabled(m_pubblicazione->Disponibile());
        }
    }
    connect(Toolbar1, &QToolBar::actionTriggered, this, &FrmMain::Toolbar1_ButtonClick);
}

QAction* FrmMain::Voce(QMenu* menu, const QString& nome, const QString& testo,
                       const QKeySequence& tasto) {
    QAction* voce = menu->addAction(testo);
    voce->setObjectName(nome);
    voce->setShortcut(tasto);
    return voce;
}

void FrmMain::Separatore(QMenu* menu, const QString& nome) {
    menu->addSeparator()->setObjectName(nome);
}

void FrmMain::CreaMenu() {
    const QKeySequence nessuno;

    mnFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnFile->setObjectName(QStringLiteral("mnFile"));
    QAction* mnNuovo = Voce(mnFile, QStringLiteral("mnNuovo"), QStringLiteral("&Nuovo"),
                            QKeySequence(Qt::CTRL | Qt::Key_N));
    mnApri = Voce(mnFile, QStringLiteral("mnApri"), QStringLiteral("&Apri"),
                  QKeySequence(Qt::CTRL | Qt::Key_A));
    Separatore(mnFile, QStringLiteral("mnbar1"));
    QAction* mnsalva = Voce(mnFile, QStringLiteral("mnsalva"), QStringLiteral("&Salva"),
                            QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction* mnSalvaCon =
        Voce(mnFile, QStringLiteral("mnSalvaCon"), QStringLiteral("Sa&lva con nome..."), nessuno);
    Separatore(mnFile, QStringLiteral("mnbar6"));
    QAction* mnsalvahtm = Voce(mnFile, QStringLiteral("mnsalvahtm"),
                               QStringLiteral("&Esporta come pagina Web..."), nessuno);
    Separatore(mnFile, QStringLiteral("mnbar21"));
    QAction* mnPubblica = Voce(mnFile, QStringLiteral("mnPubblica"), QStringLiteral("&Pubblica..."),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QAction* mnImpostazioniPubblicazione =
        Voce(mnFile, QStringLiteral("mnImpostazioniPubblicazione"),
             QStringLiteral("Impostazioni di pu&bblicazione..."), nessuno);
    mnPubblica->setEnabled(m_pubblicazione->Disponibile());
    mnImpostazioniPubblicazione->setEnabled(m_pubblicazione->Disponibile());
    Separatore(mnFile, QStringLiteral("mnbar4"));
    mnrecenti = mnFile->addMenu(QStringLiteral("&File recenti"));
    mnrecenti->setObjectName(QStringLiteral("mnrecenti"));
    Separatore(mnFile, QStringLiteral("mnbar2"));
    // Ctrl+Q, as every program of a Linux desktop quits.
    QAction* mnChiudi = Voce(mnFile, QStringLiteral("mnChiudi"), QStringLiteral("&Chiudi"),
                             QKeySequence(Qt::CTRL | Qt::Key_Q));

    mnContenuto = menuBar()->addMenu(QStringLiteral("&Contenuto"));
    mnContenuto->setObjectName(QStringLiteral("mnContenuto"));
    QAction* mnaddFeed = Voce(mnContenuto, QStringLiteral("mnaddFeed"),
                              QStringLiteral("&Aggiungi Feed"), QKeySequence(Qt::Key_F2));
    QAction* mnEditFeed = Voce(mnContenuto, QStringLiteral("mnEditFeed"),
                               QStringLiteral("&Modifica Feed"), QKeySequence(Qt::Key_F4));
    QAction* mnDelFeed = Voce(mnContenuto, QStringLiteral("mnDelFeed"),
                              QStringLiteral("&Cancella Feed"), QKeySequence(Qt::Key_F6));
    QAction* mnDuplicaFeed =
        Voce(mnContenuto, QStringLiteral("mnDuplicaFeed"), QStringLiteral("D&uplica item"),
             QKeySequence(Qt::CTRL | Qt::Key_D));
    Separatore(mnContenuto, QStringLiteral("mnbar13"));
    QAction* mnSpostaSu = Voce(mnContenuto, QStringLiteral("mnSpostaSu"),
                               QStringLiteral("Sposta s&u"), QKeySequence(Qt::ALT | Qt::Key_Up));
    QAction* mnSpostaGiu =
        Voce(mnContenuto, QStringLiteral("mnSpostaGiu"), QStringLiteral("Sposta &giù"),
             QKeySequence(Qt::ALT | Qt::Key_Down));
    QAction* mnSpostaInPosizione = Voce(mnContenuto, QStringLiteral("mnSpostaInPosizione"),
                                        QStringLiteral("Sposta in &posizione..."), nessuno);
    QAction* mnOrdinaData = Voce(mnContenuto, QStringLiteral("mnOrdinaData"),
                                 QStringLiteral("Ordina per &data"), nessuno);
    QAction* mnOrdinaTitolo = Voce(mnContenuto, QStringLiteral("mnOrdinaTitolo"),
                                   QStringLiteral("Ordina per &titolo"), nessuno);
    m_vociOrdine = {mnSpostaSu,    mnSpostaGiu,  mnSpostaInPosizione,
                    mnDuplicaFeed, mnOrdinaData, mnOrdinaTitolo};
    // Alt+Up and Alt+Down move rows only from the grid: in a date field they open its calendar.
    mnSpostaSu->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    mnSpostaGiu->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Separatore(mnContenuto, QStringLiteral("mnbar14"));
    mnCerca = Voce(mnContenuto, QStringLiteral("mnCerca"), QStringLiteral("C&erca"),
                   QKeySequence(Qt::CTRL | Qt::Key_F));
    Separatore(mnContenuto, QStringLiteral("mnbar3"));
    QAction* mnvisualhtml = Voce(mnContenuto, QStringLiteral("mnvisualhtml"),
                                 QStringLiteral("Visualizza come pagina web"), nessuno);
    Separatore(mnContenuto, QStringLiteral("mnbar5"));
    QAction* mnAggiorna = Voce(mnContenuto, QStringLiteral("mnAggiorna"),
                               QStringLiteral("&Aggiorna Lista"), QKeySequence(Qt::Key_F5));
    Separatore(mnContenuto, QStringLiteral("mnbar11"));
    mnAnnulla = Voce(mnContenuto, QStringLiteral("mnAnnulla"), QStringLiteral("Annulla"),
                     QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnRipeti = Voce(mnContenuto, QStringLiteral("mnRipeti"), QStringLiteral("Ripeti"),
                    QKeySequence(Qt::CTRL | Qt::Key_Y));
    Separatore(mnContenuto, QStringLiteral("mnbar12"));
    mnModificaDescrizione = Voce(mnContenuto, QStringLiteral("mnModificaDescrizione"),
                                 QStringLiteral("Modifica descrizione..."), nessuno);
    connect(mnModificaDescrizione, &QAction::triggered, this,
            &FrmMain::mnModificaDescrizione_Click);
    mnAltriElementiFeed = Voce(mnContenuto, QStringLiteral("mnAltriElementiFeed"),
                               QStringLiteral("Altri elementi del feed..."), nessuno);
    QAction* mnVerifica = Voce(mnContenuto, QStringLiteral("mnVerifica"),
                               QStringLiteral("Verifica feed..."), QKeySequence(Qt::Key_F7));
    connect(mnVerifica, &QAction::triggered, this, &FrmMain::mnVerifica_Click);

    mnHelp = menuBar()->addMenu(QStringLiteral("?"));
    mnHelp->setObjectName(QStringLiteral("mnHelp"));
    QAction* mnGuida =
        Voce(mnHelp, QStringLiteral("mnGuida"), QStringLiteral("&Guida"), QKeySequence(Qt::Key_F1));
    Separatore(mnHelp, QStringLiteral("mnbar9"));
    QAction* mnvandrel =
        Voce(mnHelp, QStringLiteral("mnvandrel"), QStringLiteral("V&andrel sul Web"), nessuno);
    QAction* mnguidaonline =
        Voce(mnHelp, QStringLiteral("mnguidaonline"), QStringLiteral("G&uide on-line"), nessuno);
    QAction* mnautore =
        Voce(mnHelp, QStringLiteral("mnautore"), QStringLiteral("&Scrivi all'autore"), nessuno);
    Separatore(mnHelp, QStringLiteral("bar7"));
    QAction* mnVerificaUpgrade = Voce(mnHelp, QStringLiteral("mnVerificaUpgrade"),
                                      QStringLiteral("&Aggiornamento"), nessuno);
    Separatore(mnHelp, QStringLiteral("mnbar10"));
    QAction* mnBug = Voce(mnHelp, QStringLiteral("mnBug"), QStringLiteral("S&egnala Bug"), nessuno);
    Separatore(mnHelp, QStringLiteral("mnbar8"));
    QAction* mninfo = Voce(mnHelp, QStringLiteral("mninfo"),
                           QStringLiteral("&Informazione sul prodotto..."), nessuno);

    connect(mnNuovo, &QAction::triggered, this, &FrmMain::ComandoNuovo);
    connect(mnApri, &QAction::triggered, this, [this] { ApriDocumento(QString()); });
    connect(mnsalva, &QAction::triggered, this, [this] { SalvaDocumento(false); });
    connect(mnSalvaCon, &QAction::triggered, this, [this] { SalvaDocumento(true); });
    connect(mnChiudi, &QAction::triggered, this, &QWidget::close);
    // The HTML commands need the grid's selection; CreaComandi makes them.
    connect(mnsalvahtm, &QAction::triggered, this, [this] { m_html->mnsalvahtm_Click(); });
    connect(mnPubblica, &QAction::triggered, this, [this] { m_pubblicazione->mnPubblica_Click(); });
    connect(mnImpostazioniPubblicazione, &QAction::triggered, this,
            [this] { m_pubblicazione->mnImpostazioniPubblicazione_Click(); });
    connect(mnvisualhtml, &QAction::triggered, this, [this] { m_html->mnvisualhtml_Click(); });

    // The item commands need the grid; CreaComandi wires them.
    m_vociContenuto = {mnaddFeed, mnEditFeed, mnDelFeed, mnAggiorna};

    connect(mnGuida, &QAction::triggered, this, [this] { m_aiuto.mnGuida_Click(); });
    connect(mnvandrel, &QAction::triggered, this, [this] { m_aiuto.mnvandrel_Click(); });
    connect(mnguidaonline, &QAction::triggered, this, [this] { m_aiuto.mnguidaonline_Click(); });
    connect(mnautore, &QAction::triggered, this, [this] { m_aiuto.mnautore_Click(); });
    connect(mnVerificaUpgrade, &QAction::triggered, this,
            [this] { m_aiuto.mnVerificaUpgrade_Click(); });
    connect(mnBug, &QAction::triggered, this, [this] { m_aiuto.mnBug_Click(); });
    connect(mninfo, &QAction::triggered, this, [this] { m_aiuto.mninfo_Click(); });

    m_recenti = new ListaRecenti(mnrecenti);
    connect(m_recenti, &ListaRecenti::ApriRecente, this,
            [this](const QString& percorso) { ApriDocumento(percorso); });
}

QLabel* FrmMain::Etichetta(const QString& nome, const QString& testo, int left, int top,
                           QWidget* campo, int altezza) {
    auto* etichetta = new QLabel(testo, fraDati);
    etichetta->setObjectName(nome);
    // A screen reader names the field by its label; without one it would take the frame's title.
    etichetta->setBuddy(campo);
    etichetta->setGeometry(Twips::Rettangolo(left, top, 1215, altezza));
    QFont grassetto = etichetta->font();
    grassetto.setBold(true);
    etichetta->setFont(grassetto);
    etichetta->setAlignment(altezza > 345 ? Qt::AlignLeft | Qt::AlignTop
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    return etichetta;
}

void FrmMain::CreaCampi() {
    QWidget* cliente = centralWidget();
    fraDati = new QGroupBox(QStringLiteral("Dati documento "), cliente);
    fraDati->setObjectName(QStringLiteral("fraDati"));
    fraDati->setGeometry(NelCliente(120, 600, 12615, 3495));

    const auto campo = [this](const QString& nome, int left, int top, int width) {
        auto* testo = new QLineEdit(fraDati);
        testo->setObjectName(nome);
        testo->setGeometry(Twips::Rettangolo(left, top, width, 350));
        m_campiTesto.append(testo);
        return testo;
    };

    txtTitolo = campo(QStringLiteral("txtTitolo"), 1440, 312, 5055);
    Etichetta(QStringLiteral("lblTitolo"), QStringLiteral("Titolo:"), 120, 315, txtTitolo);
    txtLinkHome = campo(QStringLiteral("txtLinkHome"), 1440, 699, 5055);
    Etichetta(QStringLiteral("Label1"), QStringLiteral("Link Home:"), 120, 702, txtLinkHome);

    OrtografiaTesto::Installa(txtTitolo);

    txtDescrizione = new QPlainTextEdit(fraDati);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setGeometry(Twips::Rettangolo(1440, 1089, 5055, 585));
    txtDescrizione->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescrizione->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDescrizione->setTabChangesFocus(true);
    OrtografiaTesto::Installa(txtDescrizione);
    Etichetta(QStringLiteral("Label6"), QStringLiteral("Descrizione:"), 120, 1089, txtDescrizione,
              585);

    cboLingua = new QComboBox(fraDati);
    cboLingua->setObjectName(QStringLiteral("cboLingua"));
    cboLingua->setGeometry(Twips::Rettangolo(1440, 1731, 1695, 315));
    cboLingua->setEditable(true);
    // Any code may be typed: nothing is completed from the list or added to it.
    cboLingua->setInsertPolicy(QComboBox::NoInsert);
    cboLingua->setCompleter(nullptr);
    Etichetta(QStringLiteral("Label2"), QStringLiteral("Linguaggio:"), 120, 1716, cboLingua);
    // The spelling follows the feed's language when its dictionary is installed.
    connect(cboLingua, &QComboBox::currentTextChanged, this, &OrtografiaTesto::ImpostaLingua);

    txtCopyright = campo(QStringLiteral("txtCopyright"), 1440, 2100, 5055);
    Etichetta(QStringLiteral("Label3"), QStringLiteral("Copyright:"), 120, 2103, txtCopyright);
    OrtografiaTesto::Installa(txtCopyright);

    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    txtData = new QDateEdit(fraDati);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setGeometry(Twips::Rettangolo(1440, 2490, 1695, 345));
    txtData->setLocale(italiano);
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtData->setDateRange(FrmEditFeed::DataMinima().date(), FrmEditFeed::DataMassima().date());
    // The calendar is made when it first pops up, and takes the picker's Italian locale then.
    txtData->setCalendarPopup(true);
    CalendarioDaTastiera::Installa(txtData);
    // "Data:" stands for both pickers; the time has a name of its own.
    Etichetta(QStringLiteral("Label4"), QStringLiteral("Data:"), 120, 2490, txtData);

    txtOrario = new QTimeEdit(fraDati);
    txtOrario->setAccessibleName(QStringLiteral("Orario"));
    txtOrario->setObjectName(QStringLiteral("txtOrario"));
    txtOrario->setGeometry(Twips::Rettangolo(3240, 2490, 1215, 345));
    txtOrario->setLocale(italiano);
    // The 24-hour clock: 15:00 reads 15:00:00, not 03:00:00.
    txtOrario->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    txtWebMaster = campo(QStringLiteral("txtWebMaster"), 1440, 2877, 5055);
    Etichetta(QStringLiteral("Label5"), QStringLiteral("WebMaster:"), 120, 2880, txtWebMaster);

    txtLogo = campo(QStringLiteral("txtLogo"), 7920, 312, 4575);
    Etichetta(QStringLiteral("lblLogo"), QStringLiteral("Titolo Logo:"), 6600, 315, txtLogo);
    OrtografiaTesto::Installa(txtLogo);
    txtUrl = campo(QStringLiteral("txtUrl"), 7920, 699, 4575);
    Etichetta(QStringLiteral("Label8"), QStringLiteral("Url:"), 6600, 705, txtUrl)
        ->setToolTip(QStringLiteral("URL (Percorso)"));
    txtLinkImg = campo(QStringLiteral("txtLinkImg"), 7920, 1089, 4575);
    Etichetta(QStringLiteral("Label7"), QStringLiteral("Click Link:"), 6600, 1095, txtLinkImg);

    const auto dimensione = [this](const QString& nome, int top) {
        auto* numero = new QZInputNumerico(fraDati);
        numero->setObjectName(nome);
        numero->setGeometry(Twips::Rettangolo(7920, top, 1215, 345));
        numero->ImpostaCifreDecimali(0);
        numero->ImpostaMassimo(10000);
        return numero;
    };
    txtLarghezza = dimensione(QStringLiteral("txtLarghezza"), 1710);
    Etichetta(QStringLiteral("Label10"), QStringLiteral("Larghezza:"), 6600, 1710, txtLarghezza)
        ->setToolTip(QStringLiteral("Larghezza in pixels"));
    txtAltezza = dimensione(QStringLiteral("txtAltezza"), 2100);
    Etichetta(QStringLiteral("Label9"), QStringLiteral("Altezza:"), 6600, 2100, txtAltezza)
        ->setToolTip(QStringLiteral("Altezza in pixels"));

    cmdGetSize = new PulsanteACapo(QStringLiteral("Determina dimensioni"), fraDati);
    cmdGetSize->setObjectName(QStringLiteral("cmdGetSize"));
    cmdGetSize->setGeometry(Twips::Rettangolo(9360, 1680, 1455, 735));
    m_dimensioni.emplace(*txtLarghezza, *txtAltezza, m_utilita);
    // The picture measured is the image's file when the image's address ends with its name:
    // publishing uploads it.
    m_dimensioni->misurata = [this](const QString& percorso) {
        const QString indirizzo = txtUrl->text().trimmed();
        // A copy for the feed check, whatever the address is called.
        ImmaginiLocali::Memorizza(indirizzo, percorso);
        try {
            if (MediaPubblicazione::NomeFile(indirizzo) == QFileInfo(percorso).fileName()) {
                m_baseAllegati->RicordaFile(indirizzo, percorso);
            }
        } catch (const QzErrore&) {
            // An address that names no file of its own: the picture is only measured.
        }
    };
    // Width and height from one picture: one step.
    connect(cmdGetSize, &QPushButton::clicked, this,
            [this] { m_documento.Gruppo([this] { m_dimensioni->cmdGetSize_Click(); }); });
}

void FrmMain::CreaComandi() {
    QWidget* cliente = centralWidget();
    m_griglia = new Griglia(cliente);
    m_griglia->setObjectName(QStringLiteral("Griglia"));
    m_griglia->setAccessibleName(QStringLiteral("Item del feed"));
    m_griglia->setGeometry(NelCliente(120, 4440, 9255, 1575));

    PicCmd = new QFrame(cliente);
    PicCmd->setObjectName(QStringLiteral("PicCmd"));
    PicCmd->setFrameShape(QFrame::NoFrame);
    PicCmd->setGeometry(NelCliente(9480, 4440, 1695, 2055));
    const auto pulsante = [this](const QString& nome, const QString& testo, int top) {
        auto* comando = new QPushButton(testo, PicCmd);
        comando->setObjectName(nome);
        comando->setGeometry(Twips::Rettangolo(0, top, 1455, 495));
        return comando;
    };
    cmdAggiungi = pulsante(QStringLiteral("cmdAggiungi"), QStringLiteral("Aggiungi Feed"), 0);
    cmdModifica = pulsante(QStringLiteral("cmdModifica"), QStringLiteral("Modifica Feed"), 600);
    cmdCancella = pulsante(QStringLiteral("cmdCancella"), QStringLiteral("Cancella Feed"), 1200);

    m_comandi = new ComandiItem(m_griglia, m_documento, this);
    m_html.emplace(*this, *m_comandi, m_utilita);
    connect(cmdAggiungi, &QPushButton::clicked, m_comandi, &ComandiItem::cmdAggiungi_Click);
    connect(cmdModifica, &QPushButton::clicked, m_comandi, &ComandiItem::cmdModifica_Click);
    connect(cmdCancella, &QPushButton::clicked, m_comandi, &ComandiItem::cmdCancella_Click);
    const auto& [mnaddFeed, mnEditFeed, mnDelFeed, mnAggiorna] = m_vociContenuto;
    connect(mnaddFeed, &QAction::triggered, m_comandi, &ComandiItem::cmdAggiungi_Click);
    connect(mnEditFeed, &QAction::triggered, m_comandi, &ComandiItem::cmdModifica_Click);
    connect(mnDelFeed, &QAction::triggered, m_comandi, &ComandiItem::cmdCancella_Click);
    connect(mnAggiorna, &QAction::triggered, m_comandi, &ComandiItem::mnAggiorna_Click);
    CreaComandiOrdine();

    m_baseAllegati =
        std::make_unique<BaseAllegati>([this] { return PercorsoCorrente(); }, m_documento.Items());
    m_comandi->ImpostaBaseAllegati(m_baseAllegati.get());
    m_elementi = new ComandiElementi(*m_comandi, m_documento.Items(), *m_baseAllegati, this);
    connect(mnAltriElementiFeed, &QAction::triggered, m_elementi,
            &ComandiElementi::mnAltriElementiFeed_Click);
    m_menuGriglia = new QMenu(mnContenuto->title(), this);
    m_menuGriglia->setObjectName(QStringLiteral("mnGriglia"));
    for (QAction* voce : mnContenuto->actions()) {
        // The feed's description is no command on items.
        if (voce == mnModificaDescrizione) {
            continue;
        }
        m_menuGriglia->addAction(voce);
        if (voce == mnEditFeed) {
            QAction* mnAltriElementi =
                m_menuGriglia->addAction(QStringLiteral("Altri elementi..."));
            mnAltriElementi->setObjectName(QStringLiteral("mnAltriElementi"));
            connect(mnAltriElementi, &QAction::triggered, m_elementi,
                    &ComandiElementi::mnAltriElementi_Click);
        }
    }
    connect(m_griglia, &Griglia::MenuContestualeRichiesto, this,
            [this](const QPoint& posizione) { m_menuGriglia->popup(posizione); });
}

void FrmMain::CreaComandiOrdine() {
    m_ordine = new ComandiOrdine(*m_griglia, *m_comandi, m_documento, this);
    const auto& [mnSpostaSu, mnSpostaGiu, mnSpostaInPosizione, mnDuplicaFeed, mnOrdinaData,
                 mnOrdinaTitolo] = m_vociOrdine;
    connect(mnSpostaSu, &QAction::triggered, m_ordine, &ComandiOrdine::mnSpostaSu_Click);
    connect(mnSpostaGiu, &QAction::triggered, m_ordine, &ComandiOrdine::mnSpostaGiu_Click);
    connect(mnSpostaInPosizione, &QAction::triggered, m_ordine,
            &ComandiOrdine::mnSpostaInPosizione_Click);
    connect(mnDuplicaFeed, &QAction::triggered, m_ordine, &ComandiOrdine::mnDuplicaFeed_Click);
    connect(mnOrdinaData, &QAction::triggered, m_ordine, &ComandiOrdine::mnOrdinaData_Click);
    connect(mnOrdinaTitolo, &QAction::triggered, m_ordine, &ComandiOrdine::mnOrdinaTitolo_Click);
    m_griglia->addActions({mnSpostaSu, mnSpostaGiu});

    // The search field lies in the room between the frame and the grid, shown when asked for.
    m_barraRicerca = new BarraRicerca(centralWidget());
    m_barraRicerca->setGeometry(NelCliente(120, 4110, 9255, 315));
    connect(mnCerca, &QAction::triggered, m_barraRicerca, &BarraRicerca::Apri);
    connect(m_barraRicerca, &BarraRicerca::RicercaCambiata, m_comandi,
            &ComandiItem::ImpostaRicerca);
    connect(m_barraRicerca, &BarraRicerca::Chiusa, m_griglia,
            [this] { m_griglia->setFocus(Qt::OtherFocusReason); });
}

void FrmMain::CreaBarraStato() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(Twips::InPixel(AltezzaStato));
    const auto pannello = [](const QString& nome) {
        auto* testo = new QLabel;
        testo->setObjectName(nome);
        testo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return testo;
    };
    m_pannello1 = pannello(QStringLiteral("Panels1"));
    m_pannello2 = pannello(QStringLiteral("Panels2"));
    m_pannello2->setFixedWidth(Twips::InPixel(1440));
    m_pannelloPieno = pannello(QStringLiteral("PanelPieno"));
    m_pannelloPieno->setText(ComandiItem::SuggerimentoPieno());
    m_pannelloPieno->setVisible(false);
    StatusBar1->addWidget(m_pannello1, 1);
    StatusBar1->addWidget(m_pannelloPieno);
    StatusBar1->addPermanentWidget(m_pannello2);
    setStatusBar(StatusBar1);
}

void FrmMain::CollegaCampi() {
    using Campo = DocumentoRss::Campo;
    m_legami = new LegamiCampi(m_documento);
    LegamiCampi* legami = m_legami;
    const auto invia = [legami](Campo campo) { return [legami, campo] { legami->Invia(campo); }; };
    const std::pair<Campo, QLineEdit*> testi[] = {
        {Campo::Titolo, txtTitolo},        {Campo::Link, txtLinkHome},
        {Campo::Copyright, txtCopyright},  {Campo::WebMaster, txtWebMaster},
        {Campo::TitoloImmagine, txtLogo},  {Campo::UrlImmagine, txtUrl},
        {Campo::LinkImmagine, txtLinkImg},
    };
    // Named locals, not structured bindings: clang 14 cannot capture those in a lambda.
    for (const auto& campoTesto : testi) {
        const Campo campo = campoTesto.first;
        QLineEdit* testo = campoTesto.second;
        legami->Lega(
            campo, [testo] { return QVariant(testo->text()); },
            [testo](const QVariant& valore) { testo->setText(valore.toString()); });
        connect(testo, &QLineEdit::textChanged, legami, invia(campo));
    }
    legami->Lega(
        Campo::Descrizione, [this] { return QVariant(TestoDescrizione()); },
        [this](const QVariant& valore) { ImpostaDescrizione(valore.toString()); });
    connect(txtDescrizione, &QPlainTextEdit::textChanged, legami, invia(Campo::Descrizione));
    legami->Lega(
        Campo::Lingua, [this] { return QVariant(cboLingua->currentText()); },
        [this](const QVariant& valore) { cboLingua->setEditText(valore.toString()); });
    connect(cboLingua, &QComboBox::editTextChanged, legami, invia(Campo::Lingua));
    connect(cboLingua, &QComboBox::activated, legami, invia(Campo::Lingua));
    legami->Lega(
        Campo::Data, [this] { return QVariant(txtData->date()); },
        [this](const QVariant& valore) { txtData->setDate(valore.toDate()); });
    connect(txtData, &QDateEdit::dateChanged, legami, invia(Campo::Data));
    legami->Lega(
        Campo::Orario, [this] { return QVariant(AlSecondo(txtOrario->time())); },
        [this](const QVariant& valore) { txtOrario->setTime(valore.toTime()); });
    connect(txtOrario, &QTimeEdit::timeChanged, legami, invia(Campo::Orario));
    // The height counts as a change too: otherwise closing would drop it without asking.
    const std::pair<Campo, QZInputNumerico*> dimensioni[] = {{Campo::Larghezza, txtLarghezza},
                                                             {Campo::Altezza, txtAltezza}};
    for (const auto& dimensione : dimensioni) {
        const Campo campo = dimensione.first;
        QZInputNumerico* numero = dimensione.second;
        legami->Lega(
            campo, [numero] { return QVariant(numero->Valore()); },
            [numero](const QVariant& valore) {
                // Only a value typed beyond the bounds, which leaving the field brings in.
                numero->ImpostaValore(
                    std::clamp(valore.toDouble(), numero->Minimo(), numero->Massimo()));
            });
        connect(numero, &QZInputNumerico::CambioValore, legami, invia(campo));
    }
    // Typing in a field is one step until the user leaves it.
    connect(qApp, &QApplication::focusChanged, legami,
            [this] { m_documento.Cronologia().InterrompiUnione(); });
    // Any change after the end of the session was agreed to asks again.
    connect(&m_documento, &DocumentoRss::Cambiato, this, [this] { m_chiusuraConsentita = false; });
}

void FrmMain::CollegaCronologia() {
    // The keys leave a focused text field its own undo, which Qt gives it before any shortcut.
    CronologiaDocumento& cronologia = m_documento.Cronologia();
    mnAnnulla->setEnabled(cronologia.PuoAnnullare());
    mnRipeti->setEnabled(cronologia.PuoRipetere());
    connect(&cronologia, &CronologiaDocumento::PuoAnnullareCambiato, mnAnnulla,
            &QAction::setEnabled);
    connect(&cronologia, &CronologiaDocumento::PuoRipetereCambiato, mnRipeti, &QAction::setEnabled);
    const auto riportando = [this](void (CronologiaDocumento::*passo)()) {
        return [this, passo] {
            try {
                (m_documento.Cronologia().*passo)();
            } catch (const QzErrore& errore) {
                m_utilita.PrintErrore(errore);
            }
        };
    };
    connect(mnAnnulla, &QAction::triggered, m_legami, riportando(&CronologiaDocumento::Annulla));
    connect(mnRipeti, &QAction::triggered, m_legami, riportando(&CronologiaDocumento::Ripeti));
    connect(&m_documento, &DocumentoRss::ModificatoCambiato, this, &QWidget::setWindowModified);
}

void FrmMain::CollegaAggiunta() {
    // A full table cannot take an item: the command is off and the status bar says why.
    const auto segui = [this] {
        const bool pieno = m_documento.Pieno();
        cmdAggiungi->setEnabled(!pieno);
        m_vociContenuto.at(0)->setEnabled(!pieno);
        m_pannelloPieno->setVisible(pieno);
    };
    connect(&m_documento, &DocumentoRss::ItemsCambiati, this, segui);
    connect(&m_documento, &DocumentoRss::Caricato, this, segui);
}

void FrmMain::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    DisponiControlli();
}

void FrmMain::DisponiControlli() {
    // Lengths in twips of the client area, which starts at the top of the toolbar.
    const QWidget* cliente = centralWidget();
    const double larghezzaCliente = Twips::DaPixel(cliente->width());

    double larghezzaDati = Twips::DaPixel(fraDati->width());
    fraDati->move(Twips::InPixel(50), fraDati->y());
    if (larghezzaCliente - 100 >= 0) {
        larghezzaDati = larghezzaCliente - 100;
        fraDati->resize(Twips::InPixel(larghezzaDati), fraDati->height());
    }

    const QRect esterno = frameGeometry();
    m_pannello2->setText(QStringLiteral("(%1,%2)").arg(esterno.width()).arg(esterno.height()));

    const double disponibile = larghezzaDati - Twips::DaPixel(txtLogo->x()) - 100;
    if (disponibile > 400) {
        const double massima = Twips::DaPixel(txtTitolo->width());
        const int larghezza = Twips::InPixel(disponibile < massima ? disponibile : massima);
        for (QLineEdit* immagine : {txtLogo, txtUrl, txtLinkImg}) {
            immagine->resize(larghezza, immagine->height());
        }
    }

    // The grid ends 100 twips above the status bar.
    const double altezzaGriglia = Twips::DaPixel(cliente->height() - m_griglia->y()) - 100;
    if (altezzaGriglia >= 0) {
        m_griglia->resize(m_griglia->width(), Twips::InPixel(altezzaGriglia));
    }
    PicCmd->setGeometry(PicCmd->x(), m_griglia->y(), PicCmd->width(), m_griglia->height());

    const int interna = PicCmd->contentsRect().width();
    int sopra = 0;
    for (QPushButton* comando : {cmdAggiungi, cmdModifica, cmdCancella}) {
        comando->setGeometry(0, sopra, interna, comando->height());
        sopra += comando->height();
    }

    cmdGetSize->setGeometry(PicCmd->x() - fraDati->x(), txtLarghezza->y(), PicCmd->width(),
                            cmdGetSize->height());
}

void FrmMain::ImpostaTitoloFinestra(const QString& nome) {
    const QString titolo = IdentitaProgramma::Titolo();
    m_documentoNuovo = nome == NomeNuovoDocumento;
    // "[*]" is where Qt shows that the document has changes not saved.
    const QString segno = QStringLiteral("[*]");
    if (nome.isEmpty()) {
        setWindowTitle(titolo + segno);
        return;
    }
    setWindowTitle(titolo + QStringLiteral("  [") + nome + QLatin1Char(']') + segno);
}

void FrmMain::MostraStato(const QString& testo) {
    m_pannello1->setText(Testo::TogliSpazi(testo));
}

QString FrmMain::PercorsoCorrente() const {
    return txtTitolo->property(ProprietaTag).toString();
}

void FrmMain::ImpostaPercorsoCorrente(const QString& percorso) {
    txtTitolo->setProperty(ProprietaTag, percorso);
}

QString FrmMain::TestoDescrizione() const {
    return TestoCasella::Leggi(*txtDescrizione);
}

void FrmMain::ImpostaDescrizione(const QString& testo) {
    txtDescrizione->setPlainText(TestoCasella::PerCasella(testo));
}

void FrmMain::mnModificaDescrizione_Click() {
    using Campo = DocumentoRss::Campo;
    FrmDescrizione editor(m_documento.Valore(Campo::Descrizione).toString(), this);
    if (editor.exec() == QDialog::Accepted && editor.Modificata()) {
        // A step of its own, not merged into typing in the field before or after.
        m_documento.Cronologia().InterrompiUnione();
        m_documento.ModificaCampo(Campo::Descrizione, editor.Descrizione());
        m_documento.Cronologia().InterrompiUnione();
    }
}

void FrmMain::NuovoDocumento() {
    for (QLineEdit* testo : std::as_const(m_campiTesto)) {
        testo->setProperty(ProprietaTag, QString());
    }
    txtDescrizione->setProperty(ProprietaTag, QString());
    m_versione = VersioneFile();
    m_osservatore->Osserva(QString());
    m_avvisoFile->hide();
    m_documento.Nuovo(QDateTime::currentDateTime());
    if (m_baseAllegati) {
        m_baseAllegati->DimenticaFile();
    }
    ImpostaTitoloFinestra(NomeNuovoDocumento);
    Ignorando([this] { m_comandi->CaricaGriglia(true); });
}

void FrmMain::ComandoNuovo() {
    if (ChiediSalvataggio()) {
        NuovoDocumento();
    }
}

bool FrmMain::ChiediSalvataggio() {
    if (!m_documento.Modificato()) {
        return true;
    }
    if (m_documentoNuovo && m_documento.Vuoto()) {
        return true;
    }
    switch (Dialoghi::Corrente().Messaggio(
        QStringLiteral("Il documento è stato modificato. Si desidera salvare le modifiche?"),
        PulsantiMessaggio::SiNoAnnulla, IconaMessaggio::Domanda, QStringLiteral("Salvataggio"))) {
    case RispostaMessaggio::Si:
        return SalvaDocumento(false);
    case RispostaMessaggio::No:
        return true;
    default:
        return false;
    }
}

bool FrmMain::ApriDocumento(const QString& percorsoDato) {
    return ApriDocumento(percorsoDato, nullptr);
}

bool FrmMain::ApriDocumento(const QString& percorsoDato, LetturaAnticipata* anticipata) {
    try {
        if (!ChiediSalvataggio()) {
            return false;
        }
        QString percorso = percorsoDato;
        if (percorso.isEmpty()) {
            RichiestaFile richiesta;
            richiesta.filtro =
                QStringLiteral("File RSS (*.rss; *.xml)|*.rss; *.xml|Tutti i File (*.*)|*.*");
            richiesta.fileDeveEsistere = true;
            richiesta.nascondiSolaLettura = true;
            richiesta.cartellaIniziale = CartellaDialoghi::Iniziale(PercorsoCorrente());
            percorso = Dialoghi::Corrente().ScegliFileDaAprire(richiesta);
            PuntatoreMouse::Clessidra();
        } else if (!SistemaFile::Esiste(percorso)) {
            throw QzErrore(TabellaErrori::FileNonTrovato,
                           TabellaErrori::TestoFileNonTrovato(percorso));
        }

        NuovoDocumento();
        ChannelHeader header;
        clsImgRss image;
        ItemTable items;
        VersioneFile versione;
        if (anticipata != nullptr && anticipata->Percorso() == percorso) {
            anticipata->Prendi(header, image, items, versione);
        } else {
            clsFeedRss().LeggiDocumentoRSS(percorso, header, image, items, &versione);
        }
        MostraLetto(percorso, std::move(header), image, std::move(items), versione);
        return true;
    } catch (const QzErrore& errore) {
        return ComandoFallito(errore);
    }
}

bool FrmMain::Ricarica() {
    const QString percorso = PercorsoCorrente();
    try {
        PuntatoreMouse::Clessidra();
        // Read before the reset, so that a file that cannot be read leaves the document whole.
        ChannelHeader header;
        clsImgRss image;
        ItemTable items;
        VersioneFile versione;
        clsFeedRss().LeggiDocumentoRSS(percorso, header, image, items, &versione);
        NuovoDocumento();
        MostraLetto(percorso, std::move(header), image, std::move(items), versione);
        return true;
    } catch (const QzErrore& errore) {
        return ComandoFallito(errore);
    }
}

void FrmMain::MostraLetto(const QString& percorso, ChannelHeader header, const clsImgRss& image,
                          ItemTable items, const VersioneFile& versione) {
    ImpostaPercorsoCorrente(percorso);
    ImpostaTitoloFinestra(percorso);
    CampiDocumento campi = m_documento.Campi();
    CaricaDataCostruzione(header.lastBuildDate, campi);
    campi.canale = std::move(header);
    const std::vector<QzErrore> fuoriMisura = CaricaImmagine(image, campi);
    m_documento.Carica(std::move(campi), std::move(items));
    m_versione = versione;
    m_osservatore->Osserva(percorso);
    // Long addresses show from their start, where they differ.
    for (QLineEdit* campo :
         {txtTitolo, txtLinkHome, txtCopyright, txtWebMaster, txtLogo, txtUrl, txtLinkImg}) {
        campo->setCursorPosition(0);
    }
    m_comandi->CaricaGriglia(false);

    PuntatoreMouse::Predefinito();
    // Reported over the whole document; the sizes shown differ from the file's, so the
    // document counts as changed.
    for (const QzErrore& errore : fuoriMisura) {
        MostraErrore(errore);
    }
    if (!fuoriMisura.empty()) {
        m_documento.SegnaModificato();
    }
}

void FrmMain::CaricaDataCostruzione(const QString& lastBuildDate, CampiDocumento& campi) {
    // An unreadable date is reported and the open goes on; a picker that could not take it
    // keeps the moment of the reset.
    const ClsUTC utc;
    std::optional<QzErrore> errore;
    try {
        const QDate giorno = utc.ToDate(lastBuildDate).date();
        if (giorno < txtData->minimumDate() || giorno > txtData->maximumDate()) {
            throw QzErrore(TabellaErrori::ValoreProprietaNonValido);
        }
        campi.data = giorno;
    } catch (const QzErrore& e) {
        errore = e;
    }
    try {
        campi.orario = AlSecondo(utc.ToDate(lastBuildDate).time());
    } catch (const QzErrore& e) {
        errore = e;
    }
    if (errore) {
        MostraErrore(*errore);
    }
}

std::vector<QzErrore> FrmMain::CaricaImmagine(const clsImgRss& image, CampiDocumento& campi) {
    std::vector<QzErrore> fuoriMisura;
    if (!image.Modificato()) {
        return fuoriMisura;
    }
    campi.titoloImmagine = image.sTitle();
    campi.urlImmagine = image.sUrl();
    campi.linkImmagine = image.sLink();
    // A size the field cannot hold shows as the field's nearest bound, which a save would write;
    // the error names the size and the value read.
    const std::tuple<QZInputNumerico*, qint32, double*, QString> dimensioni[] = {
        {txtLarghezza, image.nWidth(), &campi.larghezza, QStringLiteral("la larghezza")},
        {txtAltezza, image.nHeight(), &campi.altezza, QStringLiteral("l'altezza")}};
    for (const auto& [campo, letta, mostrata, nome] : dimensioni) {
        *mostrata = std::clamp<double>(letta, campo->Minimo(), campo->Massimo());
        if (*mostrata != letta) {
            fuoriMisura.emplace_back(TabellaErrori::ValoreProprietaNonValido,
                                     TabellaErrori::TestoDimensioneFuoriIntervallo(
                                         nome, letta, static_cast<qint64>(*mostrata)));
        }
    }
    return fuoriMisura;
}

ChannelHeader FrmMain::RaccogliIntestazione() const {
    return m_documento.IntestazioneDaScrivere();
}

clsImgRss FrmMain::RaccogliImmagine() const {
    return m_documento.ImmagineDaScrivere();
}

bool FrmMain::SalvaDocumento(bool ConNome) {
    try {
        if (m_documento.Items().Conteggio() == 0) {
            throw QzErrore(TabellaErrori::SalvataggioNonConsentito);
        }
        QString percorso = Testo::TogliSpazi(PercorsoCorrente());
        if (ConNome || percorso.isEmpty()) {
            RichiestaFile richiesta;
            richiesta.filtro =
                QStringLiteral("File RSS (*.xml; *.rss)|*.xml; *.rss|Tutti i File (*.*)|*.*");
            richiesta.estensionePredefinita = QStringLiteral(".xml");
            richiesta.chiediSovrascrittura = true;
            richiesta.cartellaDeveEsistere = true;
            // Save as starts from the current file, where and as it is named.
            richiesta.cartellaIniziale = CartellaDialoghi::Iniziale(percorso);
            richiesta.nomeIniziale =
                percorso.isEmpty() ? QString() : QFileInfo(percorso).fileName();
            percorso = Dialoghi::Corrente().ScegliFileDaSalvare(richiesta);
        }
        if (!PuoSostituire(percorso)) {
            return false;
        }
        PuntatoreMouse::Clessidra();
        const ChannelHeader header = RaccogliIntestazione();
        const clsImgRss image = RaccogliImmagine();
        const VersioneFile scritto = clsFeedRss().CreaDocumentoRSS(
            percorso, header, image, m_documento.Items(), VersioneFile::Impronta::Con);
        m_versione = scritto;
        m_osservatore->Osserva(percorso);
        m_avvisoFile->hide();

        ComandiPubblicazione::SalvatoConNome(Testo::TogliSpazi(PercorsoCorrente()), percorso);
        try {
            m_baseAllegati->Salvato(percorso);
        } catch (const QzErrore& errore) {
            // The feed is saved; that its media files are not on record is told, once.
            m_utilita.PrintErrore(errore);
        }
        ImpostaPercorsoCorrente(percorso);
        ImpostaTitoloFinestra(percorso);
        m_recenti->AggiungiRecente(percorso);
        m_recenti->CaricaRecenti();

        PuntatoreMouse::Predefinito();
        m_documento.SegnaSalvato();
        return true;
    } catch (const QzErrore& errore) {
        return ComandoFallito(errore);
    }
}

bool FrmMain::PuoSostituire(const QString& percorso) {
    const QString corrente = Testo::TogliSpazi(PercorsoCorrente());
    const auto assoluto = [](const QString& nome) {
        return QDir::cleanPath(SistemaFile::Assoluto(nome));
    };
    if (m_documentoNuovo || corrente.isEmpty() || assoluto(corrente) != assoluto(percorso)) {
        return true;
    }
    switch (m_versione.Confronta(percorso)) {
    case VersioneFile::Confronto::Invariato:
        return true;
    case VersioneFile::Confronto::Mancante:
        // Nothing of anyone else's is lost by writing it again.
        return Dialoghi::Corrente().Scegli(
                   QStringLiteral("Il file «%1» non esiste più: un altro programma lo ha "
                                  "eliminato o spostato dopo che questa finestra lo ha aperto o "
                                  "salvato.\n\nSi desidera salvare di nuovo il documento in quel "
                                  "file?")
                       .arg(percorso),
                   IconaMessaggio::Esclamazione, QStringLiteral("File eliminato"),
                   {QStringLiteral("Salva"), QStringLiteral("Annulla")}) == 0;
    case VersioneFile::Confronto::Cambiato:
        break;
    }
    constexpr int Sovrascrivi = 0;
    constexpr int Ricaricalo = 1;
    constexpr int Annulla = 2;
    const std::optional<int> scelta = Dialoghi::Corrente().Scegli(
        QStringLiteral(
            "Il file «%1» è stato modificato da un altro programma o da un'altra finestra dopo "
            "che questa finestra lo ha aperto o salvato.\n\n"
            "Sovrascrivi: salva il documento di questa finestra al posto del file; le modifiche "
            "fatte altrove andranno perse.\n"
            "Ricarica: legge di nuovo il file; le modifiche fatte in questa finestra andranno "
            "perse.\n"
            "Annulla: non salva; il file e il documento restano come sono.")
            .arg(percorso),
        IconaMessaggio::Esclamazione, QStringLiteral("File modificato da altri"),
        {QStringLiteral("Sovrascrivi"), QStringLiteral("Ricarica"), QStringLiteral("Annulla")},
        Annulla);
    if (scelta == Ricaricalo) {
        Ricarica();
    }
    return scelta == Sovrascrivi;
}

void FrmMain::FileCambiatoSuDisco() {
    const QString percorso = m_osservatore->Percorso();
    if (percorso.isEmpty() || m_documento.Modificato()) {
        return;
    }
    switch (m_versione.Confronta(percorso)) {
    case VersioneFile::Confronto::Invariato:
        m_avvisoFile->hide();
        break;
    case VersioneFile::Confronto::Cambiato:
        m_avvisoFile->MostraCambiato(percorso);
        break;
    case VersioneFile::Confronto::Mancante:
        m_avvisoFile->MostraMancante(percorso);
        break;
    }
}

bool FrmMain::ComandoFallito(const QzErrore& errore) {
    PuntatoreMouse::Predefinito();
    if (!errore.EAnnullamento()) {
        MostraErrore(errore);
    }
    return false;
}

void FrmMain::MostraErrore(const QzErrore& errore) {
    PuntatoreMouse::Predefinito();
    Dialoghi::Corrente().MessaggioDettagliato(
        errore.Descrizione(), PulsantiMessaggio::Ok, IconaMessaggio::Critico,
        QStringLiteral("Errore n° ") + QString::number(errore.Numero()), errore.Motivo());
}

void FrmMain::Toolbar1_ButtonClick(QAction* pulsante) {
    const QString chiave = pulsante->data().toString();
    if (chiave == QLatin1String("new")) {
        ComandoNuovo();
    } else if (chiave == QLatin1String("open")) {
        ApriDocumento(QString());
    } else if (chiave == QLatin1String("save")) {
        SalvaDocumento(false);
    } else if (chiave == QLatin1String("publish")) {
        m_pubblicazione->mnPubblica_Click();
    } else if (chiave == QLatin1String("email")) {
        m_aiuto.mnautore_Click();
    } else if (chiave == QLatin1String("info")) {
        m_aiuto.mninfo_Click();
    }
}

void FrmMain::closeEvent(QCloseEvent* evento) {
    if (!m_chiusuraConsentita && !ChiediSalvataggio()) {
        evento->ignore();
        return;
    }
    ScaricaAltreFinestre();
    // Saved or dropped: the copy has nothing left to keep.
    m_recupero->Scarta();
    evento->accept();
}

void FrmMain::ChiusuraRichiesta(bool qualcunoRisponde, int codice) {
    if (qualcunoRisponde && !m_chiusuraInAttesa) {
        m_chiusuraInAttesa = true;
        close();
        m_chiusuraInAttesa = false;
        return;
    }
    m_recupero->ScriviOra();
    emit FineRichiesta(codice);
}

void FrmMain::OffriRipristino() {
    for (const CopiaRecupero::Trovata& trovata : CopiaRecupero::Orfane()) {
        const QString nome = trovata.percorso.isEmpty() ? NomeNuovoDocumento : trovata.percorso;
        const std::optional<int> scelta = Dialoghi::Corrente().Scegli(
            QStringLiteral("Il programma si è chiuso senza salvare le modifiche di «%1». Ne è "
                           "rimasta una copia di recupero del %2 alle %3: si desidera "
                           "ripristinarla?")
                .arg(nome, trovata.quando.toString(QStringLiteral("dd/MM/yyyy")),
                     trovata.quando.toString(QStringLiteral("HH:mm:ss"))),
            IconaMessaggio::Domanda, QStringLiteral("Copia di recupero"),
            {QStringLiteral("Ripristina"), QStringLiteral("Elimina"), QStringLiteral("Più tardi")});
        if (scelta == 0) {
            Ripristina(trovata);
            return;
        }
        if (scelta == 1) {
            CopiaRecupero::Elimina(trovata);
        }
        // "Più tardi", or the box closed: the copy waits for the next start.
    }
}

bool FrmMain::Ripristina(const CopiaRecupero::Trovata& trovata) {
    if (!ApriDocumento(trovata.copia)) {
        return false;
    }
    // The copy becomes this run's own, which goes when the document is saved or dropped.
    m_recupero->Attendi();
    CopiaRecupero::Adotta(trovata);
    // What the file was when the copy was made is not known: its saves do not ask.
    m_versione = VersioneFile();
    m_osservatore->Osserva(QString());
    ImpostaPercorsoCorrente(trovata.percorso);
    ImpostaTitoloFinestra(trovata.percorso.isEmpty() ? NomeNuovoDocumento : trovata.percorso);
    m_documento.SegnaModificato();
    return true;
}

void FrmMain::ScaricaAltreFinestre() {
    const QWidgetList finestre = QApplication::topLevelWidgets();
    for (QWidget* finestra : finestre) {
        const Qt::WindowType tipo = finestra->windowType();
        if (finestra != this && finestra->isVisible() &&
            (tipo == Qt::Window || tipo == Qt::Dialog)) {
            finestra->close();
        }
    }
}

bool FrmMain::ConsentiFineSessione() {
    m_chiusuraConsentita = ChiediSalvataggio();
    return m_chiusuraConsentita;
}

void FrmMain::commitDataRequest(QSessionManager& sessione) {
    if (!sessione.allowsInteraction()) {
        return;
    }
    if (!ConsentiFineSessione()) {
        sessione.cancel();
    }
    sessione.release();
}

bool FrmMain::eventFilter(QObject* oggetto, QEvent* evento) {
    // The bar over the fields takes room from the client area, not from the window.
    if (oggetto == centralWidget() && evento->type() == QEvent::Resize) {
        DisponiControlli();
    }
    // Ctrl+A is the window's Open, as its menu says, also while a text field has the focus
    // (which would otherwise take it to select its text).
    if (evento->type() == QEvent::ShortcutOverride && oggetto->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(oggetto))) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (QKeySequence(tasto->keyCombination()) == mnApri->shortcut()) {
            evento->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void FrmMain::mnVerifica_Click() {
    // Until the findings are listed, as a save waits for its file.
    PuntatoreMouse::Clessidra();
    VerificaFeed::Contesto contesto;
    // The file the saved document recorded for the address, else the copy kept when the
    // picture was measured.
    contesto.fileImmagine = [percorso = PercorsoCorrente()](const QString& indirizzo) {
        if (!percorso.isEmpty()) {
            if (const std::optional<FileLocale> file = ArchivioMedia(percorso).File(indirizzo)) {
                return file->percorso;
            }
        }
        return ImmaginiLocali::File(indirizzo);
    };
    FrmVerifica dialogo(VerificaFeed::Verifica(RaccogliIntestazione(), RaccogliImmagine(),
                                               m_documento.Items(), contesto),
                        this);
    connect(&dialogo, &FrmVerifica::ItemScelto, this, [this](int riga) {
        GUI::SelezionaRiga(*m_griglia, static_cast<qint16>(riga + 1));
        m_griglia->setFocus();
    });
    PuntatoreMouse::Predefinito();
    dialogo.exec();
}
