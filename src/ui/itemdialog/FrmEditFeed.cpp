// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/itemdialog/FrmEditFeed.h"

#include "format/ElementiItem.h"
#include "format/SpaziPodcast.h"
#include "model/ClsUTC.h"
#include "platform/Dialoghi.h"
#include "platform/qzUtilita.h"
#include "ui/Twips.h"
#include "ui/controls/CalendarioDaTastiera.h"
#include "ui/controls/OrtografiaTesto.h"
#include "ui/controls/TestoCasella.h"
#include "ui/descrizione/FrmDescrizione.h"
#include "ui/elements/FrmAltriElementi.h"
#include "ui/main/ModGlobale.h"
#include "ui/main/PulsanteACapo.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"
#include "util/Testo.h"

#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include <algorithm>

namespace {
// The dialog's designed size, in twips: its smallest.
constexpr int LarghezzaProgetto = 6945;
constexpr int AltezzaProgetto = 5085;

const QString Attenzione = QStringLiteral("Attenzione");

// The pickers hold the date and time as a wall clock shows them, without a zone: in the local
// zone a picker would refuse a typed time that the clocks skip and keep its old value while
// showing the new one. ClsUTC::DataOraLocale puts the zone back.
QDateTime Orologio(const QDateTime& valore) {
    return QDateTime(valore.date(), valore.time(), Qt::UTC);
}
} // namespace

FrmEditFeed::FrmEditFeed(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmEditFeed"));
    setWindowTitle(QStringLiteral("Edit"));
    // The designed size is the smallest; the dialog grows for long descriptions.
    const QSize progettata(Twips::InPixel(LarghezzaProgetto), Twips::InPixel(AltezzaProgetto));
    setMinimumSize(progettata);
    resize(progettata);
    setSizeGripEnabled(true);
    CreaControlli();
}

void FrmEditFeed::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    DisponiControlli();
}

void FrmEditFeed::DisponiControlli() {
    if (Frame1 == nullptr) {
        return;
    }
    const int larga = std::max(0, width() - Twips::InPixel(LarghezzaProgetto));
    const int alta = std::max(0, height() - Twips::InPixel(AltezzaProgetto));
    const auto posa = [](QWidget* controllo, int left, int top, int width, int height) {
        controllo->setGeometry(Twips::Rettangolo(left, top, width, height));
    };
    posa(Frame1, 120, 120, 6615, 4095);
    Frame1->resize(Frame1->width() + larga, Frame1->height() + alta);
    for (auto* campo : {txtTitolo, txtLink}) {
        campo->resize(Twips::InPixel(5055) + larga, campo->height());
    }
    posa(txtDescrizione, 1440, 1020, 5055, 1545);
    txtDescrizione->resize(txtDescrizione->width() + larga, txtDescrizione->height() + alta);
    posa(txtAutore, 1440, 2745, 5055, 350);
    txtAutore->setGeometry(txtAutore->geometry().adjusted(0, alta, larga, alta));
    posa(Label3, 120, 2745, 1215, 345);
    posa(txtData, 1440, 3135, 1695, 345);
    posa(txtOrario, 3240, 3135, 1215, 345);
    posa(Label4, 120, 3135, 1215, 345);
    for (QWidget* sotto : std::initializer_list<QWidget*>{Label3, txtData, txtOrario, Label4}) {
        sotto->move(sotto->x(), sotto->y() + alta);
    }
    posa(cmdSalva, 3720, 4440, 1455, 495);
    posa(cmdAnnulla, 5280, 4440, 1455, 495);
    posa(cmdAltriElementi, 120, 4440, 1935, 495);
    for (QWidget* pulsante : std::initializer_list<QWidget*>{cmdSalva, cmdAnnulla}) {
        pulsante->move(pulsante->x() + larga, pulsante->y() + alta);
    }
    cmdAltriElementi->move(cmdAltriElementi->x(), cmdAltriElementi->y() + alta);
}

