// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialoghiScriptati.h"

#include <QTest>

DialoghiScriptati::DialoghiScriptati() {
    Dialoghi::Imposta(this);
}

DialoghiScriptati::~DialoghiScriptati() {
    Dialoghi::Imposta(nullptr);
}

void DialoghiScriptati::Azzera() {
    m_risposte.clear();
    m_file.clear();
    m_box.clear();
    m_dialoghiFile.clear();
    m_numeri.clear();
    m_richiesteNumero.clear();
    m_scelte.clear();
    m_pulsantiScelte.clear();
    m_predefiniti.clear();
    m_testi.clear();
    m_richiesteTesto.clear();
}

RispostaMessaggio DialoghiScriptati::MessaggioDettagliato(const QString& testo,
                                                          PulsantiMessaggio pulsanti,
                                                          IconaMessaggio icona,
                                                          const QString& titolo,
                                                          const QString& dettaglio) {
    m_box.append({titolo, testo, icona, pulsanti, dettaglio});
    if (m_risposte.isEmpty()) {
        const QByteArray motivo =
            QStringLiteral("Box inatteso: \"%1\" / \"%2\"").arg(titolo, testo).toUtf8();
        QTest::qFail(motivo.constData(), __FILE__, __LINE__);
        return RispostaMessaggio::Annulla;
    }
    return m_risposte.dequeue();
}

std::optional<QString> DialoghiScriptati::ApriFile(const RichiestaFile& richiesta) {
    return ProssimoFile(false, richiesta);
}

std::optional<QString> DialoghiScriptati::SalvaFile(const RichiestaFile& richiesta) {
    return ProssimoFile(true, richiesta);
}

std::optional<QString> DialoghiScriptati::ProssimoFile(bool salva, const RichiestaFile& richiesta) {
    m_dialoghiFile.append({salva, richiesta});
    if (m_file.isEmpty()) {
        const QByteArray motivo =
            QStringLiteral("Dialogo file inatteso: %1").arg(richiesta.filtro).toUtf8();
        QTest::qFail(motivo.constData(), __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_file.dequeue();
}

std::optional<int> DialoghiScriptati::ChiediNumero(const RichiestaNumero& richiesta) {
    m_richiesteNumero.append(richiesta);
    if (m_numeri.isEmpty()) {
        const QByteArray motivo =
            QStringLiteral("Numero chiesto inatteso: \"%1\"").arg(richiesta.testo).toUtf8();
        QTest::qFail(motivo.constData(), __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_numeri.dequeue();
}

std::optional<QString> DialoghiScriptati::ChiediTesto(const RichiestaTesto& richiesta) {
    m_richiesteTesto.append(richiesta);
    if (m_testi.isEmpty()) {
        const QByteArray motivo =
            QStringLiteral("Testo chiesto inatteso: \"%1\"").arg(richiesta.testo).toUtf8();
        QTest::qFail(motivo.constData(), __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_testi.dequeue();
}

std::optional<int> DialoghiScriptati::Scegli(const QString& testo, IconaMessaggio icona,
                                             const QString& titolo, const QStringList& pulsanti,
                                             int predefinito) {
    m_box.append({titolo, testo, icona, PulsantiMessaggio::Ok, QString()});
    m_pulsantiScelte.append(pulsanti);
    m_predefiniti.append(predefinito);
    if (m_scelte.isEmpty()) {
        const QByteArray motivo =
            QStringLiteral("Scelta inattesa: \"%1\" / \"%2\"").arg(titolo, testo).toUtf8();
        QTest::qFail(motivo.constData(), __FILE__, __LINE__);
        return std::nullopt;
    }
    return m_scelte.dequeue();
}
