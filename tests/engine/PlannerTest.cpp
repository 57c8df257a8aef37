#include "engine/Planner.h"
#include "TestDates.h"
#include "engine/DayVerdict.h"

#include <vector>

namespace {

const char* const firstRunFather = "24.10.1974";
const char* const firstRunMother = "19.11.1976";

struct PlanRow {
    bool forBoy;
    const char* from;
    std::vector<const char*> lines; // one per period, each search starting the day after the previous period
    const char* father = firstRunFather;
    const char* mother = firstRunMother;
};

const PlanRow planRows[] = {
    {true,
     "19.11.2006",
     {"мальчик - 05.02.2007 - 18.11.2009", "мальчик - 24.10.2010 - 18.11.2012", "мальчик - 24.10.2014 - 18.11.2015"}},
    {false, "01.01.2007", {"девочка - 01.01.2007 - 04.02.2007", "девочка - 19.11.2009 - 23.10.2010"}},
    {true, "04.02.2007", {"мальчик - 05.02.2007 - 18.11.2009"}}, // equal weights belong to no period start
    // The father turns 90 on 24.10.2064: the period ends the day before, and the next search is refused.
    {false, "19.11.2063", {"девочка - 19.11.2063 - 23.10.2064", "Отцу больше 90 лет!"}},
    // Both renew on 11.01.2004 with equal weights, a girl day for "Проверить", inside a run of boy days.
    {true,
     "01.01.2004",
     {"мальчик - 01.01.2004 - 10.01.2004", "мальчик - 12.01.2004 - 10.01.2007"},
     "11.01.1956",
     "11.01.1980"},
    // A period of one day: the first of the year is a boy day in the father's renewal year, the next a girl day.
    {true,
     "01.01.1985",
     {"мальчик - 01.01.1985 - 01.01.1985", "мальчик - 07.12.1985 - 01.01.1988"},
     "07.12.1965",
     "02.01.1958"},
};

TEST(Planner, StepsFromPeriodToPeriod) {
    for (const PlanRow& row : planRows) {
        SCOPED_TRACE(row.from);
        DateValue from = day(row.from);
        for (const char* expected : row.lines) {
            const Period period = findPeriod(row.forBoy, from, day(row.father), day(row.mother), {});
            EXPECT_EQ(periodResultLine(row.forBoy, period, {}), QString::fromUtf8(expected));
            from = nextSearchStart(period);
        }
    }
}

// What "Проверить" and the year view answer for each day of a period, and for the day after it.
TEST(Planner, EveryDayOfAPeriodIsOneTheCheckAndTheYearViewGiveTheWishedSex) {
    const struct {
        const char* father;
        const char* mother;
        const char* from;
    } pairs[] = {
        {firstRunFather, firstRunMother, "01.01.2000"},
        {firstRunFather, firstRunMother, "01.01.2058"}, // until the father is 90
        {"11.01.1956", "11.01.1980", "01.01.1998"},
        {"07.12.1965", "02.01.1958", "01.01.1984"},
        {"29.02.1972", "29.02.1980", "01.01.2000"},
    };
    const AgeLimits limits{};
    for (const auto& pair : pairs) {
        const DateValue father = day(pair.father);
        const DateValue mother = day(pair.mother);
        for (const bool forBoy : {true, false}) {
            SCOPED_TRACE(std::string(pair.father) + (forBoy ? " boy" : " girl"));
            const Verdict wished = forBoy ? Verdict::Boy : Verdict::Girl;
            DateValue from = day(pair.from);
            for (int i = 0; i < 8; ++i) {
                const Period period = findPeriod(forBoy, from, father, mother, limits);
                if (!periodFound(period))
                    break;
                ASSERT_GE(period.last, period.start);
                for (DateValue x = period.start; x <= period.last; x += 1) {
                    const QString line = checkResultLine(x, Nascodate(true, x, father, mother, limits), limits);
                    ASSERT_TRUE(line.startsWith(sexWord(forBoy) + QStringLiteral(" - п.д.р: ")))
                        << dateText(x).toStdString();
                    ASSERT_EQ(dayVerdict(x, father, mother, limits).verdict, wished) << dateText(x).toStdString();
                }
                const DateValue after = period.last + 1;
                EXPECT_NE(dayVerdict(after, father, mother, limits).verdict, wished) << dateText(after).toStdString();
                EXPECT_EQ(nextSearchStart(period), after);
                from = after;
            }
        }
    }
}

TEST(Planner, PeriodsFollowEachOtherWithoutOverlap) {
    for (bool forBoy : {true, false}) {
        DateValue from = day("01.01.2000");
        for (int i = 0; i < 25; ++i) {
            const Period period = findPeriod(forBoy, from, day(firstRunFather), day(firstRunMother), {18, 120});
            ASSERT_GE(period.start, from);
            ASSERT_GE(period.last, period.start);
            from = nextSearchStart(period);
        }
    }
}

// The father is 89 at the start but 91 when the period begins, so only its end is refused.
TEST(Planner, EndIsRefusedWhenTheFatherComesOfAgeLimitDuringTheSearch) {
    const Period period = findPeriod(true, day("19.11.2063"), day(firstRunFather), day(firstRunMother), {});
    EXPECT_EQ(period.start, day("01.01.2066"));
    EXPECT_EQ(period.last, FatherTooOld);
}

// A refused start is the period's last day too, and the next search starts from it, so "Далее" refuses again.
// A father born before 1881 would be of age on 28.12.1899: a search from the refusal taken as a day would find one.
TEST(Planner, ARefusedStartIsNoDayToSearchOnFrom) {
    struct Row {
        const char* father;
        DateValue from;
        DateValue start;
    };
    const Row rows[] = {
        {firstRunFather, 0, FatherTooYoung}, // empty start editor
        {"01.01.1917", day("01.01.2007"), FatherTooOld},
        {"24.10.1990", day("15.05.2007"), FatherTooYoung},
        {"01.01.1850", day("01.01.2007"), FatherTooOld},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.father);
        for (bool forBoy : {true, false}) {
            const Period period = findPeriod(forBoy, row.from, day(row.father), day(firstRunMother), {});
            EXPECT_EQ(period.start, row.start);
            EXPECT_EQ(period.last, row.start);
            EXPECT_EQ(nextSearchStart(period), row.start);
            EXPECT_FALSE(periodFound(period));
        }
    }
}

