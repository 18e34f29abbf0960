// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about/ComandiAiuto.h"

#include "platform/qzUtilita.h"
#include "ui/about/frmAbout.h"
#include "util/IdentitaProgramma.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ComandiAiuto::ComandiAiuto(qzUtilita& utilita) : m_utilita(utilita) {}

void ComandiAiuto::mnGuida_Click() {
    m_utilita.EseguiEx(FileGuida(), false);
}

void ComandiAiuto::mnvandrel_Click() {
    m_utilita.Homepage();
}

void ComandiAiuto::mnguidaonline_Click() {
    m_utilita.GoWeb(IdentitaProgramma::SitoWeb() + QStringLiteral("/home/guide.htm"));
}

void ComandiAiuto::mnautore_Click() {
    m_utilita.EMail();
}

void ComandiAiuto::mnVerificaUpgrade_Click() {
    m_utilita.GoWeb(IndirizzoUpgrade(m_utilita.GetSerialHD()));
}

void ComandiAiuto::mnBug_Click() {
    m_utilita.GoWeb(IndirizzoBug());
}

void ComandiAiuto::mninfo_Click() {
    frmAbout informazioni;
    informazioni.exec();
}

QString ComandiAiuto::FileGuida() {
    QString cartella = QCoreApplication::applicationDirPath();
    const QString nome = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QString radice = qzUtilita().AggiungiSepDir(cartella) + nome;
    const QString hlp = radice + QStringLiteral(".hlp");
    if (QFileInfo::exists(hlp)) {
        return hlp;
    }
    const QString htm = radice + QStringLiteral(".htm");
    // Installed, the help is one of the program's data files; when neither is there, the error
    // names the one beside the program.
    const QString installata = QDir::cleanPath(QDir(cartella).filePath(
        QStringLiteral(TESSAVO_CARTELLA_GUIDA "/") + nome + QStringLiteral(".htm")));
    return !QFileInfo::exists(htm) && QFileInfo::exists(installata) ? installata : htm;
}

QString ComandiAiuto::IndirizzoBug() {
    return IdentitaProgramma::SitoWeb() + QStringLiteral("/bug.asp?prg=") +
           IdentitaProgramma::Titolo() + QStringLiteral("%20v") + IdentitaProgramma::Versione();
}

QString ComandiAiuto::IndirizzoUpgrade(const QString& seriale) {
    QString indirizzo = IdentitaProgramma::SitoWeb() + QStringLiteral("/tessavo.asp?ver=%1+%2+%3")
                                                           .arg(IdentitaProgramma::Major())
                                                           .arg(IdentitaProgramma::Minor())
                                                           .arg(IdentitaProgramma::Revision());
    bool numero = false;
    const qint64 volume = seriale.toLongLong(&numero);
    if (numero) {
        indirizzo +=
            QLatin1Char('+') + QString::number(qAbs(volume - IdentitaProgramma::OffsetUpgrade()));
    }
    return indirizzo;
}
