// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Edits the publishing profile of one feed file, and takes the password for the keyring: it
// is shown as dots, never filled in from the keyring, and kept only when the user types one.
class FrmImpostazioniPubblicazione : public QDialog {
    Q_OBJECT

public:
    FrmImpostazioniPubblicazione(const ProfiloPubblicazione& profilo, bool passwordTenuta,
                                 QWidget* parent = nullptr);

    // The profile as the fields hold it; throws ProfiloNonValido for a fingerprint or an S3
    // endpoint it cannot read.
    ProfiloPubblicazione Profilo() const;
    QString Password() const;
    bool RicordaPassword() const;
    void ImpostaImpronta(const QString& impronta);

    // "Prova connessione": run by the command that opened the dialog.
    std::function<void(FrmImpostazioniPubblicazione& dialogo)> prova;

public slots:
    void accept() override;

private:
    void CambiaProtocollo();

    QFormLayout* m_modulo = nullptr;
    QComboBox* cboProtocollo = nullptr;
    // Shown for plain FTP only.
    QLabel* lblInChiaro = nullptr;
    QLineEdit* txtHost = nullptr;
    QSpinBox* txtPorta = nullptr;
    QLineEdit* txtCartella = nullptr;
    // Shown for S3 only, in place of the server, the port and the folder.
    QLineEdit* txtEndpoint = nullptr;
    QLineEdit* txtRegione = nullptr;
    QLineEdit* txtBucket = nullptr;
    QLineEdit* txtPrefisso = nullptr;
    QLineEdit* txtNomeFeed = nullptr;
    QLineEdit* txtNomePagina = nullptr;
    QLineEdit* txtUtente = nullptr;
    QLineEdit* txtPassword = nullptr;
    QCheckBox* chkRicordaPassword = nullptr;
    QCheckBox* chkPassivo = nullptr;
    QLineEdit* txtImpronta = nullptr;
    QLineEdit* txtCartellaMedia = nullptr;
    QLineEdit* txtIndirizzoMedia = nullptr;
    QLineEdit* txtCartellaMediaLocale = nullptr;
    QPushButton* cmdProva = nullptr;
    // Keys the fields do not show are kept as they were.
    ProfiloPubblicazione m_originale;
};
