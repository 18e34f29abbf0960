// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ClsUTC.h"
#include "util/QzErrore.h"

#include <QTest>
#include <QTimeZone>

#include <cstdlib>

namespace {

// Builds a UTC instant from calendar fields. Expected values made with it mean the same moment
// whatever zone the tests run in, which lets most tables be shared by all zones.
QDateTime Utc(int anno, int mese, int giorno, int ore, int minuti, int secondi = 0) {
    return QDateTime(QDate(anno, mese, giorno), QTime(ore, minuti, secondi), Qt::UTC);
}

// Builds a reading of the local clock, so the same arguments stand for different instants under
// different zones. It suits tests that look at the written digits and not at the instant behind
// them.
QDateTime Locale(int anno, int mese, int giorno, int ore, int minuti, int secondi = 0) {
    return QDateTime(QDate(anno, mese, giorno), QTime(ore, minuti, secondi), Qt::LocalTime);
}

// Gives the clock digits of a value in its own time spec. The offset and the milliseconds are left
// out, so two values an hour apart in a repeated autumn hour look equal here; tests that care
// compare offsetFromUtc as well.
QString Visto(const QDateTime& valore) {
    return valore.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// The zone a text carries for a local value, worked out from the zone database.
QString ZonaAttesa(const QDateTime& valore) {
    // The offset comes in seconds and the division drops what is less than a minute: 2996 seconds
    // (+00:49:56) gives 49. The sign is tested after this step, so an offset of a few seconds
    // below zero prints as +0000.
    const int minuti = QTimeZone::systemTimeZone().offsetFromUtc(valore) / 60;
    // Hours and minutes are taken from the absolute value because the remainder of a negative
    // number is negative in C++. For -12600 seconds minuti is -210, which prints as -0330.
    return QString::asprintf("%c%02d%02d", minuti < 0 ? '-' : '+', std::abs(minuti) / 60,
                             std::abs(minuti) % 60);
}

// Rows written by hand for one zone run only under that zone.
bool AltraZona(const QString& zona) {
    // The name must match TZ exactly. With TZ unset the variable reads as empty, so every row tied
    // to a named zone is skipped and the zone-independent tables do the work alone. Full coverage
    // needs one run for each zone named in the tables.
    return qEnvironmentVariable("TZ") != zona;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase runs before the others, and a slot ending
// in _data fills the table for the slot with the same name without that ending. Renaming one of a
// pair without the other leaves the test with no rows to fetch.
class TestDate : public QObject {
    Q_OBJECT

private slots:
    // A failure here stops the run before the other tests, so a wrong zone setup shows up as one
    // clear error and not as many wrong dates.
    void initTestCase();
    void lettura_data();
    void lettura();
    void letturaNellaZona_data();
    void letturaNellaZona();
    void errori_data();
    void errori();
    void testoVuoto_data();
    void testoVuoto();
    void scrittura_data();
    void scrittura();
    void scritturaNellaZona_data();
    void scritturaNellaZona();
    void nomiGiorniEMesi();
    void scritturaInUtc();
    void andataRitorno_data();
    void andataRitorno();
    void formaVisualizzata_data();
    void formaVisualizzata();
    void formaVisualizzataComeLettura();
    void dataLeggibile_data();
    void dataLeggibile();
    void oraSaltata_data();
    void oraSaltata();
};

void TestDate::initTestCase() {
    // Without the zone database the C library falls back to UTC without a word.
    const QByteArray zona = qgetenv("TZ");
    // With no TZ set there is no zone name to check against, and the tests run under the zone of
    // the machine.
    if (zona.isEmpty()) {
        return;
    }
    const QTimeZone fuso(zona);
    QVERIFY2(fuso.isValid(), zona.constData());
    // Compares the offset used by toLocalTime with the one the named zone gives. One date in
    // January and one in July catch a missing daylight saving rule in either hemisphere; a single
    // date could agree by chance, as London in January does with UTC.
    for (const QDateTime& campione : {Utc(2005, 1, 15, 12, 0), Utc(2005, 7, 15, 12, 0)}) {
        QCOMPARE(campione.toLocalTime().offsetFromUtc(), fuso.offsetFromUtc(campione));
    }
}

// Each row pairs a text with the UTC instant it must mean. As no row speaks of the local clock,
// the table holds under any zone.
void TestDate::lettura_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QDateTime>("istante");

    QTest::newRow("GMT") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 GMT")
                         << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("UTC fine anno")
        << QStringLiteral("Fri, 31 Dec 2004 23:30:00 UTC") << Utc(2004, 12, 31, 23, 30);
    QTest::newRow("(GMT) e (utc)")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (utc)") << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("forma italiana")
        << QStringLiteral("Sat,11 giu 2005 15.00.00 gmt") << Utc(2005, 6, 11, 15, 0);
    // The day name is neither looked up nor checked against the date, so a nonsense word with a
    // comma is accepted.
    QTest::newRow("giorno ignorato")
        << QStringLiteral("Xyz, 11 Jun 2005 15:00:00 (GMT)") << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("trattini") << QStringLiteral("Sat, 11 JUN 2005 15-00-00 GMT")
                              << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("spazi in piu") << QStringLiteral("\n  Sat,   11  Jun\t2005 15:00:00   GMT\r\n")
                                  << Utc(2005, 6, 11, 15, 0);
    // Reading stops at the zone. The offset +0100 is taken off 15:00 to give 14:00, and the words
    // after it change nothing.
    QTest::newRow("token oltre il quinto")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100 (CET) altro") << Utc(2005, 6, 11, 14, 0);
    QTest::newRow("cifre singole")
        << QStringLiteral("Sat, 1 Jun 2005 7:5:3 GMT") << Utc(2005, 6, 1, 7, 5, 3);
    // The time is cut at its separators and pieces after the third are dropped, so 99 is not an
    // error.
    QTest::newRow("oltre il secondo separatore")
        << QStringLiteral("Sat, 11 Jun 2005 15:10:20:99 GMT") << Utc(2005, 6, 11, 15, 10, 20);
    // An empty piece counts as zero: 15:: is 15:00:00. This differs from a time with no separator
    // at all, which errori_data expects to be refused.
    QTest::newRow("parti vuote") << QStringLiteral("Sat, 11 Jun 2005 15:: GMT")
                                 << Utc(2005, 6, 11, 15, 0);
    // RFC 822 lets the day name and the seconds out.
    QTest::newRow("senza giorno della settimana")
        << QStringLiteral("09 Feb 2006 23:59:45 +0000") << Utc(2006, 2, 9, 23, 59, 45);
    QTest::newRow("senza giorno, spazi prima")
        << QStringLiteral(" \t9 Feb 2006 23:59:45 GMT") << Utc(2006, 2, 9, 23, 59, 45);
    QTest::newRow("senza secondi")
        << QStringLiteral("Thu, 09 Feb 2006 23:59 +0000") << Utc(2006, 2, 9, 23, 59);
    // Both optional parts are missing at once, so the pieces must be told apart without counting
    // from a fixed place. Adding five hours to 23:59 gives 04:59 on 10 February.
    QTest::newRow("senza giorno né secondi")
        << QStringLiteral("09 Feb 2006 23:59 -0500") << Utc(2006, 2, 10, 4, 59);
    QTest::newRow("senza secondi, con punto")
        << QStringLiteral("Thu, 09 Feb 2006 23.59 GMT") << Utc(2006, 2, 9, 23, 59);

    // The zone names of RFC 822, in any letter case and in parentheses.
    QTest::newRow("UT") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 UT")
                        << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("(ut)") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (ut)")
                          << Utc(2005, 6, 11, 15, 0);
    // The named zones have fixed offsets, whatever the season of the date: EST is five hours
    // behind, so 15:00 becomes 20:00 UTC even in June, when New York itself keeps EDT.
    QTest::newRow("EST") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 EST")
                         << Utc(2005, 6, 11, 20, 0);
    QTest::newRow("edt") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 edt")
                         << Utc(2005, 6, 11, 19, 0);
    QTest::newRow("CST") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 CST")
                         << Utc(2005, 6, 11, 21, 0);
    QTest::newRow("Cdt") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 Cdt")
                         << Utc(2005, 6, 11, 20, 0);
    QTest::newRow("MST") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 MST")
                         << Utc(2005, 6, 11, 22, 0);
    QTest::newRow("(MDT)") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (MDT)")
                           << Utc(2005, 6, 11, 21, 0);
    // PST is eight hours behind: 20:00 plus 8 is 28, so the day, the month and the year all
    // change.
    QTest::newRow("PST nel giorno dopo")
        << QStringLiteral("Fri, 31 Dec 2004 20:00:00 PST") << Utc(2005, 1, 1, 4, 0);
    QTest::newRow("(pdt)") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (pdt)")
                           << Utc(2005, 6, 11, 22, 0);
    // The name ends at the space, so the words in parentheses after it are not part of the zone.
    QTest::newRow("EST e altro") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 EST (New York)")
                                 << Utc(2005, 6, 11, 20, 0);
    // Military letters read as UTC, whatever offset RFC 822 gave them.
    QTest::newRow("Z") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 Z") << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("a") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 a") << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("M") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 M") << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("(Y)") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (Y)")
                         << Utc(2005, 6, 11, 15, 0);

