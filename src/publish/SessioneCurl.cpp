// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/SessioneCurl.h"

#include "publish/ErroreImpronta.h"
#include "publish/ErroreS3.h"
#include "publish/Impronta.h"
#include "publish/IndirizziRemoti.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// The cancel is looked at this often, whatever the server does.
constexpr int PassoAttesaMs = 100;
// An S3 error body is well under this.
constexpr qsizetype CorpoMassimo = 64 * 1024;
// A file is hashed this much at a time, the cancel looked at between.
constexpr qint64 PassoImpronta = 1024 * 1024;
// SHA-256 of no bytes: the body of every S3 request that uploads nothing.
const QByteArray ImprontaVuota =
    QByteArrayLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");

std::mutex& MutexLimiti() {
    static std::mutex mutex;
    return mutex;
}

SessioneCurl::Limiti& LimitiInstallati() {
    static SessioneCurl::Limiti limiti;
    return limiti;
}

CURL* Maniglia(void* curl) {
    return static_cast<CURL*>(curl);
}

struct ListaCurl {
    curl_slist* lista = nullptr;
    ~ListaCurl() { curl_slist_free_all(lista); }
    void Aggiungi(const QByteArray& riga) { lista = curl_slist_append(lista, riga.constData()); }
};

// %1, %2, %3 of the text replaced in one pass, so that a value holding a marker stays as it is.
QString Componi(const QString& modello, const std::array<QString, 3>& valori) {
    QString testo;
    for (qsizetype i = 0; i < modello.size(); ++i) {
        const QChar cifra = i + 1 < modello.size() ? modello.at(i + 1) : QChar();
        if (modello.at(i) == u'%' && cifra >= u'1' && cifra <= u'3') {
            testo += valori.at(static_cast<size_t>(cifra.unicode() - u'1'));
            ++i;
        } else {
            testo += modello.at(i);
        }
    }
    return testo;
}

// Why a certificate is not trusted, in the user's words: its dates, its name, its signer.
QStringList MotiviCertificato(X509* certificato, int errore, const QString& host) {
    QStringList motivi;
    if (X509_cmp_current_time(X509_get0_notAfter(certificato)) < 0) {
        motivi << QStringLiteral("è scaduto");
    }
    if (X509_cmp_current_time(X509_get0_notBefore(certificato)) > 0) {
        motivi << QStringLiteral("non è ancora valido");
    }
    QString nome = host;
    const bool indirizzo =
        host.startsWith(u'[') || (!host.isEmpty() && host.at(host.size() - 1).isDigit());
    if (nome.startsWith(u'[')) {
        nome = nome.mid(1, nome.size() - 2);
    }
    const QByteArray ace = indirizzo ? nome.toLatin1() : QUrl::toAce(nome);
    const int stesso = indirizzo ? X509_check_ip_asc(certificato, ace.constData(), 0)
                                 : X509_check_host(certificato, ace.constData(),
                                                   static_cast<size_t>(ace.size()), 0, nullptr);
    if (stesso != 1) {
        motivi << QStringLiteral("è intestato a un altro server, non a %1").arg(host);
    }
    switch (errore) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        motivi << QStringLiteral("non è firmato da un'autorità di certificazione riconosciuta");
        break;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        break;
    default:
        if (motivi.isEmpty()) {
            motivi << QStringLiteral("la sua verifica non è riuscita (%1)")
                          .arg(QString::fromUtf8(X509_verify_cert_error_string(errore)));
        }
    }
    return motivi;
}

int IndiceSessione() {
    static const int indice = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return indice;
}

size_t LeggiFile(char* dati, size_t dimensione, size_t quanti, void* file) {
    const qint64 letti =
        static_cast<QFile*>(file)->read(dati, static_cast<qint64>(dimensione * quanti));
    return letti < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(letti);
}

int SpostaFile(void* file, curl_off_t posizione, int origine) {
    if (origine != SEEK_SET) {
        return CURL_SEEKFUNC_CANTSEEK;
    }
    return static_cast<QFile*>(file)->seek(posizione) ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
}

