// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/RinominaSftp.h"

#include "publish/Impronta.h"
#include "publish/ProtezioneMemoria.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtEndian>
#include <libssh2.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr int PassoAttesaMs = 100;
constexpr long AttesaChiusuraMs = 1000;
constexpr quint8 SftpInit = 1;
constexpr quint8 SftpVersion = 2;
constexpr quint8 SftpStatus = 101;
constexpr quint8 SftpExtended = 200;
constexpr quint32 Identificativo = 1;
// A version answer lists the extensions: a few hundred bytes.
constexpr quint32 PacchettoMassimo = 256 * 1024;
const QByteArray Estensione = QByteArrayLiteral("posix-rename@openssh.com");

void Aggiungi32(QByteArray& pacchetto, quint32 valore) {
    const quint32 grande = qToBigEndian(valore);
    pacchetto.append(reinterpret_cast<const char*>(&grande), sizeof(grande));
}

void AggiungiTesto(QByteArray& pacchetto, const QByteArray& testo) {
    Aggiungi32(pacchetto, static_cast<quint32>(testo.size()));
    pacchetto.append(testo);
}

quint32 Leggi32(const QByteArray& dati, qsizetype& posizione) {
    if (posizione + 4 > dati.size()) {
        posizione = dati.size() + 1;
        return 0;
    }
    const quint32 valore = qFromBigEndian<quint32>(dati.constData() + posizione);
    posizione += 4;
    return valore;
}

QByteArray LeggiTesto(const QByteArray& dati, qsizetype& posizione) {
    const quint32 lunghezza = Leggi32(dati, posizione);
    if (posizione + static_cast<qsizetype>(lunghezza) > dati.size()) {
        posizione = dati.size() + 1;
        return {};
    }
    const QByteArray testo = dati.mid(posizione, lunghezza);
    posizione += lunghezza;
    return testo;
}

// The connection and what lives on it, let go in order whatever happens.
struct Connessione {
    int presa = -1;
    LIBSSH2_SESSION* sessione = nullptr;
    LIBSSH2_AGENT* agente = nullptr;
    LIBSSH2_CHANNEL* canale = nullptr;

    ~Connessione() {
        if (sessione != nullptr) {
            // In non-blocking mode libssh2 may leave what it would have to wait for unfreed:
            // it waits now, briefly.
            libssh2_session_set_timeout(sessione, AttesaChiusuraMs);
            libssh2_session_set_blocking(sessione, 1);
        }
        if (canale != nullptr) {
            libssh2_channel_free(canale);
        }
        if (agente != nullptr) {
            libssh2_agent_disconnect(agente);
            libssh2_agent_free(agente);
        }
        if (sessione != nullptr) {
            libssh2_session_disconnect(sessione, "");
            libssh2_session_free(sessione);
        }
        if (presa >= 0) {
            ::close(presa);
        }
    }
};

// The steps of one rename, each waited for with the cancel and the deadline in view.
class Passi {
public:
    Passi(const ProfiloPubblicazione& profilo, const Trasporto::Avanzamento& avanzamento,
          const QString& nome, qint64 limiteMs)
        : m_profilo(profilo), m_avanzamento(avanzamento), m_nome(nome), m_scadenza(limiteMs) {}

    Connessione c;