// A refusal is never shown as a date: whichever search refused gives the line, the start before the last day.
TEST(Planner, ResultLineIsThePeriodOrTheRefusalOfEitherSearch) {
    const AgeLimits limits{14, 50};
    const Period fixture = findPeriod(true, day("10.12.1964"), day("01.02.1915"), day("19.08.1948"), limits);
    EXPECT_EQ(fixture.start, day("14.04.1965"));
    EXPECT_EQ(fixture.last, FatherTooOld);
    const struct {
        Period period;
        const char* line;
    } rows[] = {
        {{day("05.02.2007"), day("19.11.2009")}, "мальчик - 05.02.2007 - 19.11.2009"},
        {fixture, "Отцу больше 50 лет!"},
        {{day("14.04.1965"), FatherTooYoung}, "Отцу еще нет 14 лет!"},
        {{FatherTooYoung, FatherTooYoung}, "Отцу еще нет 14 лет!"},
        {{FatherTooOld, FatherTooYoung}, "Отцу больше 50 лет!"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(periodResultLine(true, row.period, limits), QString::fromUtf8(row.line)) << row.line;
}

// Near 31.12.9999 a search can run out of days: the line names the calendar's end, never a date it cannot show,
// and never the refusal of a search that started from no day.
TEST(Planner, PeriodsThatRunPastTheCalendarAreRefusedAsSuch) {
    const QString pastTheCalendar = QStringLiteral("Период выходит за 31.12.9999, конец календаря!");
    const struct {
        const char* father;
        const char* mother;
        const char* from;
        bool startFound;
    } rows[] = {
        {"01.01.9970", "01.01.9975", "01.12.9999", false}, // no boy day is left in 9999
        {"01.01.9970", "01.01.9975", "31.12.9999", false},
        {"01.01.9971", "01.01.9976", "01.12.9999", true}, // a boy day, and no girl day after it
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.from);
        const Period period = findPeriod(true, day(row.from), day(row.father), day(row.mother), {});
        EXPECT_EQ(startFound(period), row.startFound);
        EXPECT_FALSE(periodFound(period));
        EXPECT_EQ(periodResultLine(true, period, {}), pastTheCalendar);
    }
    const Period found = findPeriod(true, day("01.01.9990"), day("01.01.9970"), day("01.01.9975"), {});
    EXPECT_TRUE(periodFound(found));
    EXPECT_EQ(periodResultLine(true, found, {}).left(10), QStringLiteral("мальчик - "));
}

} // namespace