    QTest::newRow("+0100") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0100")
                           << Utc(2005, 6, 11, 14, 0);
    QTest::newRow("+0530") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0530")
                           << Utc(2005, 6, 11, 9, 30);
    // The sign belongs to the minutes as well as the hours. 15:00 plus 3:30 gives 18:30; if the
    // minutes were counted as positive the result would be 17:30.
    QTest::newRow("-0330") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 -0330")
                           << Utc(2005, 6, 11, 18, 30);
    QTest::newRow("-0800") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 -0800")
                           << Utc(2005, 6, 11, 23, 0);
    QTest::newRow("+0000") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0000")
                           << Utc(2005, 6, 11, 15, 0);
    // Four digits with no sign are taken as a positive offset, so 0200 takes two hours off.
    QTest::newRow("zona senza segno")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 0200") << Utc(2005, 6, 11, 13, 0);
    QTest::newRow("zona nel giorno prima")
        << QStringLiteral("Sat, 01 Jan 2005 02:00:00 +0500") << Utc(2004, 12, 31, 21, 0);
    QTest::newRow("zona nel giorno dopo")
        << QStringLiteral("Fri, 31 Dec 2004 22:00:00 -0330") << Utc(2005, 1, 1, 1, 30);

    // Short years are completed around a pivot: 0 to 49 go to 2000 and later, 50 to 99 to 1900 and
    // later. The rows for 49 and 50 hold the two sides of that limit.
    QTest::newRow("anno 05") << QStringLiteral("Sat, 11 Jun 05 15:00:00 GMT")
                             << Utc(2005, 6, 11, 15, 0);
    QTest::newRow("anno 00") << QStringLiteral("Sat, 11 Jun 00 15:00:00 GMT")
                             << Utc(2000, 6, 11, 15, 0);
    QTest::newRow("anno 49") << QStringLiteral("Sat, 11 Jun 49 15:00:00 GMT")
                             << Utc(2049, 6, 11, 15, 0);
    QTest::newRow("anno 50") << QStringLiteral("Sat, 11 Jun 50 15:00:00 GMT")
                             << Utc(1950, 6, 11, 15, 0);
    QTest::newRow("anno 99") << QStringLiteral("Sat, 11 Jun 99 15:00:00 GMT")
                             << Utc(1999, 6, 11, 15, 0);
    // Three digits are a full year, so 100 is the year 100 and gets no century added.
    QTest::newRow("anno 100") << QStringLiteral("Sat, 11 Jun 100 15:00:00 GMT")
                              << Utc(100, 6, 11, 15, 0);
    QTest::newRow("anno 5") << QStringLiteral("Sat, 11 Jun 5 15:00:00 GMT")
                            << Utc(2005, 6, 11, 15, 0);
    // Only one or two digits are completed: "0049" is how the year 49 is written.
    QTest::newRow("anno 0049") << QStringLiteral("Fri, 11 Jun 0049 15:00:00 GMT")
                               << Utc(49, 6, 11, 15, 0);
    QTest::newRow("anno 049") << QStringLiteral("Fri, 11 Jun 049 15:00:00 GMT")
                              << Utc(49, 6, 11, 15, 0);
    QTest::newRow("anno 0099") << QStringLiteral("Fri, 11 Jun 0099 15:00:00 GMT")
                               << Utc(99, 6, 11, 15, 0);
    QTest::newRow("anno 0005") << QStringLiteral("Fri, 11 Jun 0005 15:00:00 GMT")
                               << Utc(5, 6, 11, 15, 0);
    // The sign is not counted as a digit: +49 has two digits and is completed to 2049, unlike 049.
    QTest::newRow("anno +49") << QStringLiteral("Fri, 11 Jun +49 15:00:00 GMT")
                              << Utc(2049, 6, 11, 15, 0);
    // No year 0 in the calendar: it reads as 2000 in any form.
    QTest::newRow("anno 0000") << QStringLiteral("Sat, 11 Jun 0000 15:00:00 GMT")
                               << Utc(2000, 6, 11, 15, 0);
    // A year that does not begin with a number reads as 0 and then follows the rule for year 0, so
    // no error is raised.
    QTest::newRow("anno senza numero")
        << QStringLiteral("Sat, 11 Jun x 15:00:00 GMT") << Utc(2000, 6, 11, 15, 0);

