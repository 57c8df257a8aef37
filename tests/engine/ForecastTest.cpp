/*
 * Checks the forecast from its arithmetic up to the lines shown to the user. Two birth dates and a
 * tested day give a count for each parent, the weighted counts decide between boy and girl, and
 * Nascodate walks from a start day to the first day that favours the wished sex. Its result is
 * either a day value or one of two refusal codes, so checkResultLine has to tell them apart before
 * it writes its text. Known dates are kept in tables; two tests instead compare the search with
 * plain walks over the days.
 */
#include "engine/Forecast.h"
#include "TestDates.h"
#include "engine/Zodiac.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

const char* const firstRunFather = "24.10.1974";
const char* const firstRunMother = "19.11.1976";

struct ForecastRow {
    const char* father;
    const char* mother;
    const char* conception;
    quint16 f;
    quint16 m;
    const char* line;
};

// On 01.04.2006 the father born 15.06.1970 has 36 % 4 = 0, then 2 months and 14 days less: -74,
// which wraps to 65462. The mother born 10.03.1978 has 28 % 3 = 1, so 360 + 30 - 9 = 381. As 3 *
// 65462 exceeds 4 * 381, the wrap makes it a girl day. The birth date in the line is 266 days
// after the conception: 15.05.2007 leads to 05.02.2008.
const ForecastRow forecastRows[] = {
    {firstRunFather, firstRunMother, "15.05.2007", 201, 176, "мальчик - п.д.р: 05.02.2008   Водолей"},
    // equal weights (3F = 4M) count as a girl
    {firstRunFather, firstRunMother, "04.02.2007", 100, 75, "девочка - п.д.р: 28.10.2007   Скорпион"},
    {firstRunFather, firstRunMother, "05.02.2007", 101, 76, "мальчик - п.д.р: 29.10.2007   Скорпион"},
    // the mother's renewal birthday
    {firstRunFather, firstRunMother, "19.11.2006", 25, 0, "девочка - п.д.р: 12.08.2007   Лев"},
    // renewal year of both, before both birthdays: both counts wrap
    {firstRunFather, firstRunMother, "20.10.2006", 65532, 65507, "мальчик - п.д.р: 13.07.2007   Рак"},
    {firstRunFather, firstRunMother, "18.11.2009", 1104, 65535, "мальчик - п.д.р: 11.08.2010   Лев"},
    {firstRunFather, firstRunMother, "19.11.2009", 1105, 0, "девочка - п.д.р: 12.08.2010   Лев"},
    // father's renewal year, before his birthday
    {"15.06.1970", "10.03.1978", "01.04.2006", 65462, 381, "девочка - п.д.р: 23.12.2006   Козерог"},
    // mother born after the day: her year difference -2 wraps to 65534, remainder 2
    {firstRunFather, "01.01.2010", "01.05.2008", 547, 840, "мальчик - п.д.р: 22.01.2009   Водолей"},
};

TEST(Forecast, CountsAndLinesOfKnownDays) {
    for (const ForecastRow& row : forecastRows) {
        SCOPED_TRACE(row.conception);
        const DateValue conception = day(row.conception);
        EXPECT_EQ(fatherCount(decodeDate(conception), decodeDate(day(row.father))), row.f);
        EXPECT_EQ(motherCount(decodeDate(conception), decodeDate(day(row.mother))), row.m);
        const DateValue firstBoyDay = Nascodate(true, conception, day(row.father), day(row.mother), AgeLimits{});
        // The line says boy when the first boy day is the conception day itself and girl
        // otherwise, which is how a day of equal weights becomes a girl.
        EXPECT_EQ(forecastLine(conception, firstBoyDay), QString::fromUtf8(row.line));
    }
}

struct MotherYearRow {
    const char* mother;
    quint16 m; // the remainder times 360
};

// The day 01.01.2008 against mothers born 1, 2 and 3 years later: the 16-bit wrap gives the remainders
// 0, 2, 1 where a signed remainder would give 2, 1, 0 (or -1, -2, 0).
const MotherYearRow motherYearRows[] = {
    {"01.01.2009", 0}, {"01.01.2010", 720}, {"01.01.2011", 360},
    {"01.01.2005", 0}, {"01.01.2006", 720}, {"01.01.2007", 360},
};

