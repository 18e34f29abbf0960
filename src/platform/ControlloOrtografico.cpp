// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ControlloOrtografico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

#include <hunspell/hunspell.hxx>

namespace {
std::string InUtf8(const QString& testo) {
    return testo.toStdString();
}

// A word as the dictionaries spell their apostrophe.
QString Normale(QString parola) {
    return parola.replace(QChar(0x2019), u'\'');
}
} // namespace

QStringList ControlloOrtografico::CartelleDizionari() {
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell")};
}

QString ControlloOrtografico::PercorsoPersonale() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/dizionario.txt");
}

QString ControlloOrtografico::DizionarioPer(const QString& lingua) {
    const QStringList parti = lingua.trimmed().replace(u'-', u'_').split(u'_', Qt::SkipEmptyParts);
    if (parti.isEmpty()) {
        return QString();
    }
    const QString codice = parti.at(0).toLower();
    QStringList nomi;
    if (parti.size() > 1) {
        nomi.append(codice + u'_' + parti.at(1).toUpper());
    }
    // A language alone takes its own country first ("it" is it_IT), then any.
    nomi.append(codice + u'_' + codice.toUpper());
    for (const QString& cartella : CartelleDizionari()) {
        for (const QString& nome : std::as_const(nomi)) {
            if (QFileInfo::exists(cartella + u'/' + nome + QStringLiteral(".dic"))) {
                return nome;
            }
        }
        const QStringList altri =
            QDir(cartella).entryList({codice + QStringLiteral("_*.dic")}, QDir::Files, QDir::Name);
        if (!altri.isEmpty()) {
            return QFileInfo(altri.first()).completeBaseName();
        }
    }
    return QString();
}

QString ControlloOrtografico::DizionarioDaUsare(const QString& lingua) {
    return DizionarioPer(lingua.trimmed().isEmpty() ? QStringLiteral("it") : lingua);
}

ControlloOrtografico::ControlloOrtografico(const QString& lingua, const QString& personale)
    : m_dizionario(DizionarioDaUsare(lingua)), m_personale(personale) {
    for (const QString& cartella : CartelleDizionari()) {
        const QString base = cartella + u'/' + m_dizionario;
        if (!m_dizionario.isEmpty() && QFileInfo::exists(base + QStringLiteral(".dic"))) {
            m_hunspell = std::make_unique<Hunspell>(
                QFile::encodeName(base + QStringLiteral(".aff")).constData(),
                QFile::encodeName(base + QStringLiteral(".dic")).constData());
            break;
        }
    }
    if (!m_hunspell) {
        m_dizionario.clear();
        return;
    }
    QFile file(m_personale);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream righe(&file);
        while (!righe.atEnd()) {
            const QString parola = righe.readLine().trimmed();
            if (!parola.isEmpty()) {
                m_hunspell->add(InUtf8(parola));
            }
        }
    }
}

ControlloOrtografico::~ControlloOrtografico() = default;

void ControlloOrtografico::Accetta(const QString& parola) {
    if (m_hunspell) {
        m_hunspell->add(InUtf8(Normale(parola)));
    }
}

bool ControlloOrtografico::Conosciuta(const QString& parola) const {
    return m_hunspell->spell(InUtf8(parola));
}

bool ControlloOrtografico::Corretta(const QString& parola) const {
    if (!m_hunspell || parola.isEmpty()) {
        return true;
    }
    const QString normale = Normale(parola);
    if (Conosciuta(normale)) {
        return true;
    }
    // An elided article or preposition and its word: "dell'acqua" is "dell'" and "acqua".
    const qsizetype apostrofo = normale.indexOf(u'\'');
    if (apostrofo > 0 && apostrofo + 1 < normale.size()) {
        return Conosciuta(normale.first(apostrofo + 1)) && Corretta(normale.sliced(apostrofo + 1));
    }
    return false;
}

QStringList ControlloOrtografico::Suggerimenti(const QString& parola) const {
    QStringList suggerimenti;
    if (!m_hunspell) {
        return suggerimenti;
    }
    for (const std::string& uno : m_hunspell->suggest(InUtf8(Normale(parola)))) {
        suggerimenti.append(QString::fromStdString(uno));
    }
    return suggerimenti;
}

void ControlloOrtografico::AggiungiAlDizionario(const QString& parola) {
    const QString normale = Normale(parola).trimmed();
    if (normale.isEmpty() || normale.contains(u'\n')) {
        return;
    }
    Accetta(normale);
    QDir().mkpath(QFileInfo(m_personale).absolutePath());
    QFile file(m_personale);
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        file.write(normale.toUtf8() + '\n');
    }
}