    // Fields out of range roll over into their neighbours instead of failing. Day 0 is the day
    // before the first, so 0 March is 28 February, or the 29th in a leap year.
    QTest::newRow("giorno 0") << QStringLiteral("Sat, 0 Mar 2005 12:00:00 GMT")
                              << Utc(2005, 2, 28, 12, 0);
    QTest::newRow("giorno 0 bisestile")
        << QStringLiteral("Sat, 0 Mar 2004 12:00:00 GMT") << Utc(2004, 2, 29, 12, 0);
    QTest::newRow("giorno 32") << QStringLiteral("Sat, 32 Dec 2005 12:00:00 GMT")
                               << Utc(2006, 1, 1, 12, 0);
    // Counting back goes on below zero: day 0 is 28 February, so day -1 is the 27th.
    QTest::newRow("giorno negativo")
        << QStringLiteral("Sat, -1 Mar 2005 12:00:00 GMT") << Utc(2005, 2, 27, 12, 0);
    // Hour 24 carries into the next day, here also into the next month and year.
    QTest::newRow("ora 24") << QStringLiteral("Sat, 31 Dec 2005 24:00:00 GMT")
                            << Utc(2006, 1, 1, 0, 0);
    // The 75 minutes carry one hour and leave 15, so 10:75 is 11:15.
    QTest::newRow("minuti 75") << QStringLiteral("Sat, 11 Jun 2005 10:75:00 GMT")
                               << Utc(2005, 6, 11, 11, 15);
    QTest::newRow("secondi 3600") << QStringLiteral("Sat, 11 Jun 2005 10:00:3600 GMT")
                                  << Utc(2005, 6, 11, 11, 0);
    // A number is read from the start of the word. Here the x comes first, so the day is 0 and the
    // date falls back to 31 May; in 11th the digits come first and the rest is ignored.
    QTest::newRow("giorno senza numero")
        << QStringLiteral("Sat, x11 Jun 2005 12:00:00 GMT") << Utc(2005, 5, 31, 12, 0);
    QTest::newRow("ora senza numero")
        << QStringLiteral("Sat, 11 Jun 2005 aa:30:00 GMT") << Utc(2005, 6, 11, 0, 30);
    QTest::newRow("giorno con testo dopo")
        << QStringLiteral("Sat, 11th Jun 2005 12:00:00 GMT") << Utc(2005, 6, 11, 12, 0);

    // A half goes to the even neighbour.
    QTest::newRow("giorno 11.5") << QStringLiteral("Sat, 11.5 Jun 2005 12:00:00 GMT")
                                 << Utc(2005, 6, 12, 12, 0);
    // Together with the 11.5 row this tells the rule from plain rounding up: 11.5 and 12.5 both
    // give 12. With 12.51 the value is past the half and goes to 13.
    QTest::newRow("giorno 12.5") << QStringLiteral("Sat, 12.5 Jun 2005 12:00:00 GMT")
                                 << Utc(2005, 6, 12, 12, 0);
    QTest::newRow("giorno 12.51") << QStringLiteral("Sat, 12.51 Jun 2005 12:00:00 GMT")
                                  << Utc(2005, 6, 13, 12, 0);
    // 0.5 rounds to the even 0, and day 0 then rolls back to 31 May.
    QTest::newRow("giorno 0.5") << QStringLiteral("Sat, 0.5 Jun 2005 12:00:00 GMT")
                                << Utc(2005, 5, 31, 12, 0);
    QTest::newRow("anno 2004.5") << QStringLiteral("Sat, 11 Jun 2004.5 12:00:00 GMT")
                                 << Utc(2004, 6, 11, 12, 0);
    QTest::newRow("anno 2005.5") << QStringLiteral("Sat, 11 Jun 2005.5 12:00:00 GMT")
                                 << Utc(2006, 6, 11, 12, 0);
    // 32767 is the top of a signed 16-bit number. The value is rounded before the limit is
    // checked, so 32767.4 still fits and means 32766 days after 1 January; errori_data has
    // 32767.5, which does not fit.
    QTest::newRow("giorno 32767.4") << QStringLiteral("Sat, 32767.4 Jan 2000 00:00:00 GMT")
                                    << Utc(2000, 1, 1, 0, 0).addDays(32766);
}

void TestDate::lettura() {
    QFETCH(QString, testo);
    QFETCH(QDateTime, istante);

    const QDateTime letto = ClsUTC().ToDate(testo);
    // Comparing two QDateTime values looks at the instant and not at the time spec, so a result
    // left in UTC would pass the next check. The spec is therefore checked by itself.
    QCOMPARE(letto.timeSpec(), Qt::LocalTime);
    QCOMPARE(letto.toUTC(), istante);
}

