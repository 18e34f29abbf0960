// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

// The spelling of words, by one of the system's Hunspell dictionaries, and the user's own
// words, kept one a line in a file of the user's data folder and shared by every language.
class ControlloOrtografico {
public:
    // The dictionary for a language code as a feed gives it ("it", "en-us", "de-AT"), Italian
    // when no language is given. A language without an installed dictionary is not checked:
    // another language's dictionary would mark every right word.
    explicit ControlloOrtografico(const QString& lingua = QStringLiteral("it"),
                                  const QString& personale = PercorsoPersonale());
    ~ControlloOrtografico();

    // The dictionary in use ("it_IT"), empty when there is none.
    const QString& Dizionario() const { return m_dizionario; }
    bool Corretta(const QString& parola) const;
    QStringList Suggerimenti(const QString& parola) const;
    // Takes the word as right from now on, and in later runs.
    void AggiungiAlDizionario(const QString& parola);
    // Takes the word as right in this run only: one the user's file holds already.
    void Accetta(const QString& parola);

    static QString PercorsoPersonale();
    // Where the system's dictionaries are looked for.
    static QStringList CartelleDizionari();
    // The installed dictionary for a language code, or empty.
    static QString DizionarioPer(const QString& lingua);
    // The dictionary that checks a text in lingua, as the constructor picks it; empty when the
    // text is not checked.
    static QString DizionarioDaUsare(const QString& lingua);

private:
    bool Conosciuta(const QString& parola) const;

    std::unique_ptr<Hunspell> m_hunspell;
    QString m_dizionario;
    QString m_personale;
};
