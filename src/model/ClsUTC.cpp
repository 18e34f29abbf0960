// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClsUTC.h"

#include "util/QzErrore.h"
#include "util/TabellaErrori.h"

#include <QRegularExpression>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

namespace {

// Indexed from 0 = Sunday.
const std::array<QLatin1String, 7> NomiGiorni = {
    QLatin1String("Sun"), QLatin1String("Mon"), QLatin1String("Tue"), QLatin1String("Wed"),
    QLatin1String("Thu"), QLatin1String("Fri"), QLatin1String("Sat")};

const std::array<QLatin1String, 12> MesiInglesi = {
    QLatin1String("Jan"), QLatin1String("Feb"), QLatin1String("Mar"), QLatin1String("Apr"),
    QLatin1String("May"), QLatin1String("Jun"), QLatin1String("Jul"), QLatin1String("Aug"),
    QLatin1String("Sep"), QLatin1String("Oct"), QLatin1String("Nov"), QLatin1String("Dec")};

const std::array<QLatin1String, 12> MesiItaliani = {
    QLatin1String("Gen"), QLatin1String("Feb"), QLatin1String("Mar"), QLatin1String("Apr"),
    QLatin1String("Mag"), QLatin1String("Giu"), QLatin1String("Lug"), QLatin1String("Ago"),
    QLatin1String("Set"), QLatin1String("Ott"), QLatin1String("Nov"), QLatin1String("Dic")};

constexpr int NumeroTokenData = 5;

QString DueCifre(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// A half goes to the even neighbour.
double ArrotondaPari(double x) {
    if (std::fabs(x - std::trunc(x)) == 0.5) {
        return 2.0 * std::round(x / 2.0);
    }
    return std::round(x);
}

// A whole number as a 16-bit count: the range of the platform's integers.
int Intero16(int x) {
    if (x < std::numeric_limits<qint16>::min() || x > std::numeric_limits<qint16>::max()) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    return x;
}

int Intero16(double x) {
    const double arrotondato = ArrotondaPari(x);
    if (!(arrotondato >= std::numeric_limits<qint16>::min() &&
          arrotondato <= std::numeric_limits<qint16>::max())) {
        throw QzErrore(TabellaErrori::Overflow);
    }
    return static_cast<int>(arrotondato);
}

// The value of a text that is a sign at most and up to nine digits, nothing else: the tokens
// of nearly every date, which need neither the patterns nor a conversion through double.
std::optional<int> InteroSemplice(QStringView testo) {
    const bool negativo = testo.startsWith(u'-');
    const QStringView cifre = negativo || testo.startsWith(u'+') ? testo.sliced(1) : testo;
    if (cifre.isEmpty() || cifre.size() > 9) {
        return std::nullopt;
    }
    int valore = 0;
    for (const QChar cifra : cifre) {
        if (cifra < u'0' || cifra > u'9') {
            return std::nullopt;
        }
        valore = valore * 10 + (cifra.unicode() - u'0');
    }
    return negativo ? -valore : valore;
}

// The number at the start of a text, to the nearest whole number; 0 when the text does not
// start with one.
int NumeroIniziale(QStringView testo) {
    if (const std::optional<int> intero = InteroSemplice(testo)) {
        return Intero16(*intero);
    }
    static const QRegularExpression numero(
        QStringLiteral("^[+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)"));
    const QRegularExpressionMatch trovato = numero.match(testo.toString());
    return trovato.hasMatch() ? Intero16(trovato.captured().toDouble()) : 0;
}

// White space as the date's tokens are separated by: blank, tab, line feed, vertical tab, form
// feed, carriage return.
bool Separatore(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

using TokenData = QVarLengthArray<QStringView, NumeroTokenData>;

// The first tokens of a text, as views into it.
TokenData PrimiToken(QStringView testo) {
    TokenData token;
    qsizetype i = 0;
    while (token.size() < NumeroTokenData) {
        while (i < testo.size() && Separatore(testo.at(i))) {
            ++i;
        }
        if (i == testo.size()) {
            break;
        }
        const qsizetype inizio = i;
        while (i < testo.size() && !Separatore(testo.at(i))) {
            ++i;
        }
        token.append(testo.sliced(inizio, i - inizio));
    }
    return token;
}

QStringView Token(const TokenData& token, qsizetype indice) {
    if (indice >= token.size()) {
        throw QzErrore(TabellaErrori::IndiceFuoriIntervallo);
    }
    return token.at(indice);
}

// A token of ASCII characters alone names a month when its letters are the same but for
// case, as Qt compares them without case (with 0x20 set, the one other character that could
// match a letter is the same letter in the other case). Other tokens go through Qt's own
// comparison, which also folds the case of characters beyond ASCII.
int NumeroMese(QStringView token) {
    const bool ascii =
        std::all_of(token.begin(), token.end(), [](QChar c) { return c.unicode() < 0x80; });
    const auto stessoNome = [ascii, token](QLatin1String nome) {
        if (!ascii) {
            return token.compare(nome, Qt::CaseInsensitive) == 0;
        }
        if (token.size() != nome.size()) {
            return false;
        }
        for (qsizetype i = 0; i < token.size(); ++i) {
            if ((token.at(i).unicode() | 0x20) != (nome.at(i).unicode() | 0x20)) {
                return false;
            }
        }
        return true;
    };
    for (const auto& nomi : {MesiInglesi, MesiItaliani}) {
        for (std::size_t i = 0; i < nomi.size(); ++i) {
            if (stessoNome(nomi.at(i))) {
                return static_cast<int>(i) + 1;
            }
        }
    }
    throw QzErrore(TabellaErrori::DataMeseNonValido,
                   TabellaErrori::TestoMeseNonValido(token.toString()));
}

// The whole digits a year token starts with, after its sign.
qsizetype CifreAnno(QStringView token) {
    const QStringView cifre =
        token.startsWith(u'+') || token.startsWith(u'-') ? token.sliced(1) : token;
    return std::find_if(cifre.begin(), cifre.end(), [](QChar c) { return c < u'0' || c > u'9'; }) -
           cifre.begin();
}

// RFC 2822: a year of one or two digits from 00 to 49 is 20xx, from 50 to 99 is 19xx. Longer
// years stand as written: "0049" is how the year 49 is written. The calendar has no year 0,
// which reads as 2000 however it is written.
int AnnoCompleto(int anno, qsizetype cifre) {
    if (anno == 0 || (cifre <= 2 && anno > 0 && anno <= 49)) {
        return anno + 2000;
    }
    if (cifre <= 2 && anno >= 50 && anno <= 99) {
        return anno + 1900;
    }
    return anno;
}

// Day, month and year of the tokens after the comma; a day out of range carries into the
// neighbouring months.
QDate DataDeiToken(const TokenData& token) {
    const int giorno = NumeroIniziale(Token(token, 0));
    const int mese = NumeroMese(Token(token, 1));
    const QStringView tokenAnno = Token(token, 2);
    const int anno = AnnoCompleto(NumeroIniziale(tokenAnno), CifreAnno(tokenAnno));
    return QDate(anno, mese, 1).addDays(giorno - 1);
}

// Local time minus UTC in whole minutes, as the zone of the text carries it.
int OffsetMinuti(const QDateTime& valore) {
    return valore.offsetFromUtc() / 60;
}

QString Zona(int minuti) {
    const int assoluti = std::abs(minuti);
    return (minuti < 0 ? QStringLiteral("-") : QStringLiteral("+")) + DueCifre(assoluti / 60) +
           DueCifre(assoluti % 60);
}

// The zone names of RFC 822, in minutes east of UTC. Its one-letter military zones read as
// UTC: RFC 1123 notes that their signs were defined backwards and that they carry no
// trustworthy offset. J is no zone.
std::optional<int> ZonaConNome(QStringView nome) {
    if (nome.size() > 2 && nome.startsWith(u'(') && nome.endsWith(u')')) {
        nome = nome.sliced(1, nome.size() - 2);
    }
    static const std::array<std::pair<QLatin1String, int>, 11> nomi = {{
        {QLatin1String("UT"), 0},
        {QLatin1String("UTC"), 0},
        {QLatin1String("GMT"), 0},
        {QLatin1String("EST"), -5 * 60},
        {QLatin1String("EDT"), -4 * 60},
        {QLatin1String("CST"), -6 * 60},
        {QLatin1String("CDT"), -5 * 60},
        {QLatin1String("MST"), -7 * 60},
        {QLatin1String("MDT"), -6 * 60},
        {QLatin1String("PST"), -8 * 60},
        {QLatin1String("PDT"), -7 * 60},
    }};
    for (const auto& [zona, minuti] : nomi) {
        if (nome.compare(zona, Qt::CaseInsensitive) == 0) {
            return minuti;
        }
    }
    if (nome.size() == 1) {
        const QChar lettera = nome.at(0).toUpper();
        if (lettera >= u'A' && lettera <= u'Z' && lettera != u'J') {
            return 0;
        }
    }
    return std::nullopt;
}

// The zone of the text as minutes east of UTC.
int ZonaMinuti(QStringView token) {
    const auto minuti = [](int valore) { return valore / 100 * 60 + valore % 100; };
    if (const std::optional<int> intero = InteroSemplice(token)) {
        return minuti(Intero16(*intero));
    }
    if (const std::optional<int> nome = ZonaConNome(token)) {
        return *nome;
    }
    const QString testo = token.toString();
    static const QRegularExpression intero(QStringLiteral("^[+-]?[0-9]+$"));
    if (!intero.match(testo).hasMatch()) {
        throw QzErrore(TabellaErrori::TipoNonCorrispondente);
    }
    return minuti(Intero16(testo.toDouble()));
}

// What an RFC 822 text writes: its calendar day, its time of day in seconds (parts out of
// range carry into the next unit) and its zone in minutes east of UTC.
struct DataLetta {
    QDate data;
    qint64 secondi;
    int zona;
};

// Where the date proper starts: after the comma of the day name, or at the day itself, which
// RFC 822 lets a text begin with; nothing when the text has neither.
std::optional<qsizetype> InizioData(QStringView testo) {
    const qsizetype virgola = testo.indexOf(u',');
    if (virgola >= 0) {
        return virgola + 1;
    }
    const auto primo = std::find_if_not(testo.begin(), testo.end(), Separatore);
    if (primo != testo.end() && *primo >= u'0' && *primo <= u'9') {
        return 0;
    }
    return std::nullopt;
}

// The tokens of the date proper, read once; nothing when the text has no date proper.
std::optional<TokenData> TokenDellaData(QStringView testo) {
    const std::optional<qsizetype> inizio = InizioData(testo);
    if (!inizio) {
        return std::nullopt;
    }
    return PrimiToken(testo.sliced(*inizio));
}

// Throws as ToDate does.
DataLetta LeggiToken(const TokenData& token) {
    const QDate data = DataDeiToken(token);

    // Dots and hyphens separate the parts of the time as colons do.
    QStringView orario = Token(token, 3);
    QString conDuePunti;
    if (orario.contains(u'.') || orario.contains(u'-')) {
        conDuePunti = orario.toString();
        conDuePunti.replace(u'.', u':').replace(u'-', u':');
        orario = conDuePunti;
    }
    const qsizetype primi = orario.indexOf(u':');
    if (primi < 0) {
        throw QzErrore(TabellaErrori::DataFormatoNonValido);
    }
    // RFC 822 lets the seconds out: "23:59" is 23:59:00.
    const qsizetype secondi = orario.indexOf(u':', primi + 1);
    const qsizetype fineMinuti = secondi < 0 ? orario.size() : secondi;
    const int ore = NumeroIniziale(orario.first(primi));
    const int minuti = NumeroIniziale(orario.sliced(primi + 1, fineMinuti - primi - 1));
    const int sec = secondi < 0 ? 0 : NumeroIniziale(orario.sliced(secondi + 1));
    const int zona = ZonaMinuti(Token(token, 4));
    return {data, qint64(ore) * 3600 + qint64(minuti) * 60 + sec, zona};
}

DataLetta LeggiData(const QString& testo) {
    const std::optional<TokenData> token = TokenDellaData(testo);
    if (!token) {
        throw QzErrore(TabellaErrori::DataFormatoNonValido);
    }
    return LeggiToken(*token);
}

// A calendar day and a time of day as the clock shows them.
struct Orologio {
    int anno;
    int mese;
    int giorno;
    int ore;
    int minuti;
    int secondi;
};

// "dd/MM/yyyy HH:mm:ss" of a date in the years 1 to 9999. Pages and grids show thousands of
// these: they are written digit by digit into a buffer of their own rather than through a
// format pattern read anew each time.
QString Cifre(const Orologio& orologio) {
    const std::pair<int, char16_t> parti[] = {{orologio.giorno, u'/'},  {orologio.mese, u'/'},
                                              {orologio.anno / 100, 0}, {orologio.anno % 100, u' '},
                                              {orologio.ore, u':'},     {orologio.minuti, u':'},
                                              {orologio.secondi, 0}};
    char16_t testo[19];
    qsizetype lunghezza = 0;
    for (const auto& [numero, dopo] : parti) {
        testo[lunghezza++] = static_cast<char16_t>(u'0' + numero / 10);
        testo[lunghezza++] = static_cast<char16_t>(u'0' + numero % 10);
        if (dopo != 0) {
            testo[lunghezza++] = dopo;
        }
    }
    return QString(reinterpret_cast<const QChar*>(testo), lunghezza);
}

QString DataOraVisualizzata(const QDateTime& valore) {
    const QDate data = valore.date();
    const QTime ora = valore.time();
    const int anno = data.year();
    if (!valore.isValid() || anno < 1 || anno > 9999) {
        return valore.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return Cifre({anno, data.month(), data.day(), ora.hour(), ora.minute(), ora.second()});
}

// The local clock of an instant, from the zone as the C library last read it. Qt's own
// conversion has the library look at the zone file again (a stat) every time, which a page of
// thousands of dates pays thousands of times. Taken only where Qt's conversion is this same
// call (1970 to 2038) and the offset is in whole minutes and the same a minute before and
// after: there ToDate's reading of the text comes to this very clock.
std::optional<Orologio> OrologioLocale(qint64 secondi) {
    constexpr qint64 Margine = 60;
    if (secondi < Margine || secondi > std::numeric_limits<qint32>::max() - Margine) {
        return std::nullopt;
    }
    const auto istante = static_cast<std::time_t>(secondi);
    const std::time_t prima = istante - Margine;
    const std::time_t dopo = istante + Margine;
    std::tm locale{};
    std::tm primo{};
    std::tm ultimo{};
    if (localtime_r(&istante, &locale) == nullptr || localtime_r(&prima, &primo) == nullptr ||
        localtime_r(&dopo, &ultimo) == nullptr || locale.tm_gmtoff % 60 != 0 ||
        primo.tm_gmtoff != locale.tm_gmtoff || ultimo.tm_gmtoff != locale.tm_gmtoff) {
        return std::nullopt;
    }
    // A leap second (60) is no time of day; Qt's clock would not show it.
    if (locale.tm_sec > 59) {
        return std::nullopt;
    }
    return Orologio{locale.tm_year + 1900, locale.tm_mon + 1, locale.tm_mday,
                    locale.tm_hour,        locale.tm_min,     locale.tm_sec};
}

// Seconds since 1970 of a day's midnight on the UTC clock.
qint64 SecondiDelGiorno(QDate data) {
    constexpr qint64 GiornoGiulianoDel1970 = 2440588;
    return (data.toJulianDay() - GiornoGiulianoDel1970) * 86400;
}

} // namespace

ClsUTC::ClsUTC() = default;

QString ClsUTC::GetDataUtc(const QDateTime& valore, bool locale) const {
    // A value never set stands for the zero date, as an empty date does everywhere else; a local
    // time that the clocks skip keeps its date and time, and stands for the time after the skip.
    const QDateTime origine = valore.isValid() ? valore
                              : valore.date().isValid() && valore.time().isValid()
                                  ? DataOraLocale(valore.date(), valore.time())
                                  : DataZero();
    const QDateTime scritto = locale ? origine.toLocalTime() : origine.toUTC();
    const QDate data = scritto.date();
    const QTime ora = scritto.time();
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8")
        .arg(NomiGiorni.at(data.dayOfWeek() % 7), DueCifre(data.day()),
             MesiInglesi.at(data.month() - 1), QString::number(data.year()).rightJustified(4, u'0'),
             DueCifre(ora.hour()), DueCifre(ora.minute()), DueCifre(ora.second()),
             Zona(locale ? OffsetMinuti(scritto) : 0));
}

QDateTime ClsUTC::ToDate(const QString& testo) const {
    if (testo.trimmed().isEmpty()) {
        return DataZero();
    }
    const DataLetta letta = LeggiData(testo);
    // Parts out of range carry into the next unit, as written on the wall clock of the zone.
    const QDateTime orologio = QDateTime(letta.data, QTime(0, 0), Qt::UTC).addSecs(letta.secondi);

    const QDateTime istante = orologio.addSecs(-qint64(letta.zona) * 60).toLocalTime();
    // The usual text, in the local zone of its time: the local clock shows it as written, and
    // one look at the zone database was enough.
    if (istante.isValid() && istante.date() == orologio.date() &&
        istante.time() == orologio.time()) {
        return istante;
    }
    // Zones of the past measured in seconds (local mean time) are written to the minute: a text
    // whose zone is the local one at that time keeps the time as written.
    const QDateTime comeScritto(orologio.date(), orologio.time(), Qt::LocalTime);
    if (comeScritto.isValid() && comeScritto.date() == orologio.date() &&
        comeScritto.time() == orologio.time() && OffsetMinuti(comeScritto) == letta.zona) {
        return comeScritto;
    }
    return istante;
}

std::optional<QDate> ClsUTC::DataLeggibile(const QString& testo) const {
    if (testo.trimmed().isEmpty()) {
        return DataZero().date();
    }
    // The commonest text that does not read, a date of another format, is told without the
    // cost of an exception.
    const std::optional<TokenData> token = TokenDellaData(testo);
    if (!token || token->size() < NumeroTokenData) {
        return std::nullopt;
    }
    try {
        return LeggiToken(*token).data;
    } catch (const QzErrore&) {
        return std::nullopt;
    }
}

QDateTime ClsUTC::DataOraLocale(QDate data, QTime ora) {
    const QDateTime valore(data, ora, Qt::LocalTime);
    if (valore.isValid() || !data.isValid() || !ora.isValid()) {
        return valore;
    }
    // The clock read with the offset in force before the change: a day earlier no zone is yet
    // in the hour it skips.
    const QDateTime orologio(data, ora, Qt::UTC);
    const int primaDelSalto = orologio.addDays(-1).toLocalTime().offsetFromUtc();
    return orologio.addSecs(-primaDelSalto).toLocalTime();
}

QDateTime ClsUTC::DataZero() {
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::LocalTime);
}

void ClsUTC::RileggiFuso() {
    tzset();
}

QString ClsUTC::FormaVisualizzataSePresente(const QString& testo) {
    return testo.isEmpty() ? QString() : FormaVisualizzata(testo);
}

QString ClsUTC::FormaVisualizzata(const QString& testo) {
    try {
        if (!testo.trimmed().isEmpty()) {
            const DataLetta letta = LeggiData(testo);
            const qint64 istante =
                SecondiDelGiorno(letta.data) + letta.secondi - qint64(letta.zona) * 60;
            if (const std::optional<Orologio> orologio = OrologioLocale(istante)) {
                return Cifre(*orologio);
            }
        }
        return DataOraVisualizzata(ClsUTC().ToDate(testo));
    } catch (const QzErrore&) {
        return testo;
    }
}
