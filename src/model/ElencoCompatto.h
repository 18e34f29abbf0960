// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A vector that takes the room of one pointer while it is empty, as the declarations and the
// attributes of most kept nodes are: a feed holds many thousands of nodes, few with either.
template <typename T> class ElencoCompatto {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    ElencoCompatto() = default;
    ElencoCompatto(const ElencoCompatto& altro)
        : m_elementi(altro.empty() ? nullptr
                                   : std::make_unique<std::vector<T>>(*altro.m_elementi)) {}
    ElencoCompatto(ElencoCompatto&&) noexcept = default;
    ElencoCompatto& operator=(const ElencoCompatto& altro) {
        if (this != &altro) {
            *this = ElencoCompatto(altro);
        }
        return *this;
    }
    ElencoCompatto& operator=(ElencoCompatto&&) noexcept = default;
    ~ElencoCompatto() = default;

    bool empty() const { return !m_elementi || m_elementi->empty(); }
    std::size_t size() const { return m_elementi ? m_elementi->size() : 0; }
    iterator begin() { return m_elementi ? m_elementi->data() : nullptr; }
    iterator end() { return begin() + size(); }
    const_iterator begin() const { return m_elementi ? m_elementi->data() : nullptr; }
    const_iterator end() const { return begin() + size(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    T& front() { return m_elementi->front(); }
    const T& front() const { return m_elementi->front(); }
    T& back() { return m_elementi->back(); }
    const T& back() const { return m_elementi->back(); }
    T& operator[](std::size_t i) { return (*m_elementi)[i]; }
    const T& operator[](std::size_t i) const { return (*m_elementi)[i]; }

    void reserve(std::size_t quanti) {
        if (quanti > 0) {
            Elementi().reserve(quanti);
        }
    }
    void push_back(T elemento) { Elementi().push_back(std::move(elemento)); }
    template <typename... Argomenti> T& emplace_back(Argomenti&&... argomenti) {
        return Elementi().emplace_back(std::forward<Argomenti>(argomenti)...);
    }
    iterator erase(const_iterator posizione) {
        const auto indice = posizione - begin();
        m_elementi->erase(m_elementi->begin() + indice);
        return begin() + indice;
    }
    void clear() { m_elementi.reset(); }

    bool operator==(const ElencoCompatto& altro) const {
        return std::equal(begin(), end(), altro.begin(), altro.end());
    }

private:
    std::vector<T>& Elementi() {
        if (!m_elementi) {
            m_elementi = std::make_unique<std::vector<T>>();
        }
        return *m_elementi;
    }

    std::unique_ptr<std::vector<T>> m_elementi;
};
