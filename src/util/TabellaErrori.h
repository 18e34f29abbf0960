// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The error numbers the program raises and relies on, with their Italian texts.
// Descriptions that carry a path or a token are built by the factories below.
class TabellaErrori {
public:
    // Run-time errors of the platform that the program relies on.
    static constexpr int Overflow = 6;
    static constexpr int IndiceFuoriIntervallo = 9;
    static constexpr int TipoNonCorrispondente = 13;
    static constexpr int UnitaNonLeggibile = 52;
    static constexpr int ValoreProprietaNonValido = 380;
    static constexpr int ImmagineNonValida = 481;
    static constexpr int AccessoFile = 75;
    static constexpr int Annullato = 32755;

    // The program's own errors.
    static constexpr int DataFormatoNonValido = 4453;
    static constexpr int DataMeseNonValido = 4454;
    static constexpr int DocumentoNonCaricabile = 18343;
    static constexpr int DocumentoFormatoNonValido = 18344;
    static constexpr int DocumentoFormatoNonSupportato = 18345;
    static constexpr int FileNonTrovato = 8292;
    static constexpr int SalvataggioNonConsentito = 12883;
    static constexpr int ImmagineObjImgMancante = 8874;
    static constexpr int ImmagineObjDlgMancante = 8875;
    static constexpr int ImmagineFileNonTrovato = 8876;
    // Publishing: a transfer that failed, a profile that cannot be used, a server whose key or
    // certificate is not (or no longer) the trusted one, a password that nobody gave.
    static constexpr int PubblicazioneNonRiuscita = 14501;
    static constexpr int ProfiloNonValido = 14502;
    static constexpr int ServerNonAttendibile = 14503;
    static constexpr int ImprontaCambiata = 14504;
    static constexpr int PasswordMancante = 14505;

    // The fixed text of a number; empty for numbers whose text depends on the case.
    static QString Descrizione(int numero);

    // A path as the messages show it: in upper case where the file system ignores letter case
    // (Windows), as it is where letter case tells files apart.
    static QString PercorsoNelTesto(const QString& percorso);

    static QString TestoDataNonValida();
    static QString TestoMeseNonValido(const QString& token);
    static QString TestoDocumentoNonCaricabile(const QString& percorso);
    static QString TestoFormatoNonValido(const QString& percorso);
    static QString TestoFormatoNonSupportato(const QString& percorso);
    static QString TestoFileNonTrovato(const QString& percorso);
    // A document that was not saved because it would not read back.
    static QString TestoNonRileggibile(const QString& percorso);
    static QString TestoImmagineFileNonTrovato(const QString& percorso);
    // A picture size ("la larghezza", "l'altezza") read from a feed beyond what its field can show,
    // and the bound the field shows instead.
    static QString TestoDimensioneFuoriIntervallo(const QString& dimensione, qint64 letta,
                                                  qint64 mostrata);
    // A file that cannot be written, with the system's reason.
    static QString TestoAccessoFile(const QString& percorso, const QString& motivo);
    // The reason of a write that found the disk full.
    static QString TestoSpazioEsaurito();
    // The short reason of a path that is not a regular file, and the full one of a refused
    // read or write; tipo says what the path is ("una cartella").
    static QString TestoNonFileRegolare();
    static QString MotivoNonLetto(const QString& tipo);
    static QString MotivoNonSostituito(const QString& tipo);
};
