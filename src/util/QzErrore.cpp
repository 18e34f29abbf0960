// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/QzErrore.h"

#include "util/TabellaErrori.h"

QzErrore::QzErrore(int numero, QString descrizione)
    : m_numero(numero), m_descrizione(std::move(descrizione)),
      m_what(QString(QString::number(numero) + QStringLiteral(": ") + m_descrizione).toUtf8()) {}

QzErrore::QzErrore(int numero, QString descrizione, QString motivo)
    : QzErrore(numero, std::move(descrizione)) {
    m_motivo = std::move(motivo);
}

QzErrore::QzErrore(int numero) : QzErrore(numero, TabellaErrori::Descrizione(numero)) {}

const char* QzErrore::what() const noexcept {
    return m_what.constData();
}

bool QzErrore::EAnnullamento() const {
    return m_numero == TabellaErrori::Annullato;
}
