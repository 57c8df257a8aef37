// The year's data and its table: the days each month has, runs of verdicts, counts, and the names a screen reader
// hears for each cell.
#include "yearview/YearData.h"
#include "yearview/YearTableModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

namespace {
// Takes dates as dd.mm.yyyy; digits and dots fit Latin-1.
DateValue dateOf(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// The counts and period borders expected below hold for these two birth dates; other parents would
// need other numbers.
YearInputs firstRunParents() {
    YearInputs in;
    in.fatherBirth = dateOf("24.10.1974");
    in.motherBirth = dateOf("19.11.1976");
    in.today = dateOf("14.12.2026");
    return in;
}
} // namespace

TEST(YearData, DaysMonthsAndCountsOfAYear) {
    const YearData leap(2008, firstRunParents());
    EXPECT_EQ(leap.dayCount(), 366);
    EXPECT_EQ(leap.daysInMonth(2), 29);
    EXPECT_EQ(leap.dayOf(2, 29), dateOf("29.02.2008"));
    // A day the month lacks gives no value; it does not roll over into 1 May.
    EXPECT_EQ(leap.dayOf(4, 31), std::nullopt);
    // Indexes start at 0, so the 366th day has index 365.
    EXPECT_EQ(leap.indexOf(dateOf("31.12.2008")), 365);
    EXPECT_EQ(leap.indexOf(dateOf("01.01.2009")), std::nullopt);

    const YearData common(2007, firstRunParents());
    EXPECT_EQ(common.dayOf(2, 29), std::nullopt);
    // The planner's periods: girl days from 01.01.2007 to 04.02.2007, then boy days until 19.11.2009.
    const VerdictCounts counts = common.counts();
    // 31 days of January and 4 of February make 35, which leaves 365 - 35 = 330 for the boy.
    EXPECT_EQ(counts.girl, 35);
    EXPECT_EQ(counts.boy, 330);
    EXPECT_EQ(counts.refused, 0);
    // 05.02.2007 begins the boy period that "Рассчитать период" finds from 19.11.2006.
    const int start = *common.indexOf(dateOf("05.02.2007"));
    // The day has index 31 + 4 = 35: a run starts at 35, the one before ends at 34, and 36 lies
    // inside.
    EXPECT_TRUE(common.runStartsAt(start));
    EXPECT_TRUE(common.runEndsAt(start - 1));
    EXPECT_FALSE(common.runStartsAt(start + 1));
}

TEST(YearData, RunsLookAcrossTheYearsEnds) {
    // The boy period 05.02.2007 - 19.11.2009 goes on through 31.12.2008 and 01.01.2009.
    const YearData year(2008, firstRunParents());
    EXPECT_EQ(year.counts().boy, 366);
    // The neighbours outside the year count as well, so neither the last day nor the first is a
    // border of the run.
    EXPECT_FALSE(year.runEndsAt(year.dayCount() - 1));
    EXPECT_FALSE(year.runStartsAt(0));
}

// 31.12.2005 is a girl day and 01.01.2006 a boy day: the girl run ends on the last day of 2005, and the boy run
// begins on the first of 2006.
TEST(YearData, AVerdictThatChangesAtNewYearEndsTheRunOnTheLastDay) {
    const YearData before(2005, firstRunParents());
    const int last = before.dayCount() - 1;
    ASSERT_EQ(before.verdict(last).verdict, Verdict::Girl);
    ASSERT_EQ(before.verdict(last - 1).verdict, Verdict::Girl);
    EXPECT_TRUE(before.runEndsAt(last));
    EXPECT_FALSE(before.runStartsAt(last));

    const YearData after(2006, firstRunParents());
    ASSERT_EQ(after.verdict(0).verdict, Verdict::Boy);
    EXPECT_TRUE(after.runStartsAt(0));
    EXPECT_FALSE(after.runEndsAt(0));
}

TEST(YearData, SentencesOfDays) {
    YearInputs in = firstRunParents();
    const YearData year(2007, in);
    const struct {
        const char* day;
        const char* sentence;
    } rows[] = {
        {"15.05.2007", "15.05.2007: мальчик, п.д.р. 05.02.2008, Водолей"},
        {"04.02.2007", "04.02.2007: девочка, п.д.р. 28.10.2007, Скорпион, равные веса"},
        {"05.02.2007", "05.02.2007: мальчик, п.д.р. 29.10.2007, Скорпион"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(year.sentence(*year.indexOf(dateOf(row.day))).toStdString(), row.sentence);

    in.fatherBirth = dateOf("24.10.1990");
    const YearData young(2008, in);
    EXPECT_EQ(young.sentence(*young.indexOf(dateOf("23.10.2008"))).toStdString(),
              "23.10.2008: отказ, Отцу еще нет 18 лет!");
}

// Without either birth date no day has a verdict: every day is refused, in one run, and says why.
TEST(YearData, AMissingBirthDateRefusesEveryDay) {
    const struct {
        const char* what;
        DateValue father;
        DateValue mother;
    } rows[] = {
        {"father missing", 0, dateOf("19.11.1976")},
        {"mother missing", dateOf("24.10.1974"), 0},
        {"both missing", 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        YearInputs in = firstRunParents();
        in.fatherBirth = row.father;
        in.motherBirth = row.mother;
        const YearData year(2008, in);
        EXPECT_FALSE(year.parentsEntered());
        EXPECT_EQ(year.counts().refused, 366);
        EXPECT_EQ(year.counts().boy + year.counts().girl, 0);
        EXPECT_FALSE(year.runStartsAt(0));
        EXPECT_FALSE(year.runEndsAt(year.dayCount() - 1));
        EXPECT_EQ(year.sentence(*year.indexOf(dateOf("15.05.2008"))).toStdString(),
                  "15.05.2008: отказ, даты рождения родителей не введены");
    }
}

TEST(YearData, SameDayInAnotherYear) {
    EXPECT_EQ(sameDayInYear(dateOf("29.02.2008"), 2009), dateOf("28.02.2009"));
    EXPECT_EQ(sameDayInYear(dateOf("15.05.2007"), 2006), dateOf("15.05.2006"));
    // Year 10000 is beyond the range of dates, so the day comes back unchanged.
    EXPECT_EQ(sameDayInYear(dateOf("15.05.9999"), 10000), dateOf("15.05.9999"));
}

TEST(YearTableModel, CellsAreTheDaysOfTheMonths) {
    YearTableModel model;
    // Attached before the year is set, so the tester also watches the change of data; a broken
    // model rule ends the program at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setYear(std::make_shared<const YearData>(2007, firstRunParents()));
    // The row is the month less one and the column the day less one: (4, 14) is 15 May, (1, 3) is
    // 4 February.
    EXPECT_EQ(model.data(model.index(4, 14), Qt::DisplayRole).toString().toStdString(), "15.05.2007: мальчик");
    EXPECT_EQ(model.data(model.index(4, 14), Qt::AccessibleTextRole).toString().toStdString(),
              "вторник, 15 мая 2007: мальчик");
    EXPECT_EQ(model.data(model.index(1, 3), Qt::AccessibleTextRole).toString().toStdString(),
              "воскресенье, 4 февраля 2007: девочка");
    EXPECT_EQ(model.data(model.index(4, 14), Qt::ToolTipRole).toString().toStdString(),
              "15.05.2007: мальчик, п.д.р. 05.02.2008, Водолей");
    // 30 February is no day: nothing to read or choose.
    EXPECT_FALSE(model.data(model.index(1, 29), Qt::AccessibleTextRole).isValid());
    // No flags at all, so the empty cell can be neither selected nor enabled.
    EXPECT_EQ(model.flags(model.index(1, 29)), Qt::NoItemFlags);
    EXPECT_EQ(model.headerData(1, Qt::Vertical, Qt::DisplayRole).toString().toStdString(), "Февраль 2007");
    // Day to index and back must give the same day; a day of another year has no index.
    EXPECT_EQ(model.dayOfIndex(model.indexOfDay(dateOf("31.12.2007"))), dateOf("31.12.2007"));
    EXPECT_FALSE(model.indexOfDay(dateOf("01.01.2008")).isValid());
}
