// SPDX-License-Identifier: GPL-3.0-or-later
#include "format/CopiaRecupero.h"

#include "format/clsFeedRss.h"
#include "platform/ScritturaAtomica.h"
#include "platform/SistemaFile.h"
#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString Prefisso = QStringLiteral("recupero-");
const QString Estensione = QStringLiteral(".xml");

bool Vivo(qint64 processo) {
    return ::kill(static_cast<pid_t>(processo), 0) == 0 || errno == EPERM;
}

// The file made empty, for the user only, before the writer fills it: a replaced file keeps
// the permissions of the one it replaces.
void Privato(const QString& percorso) {
    const int descrittore = SistemaFile::CreaNuovo(percorso, 0600);
    if (descrittore >= 0) {
        ::close(descrittore);
    }
    ::chmod(SistemaFile::Nativo(percorso).constData(), 0600);
}
} // namespace

QString CopiaRecupero::Cartella() {
    QString stato = qEnvironmentVariable("XDG_STATE_HOME");
    if (stato.isEmpty() || !QDir::isAbsolutePath(stato)) {
        stato = QDir::homePath() + QStringLiteral("/.local/state");
    }
    return stato + QStringLiteral("/qztessavo");
}

QString CopiaRecupero::Copia(qint64 processo) {
    return Cartella() + u'/' + Prefisso + QString::number(processo) + Estensione;
}

QString CopiaRecupero::Note(const QString& copia) {
    return copia.chopped(Estensione.size()) + QStringLiteral(".note");
}

void CopiaRecupero::Scrivi(const Istantanea& documento) {
    const QString cartella = Cartella();
    QDir().mkpath(cartella);
    ::chmod(SistemaFile::Nativo(cartella).constData(), 0700);
    const QString copia = Copia(QCoreApplication::applicationPid());
    Privato(copia);
    clsFeedRss().CreaDocumentoRSS(copia, documento.header, documento.image, documento.items);
    const QString note = Note(copia);
    Privato(note);
    ScritturaAtomica::Scrivi(note, (documento.percorso + u'\n' +
                                    QDateTime::currentDateTime().toString(Qt::ISODateWithMs))
                                       .toUtf8());
}

void CopiaRecupero::Elimina() {
    const QString copia = Copia(QCoreApplication::applicationPid());
    QFile::remove(Note(copia));
    QFile::remove(copia);
}

void CopiaRecupero::Elimina(const Trovata& trovata) {
    QFile::remove(Note(trovata.copia));
    QFile::remove(trovata.copia);
}

std::vector<CopiaRecupero::Trovata> CopiaRecupero::Orfane() {
    static const QRegularExpression nome(QStringLiteral("^recupero-(\\d+)\\.xml$"));
    std::vector<Trovata> trovate;
    const QDir cartella(Cartella());
    const QStringList file = cartella.entryList({Prefisso + u'*' + Estensione}, QDir::Files);
    for (const QString& copia : file) {
        const QRegularExpressionMatch numero = nome.match(copia);
        if (!numero.hasMatch()) {
            continue;
        }
        const qint64 processo = numero.captured(1).toLongLong();
        if (processo == QCoreApplication::applicationPid() || Vivo(processo)) {
            continue;
        }
        Trovata trovata{cartella.filePath(copia), {}, {}};
        QFile note(Note(trovata.copia));
        if (!note.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QStringList righe = QString::fromUtf8(note.readAll()).split(u'\n');
        trovata.percorso = righe.value(0);
        trovata.quando = QDateTime::fromString(righe.value(1), Qt::ISODateWithMs);
        trovate.push_back(trovata);
    }
    std::sort(trovate.begin(), trovate.end(),
              [](const Trovata& a, const Trovata& b) { return a.quando > b.quando; });
    return trovate;
}

bool CopiaRecupero::Adotta(const Trovata& trovata) {
    const QString copia = Copia(QCoreApplication::applicationPid());
    Elimina();
    return ::rename(SistemaFile::Nativo(Note(trovata.copia)).constData(),
                    SistemaFile::Nativo(Note(copia)).constData()) == 0 &&
           ::rename(SistemaFile::Nativo(trovata.copia).constData(),
                    SistemaFile::Nativo(copia).constData()) == 0;
}