// Here the expected value is what a clock in the named zone shows, with the offset in seconds
// beside it. These rows prove the step from the instant to the local clock, which lettura hides by
// converting back to UTC.
void TestDate::letturaNellaZona_data() {
    QTest::addColumn<QString>("zona");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("visto");
    QTest::addColumn<int>("offset");

    QTest::newRow("Roma GMT estate")
        << QStringLiteral("Europe/Rome") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 GMT")
        << QStringLiteral("11/06/2005 17:00:00") << 7200;
    QTest::newRow("Roma UTC inverno")
        << QStringLiteral("Europe/Rome") << QStringLiteral("Fri, 31 Dec 2004 23:30:00 UTC")
        << QStringLiteral("01/01/2005 00:30:00") << 3600;
    // In Rome 02:30 comes twice on this night. With +0200 the instant is 00:30 UTC, with +0100 it
    // is 01:30 UTC; both show the same digits, and the offsets 7200 and 3600 are the only
    // difference between this row and the next.
    QTest::newRow("Roma ora doppia, prima")
        << QStringLiteral("Europe/Rome") << QStringLiteral("Sun, 27 Oct 2024 02:30:00 +0200")
        << QStringLiteral("27/10/2024 02:30:00") << 7200;
    QTest::newRow("Roma ora doppia, seconda")
        << QStringLiteral("Europe/Rome") << QStringLiteral("Sun, 27 Oct 2024 02:30:00 +0100")
        << QStringLiteral("27/10/2024 02:30:00") << 3600;
    // Rome has no 02:30 on this day, but the written offset still fixes an instant. 02:30 +0100 is
    // 01:30 UTC, after the change at 01:00 UTC, and shows as 03:30. In the next row +0200 gives
    // 00:30 UTC, before the change, and shows as 01:30.
    QTest::newRow("Roma ora mancante, +0100")
        << QStringLiteral("Europe/Rome") << QStringLiteral("Sun, 31 Mar 2024 02:30:00 +0100")
        << QStringLiteral("31/03/2024 03:30:00") << 7200;
    QTest::newRow("Roma ora mancante, +0200")
        << QStringLiteral("Europe/Rome") << QStringLiteral("Sun, 31 Mar 2024 02:30:00 +0200")
        << QStringLiteral("31/03/2024 01:30:00") << 3600;
    QTest::newRow("New York da +0530")
        << QStringLiteral("America/New_York") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0530")
        << QStringLiteral("11/06/2005 05:30:00") << -14400;
    QTest::newRow("New York GMT inverno")
        << QStringLiteral("America/New_York") << QStringLiteral("Sat, 01 Jan 2005 03:00:00 GMT")
        << QStringLiteral("31/12/2004 22:00:00") << -18000;
    QTest::newRow("Kolkata GMT") << QStringLiteral("Asia/Kolkata")
                                 << QStringLiteral("Sat, 11 Jun 2005 15:00:00 GMT")
                                 << QStringLiteral("11/06/2005 20:30:00") << 19800;
    QTest::newRow("Kolkata propria zona")
        << QStringLiteral("Asia/Kolkata") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0530")
        << QStringLiteral("11/06/2005 15:00:00") << 19800;
    QTest::newRow("St John's inverno")
        << QStringLiteral("America/St_Johns") << QStringLiteral("Sat, 15 Jan 2005 12:00:00 UTC")
        << QStringLiteral("15/01/2005 08:30:00") << -12600;
    // The text has the winter offset in July: 12:00 -0330 is 15:30 UTC, and the summer clock at
    // -02:30 shows 13:00. The offset in the text and the one of the local zone must stay apart.
    QTest::newRow("St John's estate")
        << QStringLiteral("America/St_Johns") << QStringLiteral("Mon, 11 Jul 2005 12:00:00 -0330")
        << QStringLiteral("11/07/2005 13:00:00") << -9000;
    QTest::newRow("Adelaide estate")
        << QStringLiteral("Australia/Adelaide") << QStringLiteral("Sat, 15 Jan 2005 12:00:00 GMT")
        << QStringLiteral("15/01/2005 22:30:00") << 37800;
    QTest::newRow("Roma EST") << QStringLiteral("Europe/Rome")
                              << QStringLiteral("Sat, 11 Jun 2005 15:00:00 EST")
                              << QStringLiteral("11/06/2005 22:00:00") << 7200;
    QTest::newRow("New York EST inverno")
        << QStringLiteral("America/New_York") << QStringLiteral("Sat, 15 Jan 2005 12:00:00 EST")
        << QStringLiteral("15/01/2005 12:00:00") << -18000;
    QTest::newRow("New York EDT estate")
        << QStringLiteral("America/New_York") << QStringLiteral("Mon, 11 Jul 2005 12:00:00 EDT")
        << QStringLiteral("11/07/2005 12:00:00") << -14400;
    // EST keeps its five hours in July: 12:00 is 17:00 UTC, which New York in summer shows as
    // 13:00. The EDT row above keeps its 12:00.
    QTest::newRow("New York EST in estate")
        << QStringLiteral("America/New_York") << QStringLiteral("Mon, 11 Jul 2005 12:00:00 EST")
        << QStringLiteral("11/07/2005 13:00:00") << -14400;
    // PDT is seven hours behind, so the instant is 22:00 UTC; adding 5:30 passes midnight and
    // gives 03:30 of the next day.
    QTest::newRow("Kolkata PDT") << QStringLiteral("Asia/Kolkata")
                                 << QStringLiteral("Sat, 11 Jun 2005 15:00:00 PDT")
                                 << QStringLiteral("12/06/2005 03:30:00") << 19800;
    QTest::newRow("Adelaide militare")
        << QStringLiteral("Australia/Adelaide") << QStringLiteral("Sat, 15 Jan 2005 12:00:00 N")
        << QStringLiteral("15/01/2005 22:30:00") << 37800;
    QTest::newRow("UTC da -0800") << QStringLiteral("UTC")
                                  << QStringLiteral("Sat, 11 Jun 2005 20:00:00 -0800")
                                  << QStringLiteral("12/06/2005 04:00:00") << 0;
}

void TestDate::letturaNellaZona() {
    QFETCH(QString, zona);
    QFETCH(QString, testo);
    QFETCH(QString, visto);
    QFETCH(int, offset);
    // The zone is fixed for the whole process, so a row cannot switch to its own. QSKIP leaves
    // this row, and the next ones still run.
    if (AltraZona(zona)) {
        QSKIP("expected value written by hand for another zone");
    }

    const QDateTime letto = ClsUTC().ToDate(testo);
    QCOMPARE(Visto(letto), visto);
    // Needed beside the digits: in the repeated hour the text of the two values is the same.
    QCOMPARE(letto.offsetFromUtc(), offset);
}

// The rows fix the error numbers and also which error wins when a text has more than one fault. An
// empty descrizione means that the wording is not compared.
void TestDate::errori_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("descrizione");

    const QString formato =
        QStringLiteral("Formato data/orario non valido (es. Sat, 11 Jun 2005 15:00:00 +0100).");
    QTest::newRow("giorno della settimana senza virgola")
        << QStringLiteral("Sat 11 Jun 2005 15:00:00 GMT") << 4453 << formato;
    QTest::newRow("orario senza separatori")
        << QStringLiteral("Sat, 11 Jun 2005 150000 GMT") << 4453 << formato;
    // The message quotes the month in capitals, whatever case the text has. Names must match in
    // their short form, so June and giugno fail as well.
    QTest::newRow("mese sconosciuto") << QStringLiteral("Sat, 11 Foo 2005 15:00:00 GMT") << 4454
                                      << QStringLiteral("FOO: nome mese non valido.");
    QTest::newRow("mese intero") << QStringLiteral("Sat, 11 June 2005 15:00:00 GMT") << 4454
                                 << QStringLiteral("JUNE: nome mese non valido.");
    // The time is missing too, yet the month is the error reported: the pieces are judged from
    // left to right, and the month comes before the time.
    QTest::newRow("mese prima dell'orario") << QStringLiteral("Sat, 11 giugno 2005") << 4454
                                            << QStringLiteral("GIUGNO: nome mese non valido.");
    // The zone is missing as well, but the time without separators is refused first, with 4453 and
    // not with the 9 of a missing piece.
    QTest::newRow("orario prima della zona")
        << QStringLiteral("Sat, 11 Jun 2005 15") << 4453 << formato;

    // Numbers of the run-time errors: their texts come from the table of errors.
    QTest::newRow("senza zona") << QStringLiteral("Sat, 11 Jun 2005 15:00:00") << 9 << QString();
    QTest::newRow("solo il giorno della settimana") << QStringLiteral("Sat,") << 9 << QString();
    QTest::newRow("senza mese") << QStringLiteral("Sat, 11") << 9 << QString();
    QTest::newRow("senza anno") << QStringLiteral("Sat, 11 Jun") << 9 << QString();
    QTest::newRow("senza orario") << QStringLiteral("Sat, 11 Jun 2005  ") << 9 << QString();
    QTest::newRow("zona sconosciuta")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 XYZ") << 13 << QString();
    QTest::newRow("zona CET") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 CET") << 13 << QString();
    QTest::newRow("lettera J") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 J") << 13 << QString();
    QTest::newRow("parentesi aperta")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 (EST") << 13 << QString();
    QTest::newRow("nome con altro")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 ESTX") << 13 << QString();
    QTest::newRow("parentesi vuote")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 ()") << 13 << QString();
    // An offset with a colon is not among the accepted forms. The whole word is refused, not cut
    // at the colon and read as +01.
    QTest::newRow("zona con due punti")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +01:00") << 13 << QString();
    QTest::newRow("zona decimale")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 1.5") << 13 << QString();
    // The month is unknown too, but the day is converted first and does not fit in 16 bits, so the
    // number is 6 and not 4454.
    QTest::newRow("giorno oltre 16 bit")
        << QStringLiteral("Sat, 40000 Foo 2005 15:00:00 GMT") << 6 << QString();
    // The half goes to the even neighbour, 32768, which is one past the limit. On the other side
    // -32769 is one below the lowest value, -32768.
    QTest::newRow("giorno 32767.5")
        << QStringLiteral("Sat, 32767.5 Jun 2005 15:00:00 GMT") << 6 << QString();
    QTest::newRow("giorno -32769")
        << QStringLiteral("Sat, -32769 Jun 2005 15:00:00 GMT") << 6 << QString();
    // A 1 with 400 zeros is beyond what a double can hold, so this tests a number too large for
    // the conversion itself and not just for the year. It must end in the same error 6.
    QTest::newRow("anno enorme") << QStringLiteral("Sat, 11 Jun 1") + QString(400, u'0') +
                                        QStringLiteral(" 15:00:00 GMT")
                                 << 6 << QString();
    QTest::newRow("ora oltre 16 bit")
        << QStringLiteral("Sat, 11 Jun 2005 99999:00:00 GMT") << 6 << QString();
    QTest::newRow("zona oltre 16 bit")
        << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +99999") << 6 << QString();
}