    [[noreturn]] void Errore(const QString& modello) const {
        char* messaggio = nullptr;
        if (c.sessione != nullptr) {
            libssh2_session_last_error(c.sessione, &messaggio, nullptr, 0);
        }
        throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                       QString(modello)
                           .replace(QStringLiteral("%1"), m_profilo.NomeServer())
                           .replace(QStringLiteral("%2"), m_nome),
                       messaggio == nullptr ? QString() : QString::fromUtf8(messaggio));
    }

    // Waits until the socket can go on, or the user cancels, or the time is up.
    void Attendi(short eventi) {
        if (m_avanzamento && !m_avanzamento(m_nome, 0, 0)) {
            throw QzErrore(TabellaErrori::Annullato);
        }
        if (m_scadenza.hasExpired()) {
            Errore(QStringLiteral("Il server %1 non risponde, o risponde troppo lentamente: "
                                  "tempo scaduto."));
        }
        pollfd presa{c.presa, eventi, 0};
        ::poll(&presa, 1, PassoAttesaMs);
    }

    void AttendiSessione() {
        const int direzioni = libssh2_session_block_directions(c.sessione);
        short eventi = 0;
        if ((direzioni & LIBSSH2_SESSION_BLOCK_INBOUND) != 0) {
            eventi |= POLLIN;
        }
        if ((direzioni & LIBSSH2_SESSION_BLOCK_OUTBOUND) != 0) {
            eventi |= POLLOUT;
        }
        Attendi(eventi);
    }

    // Runs a libssh2 call that answers LIBSSH2_ERROR_EAGAIN until it has done.
    template <typename Chiamata> auto Esegui(Chiamata&& chiamata) {
        for (;;) {
            const auto esito = chiamata();
            if (esito != LIBSSH2_ERROR_EAGAIN) {
                return esito;
            }
            AttendiSessione();
        }
    }

    void Connetti() {
        addrinfo richiesta{};
        richiesta.ai_socktype = SOCK_STREAM;
        richiesta.ai_flags = AI_NUMERICSERV;
        QString host = m_profilo.host;
        if (host.startsWith(u'[')) {
            host = host.mid(1, host.size() - 2);
        }
        addrinfo* indirizzi = nullptr;
        if (::getaddrinfo(QUrl::toAce(host).constData(),
                          QByteArray::number(m_profilo.PortaEffettiva()).constData(), &richiesta,
                          &indirizzi) != 0) {
            Errore(QStringLiteral("Impossibile trovare il server %1."));
        }
        const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> lista(indirizzi, freeaddrinfo);
        for (const addrinfo* uno = indirizzi; uno != nullptr; uno = uno->ai_next) {
            c.presa = ::socket(uno->ai_family, uno->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                               uno->ai_protocol);
            if (c.presa < 0) {
                continue;
            }
            if (::connect(c.presa, uno->ai_addr, uno->ai_addrlen) == 0 ||
                (errno == EINPROGRESS && Collegata())) {
                return;
            }
            ::close(c.presa);
            c.presa = -1;
        }
        Errore(QStringLiteral("Impossibile connettersi al server %1."));
    }

    bool Collegata() {
        for (;;) {
            pollfd presa{c.presa, POLLOUT, 0};
            if (::poll(&presa, 1, 0) > 0) {
                int errore = 0;
                socklen_t lunghezza = sizeof(errore);
                ::getsockopt(c.presa, SOL_SOCKET, SO_ERROR, &errore, &lunghezza);
                return errore == 0;
            }
            Attendi(POLLOUT);
        }
    }

    QByteArray LeggiEsatti(quint32 quanti) {
        QByteArray dati(static_cast<qsizetype>(quanti), '\0');
        qsizetype letti = 0;
        while (letti < dati.size()) {
            const ssize_t esito = Esegui([&] {
                return libssh2_channel_read(c.canale, dati.data() + letti,
                                            static_cast<size_t>(dati.size() - letti));
            });
            if (esito <= 0) {
                Errore(QStringLiteral("La connessione con il server %1 si è interrotta durante "
                                      "la sostituzione di %2."));
            }
            letti += esito;
        }
        return dati;
    }

    void Scrivi(const QByteArray& corpo) {
        QByteArray pacchetto;
        Aggiungi32(pacchetto, static_cast<quint32>(corpo.size()));
        pacchetto.append(corpo);
        qsizetype scritti = 0;
        while (scritti < pacchetto.size()) {
            const ssize_t esito = Esegui([&] {
                return libssh2_channel_write(c.canale, pacchetto.constData() + scritti,
                                             static_cast<size_t>(pacchetto.size() - scritti));
            });
            if (esito <= 0) {
                Errore(QStringLiteral("La connessione con il server %1 si è interrotta durante "
                                      "la sostituzione di %2."));
            }
            scritti += esito;
        }
    }

    QByteArray LeggiPacchetto() {
        const QByteArray testa = LeggiEsatti(4);
        const quint32 lunghezza = qFromBigEndian<quint32>(testa.constData());
        if (lunghezza == 0 || lunghezza > PacchettoMassimo) {
            Errore(QStringLiteral("Il server %1 ha dato una risposta non valida alla "
                                  "sostituzione di %2."));
        }
        return LeggiEsatti(lunghezza);
    }

private:
    const ProfiloPubblicazione& m_profilo;
    const Trasporto::Avanzamento& m_avanzamento;
    const QString& m_nome;
    QDeadlineTimer m_scadenza;
};