TEST(Forecast, MotherYearDifferenceWrapsBeforeTheRemainder) {
    // The tested day and the births share day and month, so the month and day terms vanish and the
    // year remainder is left by itself.
    const DecodedDate tested = decodeDate(day("01.01.2008"));
    for (const MotherYearRow& row : motherYearRows)
        EXPECT_EQ(motherCount(tested, decodeDate(day(row.mother))), row.m) << row.mother;
}

TEST(Forecast, FatherYearDifferenceCountsFromHisBirthYear) {
    const DecodedDate father = decodeDate(day("01.01.1970"));
    const char* days[] = {"01.01.1970", "01.01.1971", "01.01.1972", "01.01.1973", "01.01.1974", "01.01.2070"};
    const quint16 counts[] = {0, 360, 720, 1080, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fatherCount(decodeDate(day(days[i])), father), counts[i]) << days[i];
}

struct WeightRow {
    quint16 f;
    quint16 m;
    bool boy;
    bool girl;
};

// Products beyond 16 bits: 3 * 65535 and 4 * 65535 would compare the other way round when wrapped.
const WeightRow weightRows[] = {
    {100, 75, false, false},     {101, 76, true, false},       {102, 76, false, true},      {25, 0, false, true},
    {0, 0, false, false},        {0, 1, true, false},          {65535, 65535, true, false}, {65532, 65507, true, false},
    {65462, 381, false, true},   {1104, 65535, true, false},   {21845, 16384, true, false}, {21846, 16000, false, true},
    {65535, 49151, false, true}, {65532, 49149, false, false},
};

// 21845 and 16384 weigh 65535 against 65536, a boy day by one; in 16 bits the second product would
// wrap to 0 and turn the answer round. 65532 and 49149 both weigh 196596, a tie beyond 16 bits, so
// neither function may answer true.
TEST(Forecast, BoyAndGirlDaysCompareWeightedCountsWithoutOverflow) {
    for (const WeightRow& row : weightRows) {
        EXPECT_EQ(isBoyDay(row.f, row.m), row.boy) << row.f << " " << row.m;
        EXPECT_EQ(isGirlDay(row.f, row.m), row.girl) << row.f << " " << row.m;
    }
}

struct SearchRow {
    bool forBoy;
    const char* from;
    const char* found;
};

// 04.02.2007 weighs 300 against 300, so both searches pass over it: the boy search stops a day
// later, the girl search on 19.11.2009, when the mother's count returns to 0.
const SearchRow searchRows[] = {
    {true, "15.05.2007", "15.05.2007"}, // the start day itself
    {true, "04.02.2007", "05.02.2007"}, // equal weights are no boy day
    {false, "04.02.2007", "19.11.2009"}, {false, "01.01.2007", "01.01.2007"},
    {false, "05.02.2007", "19.11.2009"}, {true, "19.11.2009", "24.10.2010"}, // the father's renewal birthday
};

TEST(Nascodate, FindsTheFirstDayFavouringTheWishedSex) {
    for (const SearchRow& row : searchRows)
        EXPECT_EQ(dateText(Nascodate(row.forBoy, day(row.from), day(firstRunFather), day(firstRunMother), {})),
                  QString::fromLatin1(row.found))
            << row.forBoy << " from " << row.from;
}

