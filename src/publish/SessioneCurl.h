// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"
#include "publish/ProtezioneMemoria.h"
#include "publish/Trasporto.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class QFile;

// One libcurl handle logged in with a profile, for the requests of one transfer: the server's
// key or certificate checked at every connection, the failures turned into the program's
// Italian errors with the server's own reason. The password is handed to libcurl alone: it is
// in no address, no message and nothing captured from the connection.
class SessioneCurl {
public:
    // How long a request may take. Every request ends: at the connection's limit, at a reply
    // that does not come, at a speed below the minimum for the time given (a server that
    // trickles), at its total (the base and the time the file takes at the expected speed).
    struct Limiti {
        long connessioneMs = 20000;
        long rispostaS = 30;
        long velocitaMinima = 256;
        long durataLentezzaS = 30;
        long totaleMs = 120000;
        long velocitaAttesa = 8 * 1024;
        // Clearing up after a failure, and after a cancel, when the user is waiting.
        long ripulituraMs = 10000;
        long ripulituraAnnullataMs = 1000;
        // The most a listing may hold.
        qint64 rispostaMassima = 8 * 1024 * 1024;
    };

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
        // Clearing up: not stopped by the cancel that caused it, bounded more tightly.
        bool ripulitura = false;
        // FTP and SFTP: the folders of the address that are missing are made.
        bool creaCartelle = false;
    };

    SessioneCurl(const ProfiloPubblicazione& profilo, QString password,
                 Trasporto::Avanzamento avanzamento = {});
    ~SessioneCurl();
    SessioneCurl(const SessioneCurl&) = delete;
    SessioneCurl& operator=(const SessioneCurl&) = delete;

    // Tests shorten the limits; the defaults are for real servers.
    static void ImpostaLimiti(const Limiti& limiti);
    static Limiti LimitiCorrenti();

    // Throws QzErrore, ErroreImpronta for a server that is not the trusted one.
    void Esegui(const Richiesta& richiesta);
    // True once the user cancelled a request of this session.
    bool Annullata() const { return m_sessioneAnnullata; }
    // Whether the server answered anything to the last request: one that never answered
    // (a cancel while connecting) cannot have made a file.
    bool ServerHaRisposto();
    // The size of the request's file on the server, -1 when the server does not say.
    qint64 Dimensione(const Richiesta& richiesta);
    // For clearing up after a failure: false on any error, never throws.
    bool Tenta(const Richiesta& richiesta) noexcept;

    // Called by libcurl's callbacks.
    int Avanza(qint64 inviati);
    void RegistraRisposta(const char* dati, size_t lunghezza);
    size_t Ricevi(const char* dati, size_t lunghezza);
    int ControllaChiave(const char* chiave, size_t lunghezza);
    int ControllaCertificato(int valido, void* archivio);
    int PreparaTls(void* contesto);

private:
    // The result code of libcurl.
    int Trasferisci(const Richiesta& richiesta);
    // Drives the request on the multi handle, looking at the cancel between its steps.
    int Attendi();
    bool RichiestaAnnullata();
    // The SHA-256 of a file in hex, read in steps; empty when cancelled or unreadable.
    QByteArray ImprontaCorpo(QFile& file);
    void ImpostaComuni();
    [[noreturn]] void Solleva(int esito, const Richiesta& richiesta);
    // The key a server offers, learnt by a connection that refuses it before logging in.
    QString ChiaveOfferta();
    bool Http() const { return m_profilo.Http(); }
    bool S3() const { return m_profilo.protocollo == ProfiloPubblicazione::Protocollo::S3; }
    bool Ssh() const { return m_profilo.protocollo == ProfiloPubblicazione::Protocollo::Sftp; }

    ProfiloPubblicazione m_profilo;
    // Before the password, so that it covers it for as long as it is held.
    ProtezioneMemoria m_protezione;
    QString m_password;
    Trasporto::Avanzamento m_avanzamento;
    Limiti m_limiti;
    void* m_curl = nullptr;
    void* m_multi = nullptr;
    std::array<char, 256> m_erroreCurl{};

    // State of the request under way.
    const Richiesta* m_corrente = nullptr;
    qint64 m_totale = 0;
    qint64 m_inviati = 0;
    bool m_annullata = false;
    bool m_sessioneAnnullata = false;
    bool m_rispostaTroppoLunga = false;
    QString m_rispostaServer;
    // The start of a body nobody asked for: where an S3 service says what went wrong.
    QByteArray m_corpo;
    // What the server showed, and whether the check refused it.
    QString m_improntaVista;
    bool m_certificatoRifiutato = false;
    QStringList m_motiviCertificato;
    bool m_improntaCambiata = false;
    bool m_sondaChiave = false;
};