size_t RiceviDati(char* dati, size_t dimensione, size_t quanti, void* sessione) {
    return static_cast<SessioneCurl*>(sessione)->Ricevi(dati, dimensione * quanti);
}

size_t ScartaDati(char*, size_t dimensione, size_t quanti, void*) {
    return dimensione * quanti;
}

int Progresso(void* sessione, curl_off_t, curl_off_t, curl_off_t, curl_off_t inviati) {
    return static_cast<SessioneCurl*>(sessione)->Avanza(inviati);
}

// Only what the server said is kept: what the program sent (the login among it) is not.
int Traccia(CURL*, curl_infotype tipo, char* dati, size_t lunghezza, void* sessione) {
    if (tipo == CURLINFO_HEADER_IN) {
        static_cast<SessioneCurl*>(sessione)->RegistraRisposta(dati, lunghezza);
    }
    return 0;
}

int ChiaveSsh(void* sessione, int, const char* chiave, size_t lunghezza) {
    return static_cast<SessioneCurl*>(sessione)->ControllaChiave(chiave, lunghezza);
}

int VerificaCertificato(int valido, X509_STORE_CTX* archivio) {
    auto* ssl = static_cast<SSL*>(
        X509_STORE_CTX_get_ex_data(archivio, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* sessione =
        static_cast<SessioneCurl*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), IndiceSessione()));
    return sessione == nullptr ? 0 : sessione->ControllaCertificato(valido, archivio);
}

CURLcode ContestoTls(CURL*, void* contesto, void* sessione) {
    return static_cast<CURLcode>(static_cast<SessioneCurl*>(sessione)->PreparaTls(contesto));
}

} // namespace

SessioneCurl::SessioneCurl(const ProfiloPubblicazione& profilo, QString password,
                           Trasporto::Avanzamento avanzamento)
    : m_profilo(profilo), m_password(std::move(password)), m_avanzamento(std::move(avanzamento)) {
    static std::once_flag inizio;
    std::call_once(inizio, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_limiti = LimitiCorrenti();
    m_curl = curl_easy_init();
    m_multi = curl_multi_init();
    if (m_curl == nullptr || m_multi == nullptr) {
        curl_easy_cleanup(Maniglia(m_curl));
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
        throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                       QStringLiteral("Impossibile preparare il trasferimento."));
    }
}