// Walks the days once and checks every start against the next matching day seen from behind.
TEST(Nascodate, AnswersTheNearestMatchFromEveryStartDay) {
    const DateValue fatherBirth = day("15.06.1970");
    const DateValue motherBirth = day("10.03.1978");
    const DateValue first = day("01.01.2000");
    const DateValue last = day("31.12.2012");
    const int span = static_cast<int>(last - first) + 1;
    const DecodedDate father = decodeDate(fatherBirth);
    const DecodedDate mother = decodeDate(motherBirth);
    for (bool forBoy : {true, false}) {
        std::vector<bool> matches(span);
        for (int i = 0; i < span; ++i) {
            const DecodedDate d = decodeDate(first + i);
            const quint16 f = fatherCount(d, father);
            const quint16 m = motherCount(d, mother);
            matches[i] = forBoy ? isBoyDay(f, m) : isGirlDay(f, m);
        }
        // Walking backwards, next holds the nearest match at or after day i, which is what a
        // search started on i must return. Day values in this range are positive, so -1 marks that
        // no match was seen yet; the days after the last match have no answer inside the range and
        // are skipped.
        DateValue next = -1;
        for (int i = span - 1; i >= 0; --i) {
            if (matches[i])
                next = first + i;
            if (next < 0)
                continue;
            ASSERT_EQ(Nascodate(forBoy, first + i, fatherBirth, motherBirth, {}), next)
                << forBoy << " from " << dateText(first + i).toStdString();
        }
    }
}

struct RefusalRow {
    const char* father;
    const char* from;
    AgeLimits limits;
    DateValue code;
    const char* line;
};

// The lower limit counts full years and the upper one is exclusive: one day short of 18 is
// refused, and so is the 90th birthday. In the last row the start is day 0, long before the
// father's birth, and that too counts as too young.
const RefusalRow refusalRows[] = {
    {"24.10.1990", "15.05.2007", {18, 90}, FatherTooYoung, "Отцу еще нет 18 лет!"},
    {"16.05.1989", "15.05.2007", {18, 90}, FatherTooYoung, "Отцу еще нет 18 лет!"}, // 17 years
    {"01.01.1917", "01.01.2007", {18, 90}, FatherTooOld, "Отцу больше 90 лет!"},    // exactly 90
    {"01.01.1957", "01.01.2007", {14, 50}, FatherTooOld, "Отцу больше 50 лет!"},
    {"02.01.1993", "01.01.2007", {14, 50}, FatherTooYoung, "Отцу еще нет 14 лет!"},
    {"24.10.1974", "30.12.1899", {18, 90}, FatherTooYoung, "Отцу еще нет 18 лет!"}, // empty date editor
};

TEST(Nascodate, RefusesFathersOutsideTheAgeLimits) {
    for (const RefusalRow& row : refusalRows) {
        SCOPED_TRACE(row.father);
        for (bool forBoy : {true, false}) {
            const DateValue result = Nascodate(forBoy, day(row.from), day(row.father), day(firstRunMother), row.limits);
            EXPECT_EQ(result, row.code);
            EXPECT_TRUE(isRefusal(result));
            EXPECT_EQ(refusalLine(result, row.limits), QString::fromUtf8(row.line));
        }
    }
}

TEST(Nascodate, FathersJustInsideTheLimitsGetAForecast) {
    const char* fathers[] = {"02.01.1917", "01.01.1989"}; // 89 and 18 full years
    for (const char* father : fathers) {
        const DateValue result = Nascodate(true, day("01.01.2007"), day(father), day(firstRunMother), {});
        EXPECT_FALSE(isRefusal(result)) << father;
        EXPECT_GE(result, day("01.01.2007")) << father;
    }
}

// He turns 90 on 02.01.2007, one day into the search. On 31.12.2008 the weights are 3 * 1439
// against 4 * 762, still a girl day. On 01.01.2009 both counts are negative and wrap, to 65535 and
// 65218, and 196605 is less than 260872, a boy day.
TEST(Nascodate, TestsTheFatherAgeOnlyAtTheStartDay) {
    // 89 at the start; the first boy day comes after his 90th birthday.
    EXPECT_EQ(Nascodate(true, day("01.01.2007"), day("02.01.1917"), day(firstRunMother), {}), day("01.01.2009"));
}

TEST(Nascodate, NeverTestsTheMotherAge) {
    const DateValue tooYoungMother = day("01.01.2010");
    EXPECT_FALSE(isRefusal(Nascodate(true, day("01.05.2008"), day(firstRunFather), tooYoungMother, {})));
    EXPECT_FALSE(isRefusal(Nascodate(false, day("01.05.2008"), day(firstRunFather), 0, {})));
}

