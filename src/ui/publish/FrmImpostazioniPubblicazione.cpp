// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/publish/FrmImpostazioniPubblicazione.h"

#include "platform/Dialoghi.h"
#include "publish/Impronta.h"
#include "util/QzErrore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

using Protocollo = ProfiloPubblicazione::Protocollo;

QLineEdit* Campo(QWidget* genitore, const QString& nome, const QString& testo) {
    auto* campo = new QLineEdit(testo, genitore);
    campo->setObjectName(nome);
    return campo;
}

} // namespace

FrmImpostazioniPubblicazione::FrmImpostazioniPubblicazione(const ProfiloPubblicazione& profilo,
                                                           bool passwordTenuta, QWidget* parent)
    : QDialog(parent), m_originale(profilo) {
    setObjectName(QStringLiteral("FrmImpostazioniPubblicazione"));
    setWindowTitle(QStringLiteral("Impostazioni di pubblicazione"));
    auto* modulo = new QFormLayout;
    m_modulo = modulo;

    cboProtocollo = new QComboBox(this);
    cboProtocollo->setObjectName(QStringLiteral("cboProtocollo"));
    cboProtocollo->addItem(QStringLiteral("FTP"), QStringLiteral("ftp"));
    cboProtocollo->addItem(QStringLiteral("FTPS (FTP con TLS esplicito)"), QStringLiteral("ftps"));
    cboProtocollo->addItem(QStringLiteral("FTPS implicito (TLS dal primo byte, porta 990)"),
                           QStringLiteral("ftps-implicito"));
    cboProtocollo->addItem(QStringLiteral("SFTP (SSH)"), QStringLiteral("sftp"));
    cboProtocollo->addItem(QStringLiteral("WebDAV (HTTPS)"), QStringLiteral("webdav"));
    cboProtocollo->addItem(QStringLiteral("S3 (archiviazione compatibile con Amazon S3)"),
                           QStringLiteral("s3"));
    cboProtocollo->setCurrentIndex(
        cboProtocollo->findData(ProfiloPubblicazione::NomeProtocollo(profilo.protocollo)));
    lblInChiaro = new QLabel(QStringLiteral("Attenzione: FTP invia il nome utente, la password e i "
                                            "file in chiaro, leggibili da chiunque sia sulla "
                                            "rete tra il computer e il server. Usare FTPS o SFTP "
                                            "se il server li offre."),
                             this);
    lblInChiaro->setObjectName(QStringLiteral("lblInChiaro"));
    lblInChiaro->setWordWrap(true);
    txtHost = Campo(this, QStringLiteral("txtHost"), profilo.host);
    txtPorta = new QSpinBox(this);
    txtPorta->setObjectName(QStringLiteral("txtPorta"));
    txtPorta->setRange(0, 65535);
    txtPorta->setSpecialValueText(QStringLiteral("predefinita"));
    txtPorta->setValue(profilo.porta);
    txtCartella = Campo(this, QStringLiteral("txtCartella"), profilo.cartella);
    txtEndpoint = Campo(this, QStringLiteral("txtEndpoint"),
                        profilo.protocollo == Protocollo::S3 ? profilo.Endpoint() : QString());
    txtEndpoint->setPlaceholderText(QStringLiteral("https://s3.example.com"));
    txtRegione = Campo(this, QStringLiteral("txtRegione"), profilo.regione);
    txtRegione->setPlaceholderText(QStringLiteral("us-east-1"));
    txtBucket = Campo(this, QStringLiteral("txtBucket"), profilo.bucket);
    txtPrefisso = Campo(this, QStringLiteral("txtPrefisso"), profilo.prefisso);
    txtPrefisso->setPlaceholderText(QStringLiteral("vuoto: i file nella radice del bucket"));

    txtNomeFeed = Campo(this, QStringLiteral("txtNomeFeed"), profilo.nomeFeed);
    txtNomePagina = Campo(this, QStringLiteral("txtNomePagina"), profilo.nomePagina);
    txtNomePagina->setPlaceholderText(QStringLiteral("vuoto: la pagina Web non viene pubblicata"));
    txtUtente = Campo(this, QStringLiteral("txtUtente"), profilo.utente);
    txtPassword = Campo(this, QStringLiteral("txtPassword"), QString());
    txtPassword->setEchoMode(QLineEdit::Password);
    if (passwordTenuta) {
        txtPassword->setPlaceholderText(QStringLiteral("salvata nel portachiavi"));
    }
    chkRicordaPassword =
        new QCheckBox(QStringLiteral("Ricorda la password nel portachiavi del sistema"), this);
    chkRicordaPassword->setObjectName(QStringLiteral("chkRicordaPassword"));
    chkRicordaPassword->setChecked(true);
    chkPassivo = new QCheckBox(QStringLiteral("Modalità passiva"), this);
    chkPassivo->setObjectName(QStringLiteral("chkPassivo"));
    chkPassivo->setChecked(profilo.passivo);
    txtImpronta = Campo(this, QStringLiteral("txtImpronta"), profilo.impronta);
    txtImpronta->setPlaceholderText(QStringLiteral("nessuna: verificata alla prima connessione"));
    // A fingerprint is read from its start, where its kind stands.
    txtImpronta->setCursorPosition(0);
    txtCartellaMedia = Campo(this, QStringLiteral("txtCartellaMedia"), profilo.cartellaMedia);
    txtCartellaMedia->setPlaceholderText(QStringLiteral("vuoto: la cartella del feed"));
    txtIndirizzoMedia = Campo(this, QStringLiteral("txtIndirizzoMedia"), profilo.indirizzoMedia);
    txtIndirizzoMedia->setPlaceholderText(QStringLiteral("es. https://www.esempio.it/audio/"));
    txtCartellaMediaLocale =
        Campo(this, QStringLiteral("txtCartellaMediaLocale"), profilo.cartellaMediaLocale);
    txtCartellaMediaLocale->setPlaceholderText(
        QStringLiteral("dove cercare i file che il documento non ricorda"));

    modulo->addRow(QStringLiteral("Protocollo:"), cboProtocollo);
    modulo->addRow(QString(), lblInChiaro);
    modulo->addRow(QStringLiteral("Server:"), txtHost);
    modulo->addRow(QStringLiteral("Porta:"), txtPorta);
    modulo->addRow(QStringLiteral("Cartella remota:"), txtCartella);
    modulo->addRow(QStringLiteral("Endpoint:"), txtEndpoint);
    modulo->addRow(QStringLiteral("Regione:"), txtRegione);
    modulo->addRow(QStringLiteral("Bucket:"), txtBucket);
    modulo->addRow(QStringLiteral("Prefisso delle chiavi:"), txtPrefisso);
    modulo->addRow(QStringLiteral("Nome del feed:"), txtNomeFeed);
    modulo->addRow(QStringLiteral("Nome della pagina Web:"), txtNomePagina);
    modulo->addRow(QStringLiteral("Utente:"), txtUtente);
    modulo->addRow(QStringLiteral("Password:"), txtPassword);
    modulo->addRow(QString(), chkRicordaPassword);
    modulo->addRow(QStringLiteral("FTP:"), chkPassivo);
    modulo->addRow(QStringLiteral("Impronta attendibile:"), txtImpronta);
    modulo->addRow(QStringLiteral("Cartella remota dei media:"), txtCartellaMedia);
    modulo->addRow(QStringLiteral("Indirizzo dei media:"), txtIndirizzoMedia);
    modulo->addRow(QStringLiteral("Cartella locale dei media:"), txtCartellaMediaLocale);

    cmdProva = new QPushButton(QStringLiteral("Prova connessione"), this);
    cmdProva->setObjectName(QStringLiteral("cmdProva"));
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdProva);
    pulsanti->addStretch();
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(modulo);
    colonna->addLayout(pulsanti);
    setMinimumWidth(520);

    connect(cmdOK, &QPushButton::clicked, this, &FrmImpostazioniPubblicazione::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &FrmImpostazioniPubblicazione::reject);
    connect(cmdProva, &QPushButton::clicked, this, [this] {
        if (prova) {
            prova(*this);
        }
    });
    connect(cboProtocollo, &QComboBox::currentIndexChanged, this,
            &FrmImpostazioniPubblicazione::CambiaProtocollo);
    CambiaProtocollo();
}

