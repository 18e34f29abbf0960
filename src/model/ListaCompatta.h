// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

// A doubly linked list that takes the room of one pointer: a feed holds many thousands of
// kept nodes, most with no children or a few. Its elements stay where they are while others
// are added and removed around them. The first element's link back is the last element, so
// that the end is reached from the first in one step; size() counts.
template <typename T> class ListaCompatta {
    struct Anello {
        Anello* prec;
        Anello* succ;
        T valore;
    };

    template <bool Costante> class Iteratore {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Costante, const T*, T*>;
        using reference = std::conditional_t<Costante, const T&, T&>;

        Iteratore() = default;
        // A changeable position is also a fixed one.
        template <bool AltroCostante, typename = std::enable_if_t<Costante && !AltroCostante>>
        Iteratore(const Iteratore<AltroCostante>& altro)
            : m_anello(altro.m_anello), m_lista(altro.m_lista) {}

        reference operator*() const { return m_anello->valore; }
        pointer operator->() const { return &m_anello->valore; }
        Iteratore& operator++() {
            m_anello = m_anello->succ;
            return *this;
        }
        Iteratore operator++(int) {
            Iteratore prima = *this;
            ++*this;
            return prima;
        }
        Iteratore& operator--() {
            m_anello = m_anello != nullptr ? m_anello->prec : m_lista->m_primo->prec;
            return *this;
        }
        Iteratore operator--(int) {
            Iteratore prima = *this;
            --*this;
            return prima;
        }
        bool operator==(const Iteratore& altro) const { return m_anello == altro.m_anello; }

    private:
        friend class ListaCompatta;
        template <bool> friend class Iteratore;
        Iteratore(Anello* anello, const ListaCompatta* lista) : m_anello(anello), m_lista(lista) {}

        Anello* m_anello = nullptr;
        const ListaCompatta* m_lista = nullptr;
    };

public:
    using value_type = T;
    using iterator = Iteratore<false>;
    using const_iterator = Iteratore<true>;

    ListaCompatta() = default;
    ListaCompatta(const ListaCompatta& altra) {
        for (const T& elemento : altra) {
            push_back(elemento);
        }
    }
    ListaCompatta(ListaCompatta&& altra) noexcept
        : m_primo(std::exchange(altra.m_primo, nullptr)) {}
    ListaCompatta& operator=(const ListaCompatta& altra) {
        if (this != &altra) {
            *this = ListaCompatta(altra);
        }
        return *this;
    }
    ListaCompatta& operator=(ListaCompatta&& altra) noexcept {
        if (this != &altra) {
            clear();
            m_primo = std::exchange(altra.m_primo, nullptr);
        }
        return *this;
    }
    ~ListaCompatta() { clear(); }

    bool empty() const { return m_primo == nullptr; }
    std::size_t size() const {
        std::size_t quanti = 0;
        for (const Anello* anello = m_primo; anello != nullptr; anello = anello->succ) {
            ++quanti;
        }
        return quanti;
    }
    iterator begin() { return {m_primo, this}; }
    iterator end() { return {nullptr, this}; }
    const_iterator begin() const { return {m_primo, this}; }
    const_iterator end() const { return {nullptr, this}; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    T& front() { return m_primo->valore; }
    const T& front() const { return m_primo->valore; }
    T& back() { return m_primo->prec->valore; }
    const T& back() const { return m_primo->prec->valore; }

    void push_back(const T& elemento) { Aggancia(nullptr, new Anello{nullptr, nullptr, elemento}); }
    void push_back(T&& elemento) {
        Aggancia(nullptr, new Anello{nullptr, nullptr, std::move(elemento)});
    }
    template <typename... Argomenti> T& emplace_back(Argomenti&&... argomenti) {
        auto* anello = new Anello{nullptr, nullptr, T(std::forward<Argomenti>(argomenti)...)};
        Aggancia(nullptr, anello);
        return anello->valore;
    }
    iterator insert(const_iterator posizione, T elemento) {
        auto* anello = new Anello{nullptr, nullptr, std::move(elemento)};
        Aggancia(posizione.m_anello, anello);
        return {anello, this};
    }
    iterator erase(const_iterator posizione) {
        Anello* anello = posizione.m_anello;
        Anello* dopo = anello->succ;
        Stacca(anello);
        delete anello;
        return {dopo, this};
    }
    // Moves the element at da of altra (this list too) before posizione.
    void splice(const_iterator posizione, ListaCompatta& altra, const_iterator da) {
        Anello* anello = da.m_anello;
        if (anello == posizione.m_anello) {
            return;
        }
        altra.Stacca(anello);
        Aggancia(posizione.m_anello, anello);
    }
    // Moves all of altra before posizione, in its order.
    void splice(const_iterator posizione, ListaCompatta& altra) {
        while (altra.m_primo != nullptr) {
            Anello* anello = altra.m_primo;
            altra.Stacca(anello);
            Aggancia(posizione.m_anello, anello);
        }
    }
    template <typename Condizione> void remove_if(Condizione condizione) {
        for (Anello* anello = m_primo; anello != nullptr;) {
            Anello* dopo = anello->succ;
            if (condizione(std::as_const(anello->valore))) {
                Stacca(anello);
                delete anello;
            }
            anello = dopo;
        }
    }
    void clear() {
        while (m_primo != nullptr) {
            delete std::exchange(m_primo, m_primo->succ);
        }
    }

    bool operator==(const ListaCompatta& altra) const {
        return std::equal(begin(), end(), altra.begin(), altra.end());
    }

private:
    // Puts anello, in no list, before prima (at the end for nullptr).
    void Aggancia(Anello* prima, Anello* anello) {
        if (m_primo == nullptr) {
            anello->prec = anello;
            anello->succ = nullptr;
            m_primo = anello;
        } else if (prima == nullptr) {
            Anello* ultimo = m_primo->prec;
            ultimo->succ = anello;
            anello->prec = ultimo;
            anello->succ = nullptr;
            m_primo->prec = anello;
        } else {
            anello->prec = prima->prec;
            anello->succ = prima;
            if (prima == m_primo) {
                m_primo = anello;
            } else {
                prima->prec->succ = anello;
            }
            prima->prec = anello;
        }
    }
    void Stacca(Anello* anello) {
        if (anello == m_primo) {
            m_primo = anello->succ;
            if (m_primo != nullptr) {
                m_primo->prec = anello->prec;
            }
            return;
        }
        anello->prec->succ = anello->succ;
        if (anello->succ != nullptr) {
            anello->succ->prec = anello->prec;
        } else {
            m_primo->prec = anello->prec;
        }
    }

    Anello* m_primo = nullptr;
};