void TestDate::errori() {
    QFETCH(QString, testo);
    QFETCH(int, numero);
    QFETCH(QString, descrizione);

    try {
        // The result is dropped because the call is expected to throw. QFAIL then records the
        // failure and returns from the slot, so the handler below cannot take it for the expected
        // error.
        ClsUTC().ToDate(testo);
        QFAIL("the text was read");
    } catch (const QzErrore& errore) {
        QCOMPARE(errore.Numero(), numero);
        QVERIFY(!errore.Descrizione().isEmpty());
        // For the rows without a wording, a text that is not empty is enough, and the test does
        // not depend on the words in the table of errors.
        if (!descrizione.isEmpty()) {
            QCOMPARE(errore.Descrizione(), descrizione);
        }
    }
}

// A text with nothing but white space counts as empty, line ends and tabs included, and must not
// raise the error of a missing piece.
void TestDate::testoVuoto_data() {
    QTest::addColumn<QString>("testo");
    QTest::newRow("vuoto") << QString();
    QTest::newRow("spazi") << QStringLiteral("   ");
    QTest::newRow("a capo") << QStringLiteral("\r\n\t");
}

void TestDate::testoVuoto() {
    QFETCH(QString, testo);

    const QDateTime letto = ClsUTC().ToDate(testo);
    QCOMPARE(letto, ClsUTC::DataZero());
    QCOMPARE(letto.timeSpec(), Qt::LocalTime);
    QCOMPARE(Visto(letto), QStringLiteral("30/12/1899 00:00:00"));
    // A blank text shows the zero date. It is not handed back as it stands, as formaVisualizzata
    // expects for a text that cannot be read.
    QCOMPARE(ClsUTC::FormaVisualizzata(testo), QStringLiteral("30/12/1899 00:00:00"));
}

// The expected texts end with a space because scrittura adds the zone to them. The digits come
// from the local clock and are the same under any zone; the offset is not, and so is left out
// here.
void TestDate::scrittura_data() {
    QTest::addColumn<QDateTime>("valore");
    QTest::addColumn<QString>("senzaZona");

    QTest::newRow("martedi") << Locale(2005, 7, 5, 9, 3, 7)
                             << QStringLiteral("Tue, 05 Jul 2005 09:03:07 ");
    QTest::newRow("sabato") << Locale(2005, 6, 11, 15, 0)
                            << QStringLiteral("Sat, 11 Jun 2005 15:00:00 ");
    QTest::newRow("sera") << Locale(2005, 7, 5, 21, 3, 7)
                          << QStringLiteral("Tue, 05 Jul 2005 21:03:07 ");
    QTest::newRow("bisestile") << Locale(2024, 2, 29, 0, 0)
                               << QStringLiteral("Thu, 29 Feb 2024 00:00:00 ");
    QTest::newRow("fine secolo") << Locale(1999, 12, 31, 23, 59, 59)
                                 << QStringLiteral("Fri, 31 Dec 1999 23:59:59 ");
    // Milliseconds are cut and not rounded: 7.9 seconds are written as 07.
    QTest::newRow("millisecondi") << Locale(2005, 7, 5, 9, 3, 7).addMSecs(900)
                                  << QStringLiteral("Tue, 05 Jul 2005 09:03:07 ");
    // The year is padded to four digits. This matters most for years below 100, since a year
    // written with one or two digits would be read back in another century.
    QTest::newRow("anno a tre cifre")
        << Locale(999, 1, 1, 12, 0) << QStringLiteral("Tue, 01 Jan 0999 12:00:00 ");
    QTest::newRow("data zero") << ClsUTC::DataZero()
                               << QStringLiteral("Sat, 30 Dec 1899 00:00:00 ");
    // A null QDateTime is written as the zero date and raises no error.
    QTest::newRow("valore mai dato") << QDateTime() << QStringLiteral("Sat, 30 Dec 1899 00:00:00 ");
}

void TestDate::scrittura() {
    QFETCH(QDateTime, valore);
    QFETCH(QString, senzaZona);

    // An invalid value has no offset to ask for, so the expected zone is that of the zero date,
    // which is what gets written. That zone is looked up for 1899 and may differ from the one in
    // force today.
    const QDateTime locale = valore.isValid() ? valore.toLocalTime() : ClsUTC::DataZero();
    QCOMPARE(ClsUTC().GetDataUtc(valore), senzaZona + ZonaAttesa(locale));
}