SessioneCurl::~SessioneCurl() {
    ProtezioneMemoria::Cancella(m_password);
    curl_easy_cleanup(Maniglia(m_curl));
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void SessioneCurl::ImpostaLimiti(const Limiti& limiti) {
    const std::lock_guard blocco(MutexLimiti());
    LimitiInstallati() = limiti;
}

SessioneCurl::Limiti SessioneCurl::LimitiCorrenti() {
    const std::lock_guard blocco(MutexLimiti());
    return LimitiInstallati();
}

void SessioneCurl::Esegui(const Richiesta& richiesta) {
    const int esito = Trasferisci(richiesta);
    long codice = 0;
    curl_easy_getinfo(Maniglia(m_curl), CURLINFO_RESPONSE_CODE, &codice);
    // A copy that fails on the way is told in the body of a 200 answer.
    if (esito != CURLE_OK || (Http() && codice >= 300) ||
        (S3() && ErroreS3::DaRisposta(richiesta.risposta != nullptr ? *richiesta.risposta : m_corpo)
                     .Presente())) {
        Solleva(esito, richiesta);
    }
}

bool SessioneCurl::ServerHaRisposto() {
    long codice = 0;
    curl_off_t preparato = 0;
    curl_easy_getinfo(Maniglia(m_curl), CURLINFO_RESPONSE_CODE, &codice);
    curl_easy_getinfo(Maniglia(m_curl), CURLINFO_PRETRANSFER_TIME_T, &preparato);
    return codice != 0 || preparato != 0 || !m_rispostaServer.isEmpty();
}

qint64 SessioneCurl::Dimensione(const Richiesta& richiesta) {
    Esegui(richiesta);
    curl_off_t dimensione = -1;
    curl_easy_getinfo(Maniglia(m_curl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &dimensione);
    return dimensione;
}

bool SessioneCurl::Tenta(const Richiesta& richiesta) noexcept {
    try {
        Esegui(richiesta);
        return true;
    } catch (...) {
        // Clearing up is best effort: the old files are untouched either way.
        return false;
    }
}

int SessioneCurl::Trasferisci(const Richiesta& richiesta) {
    CURL* curl = Maniglia(m_curl);
    // A reset keeps the open connection, so the requests of one transfer share one login.
    curl_easy_reset(curl);
    m_corrente = &richiesta;
    m_totale = 0;
    m_inviati = 0;
    m_annullata = false;
    m_rispostaTroppoLunga = false;
    m_motiviCertificato.clear();
    m_rispostaServer.clear();
    m_corpo.clear();
    m_improntaVista.clear();
    m_certificatoRifiutato = false;
    m_improntaCambiata = false;
    m_erroreCurl.fill('\0');
    ImpostaComuni();

    curl_easy_setopt(curl, CURLOPT_URL, richiesta.url.constData());
    // S3 signs the hash of each body with the request: the server keeps a file only as it was
    // read here, even over http.
    QByteArray contenuto = QByteArrayLiteral("x-amz-content-sha256: ") + ImprontaVuota;
    QFile file(richiesta.fileLocale);
    if (!richiesta.fileLocale.isEmpty()) {
        if (!file.open(QIODevice::ReadOnly)) {
            // The system's words go to the details.
            throw QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                           QStringLiteral("Impossibile leggere il file %1 da pubblicare.")
                               .arg(richiesta.fileLocale),
                           file.errorString());
        }
        m_totale = file.size();
        if (S3()) {
            const QByteArray impronta = ImprontaCorpo(file);
            if (impronta.isEmpty()) {
                m_corrente = nullptr;
                return m_annullata ? CURLE_ABORTED_BY_CALLBACK : CURLE_READ_ERROR;
            }
            contenuto = QByteArrayLiteral("x-amz-content-sha256: ") + impronta;
        }
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, LeggiFile);
        curl_easy_setopt(curl, CURLOPT_READDATA, &file);
        curl_easy_setopt(curl, CURLOPT_SEEKFUNCTION, SpostaFile);
        curl_easy_setopt(curl, CURLOPT_SEEKDATA, &file);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(m_totale));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progresso);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    }
    long totale = m_limiti.totaleMs + static_cast<long>(m_totale * 1000 / m_limiti.velocitaAttesa);
    if (richiesta.ripulitura) {
        totale = m_sessioneAnnullata ? m_limiti.ripulituraAnnullataMs : m_limiti.ripulituraMs;
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totale);
    ListaCurl dopo;
    for (const QString& comando : richiesta.comandiDopo) {
        dopo.Aggiungi(comando.toUtf8());
    }
    if (dopo.lista != nullptr) {
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, dopo.lista);
    }
    ListaCurl intestazioni;
    for (const QByteArray& riga : richiesta.intestazioni) {
        intestazioni.Aggiungi(riga);
    }
    if (S3()) {
        intestazioni.Aggiungi(contenuto);
    }
    if (intestazioni.lista != nullptr) {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, intestazioni.lista);
    }
    if (!richiesta.metodo.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, richiesta.metodo.constData());
    }
    if (richiesta.senzaCorpo) {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    if (richiesta.soloNomi) {
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    }
    curl_easy_setopt(curl, CURLOPT_FTP_CREATE_MISSING_DIRS,
                     richiesta.creaCartelle ? static_cast<long>(CURLFTP_CREATE_DIR_RETRY) : 0L);
    if (richiesta.risposta != nullptr || S3()) {
        if (richiesta.risposta != nullptr) {
            richiesta.risposta->clear();
        }
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, RiceviDati);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    } else {
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ScartaDati);
    }
    const int esito = Attendi();
    m_corrente = nullptr;
    return esito;
}

