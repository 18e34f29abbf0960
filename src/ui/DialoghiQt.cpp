// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DialoghiQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {
void ImpostaIcona(QMessageBox& box, IconaMessaggio icona) {
    switch (icona) {
    case IconaMessaggio::Nessuna:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case IconaMessaggio::Critico:
        box.setIcon(QMessageBox::Critical);
        break;
    case IconaMessaggio::Domanda:
        box.setIcon(QMessageBox::Question);
        break;
    case IconaMessaggio::Esclamazione:
        box.setIcon(QMessageBox::Warning);
        break;
    case IconaMessaggio::Informazione:
        box.setIcon(QMessageBox::Information);
        break;
    }
}
} // namespace

std::optional<int> DialoghiQt::Scegli(const QString& testo, IconaMessaggio icona,
                                      const QString& titolo, const QStringList& pulsanti,
                                      int predefinito) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titolo);
    box.setText(testo);
    ImpostaIcona(box, icona);
    QList<QAbstractButton*> scelte;
    for (const QString& pulsante : pulsanti) {
        scelte.append(box.addButton(pulsante, QMessageBox::ActionRole));
    }
    if (predefinito >= 0 && predefinito < scelte.size()) {
        box.setDefaultButton(qobject_cast<QPushButton*>(scelte.at(predefinito)));
    }
    box.exec();
    const auto scelta = scelte.indexOf(box.clickedButton());
    return scelta < 0 ? std::nullopt : std::optional<int>(static_cast<int>(scelta));
}

RispostaMessaggio DialoghiQt::MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                                   IconaMessaggio icona, const QString& titolo,
                                                   const QString& dettaglio) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(titolo);
    box.setText(testo);
    box.setDetailedText(dettaglio);
    ImpostaIcona(box, icona);
    switch (pulsanti) {
    case PulsantiMessaggio::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case PulsantiMessaggio::OkAnnulla:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case PulsantiMessaggio::SiNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case PulsantiMessaggio::SiNoAnnulla:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return RispostaMessaggio::Ok;
    case QMessageBox::Yes:
        return RispostaMessaggio::Si;
    case QMessageBox::No:
        return RispostaMessaggio::No;
    default:
        return pulsanti == PulsantiMessaggio::Ok ? RispostaMessaggio::Ok
                                                 : RispostaMessaggio::Annulla;
    }
}

std::optional<int> DialoghiQt::ChiediNumero(const RichiestaNumero& richiesta) {
    // The dialog's label is its spin box's buddy, as a screen reader needs.
    bool scelto = false;
    const int numero =
        QInputDialog::getInt(QApplication::activeWindow(), richiesta.titolo, richiesta.testo,
                             richiesta.valore, richiesta.minimo, richiesta.massimo, 1, &scelto);
    return scelto ? std::optional<int>(numero) : std::nullopt;
}

std::optional<QString> DialoghiQt::ChiediTesto(const RichiestaTesto& richiesta) {
    bool scelto = false;
    const QString testo =
        QInputDialog::getText(QApplication::activeWindow(), richiesta.titolo, richiesta.testo,
                              QLineEdit::Normal, richiesta.valore, &scelto);
    return scelto ? std::optional<QString>(testo) : std::nullopt;
}

std::optional<QString> DialoghiQt::ApriFile(const RichiestaFile& richiesta) {
    return MostraDialogoFile(richiesta, false);
}

std::optional<QString> DialoghiQt::SalvaFile(const RichiestaFile& richiesta) {
    return MostraDialogoFile(richiesta, true);
}

QStringList DialoghiQt::FiltriQt(const QString& filtro) {
    static const QRegularExpression parentesiFinale(QStringLiteral("\\s*\\([^)]*\\)\\s*$"));
    const QStringList parti = filtro.split(QLatin1Char('|'));
    QStringList filtri;
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        QString nome = parti.at(i);
        nome.remove(parentesiFinale);
        QStringList modelli;
        for (const QString& modello : parti.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString m = modello.trimmed();
            modelli << (m == QStringLiteral("*.*") ? QStringLiteral("*") : m);
        }
        filtri << nome + QStringLiteral(" (") + modelli.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filtri;
}

std::optional<QString> DialoghiQt::MostraDialogoFile(const RichiestaFile& richiesta, bool salva) {
    QFileDialog dialogo(QApplication::activeWindow(), richiesta.titolo);
    dialogo.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(salva || !richiesta.fileDeveEsistere ? QFileDialog::AnyFile
                                                             : QFileDialog::ExistingFile);
    dialogo.setOption(QFileDialog::DontConfirmOverwrite, !richiesta.chiediSovrascrittura);
    dialogo.setOption(QFileDialog::ReadOnly, false);
    dialogo.setNameFilters(FiltriQt(richiesta.filtro));
    QString suffisso = richiesta.estensionePredefinita;
    if (suffisso.startsWith(QLatin1Char('.'))) {
        suffisso.remove(0, 1);
    }
    dialogo.setDefaultSuffix(suffisso);
    if (!richiesta.cartellaIniziale.isEmpty()) {
        dialogo.setDirectory(richiesta.cartellaIniziale);
    }
    if (!richiesta.nomeIniziale.isEmpty()) {
        dialogo.selectFile(richiesta.nomeIniziale);
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialogo.selectedFiles().constFirst();
}