// Here the whole text is written by hand, offset included, so these rows do not lean on
// ZonaAttesa. The instants are in UTC, which lets the two passes of a repeated hour be named
// without doubt: 00:30 and 01:30 UTC are both 02:30 in Rome.
void TestDate::scritturaNellaZona_data() {
    QTest::addColumn<QString>("zona");
    QTest::addColumn<QDateTime>("istante");
    QTest::addColumn<QString>("testo");

    QTest::newRow("UTC") << QStringLiteral("UTC") << Utc(2005, 7, 5, 9, 3, 7)
                         << QStringLiteral("Tue, 05 Jul 2005 09:03:07 +0000");
    QTest::newRow("Roma inverno") << QStringLiteral("Europe/Rome") << Utc(2005, 1, 15, 11, 0)
                                  << QStringLiteral("Sat, 15 Jan 2005 12:00:00 +0100");
    QTest::newRow("Roma estate") << QStringLiteral("Europe/Rome") << Utc(2005, 6, 11, 13, 0)
                                 << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0200");
    QTest::newRow("Roma ora doppia, prima")
        << QStringLiteral("Europe/Rome") << Utc(2024, 10, 27, 0, 30)
        << QStringLiteral("Sun, 27 Oct 2024 02:30:00 +0200");
    QTest::newRow("Roma ora doppia, seconda")
        << QStringLiteral("Europe/Rome") << Utc(2024, 10, 27, 1, 30)
        << QStringLiteral("Sun, 27 Oct 2024 02:30:00 +0100");
    QTest::newRow("New York inverno")
        << QStringLiteral("America/New_York") << Utc(2005, 1, 15, 17, 0)
        << QStringLiteral("Sat, 15 Jan 2005 12:00:00 -0500");
    QTest::newRow("New York estate")
        << QStringLiteral("America/New_York") << Utc(2005, 7, 5, 13, 3, 7)
        << QStringLiteral("Tue, 05 Jul 2005 09:03:07 -0400");
    QTest::newRow("Kolkata") << QStringLiteral("Asia/Kolkata") << Utc(2005, 6, 11, 9, 30)
                             << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +0530");
    QTest::newRow("St John's inverno")
        << QStringLiteral("America/St_Johns") << Utc(2005, 1, 15, 15, 30)
        << QStringLiteral("Sat, 15 Jan 2005 12:00:00 -0330");
    // 14:30 UTC less 2:30 is 12:00. A negative offset with minutes shows whether hours and minutes
    // are split correctly: rounding down to whole hours would write -03 in place of -02.
    QTest::newRow("St John's estate")
        << QStringLiteral("America/St_Johns") << Utc(2005, 7, 11, 14, 30)
        << QStringLiteral("Mon, 11 Jul 2005 12:00:00 -0230");
    QTest::newRow("Adelaide estate")
        << QStringLiteral("Australia/Adelaide") << Utc(2005, 1, 15, 1, 30)
        << QStringLiteral("Sat, 15 Jan 2005 12:00:00 +1030");
    QTest::newRow("Adelaide inverno")
        << QStringLiteral("Australia/Adelaide") << Utc(2005, 7, 15, 2, 30)
        << QStringLiteral("Fri, 15 Jul 2005 12:00:00 +0930");
}

void TestDate::scritturaNellaZona() {
    QFETCH(QString, zona);
    QFETCH(QDateTime, istante);
    QFETCH(QString, testo);
    if (AltraZona(zona)) {
        QSKIP("expected value written by hand for another zone");
    }

    // The same instant is passed once as local time and once as UTC. The text must follow the
    // instant and not the spec of the value, so both calls give the local clock.
    QCOMPARE(ClsUTC().GetDataUtc(istante.toLocalTime()), testo);
    QCOMPARE(ClsUTC().GetDataUtc(istante), testo);
}

void TestDate::nomiGiorniEMesi() {
    const QStringList giorni = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                                QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                                QStringLiteral("Sat")};
    // Seven days in a row, from 3 to 9 July, meet each day name once. The comma is compared too,
    // since the reader needs it to recognise a day name.
    for (int i = 0; i < giorni.size(); ++i) {
        // 3 July 2005 is a Sunday.
        QCOMPARE(ClsUTC().GetDataUtc(Locale(2005, 7, 3 + i, 12, 0)).left(4),
                 giorni.at(i) + QStringLiteral(","));
    }
    const QStringList inglesi =
        QStringLiteral("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec").split(u' ');
    const QStringList italiani =
        QStringLiteral("Gen Feb Mar Apr Mag Giu Lug Ago Set Ott Nov Dic").split(u' ');
    for (int mese = 1; mese <= 12; ++mese) {
        // In a text such as "Tue, 05 Jul 2005" the month starts at position 8, after the three
        // letters, the comma, the space, the two-digit day and another space. The day must keep
        // its leading zero for this to hold.
        QCOMPARE(ClsUTC().GetDataUtc(Locale(2005, mese, 15, 12, 0)).mid(8, 3),
                 inglesi.at(mese - 1));
        // Writing uses the English names, while reading takes both languages. The Italian name is
        // put in lower case to show that case does not matter; for months spelled alike in both,
        // such as Feb, that is the only difference between the two passes.
        for (const QString& nome : {inglesi.at(mese - 1), italiani.at(mese - 1).toLower()}) {
            const QString testo =
                QStringLiteral("Xyz, 15 ") + nome + QStringLiteral(" 2005 12:00:00 GMT");
            QCOMPARE(ClsUTC().ToDate(testo).toUTC(), Utc(2005, mese, 15, 12, 0));
        }
    }
}

void TestDate::scritturaInUtc() {
    // With the second argument false the text is written on the UTC clock.
    const QString atteso = QStringLiteral("Tue, 05 Jul 2005 09:03:07 +0000");
    // The zone is +0000 even when the machine is elsewhere. The next call passes the same instant
    // as local time and expects the same text, so the value must be converted to UTC and not just
    // labelled so.
    QCOMPARE(ClsUTC().GetDataUtc(Utc(2005, 7, 5, 9, 3, 7), false), atteso);
    QCOMPARE(ClsUTC().GetDataUtc(Utc(2005, 7, 5, 9, 3, 7).toLocalTime(), false), atteso);
}

// The limits are instants in UTC and a is not reached. Steps are counted in seconds of real time,
// so the walk meets both passes of a repeated hour and never lands on a skipped one.
void TestDate::andataRitorno_data() {
    QTest::addColumn<QDateTime>("da");
    QTest::addColumn<QDateTime>("a");
    QTest::addColumn<int>("passoSecondi");

    // Each season and every half hour around the changes of daylight saving of both hemispheres.
    QTest::newRow("un anno") << Utc(2005, 1, 1, 10, 17, 33) << Utc(2006, 1, 1, 0, 0) << 86400 - 7;
    // This month holds the changes of New York on 10 March, of Rome on 31 March and of Adelaide on
    // 7 April. The next row does the same for the autumn, or the spring of the south.
    QTest::newRow("marzo-aprile 2024") << Utc(2024, 3, 8, 0, 0) << Utc(2024, 4, 8, 0, 0) << 1800;
    QTest::newRow("ottobre-novembre 2024")
        << Utc(2024, 9, 27, 0, 0) << Utc(2024, 11, 5, 0, 0) << 1800;
    // Zones of the nineteenth century run on local mean time, with seconds in their offset.
    QTest::newRow("ora media locale") << Utc(1850, 6, 1, 0, 0, 0) << Utc(1850, 6, 3, 0, 0) << 3607;
    QTest::newRow("intorno alla data zero")
        << ClsUTC::DataZero().addDays(-1).toUTC() << ClsUTC::DataZero().addDays(1).toUTC() << 3600;
    // The start is past the year 100 and the end has four digits, the range the written year
    // covers without completion. The step falls about a tenth of a day short of a calendar year,
    // so over the centuries the dates move through the seasons.
    QTest::newRow("anni lontani") << Utc(101, 1, 1, 0, 0) << Utc(9999, 12, 31, 0, 0)
                                  << 86400 * 365 + 12345;
}