void FrmImpostazioniPubblicazione::CambiaProtocollo() {
    const QString nome = cboProtocollo->currentData().toString();
    chkPassivo->setEnabled(nome.startsWith(QStringLiteral("ftp")));
    lblInChiaro->setVisible(nome == QStringLiteral("ftp"));
    txtImpronta->setEnabled(nome != QStringLiteral("ftp"));
    const bool s3 = nome == QStringLiteral("s3");
    for (QWidget* campo : {static_cast<QWidget*>(txtHost), static_cast<QWidget*>(txtPorta),
                           static_cast<QWidget*>(txtCartella), static_cast<QWidget*>(chkPassivo)}) {
        m_modulo->setRowVisible(campo, !s3);
    }
    for (QWidget* campo : {txtEndpoint, txtRegione, txtBucket, txtPrefisso}) {
        m_modulo->setRowVisible(campo, s3);
    }
    // S3 names the login by its own words.
    qobject_cast<QLabel*>(m_modulo->labelForField(txtUtente))
        ->setText(s3 ? QStringLiteral("ID della chiave di accesso:") : QStringLiteral("Utente:"));
    qobject_cast<QLabel*>(m_modulo->labelForField(txtPassword))
        ->setText(s3 ? QStringLiteral("Chiave segreta:") : QStringLiteral("Password:"));
    chkRicordaPassword->setText(s3 ? QStringLiteral("Ricorda la chiave segreta nel portachiavi del "
                                                    "sistema")
                                   : QStringLiteral("Ricorda la password nel portachiavi del "
                                                    "sistema"));
    // The rows shown differ: no empty band where the others were.
    adjustSize();
}

