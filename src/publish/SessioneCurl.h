// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"
#include "publish/Trasporto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// One libcurl handle logged in with a profile, for the requests of one transfer: the server's
// key or certificate checked at every connection, the failures turned into the program's
// Italian errors with the server's own reason. The password is handed to libcurl alone: it is
// in no address, no message and nothing captured from the connection.
class SessioneCurl {
public:
    struct Richiesta {
        QByteArray url;
        // The file to upload; none for a request without upload.
        QString fileLocale;
        // What the messages and the progress call the file.
        QString nomeRemoto;
        // Commands run on the server after the request (FTP and SFTP).
        QStringList comandiDopo;
        QByteArray metodo;
        QList<QByteArray> intestazioni;
        bool senzaCorpo = false;
        bool soloNomi = false;
        QByteArray* risposta = nullptr;
    };

    SessioneCurl(const ProfiloPubblicazione& profilo, QString password,
                 Trasporto::Avanzamento avanzamento = {});
    ~SessioneCurl();
    SessioneCurl(const SessioneCurl&) = delete;
    SessioneCurl& operator=(const SessioneCurl&) = delete;

    // Throws QzErrore, ErroreImpronta for a server that is not the trusted one.
    void Esegui(const Richiesta& richiesta);
    // For clearing up after a failure: false on any error, never throws.
    bool Tenta(const Richiesta& richiesta) noexcept;

    // Called by libcurl's callbacks.
    int Avanza(qint64 inviati);
    void RegistraRisposta(const char* dati, size_t lunghezza);
    int ControllaChiave(const char* chiave, size_t lunghezza);
    int ControllaCertificato(int valido, void* archivio);
    int PreparaTls(void* contesto);

private:
    // The result code of libcurl.
    int Trasferisci(const Richiesta& richiesta);
    void ImpostaComuni();
    [[noreturn]] void Solleva(int esito, const Richiesta& richiesta);
    // The key a server offers, learnt by a connection that refuses it before logging in.
    QString ChiaveOfferta();
    bool Http() const { return m_profilo.protocollo == ProfiloPubblicazione::Protocollo::Webdav; }
    bool Ssh() const { return m_profilo.protocollo == ProfiloPubblicazione::Protocollo::Sftp; }

    ProfiloPubblicazione m_profilo;
    QString m_password;
    Trasporto::Avanzamento m_avanzamento;
    void* m_curl = nullptr;
    std::array<char, 256> m_erroreCurl{};

    // State of the request under way.
    const Richiesta* m_corrente = nullptr;
    qint64 m_totale = 0;
    bool m_annullata = false;
    QString m_rispostaServer;
    // What the server showed, and whether the check refused it.
    QString m_improntaVista;
    bool m_certificatoRifiutato = false;
    bool m_improntaCambiata = false;
    bool m_sondaChiave = false;
};