void TestDate::andataRitorno() {
    QFETCH(QDateTime, da);
    QFETCH(QDateTime, a);
    QFETCH(int, passoSecondi);

    const ClsUTC utc;
    for (QDateTime istante = da; istante < a; istante = istante.addSecs(passoSecondi)) {
        // The added milliseconds cannot survive the text. Taking the same 437 off in the check
        // below proves that they are cut and that nothing else is lost.
        const QDateTime valore = istante.toLocalTime().addMSecs(437);
        const QString testo = utc.GetDataUtc(valore);
        const QDateTime letto = utc.ToDate(testo);
        QCOMPARE(letto.timeSpec(), Qt::LocalTime);
        // The message is the written text, since the two values alone would not show which half of
        // the trip went wrong.
        QVERIFY2(letto == valore.addMSecs(-437), qPrintable(testo));
        // Equality of QDateTime is about the instant; this also checks that the value read back
        // sits on the same side of a clock change.
        QCOMPARE(letto.offsetFromUtc(), valore.offsetFromUtc());
    }
}

void TestDate::formaVisualizzata_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("visto");

    // The text is made by GetDataUtc on the local clock, so the digits shown are the ones put in,
    // whatever the zone. The hour 21 tells a 24-hour form from a 12-hour one.
    QTest::newRow("24 ore") << ClsUTC().GetDataUtc(Locale(2005, 7, 5, 21, 3, 7))
                            << QStringLiteral("05/07/2005 21:03:07");
    QTest::newRow("mattina") << ClsUTC().GetDataUtc(Locale(2005, 1, 2, 3, 4, 5))
                             << QStringLiteral("02/01/2005 03:04:05");
    // What ToDate refuses is shown as it was written, with no error reaching the caller. The rows
    // after this one cover an unknown month, a missing zone and an offset too large.
    QTest::newRow("non una data") << QStringLiteral("ieri sera") << QStringLiteral("ieri sera");
    QTest::newRow("mese sconosciuto") << QStringLiteral("Sat, 11 Foo 2005 15:00:00 GMT")
                                      << QStringLiteral("Sat, 11 Foo 2005 15:00:00 GMT");
    QTest::newRow("senza zona") << QStringLiteral("Sat, 11 Jun 2005 15:00:00")
                                << QStringLiteral("Sat, 11 Jun 2005 15:00:00");
    QTest::newRow("overflow") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +99999")
                              << QStringLiteral("Sat, 11 Jun 2005 15:00:00 +99999");
}

void TestDate::formaVisualizzata() {
    QFETCH(QString, testo);
    QFETCH(QString, visto);
    QCOMPARE(ClsUTC::FormaVisualizzata(testo), visto);
}

// The page's form of a date takes a shorter way to the local clock: around every change of
// offset of the zone, at the ends of the years it takes it in and with the local mean time of
// the past, it shows what the date read by ToDate shows.
void TestDate::formaVisualizzataComeLettura() {
    const QTimeZone fuso = QTimeZone::systemTimeZone();
    // Fixed points to be tried in any zone, even one that never changes its offset. Among them are
    // the start of 1900, the start of 1970 and the last minutes that a signed 32-bit count of
    // seconds can reach, which ends at 03:14:07 on 19 January 2038.
    QList<QDateTime> istanti = {Utc(1893, 10, 31, 23, 10), Utc(1900, 1, 1, 0, 0),
                                Utc(1970, 1, 1, 0, 0),     Utc(1970, 1, 1, 0, 1),
                                Utc(2005, 6, 11, 15, 0),   Utc(2038, 1, 19, 3, 14),
                                Utc(2038, 1, 19, 3, 13),   Utc(2040, 7, 1, 12, 0)};
    // Adds the changes that the zone had between 1960 and 2040, so the list grows with the zone
    // under test. Zones with no change in those years add nothing.
    for (const QTimeZone::OffsetData& cambio :
         fuso.transitions(Utc(1960, 1, 1, 0, 0), Utc(2040, 1, 1, 0, 0))) {
        istanti.append(cambio.atUtc);
    }
    int confronti = 0;
    for (const QDateTime& istante : istanti) {
        // The steps fall just before, on and just after the instant at the scale of a second, a
        // minute and an hour. This catches a limit taken with the wrong comparison or rounded to
        // the minute.
        for (const qint64 spostamento : {-3600, -61, -60, -59, -1, 0, 1, 59, 60, 61, 3600}) {
            const QDateTime quando = istante.addSecs(spostamento);
            // Offsets in minutes: none, +05:30, -03:30, the one in force at that moment and the
            // one of two hours before. Just after a change the last is the old offset, so the text
            // has an offset the zone no longer uses.
            for (const int zona : {0, 330, -210, fuso.offsetFromUtc(quando) / 60,
                                   fuso.offsetFromUtc(quando.addSecs(-7200)) / 60}) {
                // Moving the UTC value by the offset makes its digits those of a clock in that
                // zone: 15:00 with 330 minutes reads 20:30, written with +0530. The text still
                // names the original instant.
                const QDateTime orologio = quando.addSecs(qint64(zona) * 60);
                const QString testo =
                    orologio.toString(QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) +
                    QString::asprintf("%c%02d%02d", zona < 0 ? '-' : '+', std::abs(zona) / 60,
                                      std::abs(zona) % 60);
                // ToDate is the reference here, so this test finds differences between the two
                // ways and relies on the reading tests for the value itself.
                QCOMPARE(ClsUTC::FormaVisualizzata(testo), Visto(ClsUTC().ToDate(testo)));
                ++confronti;
            }
        }
    }
    // Guards against loops that compare little or nothing. The 8 fixed instants, 11 steps and 5
    // offsets give 440 comparisons even when the zone has no transitions, so the limit holds
    // everywhere.
    QVERIFY(confronti > 400);
}

// The expected date is the one in the text. A null QDate stands for no value, for a text that
// cannot be read.
void TestDate::dataLeggibile_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QDate>("data");

    // At 23:59:59 -1200 it is already 12 June in UTC, but the date must stay the 11th as written.
    // The row with +1400 tests the other direction, where UTC is still on 28 February.
    QTest::newRow("completa") << QStringLiteral("Sat, 11 Jun 2005 23:59:59 -1200")
                              << QDate(2005, 6, 11);
    QTest::newRow("senza giorno") << QStringLiteral("09 Feb 2006 23:59:45 +0000")
                                  << QDate(2006, 2, 9);
    QTest::newRow("senza secondi")
        << QStringLiteral("Thu, 09 Feb 2006 23:59 EST") << QDate(2006, 2, 9);
    QTest::newRow("bisestile") << QStringLiteral("Thu, 29 Feb 2024 00:00:00 +1400")
                               << QDate(2024, 2, 29);
    // The day rolls over as it does in ToDate: 2023 has 28 days in February, so the 29th is 1
    // March.
    QTest::newRow("29 febbraio non bisestile")
        << QStringLiteral("29 Feb 2023 10:00:00 GMT") << QDate(2023, 3, 1);
    QTest::newRow("mese italiano")
        << QStringLiteral("Lun, 3 Gen 05 1.2.3 (UT)") << QDate(2005, 1, 3);
    // A blank text does have a value, the zero date, and is not among the unreadable ones.
    QTest::newRow("vuoto") << QStringLiteral(" \t") << QDate(1899, 12, 30);
    QTest::newRow("senza zona") << QStringLiteral("Sat, 11 Jun 2005 15:00:00") << QDate();
    QTest::newRow("zona sconosciuta") << QStringLiteral("Sat, 11 Jun 2005 15:00:00 XYZ") << QDate();
    // The time is not part of the answer, yet a fault in it still makes the text unreadable. The
    // same goes for a missing or unknown zone.
    QTest::newRow("ora senza minuti") << QStringLiteral("Sat, 11 Jun 2005 15 GMT") << QDate();
    QTest::newRow("mese sconosciuto") << QStringLiteral("Sat, 11 Foo 2005 15:00:00 GMT") << QDate();
    QTest::newRow("altro formato") << QStringLiteral("2005-06-11T15:00:00Z") << QDate();
}

