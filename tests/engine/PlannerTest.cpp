#include "engine/Planner.h"
#include "TestDates.h"

#include <vector>

namespace {

const char* const firstRunFather = "24.10.1974";
const char* const firstRunMother = "19.11.1976";

struct PlanRow {
    bool forBoy;
    const char* from;
    std::vector<const char*> lines; // one per period, each search starting at the previous end
};

const PlanRow planRows[] = {
    {true,
     "19.11.2006",
     {"мальчик - 05.02.2007 - 19.11.2009", "мальчик - 24.10.2010 - 19.11.2012", "мальчик - 24.10.2014 - 19.11.2015"}},
    {false, "01.01.2007", {"девочка - 01.01.2007 - 05.02.2007", "девочка - 19.11.2009 - 24.10.2010"}},
    {true, "04.02.2007", {"мальчик - 05.02.2007 - 19.11.2009"}}, // equal weights belong to no period start
};

TEST(Planner, StepsFromPeriodToPeriod) {
    for (const PlanRow& row : planRows) {
        DateValue from = day(row.from);
        for (const char* expected : row.lines) {
            const Period period = findPeriod(row.forBoy, from, day(firstRunFather), day(firstRunMother), {});
            EXPECT_EQ(periodLine(row.forBoy, period.start, period.end), QString::fromUtf8(expected)) << row.from;
            from = period.end;
        }
    }
}

TEST(Planner, PeriodsFollowEachOtherWithoutOverlap) {
    for (bool forBoy : {true, false}) {
        DateValue from = day("01.01.2000");
        for (int i = 0; i < 25; ++i) {
            const Period period = findPeriod(forBoy, from, day(firstRunFather), day(firstRunMother), {18, 120});
            ASSERT_GE(period.start, from);
            ASSERT_GT(period.end, period.start);
            from = period.end;
        }
    }
}

// The father is 89 at the start but 91 when the period begins, so only its end is refused.
TEST(Planner, EndIsRefusedWhenTheFatherComesOfAgeLimitDuringTheSearch) {
    const Period period = findPeriod(true, day("19.11.2063"), day(firstRunFather), day(firstRunMother), {});
    EXPECT_EQ(period.start, day("01.01.2066"));
    EXPECT_EQ(period.end, FatherTooOld);
}

TEST(Planner, RefusalSearchesAgainFromTheRefusalTakenAsADay) {
    struct Row {
        const char* father;
        DateValue from;
        DateValue start;
        DateValue end;
    };
    const Row rows[] = {
        {firstRunFather, 0, FatherTooYoung, FatherTooYoung}, // empty start editor
        {"01.01.1917", day("01.01.2007"), FatherTooOld, FatherTooYoung},
        {"24.10.1990", day("15.05.2007"), FatherTooYoung, FatherTooYoung},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.father);
        for (bool forBoy : {true, false}) {
            const Period period = findPeriod(forBoy, row.from, day(row.father), day(firstRunMother), {});
            EXPECT_EQ(period.start, row.start);
            EXPECT_EQ(period.end, row.end);
        }
    }
}

// A father born before 1881 is of age on 29.12.1899, so the second search runs as a real search.
TEST(Planner, SecondSearchAfterARefusalCanFindADay) {
    const Period period = findPeriod(true, day("01.01.2007"), day("01.01.1850"), day(firstRunMother), {});
    EXPECT_EQ(period.start, FatherTooOld);
    EXPECT_GE(period.end, FatherTooYoung);
    EXPECT_FALSE(isRefusal(period.end));
    EXPECT_EQ(period.end, Nascodate(false, FatherTooOld, day("01.01.1850"), day(firstRunMother), {}));
}

// A refusal is never shown as a date: whichever search refused gives the line, the first one before the second.
TEST(Planner, ResultLineIsThePeriodOrTheRefusalOfEitherSearch) {
    const AgeLimits limits{14, 50};
    const Period fixture = findPeriod(true, day("10.12.1964"), day("01.02.1915"), day("19.08.1948"), limits);
    EXPECT_EQ(fixture.start, day("14.04.1965"));
    EXPECT_EQ(fixture.end, FatherTooOld);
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