QByteArray SessioneCurl::ImprontaCorpo(QFile& file) {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contesto(EVP_MD_CTX_new(),
                                                                           EVP_MD_CTX_free);
    if (!contesto || EVP_DigestInit_ex(contesto.get(), EVP_sha256(), nullptr) != 1) {
        return {};
    }
    QByteArray blocco(PassoImpronta, Qt::Uninitialized);
    for (;;) {
        if (RichiestaAnnullata()) {
            return {};
        }
        const qint64 letti = file.read(blocco.data(), blocco.size());
        if (letti < 0) {
            return {};
        }
        if (letti == 0) {
            break;
        }
        EVP_DigestUpdate(contesto.get(), blocco.constData(), static_cast<size_t>(letti));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> hash{};
    unsigned int lunghezza = 0;
    if (EVP_DigestFinal_ex(contesto.get(), hash.data(), &lunghezza) != 1 || !file.seek(0)) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(hash.data()), static_cast<qsizetype>(lunghezza))
        .toHex();
}

int SessioneCurl::Attendi() {
    auto* multi = static_cast<CURLM*>(m_multi);
    CURL* curl = Maniglia(m_curl);
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
        return CURLE_FAILED_INIT;
    }
    int esito = CURLE_OK;
    for (;;) {
        int attive = 0;
        if (curl_multi_perform(multi, &attive) != CURLM_OK) {
            esito = CURLE_FAILED_INIT;
            break;
        }
        if (attive == 0) {
            int restanti = 0;
            while (const CURLMsg* messaggio = curl_multi_info_read(multi, &restanti)) {
                if (messaggio->msg == CURLMSG_DONE) {
                    esito = messaggio->data.result;
                }
            }
            break;
        }
        if (RichiestaAnnullata()) {
            esito = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, PassoAttesaMs, nullptr);
    }
    // A request taken off half-way closes its connection.
    curl_multi_remove_handle(multi, curl);
    return esito;
}

bool SessioneCurl::RichiestaAnnullata() {
    if (m_corrente == nullptr || m_corrente->ripulitura || !m_avanzamento ||
        m_avanzamento(m_corrente->nomeRemoto, m_inviati, m_totale)) {
        return false;
    }
    m_annullata = true;
    m_sessioneAnnullata = true;
    return true;
}

size_t SessioneCurl::Ricevi(const char* dati, size_t lunghezza) {
    QByteArray* risposta = m_corrente == nullptr ? nullptr : m_corrente->risposta;
    if (risposta == nullptr) {
        m_corpo.append(dati, std::min(static_cast<qsizetype>(lunghezza),
                                      std::max<qsizetype>(0, CorpoMassimo - m_corpo.size())));
        return lunghezza;
    }
    // An endless listing ends here, not in the memory of the editor.
    if (risposta->size() + static_cast<qint64>(lunghezza) > m_limiti.rispostaMassima) {
        m_rispostaTroppoLunga = true;
        return 0;
    }
    risposta->append(dati, static_cast<qsizetype>(lunghezza));
    return lunghezza;
}

