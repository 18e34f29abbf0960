// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "format/XmlConservato.h"
#include "model/clsItemRss.h"

#include <QDateTime>
#include <QDialog>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The dialog "Edit" for one item. The caller fills Item (or leaves it empty for a new item),
// calls CaricaDati, runs it modally, and reads Annullato, Item and DataOra afterwards.
class FrmEditFeed : public QDialog {
    Q_OBJECT

public:
    explicit FrmEditFeed(QWidget* parent = nullptr);

    // True until Salva saves; the caller takes false as confirmation.
    bool Annullato() const { return m_annullato; }
    clsItemRss& Item() { return m_item; }
    const clsItemRss& Item() const { return m_item; }
    // The date-time composed from the two pickers by the last successful SalvaDati.
    const QDateTime& DataOra() const { return m_dataOra; }

    // Fills the fields from Item; a date that cannot be shown falls back to the current time.
    void CaricaDati();
    // Copies the fields into Item and DataOra; false when an error interrupted it.
    bool SalvaDati();

    // The item's other elements (its kept XML), which "Altri elementi..." edits; on Salva a
    // content:encoded that held the description follows the description's change.
    void ImpostaConservati(const NodoConservato& conservati,
                           const XmlConservato::Spazi& spaziCanale);
    const NodoConservato& Conservati() const { return m_conservati; }
    // Namespaces the new elements use that rss does not declare yet.
    const XmlConservato::Spazi& SpaziNuovi() const { return m_spaziNuovi; }
    // The base address of enclosures chosen from a file.
    void ImpostaBaseAllegati(const QString& base) { m_baseAllegati = base; }
    const QString& BaseAllegati() const { return m_baseAllegati; }
    // Addresses and local files chosen in "Altri elementi".
    const std::vector<std::pair<QString, QString>>& FileScelti() const { return m_fileScelti; }

    // Dates the pickers accept.
    static QDateTime DataMinima();
    static QDateTime DataMassima();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaControlli();
    // The designed arrangement at the designed size; a larger dialog widens the fields, and
    // gives the description the height it gains, the fields below it and the buttons following.
    void DisponiControlli();
    void PulisciControlli();
    // Puts a value into a picker; a value outside its range is refused with error 380.
    static void ImpostaPicker(QDateTimeEdit* picker, const QDateTime& valore);
    void cmdSalva_Click();
    void cmdAltriElementi_Click();
    void cmdModificaDescrizione_Click();
    void MostraAltriElementi();

    bool m_annullato = true;
    clsItemRss m_item;
    QDateTime m_dataOra;
    NodoConservato m_conservati = NodoConservato::Elemento(QByteArrayLiteral("item"));
    XmlConservato::Spazi m_spaziCanale;
    XmlConservato::Spazi m_spaziNuovi;
    QString m_baseAllegati;
    std::vector<std::pair<QString, QString>> m_fileScelti;

    QGroupBox* Frame1 = nullptr;
    QLabel* lblTitolo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* txtTitolo = nullptr;
    QLineEdit* txtLink = nullptr;
    QPlainTextEdit* txtDescrizione = nullptr;
    QLineEdit* txtAutore = nullptr;
    QDateTimeEdit* txtData = nullptr;
    QDateTimeEdit* txtOrario = nullptr;
    QPushButton* cmdSalva = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdAltriElementi = nullptr;
    QPushButton* cmdModificaDescrizione = nullptr;
};