void RispondiTastiera(const char*, int, const char*, int, int domande,
                      const LIBSSH2_USERAUTH_KBDINT_PROMPT*,
                      LIBSSH2_USERAUTH_KBDINT_RESPONSE* risposte, void** astratto) {
    const auto* password = static_cast<const QByteArray*>(*astratto);
    for (int i = 0; i < domande; ++i) {
        // libssh2 frees each answer with its own free().
        auto* testo = static_cast<char*>(std::malloc(static_cast<size_t>(password->size()) + 1));
        if (testo == nullptr) {
            continue;
        }
        std::memcpy(testo, password->constData(), static_cast<size_t>(password->size()));
        risposte[i].text = testo;
        risposte[i].length = static_cast<unsigned int>(password->size());
    }
}

// Logs in as libcurl does; throws when the server lets nobody in.
void Accedi(Passi& passi, const ProfiloPubblicazione& profilo, const QByteArray& password) {
    Connessione& c = passi.c;
    const QByteArray utente = profilo.utente.toUtf8();
    const auto lunghezzaUtente = static_cast<unsigned int>(utente.size());
    const char* metodi = nullptr;
    for (;;) {
        metodi = libssh2_userauth_list(c.sessione, utente.constData(), lunghezzaUtente);
        if (metodi != nullptr || libssh2_session_last_errno(c.sessione) != LIBSSH2_ERROR_EAGAIN) {
            break;
        }
        passi.AttendiSessione();
    }
    if (libssh2_userauth_authenticated(c.sessione) != 0) {
        return;
    }
    const QByteArray offerti(metodi == nullptr ? "" : metodi);
    if (offerti.contains("publickey")) {
        // The SSH agent's keys, then the user's key files, as libcurl tries them.
        c.agente = libssh2_agent_init(c.sessione);
        if (c.agente != nullptr && libssh2_agent_connect(c.agente) == 0 &&
            libssh2_agent_list_identities(c.agente) == 0) {
            libssh2_agent_publickey* precedente = nullptr;
            libssh2_agent_publickey* chiave = nullptr;
            while (libssh2_agent_get_identity(c.agente, &chiave, precedente) == 0) {
                if (passi.Esegui([&] {
                        return libssh2_agent_userauth(c.agente, utente.constData(), chiave);
                    }) == 0) {
                    return;
                }
                precedente = chiave;
            }
        }
        const QString ssh = QDir::homePath() + QStringLiteral("/.ssh/");
        for (const QString& file : {QStringLiteral("id_rsa"), QStringLiteral("id_dsa")}) {
            const QByteArray privata = QFile::encodeName(ssh + file);
            const QByteArray pubblica = QFile::encodeName(ssh + file + QStringLiteral(".pub"));
            if (!QFile::exists(ssh + file)) {
                continue;
            }
            const bool conPubblica = QFile::exists(ssh + file + QStringLiteral(".pub"));
            if (passi.Esegui([&] {
                    return libssh2_userauth_publickey_fromfile_ex(
                        c.sessione, utente.constData(), lunghezzaUtente,
                        conPubblica ? pubblica.constData() : nullptr, privata.constData(), "");
                }) == 0) {
                return;
            }
        }
    }
    if (!password.isEmpty() && offerti.contains("password") && passi.Esegui([&] {
            return libssh2_userauth_password_ex(
                c.sessione, utente.constData(), lunghezzaUtente, password.constData(),
                static_cast<unsigned int>(password.size()), nullptr);
        }) == 0) {
        return;
    }
    if (!password.isEmpty() && offerti.contains("keyboard-interactive") && passi.Esegui([&] {
            return libssh2_userauth_keyboard_interactive_ex(c.sessione, utente.constData(),
                                                            lunghezzaUtente, RispondiTastiera);
        }) == 0) {
        return;
    }
    passi.Errore(QStringLiteral("Il server %1 ha rifiutato l'accesso: nome utente o password non "
                                "validi."));
}

