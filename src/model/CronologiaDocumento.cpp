// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CronologiaDocumento.h"

#include "platform/FineProcesso.h"

#include <utility>

namespace {
// The steps of one command: done in order, undone the other way round.
class GruppoPassi : public PassoCronologia {
public:
    explicit GruppoPassi(std::vector<std::unique_ptr<PassoCronologia>> passi)
        : m_passi(std::move(passi)) {}

    void Esegui() override {
        for (const auto& passo : m_passi) {
            passo->Esegui();
        }
    }
    void Annulla() override {
        // Reverse iterators: clang 14 cannot compile libstdc++ 12's views::reverse.
        for (auto passo = m_passi.rbegin(); passo != m_passi.rend(); ++passo) {
            (*passo)->Annulla();
        }
    }

private:
    std::vector<std::unique_ptr<PassoCronologia>> m_passi;
};
} // namespace

CronologiaDocumento::~CronologiaDocumento() = default;

void CronologiaDocumento::Registra(std::unique_ptr<PassoCronologia> passo) {
    passo->Esegui();
    if (m_gruppo != nullptr) {
        m_gruppo->push_back(std::move(passo));
        return;
    }
    Sposta([this, &passo] { Accoda(std::move(passo)); });
}

void CronologiaDocumento::Gruppo(const std::function<void()>& azioni) {
    std::vector<std::unique_ptr<PassoCronologia>> passi;
    auto* esterno = std::exchange(m_gruppo, &passi);
    try {
        azioni();
    } catch (...) {
        m_gruppo = esterno;
        GruppoPassi(std::move(passi)).Annulla();
        throw;
    }
    m_gruppo = esterno;
    if (passi.empty()) {
        return;
    }
    auto gruppo = passi.size() == 1 ? std::move(passi.front())
                                    : std::make_unique<GruppoPassi>(std::move(passi));
    if (m_gruppo != nullptr) {
        m_gruppo->push_back(std::move(gruppo));
        return;
    }
    Sposta([this, &gruppo] {
        Accoda(std::move(gruppo));
        // A command of several changes is never continued by typing.
        m_unibile = false;
    });
}

void CronologiaDocumento::Accoda(std::unique_ptr<PassoCronologia> passo) {
    m_passi.erase(m_passi.begin() + m_indice, m_passi.end());
    if (m_salvato > m_indice) {
        m_salvato = -1;
    }
    m_comandoDopoSpostamento = true;
    if (m_unibile && !m_passi.empty() && m_passi.back()->Unisci(*passo)) {
        if (m_passi.back()->Nullo()) {
            m_passi.pop_back();
            m_unibile = false;
        }
    } else {
        m_passi.push_back(std::move(passo));
        m_unibile = true;
    }
    m_indice = Numero();
}

void CronologiaDocumento::Annulla() {
    if (!PuoAnnullare()) {
        return;
    }
    Sposta([this] {
        m_passi.at(static_cast<size_t>(m_indice - 1))->Annulla();
        --m_indice;
        m_unibile = false;
        m_comandoDopoSpostamento = false;
    });
}

void CronologiaDocumento::Ripeti() {
    if (!PuoRipetere()) {
        return;
    }
    Sposta([this] {
        m_passi.at(static_cast<size_t>(m_indice))->Esegui();
        ++m_indice;
        m_unibile = false;
        m_comandoDopoSpostamento = false;
    });
}

void CronologiaDocumento::LasciaAllaFine() {
    FineProcesso::Trattieni(std::exchange(m_passi, {}));
    m_indice = 0;
    m_salvato = 0;
}

void CronologiaDocumento::Azzera() {
    const bool annullava = PuoAnnullare();
    const bool ripeteva = PuoRipetere();
    m_passi.clear();
    m_indice = 0;
    m_salvato = 0;
    m_comandoDopoSpostamento = false;
    m_unibile = false;
    if (annullava) {
        emit PuoAnnullareCambiato(false);
    }
    if (ripeteva) {
        emit PuoRipetereCambiato(false);
    }
}

void CronologiaDocumento::SegnaPuntoSalvato() {
    m_salvato = m_indice;
    m_comandoDopoSpostamento = false;
    // Typing on after a save is a step of its own, so undo stops at the saved text.
    m_unibile = false;
}

void CronologiaDocumento::Sposta(const std::function<void()>& movimento) {
    const bool annullava = PuoAnnullare();
    const bool ripeteva = PuoRipetere();
    movimento();
    emit Cambiata();
    if (annullava != PuoAnnullare()) {
        emit PuoAnnullareCambiato(PuoAnnullare());
    }
    if (ripeteva != PuoRipetere()) {
        emit PuoRipetereCambiato(PuoRipetere());
    }
}
