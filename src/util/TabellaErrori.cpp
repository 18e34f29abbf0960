// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/TabellaErrori.h"

#include "util/NomiFile.h"

QString TabellaErrori::Descrizione(int numero) {
    switch (numero) {
    case Overflow:
        return QStringLiteral("Overflow.");
    case IndiceFuoriIntervallo:
        return QStringLiteral("Indice non compreso nell'intervallo.");
    case TipoNonCorrispondente:
        return QStringLiteral("Tipo non corrispondente.");
    case UnitaNonLeggibile:
        return QStringLiteral("Impossibile leggere l'unità specificata.");
    case ValoreProprietaNonValido:
        return QStringLiteral("Valore della proprietà non valido.");
    case ImmagineNonValida:
        return QStringLiteral("Immagine non valida.");
    case AccessoFile:
        return QStringLiteral("Errore di accesso al percorso/file.");
    case Annullato:
        return QStringLiteral("Operazione annullata dall'utente.");
    case DataFormatoNonValido:
        return TestoDataNonValida();
    case SalvataggioNonConsentito:
        return QStringLiteral("Per salvare il documento è necessario immettere almeno un "
                              "contenuto. Salvataggio non consentito.");
    case ImmagineObjImgMancante:
        return QStringLiteral("E' necessario valorizzare la proprietà objImg.");
    case ImmagineObjDlgMancante:
        return QStringLiteral("E' necessario valorizzare la proprietà objDlg.");
    default:
        return {};
    }
}

QString TabellaErrori::TestoDataNonValida() {
    return QStringLiteral("Formato data/orario non valido (es. Sat, 11 Jun 2005 15:00:00 +0100).");
}

QString TabellaErrori::TestoMeseNonValido(const QString& token) {
    return token.toUpper() + QStringLiteral(": nome mese non valido.");
}

QString TabellaErrori::PercorsoNelTesto(const QString& percorso) {
    // Where letter case tells files apart, the upper-case form would name another file.
    return NomiFile::Confronto() == Qt::CaseInsensitive ? percorso.toUpper() : percorso;
}

QString TabellaErrori::TestoDocumentoNonCaricabile(const QString& percorso) {
    return PercorsoNelTesto(percorso) + QStringLiteral(": impossibile caricare il documento.");
}

QString TabellaErrori::TestoFormatoNonValido(const QString& percorso) {
    return PercorsoNelTesto(percorso) + QStringLiteral(": formato non valido.");
}

QString TabellaErrori::TestoFormatoNonSupportato(const QString& percorso) {
    return PercorsoNelTesto(percorso) + QStringLiteral(": formato non supportato.");
}

QString TabellaErrori::TestoFileNonTrovato(const QString& percorso) {
    return PercorsoNelTesto(percorso) + QStringLiteral(": impossibile trovare il file.");
}

QString TabellaErrori::TestoNonRileggibile(const QString& percorso) {
    return PercorsoNelTesto(percorso) +
           QStringLiteral(": documento non salvato, perché il programma non potrebbe riaprirlo.");
}

QString TabellaErrori::TestoImmagineFileNonTrovato(const QString& percorso) {
    return PercorsoNelTesto(percorso) + QStringLiteral(": file non trovato.");
}

QString TabellaErrori::TestoAccessoFile(const QString& percorso, const QString& motivo) {
    return QStringLiteral("Errore di accesso al percorso/file: ") + percorso +
           QStringLiteral(" (") + motivo + QStringLiteral(").");
}

QString TabellaErrori::TestoDimensioneFuoriIntervallo(const QString& dimensione, qint64 letta,
                                                      qint64 mostrata) {
    return QStringLiteral("Valore della proprietà non valido: %1 dell'immagine letta dal file "
                          "è %2, %3 %4. Il campo mostra %4.")
        .arg(dimensione, QString::number(letta),
             letta > mostrata ? QStringLiteral("oltre il massimo di")
                              : QStringLiteral("sotto il minimo di"),
             QString::number(mostrata));
}

QString TabellaErrori::TestoSpazioEsaurito() {
    return QStringLiteral("Spazio esaurito sul dispositivo");
}

QString TabellaErrori::TestoNonFileRegolare() {
    return QStringLiteral("non è un file regolare");
}

QString TabellaErrori::MotivoNonLetto(const QString& tipo) {
    return QStringLiteral("Il percorso indica ") + tipo +
           QStringLiteral(", non un file regolare: non viene letto.");
}

QString TabellaErrori::MotivoNonSostituito(const QString& tipo) {
    return QStringLiteral("Il percorso indica ") + tipo +
           QStringLiteral(", non un file regolare: non viene sostituito.");
}