// Connects, checks the key, logs in and opens the SFTP subsystem: whether the server offers the
// extension.
bool Apri(Passi& passi, const ProfiloPubblicazione& profilo, const QString& testo) {
    Connessione& c = passi.c;
    passi.Connetti();
    QByteArray password = testo.toUtf8();
    c.sessione = libssh2_session_init_ex(nullptr, nullptr, nullptr, &password);
    if (c.sessione == nullptr) {
        ProtezioneMemoria::Cancella(password);
        passi.Errore(QStringLiteral("Impossibile preparare la connessione al server %1."));
    }
    libssh2_session_set_blocking(c.sessione, 0);
    try {
        if (passi.Esegui([&] { return libssh2_session_handshake(c.sessione, c.presa); }) != 0) {
            passi.Errore(QStringLiteral("La connessione con il server %1 non è riuscita."));
        }
        // The same key that libcurl's connection checked, before anything of the user's goes.
        const char* hash = libssh2_hostkey_hash(c.sessione, LIBSSH2_HOSTKEY_HASH_SHA256);
        const QByteArray vista =
            hash == nullptr ? QByteArray()
                            : QByteArray(hash, 32).toBase64(QByteArray::OmitTrailingEquals);
        if (profilo.impronta.isEmpty() || vista != Impronta::HashSsh(profilo.impronta)) {
            throw QzErrore(TabellaErrori::ImprontaCambiata,
                           QStringLiteral("Attenzione: la chiave del server %1 è cambiata e la "
                                          "connessione è stata rifiutata.")
                               .arg(profilo.NomeServer()));
        }
        Accedi(passi, profilo, password);
    } catch (...) {
        ProtezioneMemoria::Cancella(password);
        throw;
    }
    ProtezioneMemoria::Cancella(password);

    for (;;) {
        c.canale = libssh2_channel_open_session(c.sessione);
        if (c.canale != nullptr || libssh2_session_last_errno(c.sessione) != LIBSSH2_ERROR_EAGAIN) {
            break;
        }
        passi.AttendiSessione();
    }
    if (c.canale == nullptr ||
        passi.Esegui([&] { return libssh2_channel_subsystem(c.canale, "sftp"); }) != 0) {
        passi.Errore(QStringLiteral("Il server %1 non offre SFTP per la sostituzione di %2."));
    }
    QByteArray inizia;
    inizia.append(static_cast<char>(SftpInit));
    Aggiungi32(inizia, 3);
    passi.Scrivi(inizia);
    const QByteArray versione = passi.LeggiPacchetto();
    if (static_cast<quint8>(versione.at(0)) != SftpVersion) {
        passi.Errore(QStringLiteral("Il server %1 ha dato una risposta non valida alla "
                                    "sostituzione di %2."));
    }
    bool offerta = false;
    qsizetype posizione = 5;
    while (posizione < versione.size()) {
        const QByteArray estensione = LeggiTesto(versione, posizione);
        LeggiTesto(versione, posizione);
        offerta = offerta || (posizione <= versione.size() && estensione == Estensione);
    }
    return offerta;
}

} // namespace

RinominaSftp::RinominaSftp(const ProfiloPubblicazione& profilo, const QString& password,
                           Trasporto::Avanzamento avanzamento, const SessioneCurl::Limiti& limiti)
    : m_profilo(profilo), m_password(password), m_avanzamento(std::move(avanzamento)),
      m_limiti(limiti) {}

bool RinominaSftp::Rinomina(const QString& da, const QString& a) {
    static std::once_flag inizio;
    std::call_once(inizio, [] { libssh2_init(0); });
    const QString nome = a.section(u'/', -1);
    Passi passi(m_profilo, m_avanzamento, nome, m_limiti.totaleMs);
    try {
        if (!Apri(passi, m_profilo, m_password)) {
            return false;
        }
    } catch (const QzErrore& errore) {
        // Where this connection cannot be made or let in, libcurl's own rename is tried.
        if (errore.Numero() == TabellaErrori::PubblicazioneNonRiuscita) {
            return false;
        }
        throw;
    }
    QByteArray richiesta;
    richiesta.append(static_cast<char>(SftpExtended));
    Aggiungi32(richiesta, Identificativo);
    AggiungiTesto(richiesta, Estensione);
    AggiungiTesto(richiesta, da.toUtf8());
    AggiungiTesto(richiesta, a.toUtf8());
    passi.Scrivi(richiesta);
    const QByteArray stato = passi.LeggiPacchetto();
    qsizetype lettura = 1;
    const quint32 numero = Leggi32(stato, lettura);
    const quint32 codice = Leggi32(stato, lettura);
    if (static_cast<quint8>(stato.at(0)) != SftpStatus || numero != Identificativo ||
        lettura > stato.size()) {
        passi.Errore(QStringLiteral("Il server %1 ha dato una risposta non valida alla "
                                    "sostituzione di %2."));
    }
    if (codice != 0) {
        const QString motivo = QString::fromUtf8(LeggiTesto(stato, lettura));
        throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                       QStringLiteral("Il server %1 ha rifiutato la sostituzione di %2.")
                           .arg(m_profilo.NomeServer(), nome),
                       QStringLiteral("Risposta del server: %1 %2").arg(codice).arg(motivo));
    }
    return true;
}
