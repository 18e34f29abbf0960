// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

enum class IconaMessaggio { Nessuna, Critico, Domanda, Esclamazione, Informazione };
enum class PulsantiMessaggio { Ok, OkAnnulla, SiNo, SiNoAnnulla };
enum class RispostaMessaggio { Ok, Annulla, Si, No };

// What a file dialog is asked to show. The filter keeps the program's own form,
// "Descrizione|*.a; *.b|Tutti i File (*.*)|*.*".
struct RichiestaFile {
    QString titolo;
    QString filtro;
    QString estensionePredefinita;
    // The folder the dialog starts in (empty: the platform's choice) and the name it proposes.
    QString cartellaIniziale;
    QString nomeIniziale;
    bool fileDeveEsistere = false;
    bool chiediSovrascrittura = false;
    bool cartellaDeveEsistere = false;
    bool nascondiSolaLettura = false;
};

// A whole number asked for, within bounds.
struct RichiestaNumero {
    QString titolo;
    QString testo;
    int minimo = 0;
    int massimo = 0;
    int valore = 0;
};

// A line of text asked for, with the value offered.
struct RichiestaTesto {
    QString titolo;
    QString testo;
    QString valore;
};

// Every message box and file dialog of the program goes through here, so that tests can
// answer them from a script. The core sees only this interface.
class Dialoghi {
public:
    virtual ~Dialoghi() = default;

    RispostaMessaggio Messaggio(const QString& testo, PulsantiMessaggio pulsanti,
                                IconaMessaggio icona, const QString& titolo) {
        return MessaggioDettagliato(testo, pulsanti, icona, titolo, QString());
    }
    // A box with a detailed text the user can unfold (the reason of a refusal); none when empty.
    virtual RispostaMessaggio MessaggioDettagliato(const QString& testo, PulsantiMessaggio pulsanti,
                                                   IconaMessaggio icona, const QString& titolo,
                                                   const QString& dettaglio) = 0;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<QString> ApriFile(const RichiestaFile& richiesta) = 0;
    virtual std::optional<QString> SalvaFile(const RichiestaFile& richiesta) = 0;
    // The number chosen, or nothing when the user cancelled; where nobody can answer, as from
    // the command line, the question is cancelled.
    virtual std::optional<int> ChiediNumero(const RichiestaNumero& richiesta) {
        static_cast<void>(richiesta);
        return std::nullopt;
    }

    // The text typed, or nothing when the user cancelled; where nobody can answer, nothing.
    virtual std::optional<QString> ChiediTesto(const RichiestaTesto& richiesta) {
        static_cast<void>(richiesta);
        return std::nullopt;
    }

    // A box with buttons of its own, the one at predefinito the default: the index of the one
    // chosen, or nothing when the box was closed; where nobody can answer, nothing.
    virtual std::optional<int> Scegli(const QString& testo, IconaMessaggio icona,
                                      const QString& titolo, const QStringList& pulsanti,
                                      int predefinito = 0) {
        static_cast<void>(testo);
        static_cast<void>(icona);
        static_cast<void>(titolo);
        static_cast<void>(pulsanti);
        static_cast<void>(predefinito);
        return std::nullopt;
    }

    // The chosen file; a cancelled dialog raises the cancel error, as every command expects. The
    // chosen file's folder is where the next dialog starts when no document gives one.
    QString ScegliFileDaAprire(const RichiestaFile& richiesta);
    QString ScegliFileDaSalvare(const RichiestaFile& richiesta);

    // The implementation in use; one must have been installed.
    static Dialoghi& Corrente();
    // Installs an implementation (not owned); nullptr removes it.
    static void Imposta(Dialoghi* dialoghi);
};