// Past 31.12.9999 every value decodes as one and the same day, so a walk that ran on would never match.
TEST(Nascodate, SearchesThatRunOutOfCalendarEndWithADayThatHasNoText) {
    struct Row {
        DateValue from;
        DateValue father;
        DateValue mother;
    };
    // From 21.12.9999 the weights are 4248 against 4224 and come closer by 1 a day, so the last
    // day still favours a girl and the calendar ends without a match. NaN, infinity and -1e9
    // decode as 30.12.1899; a father born in 1850 is 49 there, so the age limits do not refuse him
    // first.
    const Row rows[] = {
        {day("21.12.9999"), day("15.01.9960"), day("15.01.9970")},
        {day("31.12.9999"), day("15.01.9960"), day("15.01.9970")},
        {std::numeric_limits<double>::quiet_NaN(), day("01.01.1850"), day("01.01.1860")},
        {std::numeric_limits<double>::infinity(), day("01.01.1850"), day("01.01.1860")},
        {-1e9, day("01.01.1850"), day("01.01.1860")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.from);
        const DateValue result = Nascodate(true, row.from, row.father, row.mother, {});
        EXPECT_FALSE(isRefusal(result));
        EXPECT_TRUE(dateText(result).isEmpty());
        EXPECT_EQ(forecastLine(row.from, result), QStringLiteral("Дата родов выходит за 31.12.9999, конец календаря!"));
    }
}

TEST(ForecastLine, ShowsWholeDaysOnly) {
    const DateValue conception = day("15.05.2007") + 0.5;
    EXPECT_EQ(forecastLine(conception, conception), QStringLiteral("мальчик - п.д.р: 05.02.2008   Водолей"));
}

// A birth past 31.12.9999 has no date to show; the line says so instead of leaving the date and sign out.
TEST(CheckResultLine, GivesTheForecastOrWhyThereIsNone) {
    const AgeLimits limits{18, 90};
    // 09.04.9999 plus 266 days is exactly 31.12.9999, so a conception one day later has no birth
    // date to show.
    const struct {
        const char* father;
        const char* conception;
        const char* line;
    } rows[] = {
        {firstRunFather, "15.05.2007", "мальчик - п.д.р: 05.02.2008   Водолей"},
        {"24.10.1990", "15.05.2007", "Отцу еще нет 18 лет!"},
        {"01.01.1917", "01.01.2007", "Отцу больше 90 лет!"},
        {"01.01.9970", "09.04.9999", "девочка - п.д.р: 31.12.9999   Козерог"},
        {"01.01.9970", "10.04.9999", "Дата родов выходит за 31.12.9999, конец календаря!"},
        {"01.01.9970", "31.12.9999", "Дата родов выходит за 31.12.9999, конец календаря!"},
        {"01.01.9900", "31.12.9999", "Отцу больше 90 лет!"}, // the father's age is told first
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.conception);
        const DateValue conception = day(row.conception);
        const DateValue firstBoyDay = Nascodate(true, conception, day(row.father), day("01.01.9975"), limits);
        const QString line = checkResultLine(conception, firstBoyDay, limits);
        EXPECT_EQ(line, QString::fromUtf8(row.line));
        // isRefusalLine also recognises the end of the calendar, so it must be true for exactly
        // those lines that carry no birth date.
        EXPECT_EQ(isRefusalLine(line), !line.contains(QStringLiteral("п.д.р")));
        EXPECT_LE(line.size(), 50); // a journal record holds it whole
    }
}

TEST(RefusalLine, OnlyTheTwoCodesHaveALine) {
    EXPECT_TRUE(refusalLine(day("15.05.2007"), {}).isEmpty());
    EXPECT_TRUE(refusalLine(0, {}).isEmpty());
    // Being zero or negative does not make a value a refusal: days before 30.12.1899 are negative
    // too.
    EXPECT_FALSE(isRefusal(0));
    EXPECT_FALSE(isRefusal(-3));
}

