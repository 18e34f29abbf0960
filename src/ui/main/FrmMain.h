// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/CopiaRecupero.h"
#include "model/ChannelHeader.h"
#include "model/DocumentoRss.h"
#include "model/ItemTable.h"
#include "model/clsImgRss.h"
#include "platform/VersioneFile.h"
#include "platform/qzUtilita.h"
#include "ui/about/ComandiAiuto.h"
#include "ui/main/ComandiHtml.h"
#include "ui/main/ComandoDimensioniImmagine.h"
#include "ui/publish/ComandiPubblicazione.h"
#include "util/QzErrore.h"

#include <QList>
#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class AvvisoFileCambiato;
class BarraRicerca;
class BaseAllegati;
class ComandiOrdine;
class ComandiElementi;
class ComandiItem;
class Griglia;
class LegamiCampi;
class ListaRecenti;
class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QKeySequence;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSessionManager;
class QStatusBar;
class QTimeEdit;
class QToolBar;
class QZInputNumerico;
class RecuperoAutomatico;
class LetturaAnticipata;
class OsservatoreFile;

// The editor's main window: a view of the one document (DocumentoRss), whose header and image
// its fields show and edit, whose items its grid shows, and whose history its Annulla and
// Ripeti walk. It keeps the new-document flag and the current path (the tag of txtTitolo).
class FrmMain : public QMainWindow {
    Q_OBJECT

public:
    // Without a transfer the window cannot publish: its publishing commands are disabled.
    explicit FrmMain(FabbricaTrasporto trasporto = {}, QWidget* parent = nullptr);
    ~FrmMain() override;

    // Before the window is made: whether the XML component can be created, and the notice that
    // ends the program when it cannot.
    static bool VerificaParserXML();
    static void AvvisoParserMancante();

    bool DocumentoModificato() const { return m_documento.Modificato(); }
    bool DocumentoNuovo() const { return m_documentoNuovo; }
    QString PercorsoCorrente() const;
    const ItemTable& Items() const { return m_documento.Items(); }
    DocumentoRss& Documento() { return m_documento; }

    // The document commands.
    void NuovoDocumento();
    void ComandoNuovo();
    // True when the caller may go on: nothing to save, saved, or changes dropped.
    bool ChiediSalvataggio();
    // An empty path asks for the file with the open dialog.
    bool ApriDocumento(const QString& percorso);
    // The same, taking the file as read ahead when it is that reading's file.
    bool ApriDocumento(const QString& percorso, LetturaAnticipata* anticipata);
    bool SalvaDocumento(bool ConNome);
    // Reads the current file again as it is on disk, in place of the document, without asking;
    // on failure the document stays as it was.
    bool Ricarica();
    // The window's error box, "Errore n° " and the number.
    void MostraErrore(const QzErrore& errore);

    // The header and the image record as the window shows them, trimmed as they are written.
    ChannelHeader RaccogliIntestazione() const;
    clsImgRss RaccogliImmagine() const;

    // The caption rule: the title, and the document name in brackets when there is one.
    void ImpostaTitoloFinestra(const QString& nome);

    // The session is ending: asks as closing does; false keeps the session going.
    bool ConsentiFineSessione();

    // A request to end from outside the window (a signal): where someone can answer, closes
    // as the close box does, asking about unsaved changes; when nobody can, or a second request
    // comes while the first one waits, writes the recovery copy and asks the program to end
    // with codice (FineRichiesta).
    void ChiusuraRichiesta(bool qualcunoRisponde, int codice);
    // At start: offers each recovery copy an earlier run left ("Ripristina", "Elimina", "Più
    // tardi") until one is restored.
    void OffriRipristino();
    // The document of a left copy, belonging to its file again and modified.
    bool Ripristina(const CopiaRecupero::Trovata& trovata);
    RecuperoAutomatico& Recupero() { return *m_recupero; }
    // The file as this window last read or wrote it.
    const VersioneFile& Versione() const { return m_versione; }
    OsservatoreFile& Osservatore() { return *m_osservatore; }
    AvvisoFileCambiato& AvvisoFile() { return *m_avvisoFile; }

signals:
    // The program is to end now with this exit code, without asking.
    void FineRichiesta(int codice);

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaBarraStrumenti();
    void CreaMenu();
    void CreaCampi();
    void CreaComandi();
    void CreaComandiOrdine();
    void CreaBarraStato();
    void CollegaCampi();
    void CollegaCronologia();
    void CollegaAggiunta();

    QAction* Voce(QMenu* menu, const QString& nome, const QString& testo,
                  const QKeySequence& tasto);
    void Separatore(QMenu* menu, const QString& nome);
    QLabel* Etichetta(const QString& nome, const QString& testo, int left, int top, QWidget* campo,
                      int altezza = 345);