// The day written, without the zone moving it, exactly when ToDate reads the text.
void TestDate::dataLeggibile() {
    QFETCH(QString, testo);
    QFETCH(QDate, data);

    const std::optional<QDate> letta = ClsUTC().DataLeggibile(testo);
    // Here no value and a null date look the same. The check of has_value at the end tells them
    // apart.
    QCOMPARE(letta.value_or(QDate()), data);
    bool legge = true;
    try {
        ClsUTC().ToDate(testo);
    } catch (const QzErrore&) {
        legge = false;
    }
    // ToDate is called just to learn whether it throws. If one of the two accepts a new form and
    // the other does not, this check fails even when the date in the table is right.
    QCOMPARE(letta.has_value(), legge);
}

// For each date and clock time the table gives the clock shown and the text written. A time that
// the zone skips moves forward by the length of the jump: 02:30 becomes 03:30 when one hour is
// missing.
void TestDate::oraSaltata_data() {
    QTest::addColumn<QString>("zona");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QTime>("ora");
    QTest::addColumn<QString>("visto");
    QTest::addColumn<QString>("testo");

    QTest::newRow("Roma nell'ora saltata") << QStringLiteral("Europe/Rome") << QDate(2005, 3, 27)
                                           << QTime(2, 30) << QStringLiteral("27/03/2005 03:30:00")
                                           << QStringLiteral("Sun, 27 Mar 2005 03:30:00 +0200");
    // The jump runs from 02:00 up to but not including 03:00. The first skipped second becomes
    // 03:00:00 and the last, 02:59:59, becomes 03:59:59, while 01:59:59 and 03:00:00 stay as they
    // are.
    QTest::newRow("Roma all'inizio del salto")
        << QStringLiteral("Europe/Rome") << QDate(2005, 3, 27) << QTime(2, 0)
        << QStringLiteral("27/03/2005 03:00:00")
        << QStringLiteral("Sun, 27 Mar 2005 03:00:00 +0200");
    QTest::newRow("Roma alla fine del salto")
        << QStringLiteral("Europe/Rome") << QDate(2005, 3, 27) << QTime(2, 59, 59)
        << QStringLiteral("27/03/2005 03:59:59")
        << QStringLiteral("Sun, 27 Mar 2005 03:59:59 +0200");
    QTest::newRow("Roma prima del salto")
        << QStringLiteral("Europe/Rome") << QDate(2005, 3, 27) << QTime(1, 59, 59)
        << QStringLiteral("27/03/2005 01:59:59")
        << QStringLiteral("Sun, 27 Mar 2005 01:59:59 +0100");
    QTest::newRow("Roma dopo il salto") << QStringLiteral("Europe/Rome") << QDate(2005, 3, 27)
                                        << QTime(3, 0) << QStringLiteral("27/03/2005 03:00:00")
                                        << QStringLiteral("Sun, 27 Mar 2005 03:00:00 +0200");
    // A time that comes twice is taken as the first pass, still on summer time, hence +0200 and
    // not +0100.
    QTest::newRow("Roma ora doppia") << QStringLiteral("Europe/Rome") << QDate(2005, 10, 30)
                                     << QTime(2, 30) << QStringLiteral("30/10/2005 02:30:00")
                                     << QStringLiteral("Sun, 30 Oct 2005 02:30:00 +0200");
    QTest::newRow("Londra") << QStringLiteral("Europe/London") << QDate(2005, 3, 27) << QTime(1, 30)
                            << QStringLiteral("27/03/2005 02:30:00")
                            << QStringLiteral("Sun, 27 Mar 2005 02:30:00 +0100");
    QTest::newRow("New York") << QStringLiteral("America/New_York") << QDate(2005, 4, 3)
                              << QTime(2, 30) << QStringLiteral("03/04/2005 03:30:00")
                              << QStringLiteral("Sun, 03 Apr 2005 03:30:00 -0400");
    // The jump comes soon after midnight here, so the hour lost is not the usual one, and code
    // that looked for a gap at 02:00 would miss it.
    QTest::newRow("St John's") << QStringLiteral("America/St_Johns") << QDate(2005, 4, 3)
                               << QTime(0, 30) << QStringLiteral("03/04/2005 01:30:00")
                               << QStringLiteral("Sun, 03 Apr 2005 01:30:00 -0230");
    QTest::newRow("Adelaide") << QStringLiteral("Australia/Adelaide") << QDate(2005, 10, 30)
                              << QTime(2, 30) << QStringLiteral("30/10/2005 03:30:00")
                              << QStringLiteral("Sun, 30 Oct 2005 03:30:00 +1030");
    QTest::newRow("Kolkata senza salti") << QStringLiteral("Asia/Kolkata") << QDate(2005, 3, 27)
                                         << QTime(2, 30) << QStringLiteral("27/03/2005 02:30:00")
                                         << QStringLiteral("Sun, 27 Mar 2005 02:30:00 +0530");
    QTest::newRow("UTC senza salti") << QStringLiteral("UTC") << QDate(2005, 3, 27) << QTime(2, 30)
                                     << QStringLiteral("27/03/2005 02:30:00")
                                     << QStringLiteral("Sun, 27 Mar 2005 02:30:00 +0000");
}

void TestDate::oraSaltata() {
    QFETCH(QString, zona);
    QFETCH(QDate, data);
    QFETCH(QTime, ora);
    QFETCH(QString, visto);
    QFETCH(QString, testo);
    if (AltraZona(zona)) {
        QSKIP("expected value written by hand for another zone");
    }

    const QDateTime valore = ClsUTC::DataOraLocale(data, ora);
    // Checked first because an invalid value would be written as the zero date, and the
    // comparisons below would then fail without showing the reason.
    QVERIFY(valore.isValid());
    QCOMPARE(valore.timeSpec(), Qt::LocalTime);
    QCOMPARE(Visto(valore), visto);
    QCOMPARE(ClsUTC().GetDataUtc(valore), testo);
    // Composed without the helper, the value is written the same way, not as the zero date.
    QCOMPARE(ClsUTC().GetDataUtc(QDateTime(data, ora)), testo);
    // Closes the circle: the offset in the text is enough to get the same instant back. For the
    // repeated hour, +0200 leads to the first pass again.
    QCOMPARE(ClsUTC().ToDate(testo), valore);
}

// Makes a main with an application object that needs no display, so the tests can run on a machine
// without one. The moc file is included after it because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestDate)
#include "TestDate.moc"