TEST(RefusalLine, IsRecognisedByEitherPrefix) {
    struct Row {
        const char* line;
        bool refusal;
    };
    // The comparison is exact from the first character: the trailing blank belongs to the prefix,
    // and a leading blank or a small letter breaks it. What follows the prefix is not needed for a
    // match.
    const Row rows[] = {
        {"Отцу еще нет 18 лет!", true},
        {"Отцу больше 90 лет!", true},
        {"Отцу еще нет ", true},
        {"Отцу больше ", true},
        {"Отцу еще нет", false},
        {" Отцу больше 90 лет!", false},
        {"отцу больше 90 лет!", false},
        {"Дата родов выходит за 31.12.9999, конец календаря!", true},
        {"Период выходит за 31.12.9999, конец календаря!", true},
        {"мальчик - 05.02.2007 - 19.11.2009", false},
        {"", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(isRefusalLine(QString::fromUtf8(row.line)), row.refusal) << row.line;
}

TEST(PeriodLine, JoinsSexWordAndBothDays) {
    EXPECT_EQ(periodLine(true, day("05.02.2007"), day("19.11.2009")),
              QStringLiteral("мальчик - 05.02.2007 - 19.11.2009"));
    EXPECT_EQ(periodLine(false, day("01.01.2007"), day("05.02.2007")),
              QStringLiteral("девочка - 01.01.2007 - 05.02.2007"));
    // The first value without a text. One such end is enough to replace the whole line, even when
    // the start is a real day.
    const DateValue pastTheEnd = day("31.12.9999") + 1;
    for (const auto& [start, end] : {std::pair{day("05.12.9999"), pastTheEnd}, std::pair{pastTheEnd, pastTheEnd}})
        EXPECT_EQ(periodLine(true, start, end), QStringLiteral("Период выходит за 31.12.9999, конец календаря!"));
}

} // namespace

// The search steps its day itself; a plain walk that decodes every value must find the same day from starts with
// a time of day (around day 0, where -0.5 and 0.5 are the same day), at month and year ends and leap days.
TEST(Nascodate, FindsWhatDecodingEveryDayFinds) {
    // The reference walk knows no age limit and no end of the calendar; it returns when a day
    // matches, so its inputs have to lead to one. Adding 1 keeps the time of day, so Nascodate
    // must return the start's fraction along with the right day.
    const auto decodingEveryDay = [](bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth) {
        const DecodedDate father = decodeDate(fatherBirth);
        const DecodedDate mother = decodeDate(motherBirth);
        for (DateValue x = from;; x += 1) {
            const DecodedDate d = decodeDate(x);
            const quint16 f = fatherCount(d, father);
            const quint16 m = motherCount(d, mother);
            if (forBoy ? isBoyDay(f, m) : isGirlDay(f, m))
                return x;
        }
    };
    const struct {
        const char* father;
        const char* mother;
    } parents[] = {{"15.06.1870", "10.03.1878"}, {"29.02.1872", "31.12.1875"}, {"24.10.1974", "19.11.1976"}};
    // A step from -0.5 to 0.5 stays on day 0, so the search may not simply move its date on by one
    // there. From 59.5 the next days are 28.02.1900 and 01.03.1900, with no leap day between them.
    const DateValue starts[] = {-40.5,
                                -3.25,
                                -0.75,
                                -0.5,
                                -0.25,
                                0.5,
                                0.999,
                                1.5,
                                59.5,
                                day("28.02.2000") + 0.5,
                                day("31.12.1999") + 0.9,
                                day("29.02.1904") - 0.1,
                                day("31.01.2001") + 0.25,
                                day("30.11.2030"),
                                day("31.12.2040") + 0.75};
    for (const auto& pair : parents)
        for (const DateValue from : starts)
            for (const bool forBoy : {true, false}) {
                const AgeLimits wide{14, 120};
                const DateValue fatherBirth = day(pair.father);
                // Nascodate would answer a start outside the limits with a refusal code, which the
                // plain walk does not know, so such pairs are skipped: the father of 1974 for the
                // starts around 1900, those of the 1870s for the starts from 1999 on.
                if (FullYears(fatherBirth, from) < wide.minYear || FullYears(fatherBirth, from) >= wide.maxYear)
                    continue;
                EXPECT_EQ(Nascodate(forBoy, from, fatherBirth, day(pair.mother), wide),
                          decodingEveryDay(forBoy, from, fatherBirth, day(pair.mother)))
                    << pair.father << " " << forBoy << " from " << from;
            }
}