    void DisponiControlli();
    // What was read of the file at percorso, shown as the document.
    void MostraLetto(const QString& percorso, ChannelHeader header, const clsImgRss& image,
                     ItemTable items, const VersioneFile& versione);
    // The save to percorso may go on: it is not the file this window has open, nobody else
    // changed that file since, or the user chose to overwrite it. A reload chosen instead has
    // been done.
    bool PuoSostituire(const QString& percorso);
    // Something changed on disk at the current file: while the document has no changes, the
    // bar offers to read it again.
    void FileCambiatoSuDisco();
    void MostraStato(const QString& testo);
    QString TestoDescrizione() const;
    void ImpostaDescrizione(const QString& testo);
    void ImpostaPercorsoCorrente(const QString& percorso);
    // The build date and time read into campi, each kept as it was when it cannot be read.
    void CaricaDataCostruzione(const QString& lastBuildDate, CampiDocumento& campi);
    // The image read into campi; the errors of the sizes that had to be brought into the
    // fields' range.
    std::vector<QzErrore> CaricaImmagine(const clsImgRss& image, CampiDocumento& campi);
    void ScaricaAltreFinestre();
    // The error path of Open and Save: the default pointer, the box unless the user cancelled,
    // false.
    bool ComandoFallito(const QzErrore& errore);

    void Toolbar1_ButtonClick(QAction* pulsante);
    // Checks the document as it would be saved and lists the findings.
    void mnVerifica_Click();
    void mnModificaDescrizione_Click();
    void commitDataRequest(QSessionManager& sessione);

    // A member, so it goes before the widgets (the base class deletes them after the members),
    // taking their ties to it along.
    DocumentoRss m_documento;
    LegamiCampi* m_legami = nullptr;
    bool m_documentoNuovo = true;
    // Set when the end of the session was agreed to; any change afterwards asks again.
    bool m_chiusuraConsentita = false;

    QToolBar* Toolbar1 = nullptr;
    QGroupBox* fraDati = nullptr;
    QLineEdit* txtTitolo = nullptr;
    QLineEdit* txtLinkHome = nullptr;
    QPlainTextEdit* txtDescrizione = nullptr;
    QComboBox* cboLingua = nullptr;
    QLineEdit* txtCopyright = nullptr;
    QDateEdit* txtData = nullptr;
    QTimeEdit* txtOrario = nullptr;
    QLineEdit* txtWebMaster = nullptr;
    QLineEdit* txtLogo = nullptr;
    QLineEdit* txtUrl = nullptr;
    QLineEdit* txtLinkImg = nullptr;
    QZInputNumerico* txtLarghezza = nullptr;
    QZInputNumerico* txtAltezza = nullptr;
    QPushButton* cmdGetSize = nullptr;
    Griglia* m_griglia = nullptr;
    QFrame* PicCmd = nullptr;
    QPushButton* cmdAggiungi = nullptr;
    QPushButton* cmdModifica = nullptr;
    QPushButton* cmdCancella = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* m_pannello1 = nullptr;
    QLabel* m_pannello2 = nullptr;
    // Shown while the table is full.
    QLabel* m_pannelloPieno = nullptr;

    QMenu* mnFile = nullptr;
    QMenu* mnrecenti = nullptr;
    QMenu* mnContenuto = nullptr;
    QMenu* mnHelp = nullptr;
    QAction* mnApri = nullptr;
    QAction* mnAnnulla = nullptr;
    QAction* mnRipeti = nullptr;

    // The eight one-line text fields of the header and the image.
    QList<QLineEdit*> m_campiTesto;
    // mnaddFeed, mnEditFeed, mnDelFeed, mnAggiorna.
    std::array<QAction*, 4> m_vociContenuto{};
    // mnSpostaSu, mnSpostaGiu, mnSpostaInPosizione, mnDuplicaFeed, mnOrdinaData, mnOrdinaTitolo.
    std::array<QAction*, 6> m_vociOrdine{};
    QAction* mnCerca = nullptr;

    qzUtilita m_utilita;
    ComandiAiuto m_aiuto;
    std::optional<ComandoDimensioniImmagine> m_dimensioni;
    std::optional<ComandiHtml> m_html;
    std::optional<ComandiPubblicazione> m_pubblicazione;
    ComandiItem* m_comandi = nullptr;
    ComandiOrdine* m_ordine = nullptr;
    BarraRicerca* m_barraRicerca = nullptr;
    std::unique_ptr<BaseAllegati> m_baseAllegati;
    ComandiElementi* m_elementi = nullptr;
    // The grid's context menu: the "&Contenuto" menu with "Altri elementi..." of the item.
    QMenu* m_menuGriglia = nullptr;
    QAction* mnAltriElementiFeed = nullptr;
    QAction* mnModificaDescrizione = nullptr;
    ListaRecenti* m_recenti = nullptr;
    RecuperoAutomatico* m_recupero = nullptr;
    // A close asked from outside is waiting for the user's answer.
    bool m_chiusuraInAttesa = false;
    VersioneFile m_versione;
    OsservatoreFile* m_osservatore = nullptr;
    AvvisoFileCambiato* m_avvisoFile = nullptr;
};