void SessioneCurl::ImpostaComuni() {
    CURL* curl = Maniglia(m_curl);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_erroreCurl.data());
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, Traccia);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, m_limiti.connessioneMs);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, m_limiti.rispostaS);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, m_limiti.velocitaMinima);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, m_limiti.durataLentezzaS);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    const QByteArray utente = m_profilo.utente.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, utente.constData());
    if (!m_password.isEmpty()) {
        // libcurl keeps a copy of its own.
        QByteArray password = m_password.toUtf8();
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        ProtezioneMemoria::Cancella(password);
    }

    switch (m_profilo.protocollo) {
    case ProfiloPubblicazione::Protocollo::Ftp:
    case ProfiloPubblicazione::Protocollo::Ftps:
    case ProfiloPubblicazione::Protocollo::FtpsImplicito:
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR,
                         m_profilo.protocollo == ProfiloPubblicazione::Protocollo::FtpsImplicito
                             ? "ftps"
                             : "ftp");
        if (!m_profilo.passivo) {
            curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        }
        break;
    case ProfiloPubblicazione::Protocollo::Sftp:
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "sftp");
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES,
                         static_cast<long>(CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_AGENT |
                                           CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD));
        // A trusted key is checked by libcurl itself; any other key is only looked at, and
        // refused before the login.
        if (!m_sondaChiave && !m_profilo.impronta.isEmpty()) {
            const QByteArray hash = Impronta::HashSsh(m_profilo.impronta);
            curl_easy_setopt(curl, CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, hash.constData());
        } else {
            curl_easy_setopt(curl, CURLOPT_SSH_HOSTKEYFUNCTION, ChiaveSsh);
            curl_easy_setopt(curl, CURLOPT_SSH_HOSTKEYDATA, this);
        }
        break;
    case ProfiloPubblicazione::Protocollo::Webdav:
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_ANY);
        // WebDAV servers speak HTTP/1.1; uploads over HTTP/2 break on some of them.
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        break;
    case ProfiloPubblicazione::Protocollo::S3: {
        // Only the endpoint's own scheme: an https endpoint is never reached in clear.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, m_profilo.endpointSicuro ? "https" : "http");
        // libcurl signs each request with the secret, which itself never travels.
        const QByteArray firma =
            QStringLiteral("aws:amz:%1:s3").arg(m_profilo.RegioneEffettiva()).toUtf8();
        curl_easy_setopt(curl, CURLOPT_AWS_SIGV4, firma.constData());
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        break;
    }
    }
    if (m_profilo.Ftp() && m_profilo.UsaTls()) {
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    }
    if (m_profilo.UsaTls()) {
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        // A certificate trusted by its fingerprint is that very certificate: the name check of
        // the authorities' certificates adds nothing to it.
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, m_profilo.impronta.isEmpty() ? 2L : 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, ContestoTls);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, this);
    }
}

int SessioneCurl::Avanza(qint64 inviati) {
    m_inviati = inviati;
    return RichiestaAnnullata() ? 1 : 0;
}

void SessioneCurl::RegistraRisposta(const char* dati, size_t lunghezza) {
    const QString riga = QString::fromUtf8(dati, static_cast<qsizetype>(lunghezza)).trimmed();
    // Of an HTTP answer, the status line; of FTP, each reply line.
    if (riga.isEmpty() || (Http() && !riga.startsWith(u"HTTP/"))) {
        return;
    }
    m_rispostaServer = riga;
}

int SessioneCurl::ControllaChiave(const char* chiave, size_t lunghezza) {
    m_improntaVista = Impronta::DaChiaveSsh(QByteArray(chiave, static_cast<qsizetype>(lunghezza)));
    // Reached only for a server without a trusted key: it is refused until the user trusts it.
    return CURLKHMATCH_MISMATCH;
}

int SessioneCurl::PreparaTls(void* contesto) {
    auto* ssl = static_cast<SSL_CTX*>(contesto);
    SSL_CTX_set_ex_data(ssl, IndiceSessione(), this);
    SSL_CTX_set_verify(ssl, SSL_VERIFY_PEER, VerificaCertificato);
    return CURLE_OK;
}