bool FrmEditFeed::eventFilter(QObject* oggetto, QEvent* evento) {
    // In the description Enter is a new line: Ctrl+Enter saves.
    if (oggetto == txtDescrizione && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const bool invio = tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter;
        if (invio && tasto->modifiers().testFlag(Qt::ControlModifier)) {
            cmdSalva->click();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

QDateTime FrmEditFeed::DataMinima() {
    return QDateTime(QDate(1601, 1, 1), QTime(0, 0));
}

QDateTime FrmEditFeed::DataMassima() {
    return QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999));
}

void FrmEditFeed::CreaControlli() {
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(Twips::Rettangolo(120, 120, 6615, 4095));

    // Each label is its field's buddy, the name a screen reader gives the field.
    const auto etichetta = [this](const char* nome, const QString& testo, int top, QWidget* campo) {
        auto* label = new QLabel(testo, Frame1);
        label->setObjectName(QLatin1String(nome));
        label->setBuddy(campo);
        label->setGeometry(Twips::Rettangolo(120, top, 1215, 345));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return label;
    };
    const auto casella = [this](const char* nome, int top) {
        auto* campo = new QLineEdit(Frame1);
        campo->setObjectName(QLatin1String(nome));
        campo->setGeometry(Twips::Rettangolo(1440, top, 5055, 350));
        return campo;
    };

    txtTitolo = casella("txtTitolo", 240);
    lblTitolo = etichetta("lblTitolo", QStringLiteral("Titolo:"), 240, txtTitolo);
    txtLink = casella("txtLink", 630);
    Label1 = etichetta("Label1", QStringLiteral("Url articolo:"), 630, txtLink);
    txtDescrizione = new QPlainTextEdit(Frame1);
    txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
    txtDescrizione->setGeometry(Twips::Rettangolo(1440, 1020, 5055, 1545));
    txtDescrizione->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescrizione->setTabChangesFocus(true);
    OrtografiaTesto::Installa(txtDescrizione);
    Label6 = etichetta("Label6", QStringLiteral("Descrizione:"), 1020, txtDescrizione);
    // Under its label, where the description box leaves room.
    cmdModificaDescrizione = new PulsanteACapo(QStringLiteral("Modifica descrizione..."), Frame1);
    cmdModificaDescrizione->setObjectName(QStringLiteral("cmdModificaDescrizione"));
    cmdModificaDescrizione->setGeometry(Twips::Rettangolo(120, 1440, 1215, 615));
    txtAutore = casella("txtAutore", 2745);
    Label3 = etichetta("Label3", QStringLiteral("Autore:"), 2745, txtAutore);
    // The free texts; the link is an address.
    OrtografiaTesto::Installa(txtTitolo);
    OrtografiaTesto::Installa(txtAutore);

    const QLocale italiano(QLocale::Italian, QLocale::Italy);
    txtData = new QDateTimeEdit(Frame1);
    txtData->setObjectName(QStringLiteral("txtData"));
    txtData->setGeometry(Twips::Rettangolo(1440, 3135, 1695, 345));
    txtData->setLocale(italiano);
    txtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The calendar is made when it first pops up, with the picker's Italian locale: made before,
    // its hidden view would tell screen readers of a focus at every date the dialog sets.
    txtData->setCalendarPopup(true);
    txtData->setTimeSpec(Qt::UTC);
    txtData->setDateTimeRange(Orologio(DataMinima()), Orologio(DataMassima()));
    CalendarioDaTastiera::Installa(txtData);
    // "Data:" stands for both pickers; the time has a name of its own.
    Label4 = etichetta("Label4", QStringLiteral("Data:"), 3135, txtData);

    // The time of day on the 24-hour clock.
    txtOrario = new QDateTimeEdit(Frame1);
    txtOrario->setObjectName(QStringLiteral("txtOrario"));
    txtOrario->setAccessibleName(QStringLiteral("Orario"));
    txtOrario->setGeometry(Twips::Rettangolo(3240, 3135, 1215, 345));
    txtOrario->setLocale(italiano);
    txtOrario->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    txtOrario->setTimeSpec(Qt::UTC);

    cmdSalva = new QPushButton(QStringLiteral("Salva"), this);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    cmdSalva->setGeometry(Twips::Rettangolo(3720, 4440, 1455, 495));
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla->setGeometry(Twips::Rettangolo(5280, 4440, 1455, 495));
    // In the free place left of the two buttons, at the frame's left edge.
    cmdAltriElementi = new QPushButton(QStringLiteral("Altri elementi..."), this);
    cmdAltriElementi->setObjectName(QStringLiteral("cmdAltriElementi"));
    cmdAltriElementi->setGeometry(Twips::Rettangolo(120, 4440, 1935, 495));
    // Enter in a field is Salva, on a button with the focus that button; Esc is Annulla
    // (QDialog's reject).
    cmdSalva->setDefault(true);
    txtDescrizione->installEventFilter(this);

    setTabOrder(txtTitolo, txtLink);
    setTabOrder(txtLink, txtDescrizione);
    setTabOrder(txtDescrizione, cmdModificaDescrizione);
    setTabOrder(cmdModificaDescrizione, txtAutore);
    setTabOrder(txtAutore, txtData);
    setTabOrder(txtData, txtOrario);
    setTabOrder(txtOrario, cmdSalva);
    setTabOrder(cmdSalva, cmdAnnulla);
    setTabOrder(cmdAnnulla, cmdAltriElementi);

    connect(cmdSalva, &QPushButton::clicked, this, &FrmEditFeed::cmdSalva_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAltriElementi, &QPushButton::clicked, this, &FrmEditFeed::cmdAltriElementi_Click);
    connect(cmdModificaDescrizione, &QPushButton::clicked, this,
            &FrmEditFeed::cmdModificaDescrizione_Click);
}

void FrmEditFeed::ImpostaConservati(const NodoConservato& conservati,
                                    const XmlConservato::Spazi& spaziCanale) {
    m_conservati = conservati;
    m_spaziCanale = spaziCanale;
}

void FrmEditFeed::cmdModificaDescrizione_Click() {
    FrmDescrizione editor(TestoCasella::Leggi(*txtDescrizione), this);
    if (editor.exec() == QDialog::Accepted && editor.Modificata()) {
        // One edit of the box, which its undo takes back.
        QTextCursor tutto(txtDescrizione->document());
        tutto.select(QTextCursor::Document);
        tutto.insertText(TestoCasella::PerCasella(editor.Descrizione()));
    }
}

void FrmEditFeed::cmdAltriElementi_Click() {
    try {
        MostraAltriElementi();
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}

void FrmEditFeed::MostraAltriElementi() {
    FrmAltriElementi altri(m_conservati, m_item.sDescription(),
                           Testo::TogliSpazi(TestoCasella::Leggi(*txtDescrizione)), m_spaziCanale,
                           this);
    altri.ImpostaBaseAllegati(m_baseAllegati);
    altri.exec();
    if (altri.Annullato()) {
        return;
    }
    m_conservati = altri.Conservati();
    m_baseAllegati = altri.BaseAllegati();
    m_fileScelti.insert(m_fileScelti.end(), altri.FileScelti().begin(), altri.FileScelti().end());
    for (const auto& spazio : altri.SpaziNuovi()) {
        if (std::find(m_spaziNuovi.cbegin(), m_spaziNuovi.cend(), spazio) == m_spaziNuovi.cend()) {
            m_spaziNuovi.push_back(spazio);
        }
    }
}

void FrmEditFeed::PulisciControlli() {
    for (QLineEdit* campo : findChildren<QLineEdit*>()) {
        // The pickers' own line edits belong to them.
        if (qobject_cast<QDateTimeEdit*>(campo->parentWidget()) == nullptr) {
            campo->clear();
        }
    }
    for (QPlainTextEdit* campo : findChildren<QPlainTextEdit*>()) {
        campo->clear();
    }
    for (QDateTimeEdit* picker : findChildren<QDateTimeEdit*>()) {
        picker->setDateTime(Orologio(ModGlobale::DataUltimoItem()));
    }
}

void FrmEditFeed::ImpostaPicker(QDateTimeEdit* picker, const QDateTime& valore) {
    // A picker without date sections keeps its range to the day it shows, so the designed
    // range is checked here for both.
    if (!valore.isValid() || valore < DataMinima() || valore > DataMassima()) {
        throw QzErrore(TabellaErrori::ValoreProprietaNonValido);
    }
    picker->setDateTime(Orologio(valore));
}

void FrmEditFeed::CaricaDati() {
    PulisciControlli();
    txtTitolo->setText(m_item.sTitle());
    txtLink->setText(m_item.sLink());
    txtDescrizione->setPlainText(TestoCasella::PerCasella(m_item.sDescription()));
    txtAutore->setText(m_item.sAuthor());
    // Long addresses show from their start, where they differ.
    for (QLineEdit* campo : {txtTitolo, txtLink, txtAutore}) {
        campo->setCursorPosition(0);
    }

    if (m_item.sPubDate().isEmpty()) {
        return;
    }
    try {
        const ClsUTC utc;
        ImpostaPicker(txtData, utc.ToDate(m_item.sPubDate()));
        ImpostaPicker(txtOrario, utc.ToDate(m_item.sPubDate()));
    } catch (const QzErrore&) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("Valore data/orario non valido. E' stata impostato come data/orario "
                           "quella di sistema."),
            PulsantiMessaggio::Ok, IconaMessaggio::Informazione, Attenzione);
        const QDateTime adesso = Orologio(QDateTime::currentDateTime());
        txtData->setDateTime(adesso);
        txtOrario->setDateTime(adesso);
    }
}

