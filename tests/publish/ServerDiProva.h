// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "publish/ProfiloPubblicazione.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QzErrore;

// A real server of one protocol, started on 127.0.0.1 on a free port with a throwaway home,
// certificate or host key, and stopped when the object goes: pyftpdlib for FTP and FTPS,
// OpenSSH's sshd (unprivileged) for SFTP, lighttpd's WebDAV over TLS, s3rver (from npm, put in
// place by scripts/install-deps) for S3, over http or TLS.
class ServerDiProva {
public:
    using Protocollo = ProfiloPubblicazione::Protocollo;

    // limite: bytes a second the FTP server reads (0: no limit).
    explicit ServerDiProva(Protocollo protocollo, qint64 limite = 0);
    ~ServerDiProva();

    // FTP: every upload is refused as by a full disk, with the reply code given (452, 552).
    void ImpostaDiscoPieno(int codice) { m_pieno = codice; }
    // A server of the tests' own that misbehaves in place of the real one: "muto" takes the
    // connection and says nothing; over WebDAV, "goccia" trickles its answer to MOVE, "elenco"
    // lists without end, "pieno" answers uploads with 507; over S3, "copia" fails every copy
    // after the first two in the body of a 200 answer.
    void ImpostaOstile(const QString& modo) { m_ostile = modo; }

    // TLS: a certificate valid only in the past ("scaduto") or only in the future ("futuro").
    void ImpostaDateCertificato(const QString& quando) { m_dateCertificato = quando; }
    // S3 over TLS rather than http.
    void ImpostaHttps() { m_https = true; }

    // Empty when the server answers; else what went wrong.
    QString Avvia();
    void Ferma();
    // Kills the server and its children at once; safe from any thread.
    void Uccidi();

    // The profile that reaches this server, its fingerprint trusted; the feed "feed.xml", the
    // page "index.htm" in the folder "sito" (S3: the prefix "sito" of the bucket "podcast").
    ProfiloPubblicazione Profilo() const;
    QString Password() const;
    // The local folder the profile's remote folder is (S3: where s3rver keeps its objects, as
    // NAME._S3rver_object).
    QString Cartella() const;
    // A media folder beside it, not made in advance: as the key cartellamedia names it, and as
    // a local folder.
    QString CartellaMediaRemota() const;
    QString CartellaMedia() const;
    // A file of the media folder as the server keeps it.
    QString FileMedia(const QString& nome) const;
    // The names of the files (for S3, the objects) in a local folder of the server, hidden
    // ones and folders too.
    QStringList Elenco(const QString& cartella) const;
    // Where the server keeps a file of the remote folder.
    QString File(const QString& nome) const;
    // The server's fingerprint as ssh-keygen or openssl print it.
    QString ImprontaStampata() const { return m_improntaStampata; }
    // Another certificate's or key's fingerprint.
    QString ImprontaAltra() const { return m_improntaAltra; }
    QString Registro() const;

private:
    QString PreparaFtp();
    QString PreparaSftp();
    QString PreparaWebdav();
    QString PreparaS3();
    QString PreparaOstile();
    QString Certificato(const QString& nome, QString& impronta);
    QString AttendiPorta();

    Protocollo m_protocollo;
    qint64 m_limite;
    int m_pieno = 0;
    QString m_ostile;
    QString m_dateCertificato;
    bool m_https = false;
    QTemporaryDir m_radice;
    int m_porta = 0;
    QString m_utente;
    QString m_improntaStampata;
    QString m_improntaAltra;
    std::unique_ptr<QProcess> m_processo;
    qint64 m_pid = 0;
};

// Everything the program said about a failure, where no password may appear.
QString Testi(const QzErrore& errore);

// A whole file, or empty when it cannot be read.
QByteArray LeggiFile(const QString& percorso);
bool ScriviFile(const QString& percorso, const QByteArray& contenuto);

// Runs a program to its end, bounded in time; its standard output, or empty on failure.
QByteArray EseguiProgramma(const QString& programma, const QStringList& argomenti,
                           const QByteArray& ingresso = {});