int SessioneCurl::ControllaCertificato(int valido, void* archivio) {
    auto* contesto = static_cast<X509_STORE_CTX*>(archivio);
    X509* certificato = X509_STORE_CTX_get0_cert(contesto);
    const int lunghezza = certificato == nullptr ? -1 : i2d_X509(certificato, nullptr);
    if (lunghezza <= 0) {
        return 0;
    }
    QByteArray der(lunghezza, '\0');
    auto* scrittura = reinterpret_cast<unsigned char*>(der.data());
    i2d_X509(certificato, &scrittura);
    m_improntaVista = Impronta::DaCertificato(der);
    if (m_profilo.impronta.isEmpty()) {
        // The authorities decide, and a refusal shows the user the fingerprint to trust.
        if (valido == 0 && !m_certificatoRifiutato) {
            m_certificatoRifiutato = true;
            m_motiviCertificato =
                MotiviCertificato(certificato, X509_STORE_CTX_get_error(contesto), m_profilo.host);
        }
        return valido;
    }
    // A trusted fingerprint replaces the authorities: the server's certificate must be it.
    if (m_improntaVista != m_profilo.impronta) {
        m_improntaCambiata = true;
        return 0;
    }
    X509_STORE_CTX_set_error(contesto, X509_V_OK);
    return 1;
}

QString SessioneCurl::ChiaveOfferta() {
    m_sondaChiave = true;
    Richiesta sonda;
    sonda.url = IndirizziRemoti(m_profilo).Server() + u'/';
    sonda.senzaCorpo = true;
    Trasferisci(sonda);
    m_sondaChiave = false;
    return m_improntaVista;
}

