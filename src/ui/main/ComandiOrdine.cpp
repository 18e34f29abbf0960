// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ComandiOrdine.h"

#include "model/ClsUTC.h"
#include "model/DocumentoRss.h"
#include "platform/Dialoghi.h"
#include "platform/qzUtilita.h"
#include "ui/main/ComandiItem.h"
#include "ui/main/Griglia.h"
#include "ui/main/ModGlobale.h"
#include "util/QzErrore.h"

#include <QDateTime>

#include <functional>

namespace {
// A command's errors are reported here, once.
void Esegui(const std::function<void()>& comando) {
    try {
        comando();
    } catch (const QzErrore& errore) {
        qzUtilita().PrintErrore(errore);
    }
}
} // namespace

ComandiOrdine::ComandiOrdine(Griglia& griglia, ComandiItem& comandi, DocumentoRss& documento,
                             QObject* parent)
    : QObject(parent), m_griglia(griglia), m_comandi(comandi), m_documento(documento) {}

std::vector<int> ComandiOrdine::Selezionati() {
    std::vector<int> chiavi = m_comandi.ChiaviSelezionate();
    if (chiavi.empty()) {
        m_comandi.AvvisoSelezione();
    }
    return chiavi;
}

int ComandiOrdine::Vicino(int verso) const {
    const QList<int> righe = m_griglia.RigheSelezionate();
    if (righe.isEmpty()) {
        return -1;
    }
    const int riga = verso < 0 ? righe.front() - 1 : righe.back() + 1;
    const QString chiave = m_griglia.ChiaveRiga(riga);
    if (riga < 1 || chiave.isEmpty() || chiave == QLatin1String("-1")) {
        return -1;
    }
    return chiave.toInt();
}

void ComandiOrdine::mnSpostaSu_Click() {
    Esegui([this] {
        const std::vector<int> chiavi = Selezionati();
        const int sopra = chiavi.empty() ? -1 : Vicino(-1);
        // The items go before the one shown above them, which keeps its place.
        if (sopra >= 0) {
            m_documento.SpostaItems(chiavi, sopra);
        }
    });
}

void ComandiOrdine::mnSpostaGiu_Click() {
    Esegui([this] {
        const std::vector<int> chiavi = Selezionati();
        const int sotto = chiavi.empty() ? -1 : Vicino(1);
        // The items go after the one shown below them, which moves up by as many as they are.
        if (sotto >= 0) {
            m_documento.SpostaItems(chiavi, sotto - static_cast<int>(chiavi.size()) + 1);
        }
    });
}

void ComandiOrdine::mnSpostaInPosizione_Click() {
    Esegui([this] {
        const std::vector<int> chiavi = Selezionati();
        if (chiavi.empty()) {
            return;
        }
        const int ultima = m_documento.Items().Conteggio() - static_cast<int>(chiavi.size()) + 1;
        RichiestaNumero richiesta;
        richiesta.titolo = QStringLiteral("Sposta in posizione");
        richiesta.testo = QStringLiteral("Posizione nel feed (da 1 a %1):").arg(ultima);
        richiesta.minimo = 1;
        richiesta.massimo = ultima;
        richiesta.valore = chiavi.front() + 1;
        const std::optional<int> posizione = Dialoghi::Corrente().ChiediNumero(richiesta);
        if (posizione.has_value()) {
            m_documento.SpostaItems(chiavi, *posizione - 1);
        }
    });
}

void ComandiOrdine::mnDuplicaFeed_Click() {
    Esegui([this] {
        const qint32 chiave = m_comandi.ChiaveSelezionata();
        if (chiave < 0) {
            m_comandi.AvvisoSelezione();
            return;
        }
        // A new item's date and guid, as an item added through the dialog gets them.
        const QString data = ClsUTC().GetDataUtc(QDateTime::currentDateTime(), true);
        m_documento.DuplicaItem(chiave, data,
                                data + QLatin1Char(' ') + ModGlobale::NuovoIdentificativo());
    });
}

void ComandiOrdine::mnOrdinaData_Click() {
    Esegui([this] { m_documento.OrdinaItems(DocumentoRss::Ordine::Data); });
}

void ComandiOrdine::mnOrdinaTitolo_Click() {
    Esegui([this] { m_documento.OrdinaItems(DocumentoRss::Ordine::Titolo); });
}