bool FrmEditFeed::SalvaDati() {
    try {
        m_item.setSTitle(Testo::TogliSpazi(txtTitolo->text()));
        m_item.setSLink(Testo::TogliSpazi(txtLink->text()));
        const QString descrizione = Testo::TogliSpazi(TestoCasella::Leggi(*txtDescrizione));
        // Readers that prefer content:encoded would never show the edit otherwise.
        if (XmlConservato::Primo(m_conservati, SpaziPodcast::ContentEncoded) != nullptr) {
            ElementiItem elementi(m_conservati);
            if (elementi.SeguiDescrizione(m_item.sDescription(), descrizione)) {
                m_conservati = elementi.Conservati();
            }
        }
        m_item.setSDescription(descrizione);
        m_item.setSAuthor(txtAutore->text());
        m_dataOra = ClsUTC::DataOraLocale(txtData->date(), txtOrario->time());
        const ClsUTC utc;
        m_item.setSPubDate(utc.GetDataUtc(m_dataOra, true));
        return true;
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
        return false;
    }
}

void FrmEditFeed::cmdSalva_Click() {
    if (Testo::TogliSpazi(txtTitolo->text()).isEmpty()) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("E' obbligatorio indicare il Titolo. Impossibile salvare."),
            PulsantiMessaggio::Ok, IconaMessaggio::Critico, Attenzione);
        return;
    }
    if (Testo::TogliSpazi(txtLink->text()).isEmpty()) {
        Dialoghi::Corrente().Messaggio(
            QStringLiteral("E' obbligatorio indicare il link. Impossibile salvare."),
            PulsantiMessaggio::Ok, IconaMessaggio::Critico, Attenzione);
        return;
    }
    if (SalvaDati()) {
        m_annullato = false;
        accept();
    }
}