void SessioneCurl::Solleva(int esito, const Richiesta& richiesta) {
    const QString server = m_profilo.NomeServer();
    if (esito == CURLE_ABORTED_BY_CALLBACK && m_annullata) {
        throw QzErrore(TabellaErrori::Annullato);
    }
    if (m_profilo.UsaTls() && esito != CURLE_OK) {
        if (m_improntaCambiata) {
            throw ErroreImpronta::Cambiata(server, m_improntaVista, m_profilo.impronta, false);
        }
        if (m_profilo.impronta.isEmpty() && !m_improntaVista.isEmpty() &&
            (m_certificatoRifiutato || esito == CURLE_PEER_FAILED_VERIFICATION)) {
            // Signed by an authority, refused by libcurl's check of the name.
            const QStringList motivi =
                m_certificatoRifiutato
                    ? m_motiviCertificato
                    : QStringList{QStringLiteral("è intestato a un altro server, non a %1")
                                      .arg(m_profilo.host)};
            throw ErroreImpronta::Nuova(server, m_improntaVista, false, motivi);
        }
    }
    if (Ssh() && esito == CURLE_PEER_FAILED_VERIFICATION) {
        if (m_profilo.impronta.isEmpty()) {
            throw ErroreImpronta::Nuova(server, m_improntaVista, true);
        }
        throw ErroreImpronta::Cambiata(server, ChiaveOfferta(), m_profilo.impronta, true);
    }

    long codice = 0;
    curl_easy_getinfo(Maniglia(m_curl), CURLINFO_RESPONSE_CODE, &codice);
    QString motivo = QString::fromUtf8(m_erroreCurl.data()).trimmed();
    if (motivo.isEmpty() && esito != CURLE_OK) {
        motivo = QString::fromUtf8(curl_easy_strerror(static_cast<CURLcode>(esito)));
    }
    if (!m_rispostaServer.isEmpty()) {
        motivo = QStringLiteral("Risposta del server: ") + m_rispostaServer +
                 (motivo.isEmpty() ? QString() : u'\n' + motivo);
    }
    const auto errore = [&](const QString& descrizione) {
        return QzErrore(TabellaErrori::PubblicazioneNonRiuscita,
                        Componi(descrizione, {server, richiesta.nomeRemoto,
                                              S3() ? m_profilo.bucket + u'/' + m_profilo.prefisso
                                                   : m_profilo.cartella}),
                        motivo);
    };
    if (S3()) {
        const ErroreS3 s3 =
            ErroreS3::DaRisposta(richiesta.risposta != nullptr ? *richiesta.risposta : m_corpo);
        if (s3.Presente()) {
            motivo = s3.Dettagli() + (motivo.isEmpty() ? QString() : u'\n' + motivo);
            const QString descrizione = s3.Descrizione(m_profilo);
            throw errore(descrizione.isEmpty()
                             ? QStringLiteral("Il server %1 ha rifiutato la richiesta per %2.")
                             : descrizione);
        }
    }
    const bool ftp = m_profilo.Ftp();
    if (esito == CURLE_LOGIN_DENIED || (Http() && (codice == 401 || codice == 403)) ||
        (ftp && codice == 530)) {
        throw errore(
            QStringLiteral("Il server %1 ha rifiutato l'accesso: nome utente o password non "
                           "validi."));
    }
    if (m_rispostaTroppoLunga) {
        throw errore(QStringLiteral("Il server %1 ha mandato un elenco della cartella remota "
                                    "troppo lungo: è stato interrotto."));
    }
    if (esito == CURLE_OPERATION_TIMEDOUT) {
        throw errore(QStringLiteral("Il server %1 non risponde, o risponde troppo lentamente: "
                                    "tempo scaduto."));
    }
    if (esito == CURLE_COULDNT_RESOLVE_HOST) {
        throw errore(QStringLiteral("Impossibile trovare il server %1."));
    }
    if (esito == CURLE_COULDNT_CONNECT) {
        throw errore(QStringLiteral("Impossibile connettersi al server %1."));
    }
    if (esito == CURLE_REMOTE_DISK_FULL || (ftp && (codice == 452 || codice == 552)) ||
        (Http() && codice == 507)) {
        throw errore(QStringLiteral("Spazio esaurito sul server %1: impossibile pubblicare %2."));
    }
    if ((ftp && esito == CURLE_REMOTE_ACCESS_DENIED) ||
        (Ssh() && esito == CURLE_REMOTE_FILE_NOT_FOUND) ||
        (Http() && (codice == 404 || codice == 409))) {
        throw errore(QStringLiteral("La cartella remota \"%3\" non esiste sul server %1."));
    }
    if (esito == CURLE_REMOTE_ACCESS_DENIED || esito == CURLE_UPLOAD_FAILED ||
        esito == CURLE_QUOTE_ERROR) {
        throw errore(QStringLiteral("Il server %1 ha rifiutato la scrittura di %2 nella cartella "
                                    "remota \"%3\"."));
    }
    if (esito == CURLE_SEND_ERROR || esito == CURLE_RECV_ERROR || esito == CURLE_GOT_NOTHING ||
        esito == CURLE_PARTIAL_FILE || esito == CURLE_SSH || esito == CURLE_FTP_ACCEPT_FAILED) {
        throw errore(QStringLiteral("La connessione con il server %1 si è interrotta durante il "
                                    "trasferimento di %2."));
    }
    if (esito == CURLE_USE_SSL_FAILED) {
        throw errore(QStringLiteral("Il server %1 non offre FTP con TLS: provare FTPS implicito, "
                                    "o SFTP."));
    }
    if (esito == CURLE_SSL_CONNECT_ERROR || esito == CURLE_SSL_SHUTDOWN_FAILED) {
        throw errore(QStringLiteral("La connessione sicura (TLS) con il server %1 non è "
                                    "riuscita."));
    }
    if (esito == CURLE_WEIRD_SERVER_REPLY || esito == CURLE_FTP_WEIRD_PASV_REPLY ||
        esito == CURLE_FTP_WEIRD_227_FORMAT || esito == CURLE_FTP_CANT_GET_HOST) {
        throw errore(QStringLiteral("Il server %1 ha dato una risposta che il programma non "
                                    "capisce: forse non è un server del protocollo scelto."));
    }
    if (esito == CURLE_READ_ERROR) {
        throw errore(QStringLiteral("Impossibile leggere il file da pubblicare come %2."));
    }
    if (Http() && codice >= 300) {
        throw errore(QStringLiteral("Il server %1 ha rifiutato la richiesta per %2."));
    }
    // libcurl's own words, in English, go to the details.
    throw errore(QStringLiteral("Pubblicazione su %1 non riuscita."));
}
