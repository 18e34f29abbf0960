// SPDX-License-Identifier: GPL-3.0-or-later
#include "publish/ValoriProfilo.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QSettings>
#include <QStringDecoder>
#include <QStringList>

namespace {

[[noreturn]] void NonValido(const QString& descrizione) {
    throw QzErrore(TabellaErrori::ProfiloNonValido,
                   QStringLiteral("Profilo di pubblicazione non valido: ") + descrizione);
}

} // namespace

const QStringList& ValoriProfilo::Chiavi() {
    static const QStringList chiavi{
        QStringLiteral("protocollo"),     QStringLiteral("host"),
        QStringLiteral("porta"),          QStringLiteral("cartella"),
        QStringLiteral("nomefeed"),       QStringLiteral("nomepagina"),
        QStringLiteral("utente"),         QStringLiteral("passivo"),
        QStringLiteral("impronta"),       QStringLiteral("endpoint"),
        QStringLiteral("regione"),        QStringLiteral("bucket"),
        QStringLiteral("prefisso"),       QStringLiteral("cartellamedia"),
        QStringLiteral("indirizzomedia"), QStringLiteral("cartellamedialocale")};
    return chiavi;
}

ValoriProfilo::Valori ValoriProfilo::DaTesto(const QByteArray& testo, const QString& sezione) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString contenuto = utf8.decode(testo);
    if (utf8.hasError()) {
        NonValido(QStringLiteral("il file non è scritto in UTF-8."));
    }
    if (contenuto.startsWith(QChar(0xFEFF))) {
        contenuto.remove(0, 1);
    }
    Valori valori;
    bool trovata = false;
    bool dentro = false;
    const QStringList righe = contenuto.split(u'\n');
    for (qsizetype numero = 0; numero < righe.size(); ++numero) {
        QString riga = righe.at(numero);
        if (riga.endsWith(u'\r')) {
            riga.chop(1);
        }
        const QString pulita = riga.trimmed();
        if (pulita.isEmpty() || pulita.startsWith(u';') || pulita.startsWith(u'#')) {
            continue;
        }
        if (pulita.startsWith(u'[') && pulita.endsWith(u']')) {
            dentro = pulita.mid(1, pulita.size() - 2).trimmed() == sezione;
            trovata = trovata || dentro;
            continue;
        }
        if (!dentro) {
            continue;
        }
        const qsizetype uguale = riga.indexOf(u'=');
        if (uguale < 0) {
            NonValido(
                QStringLiteral("la riga %1 non è nella forma chiave=valore.").arg(numero + 1));
        }
        const QString chiave = riga.left(uguale).trimmed();
        if (!Chiavi().contains(chiave)) {
            NonValido(QStringLiteral("la chiave %1 (riga %2) non è una chiave del profilo.")
                          .arg(chiave)
                          .arg(numero + 1));
        }
        if (valori.contains(chiave)) {
            NonValido(QStringLiteral("la chiave %1 è scritta due volte.").arg(chiave));
        }
        valori.insert(chiave, riga.mid(uguale + 1).trimmed());
    }
    if (!trovata) {
        NonValido(QStringLiteral("manca la sezione [%1].").arg(sezione));
    }
    return valori;
}

ValoriProfilo::Valori ValoriProfilo::DaImpostazioni(const QSettings& impostazioni) {
    Valori valori;
    for (const QString& chiave : Chiavi()) {
        const QVariant valore = impostazioni.value(chiave);
        if (!valore.isValid()) {
            continue;
        }
        if (valore.typeId() == QMetaType::QStringList) {
            NonValido(QStringLiteral("la chiave %1 contiene una virgola fuori dalle virgolette: "
                                     "scriverne il valore tra virgolette.")
                          .arg(chiave));
        }
        valori.insert(chiave, valore.toString());
    }
    return valori;
}
