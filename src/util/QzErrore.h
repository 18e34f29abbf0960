// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>

// The one error of the program: a number and an Italian description, as the message boxes show
// them ("Errore n° " + number, description).
class QzErrore : public std::exception {
public:
    QzErrore(int numero, QString descrizione);
    // An error with the reason behind it ("riga 12: entità 'eacute' non definita"), which the
    // command line prints on a second line and the window as the box's detailed text.
    QzErrore(int numero, QString descrizione, QString motivo);
    // An error with the description that the table of errors gives for the number.
    explicit QzErrore(int numero);

    int Numero() const { return m_numero; }
    const QString& Descrizione() const { return m_descrizione; }
    const QString& Motivo() const { return m_motivo; }
    const char* what() const noexcept override;

    bool EAnnullamento() const;

private:
    int m_numero;
    QString m_descrizione;
    QString m_motivo;
    QByteArray m_what;
};