ProfiloPubblicazione FrmImpostazioniPubblicazione::Profilo() const {
    ProfiloPubblicazione profilo = m_originale;
    profilo.protocollo =
        ProfiloPubblicazione::ProtocolloDaNome(cboProtocollo->currentData().toString());
    if (profilo.protocollo == Protocollo::S3) {
        profilo.ImpostaEndpoint(txtEndpoint->text());
        profilo.regione = txtRegione->text().trimmed();
        profilo.bucket = txtBucket->text().trimmed();
        profilo.prefisso = txtPrefisso->text().trimmed();
    } else {
        profilo.host = txtHost->text().trimmed();
        profilo.porta = txtPorta->value();
        profilo.cartella = txtCartella->text().trimmed();
    }
    profilo.nomeFeed = txtNomeFeed->text().trimmed();
    profilo.nomePagina = txtNomePagina->text().trimmed();
    profilo.utente = txtUtente->text().trimmed();
    profilo.passivo = chkPassivo->isChecked();
    profilo.cartellaMedia = txtCartellaMedia->text().trimmed();
    profilo.indirizzoMedia = txtIndirizzoMedia->text().trimmed();
    profilo.cartellaMediaLocale = txtCartellaMediaLocale->text().trimmed();
    const QString impronta = txtImpronta->text().trimmed();
    profilo.impronta = impronta.isEmpty() ? QString() : Impronta::Normalizza(impronta);
    return profilo;
}

QString FrmImpostazioniPubblicazione::Password() const {
    return txtPassword->text();
}

bool FrmImpostazioniPubblicazione::RicordaPassword() const {
    return chkRicordaPassword->isChecked();
}

void FrmImpostazioniPubblicazione::ImpostaImpronta(const QString& impronta) {
    txtImpronta->setText(impronta);
    txtImpronta->setCursorPosition(0);
}

void FrmImpostazioniPubblicazione::accept() {
    try {
        Profilo().Controlla();
        ProfiloPubblicazione::ControllaPassword(Password());
    } catch (const QzErrore& errore) {
        Dialoghi::Corrente().Messaggio(errore.Descrizione(), PulsantiMessaggio::Ok,
                                       IconaMessaggio::Esclamazione, QStringLiteral("Attenzione"));
        return;
    }
    QDialog::accept();
}
