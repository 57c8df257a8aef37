// The fertile days of a projected cycle: the windows of regular and irregular cycles, the day of the cycle across
// years' ends and 29 February, the limit of the projection, the refusals, and the wished days inside the windows.
#include "engine/FertileDays.h"
#include "TestDates.h"

namespace {
// One cycle and what its projection must give. shortest and longest are both 0 for a regular
// cycle; windows is the number of windows expected in the whole projection.
struct CycleRow {
    const char* what;
    const char* lastPeriod;
    int length;
    int shortest;
    int longest;
    const char* firstWindow; // "DD.MM.YYYY-DD.MM.YYYY"
    int windows;
};

// A regular cycle of L days is fertile on days L - 18 to L - 13, so 28 gives 10 to 15. An
// irregular one is fertile from shortest - 18 to longest - 11, so 26 and 32 give 8 to 21. The
// window may not outrun its projected cycle: 21 and 45 give 3 to 34, which a 28-day cycle cuts to
// 28 and a 45-day cycle leaves whole. The end of the calendar cuts too, as in the last row, where
// day 28 would fall in January 10000.
const CycleRow cycleRows[] = {
    {"regular 28 days: days 10..15", "01.03.2027", 28, 0, 0, "10.03.2027-15.03.2027", 24},
    {"shortest cycle 21: days 3..8", "01.03.2027", 21, 0, 0, "03.03.2027-08.03.2027", 24},
    {"longest cycle 45: days 27..32", "01.03.2027", 45, 0, 0, "27.03.2027-01.04.2027", 24},
    {"irregular 26..32: days 8..21", "01.03.2027", 28, 26, 32, "08.03.2027-21.03.2027", 24},
    {"irregular 21..45 ends with its projected cycle", "01.03.2027", 28, 21, 45, "03.03.2027-28.03.2027", 24},
    {"irregular at both limits with a 45-day cycle", "01.03.2027", 45, 21, 45, "03.03.2027-03.04.2027", 24},
    {"window across the year's end", "20.12.2026", 28, 0, 0, "29.12.2026-03.01.2027", 24},
    {"29 February in the window", "15.02.2028", 28, 0, 0, "24.02.2028-29.02.2028", 24},
    {"no 29 February in a common year", "15.02.2027", 28, 0, 0, "24.02.2027-01.03.2027", 24},
    {"the calendar's last window", "17.12.9999", 28, 0, 0, "26.12.9999-31.12.9999", 1},
    {"a window cut at the calendar's end", "10.12.9999", 28, 21, 45, "12.12.9999-31.12.9999", 1},
};

std::string windowText(const FertileWindow& window) {
    return (dateText(window.first) + QLatin1Char('-') + dateText(window.last)).toStdString();
}

CycleInput cycleOf(const char* lastPeriod, int length, int shortest = 0, int longest = 0) {
    return CycleInput{day(lastPeriod), length, shortest, longest};
}
} // namespace

TEST(FertileDays, WindowsOfRegularAndIrregularCycles) {
    for (const CycleRow& row : cycleRows) {
        SCOPED_TRACE(row.what);
        // The second argument is today's date. The end of the calendar is passed so that no row is
        // refused for a last period in the future.
        const FertileDays fertile =
            FertileDays::project(cycleOf(row.lastPeriod, row.length, row.shortest, row.longest), day("31.12.9999"));
        ASSERT_FALSE(fertile.refused()) << fertile.refusal().toStdString();
        ASSERT_EQ(static_cast<int>(fertile.windows().size()), row.windows);
        EXPECT_EQ(windowText(fertile.windows().front()), row.firstWindow);
        for (const FertileWindow& window : fertile.windows()) {
            // Every window lies in one cycle and says so by day and by flag on its edges.
            EXPECT_TRUE(fertile.isFertile(window.first)) << windowText(window);
            EXPECT_TRUE(fertile.isFertile(window.last)) << windowText(window);
            // The windows in the table begin on day 3 of the cycle or later, so the day before is
            // still in the same cycle and tests the window's lower edge.
            EXPECT_FALSE(fertile.isFertile(window.first - 1)) << windowText(window);
            // Cycle days count from 1: 10.03.2027 in a cycle begun on 01.03.2027 is day 10, 9 days
            // after the start.
            EXPECT_EQ(*fertile.cycleDay(window.first) - 1, window.first - window.cycleStart);
            EXPECT_EQ(fertile.cycleDay(window.cycleStart), 1);
        }
        if (row.windows > 1) {
            // Cycles follow one another by the entered length, not by the shortest or longest, so
            // irregular cycles are spaced like regular ones.
            EXPECT_EQ(fertile.windows()[1].cycleStart - fertile.windows()[0].cycleStart, row.length);
        }
    }
}

TEST(FertileDays, DayOfTheCycle) {
    // The projection holds 24 cycles. From 01.01.2027 with 28 days that is 24 * 28 = 672 days, so
    // 02.11.2028 is the last day inside and 03.11.2028 has no cycle day. The 24th cycle begins on
    // 06.10.2028, which puts its day 15 on 20.10.2028.
    const struct {
        const char* what;
        CycleInput cycle;
        const char* day;
        int cycleDay; // 0: outside the projection
        bool fertile;
    } rows[] = {
        {"the last period's first day", cycleOf("01.03.2027", 28), "01.03.2027", 1, false},
        {"the day before it", cycleOf("01.03.2027", 28), "28.02.2027", 0, false},
        {"the day before the window", cycleOf("01.03.2027", 28), "09.03.2027", 9, false},
        {"ovulation, 14 days before the next period", cycleOf("01.03.2027", 28), "15.03.2027", 15, true},
        {"the day after ovulation", cycleOf("01.03.2027", 28), "16.03.2027", 16, false},
        {"the next projected period", cycleOf("01.03.2027", 28), "29.03.2027", 1, false},
        {"second cycle's window", cycleOf("01.03.2027", 28), "07.04.2027", 10, true},
        {"across the year's end", cycleOf("20.12.2026", 28), "01.01.2027", 13, true},
        {"next cycle after the year's end", cycleOf("20.12.2026", 28), "17.01.2027", 1, false},
        {"29 February is a day of its own", cycleOf("15.02.2028", 28), "29.02.2028", 15, true},
        {"and 1 March the next", cycleOf("15.02.2028", 28), "01.03.2028", 16, false},
        {"last day of the 24th cycle", cycleOf("01.01.2027", 28), "02.11.2028", 28, false},
        {"past the 24th cycle", cycleOf("01.01.2027", 28), "03.11.2028", 0, false},
        {"24th window", cycleOf("01.01.2027", 28), "20.10.2028", 15, true},
        {"45-day cycle, day 45", cycleOf("01.03.2027", 45), "14.04.2027", 45, false},
        {"irregular: day (shortest - 18)", cycleOf("01.03.2027", 28, 26, 32), "08.03.2027", 8, true},
        {"irregular: day (longest - 11)", cycleOf("01.03.2027", 28, 26, 32), "21.03.2027", 21, true},
        {"irregular: the day after", cycleOf("01.03.2027", 28, 26, 32), "22.03.2027", 22, false},
        {"a time of day counts as its day", cycleOf("01.03.2027", 28), "15.03.2027", 15, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const FertileDays fertile = FertileDays::project(row.cycle, day("31.12.2030"));
        ASSERT_FALSE(fertile.refused());
        // Days of a cycle start at 1, so 0 is free to stand for no answer.
        EXPECT_EQ(fertile.cycleDay(day(row.day)).value_or(0), row.cycleDay);
        EXPECT_EQ(fertile.isFertile(day(row.day)), row.fertile);
    }
    const FertileDays fertile = FertileDays::project(cycleOf("01.03.2027", 28), day("31.12.2030"));
    EXPECT_EQ(fertile.cycleDay(day("15.03.2027") + 0.75), 15);
}

TEST(FertileDays, RefusesWhatCannotBeACycle) {
    // Today is 14.12.2026 in the loop below. A missing shortest or longest cycle is entered as 0,
    // which also lies outside 21 to 45, so the check for a missing bound has to win over the range
    // check for its own message to appear.
    const struct {
        const char* what;
        CycleInput cycle;
        const char* refusal;
    } rows[] = {
        {"nothing entered", CycleInput{}, "Введите первый день последних месячных."},
        {"last period tomorrow", cycleOf("15.12.2026", 28),
         "Первый день последних месячных (15.12.2026) позже сегодняшнего дня (14.12.2026). Проверьте дату."},
        {"cycle of 20 days", cycleOf("01.12.2026", 20), "Длина цикла должна быть от 21 до 45 дней."},
        {"cycle of 46 days", cycleOf("01.12.2026", 46), "Длина цикла должна быть от 21 до 45 дней."},
        {"only the shortest", cycleOf("01.12.2026", 28, 26, 0),
         "Для нерегулярного цикла введите и самый короткий, и самый длинный цикл."},
        {"only the longest", cycleOf("01.12.2026", 28, 0, 32),
         "Для нерегулярного цикла введите и самый короткий, и самый длинный цикл."},
        {"shortest of 20", cycleOf("01.12.2026", 28, 20, 32),
         "Самый короткий и самый длинный цикл должны быть от 21 до 45 дней."},
        {"longest of 46", cycleOf("01.12.2026", 28, 26, 46),
         "Самый короткий и самый длинный цикл должны быть от 21 до 45 дней."},
        {"shortest above the length", cycleOf("01.12.2026", 28, 29, 32),
         "Длина цикла должна лежать между самым коротким и самым длинным циклом."},
        {"length above the longest", cycleOf("01.12.2026", 33, 26, 32),
         "Длина цикла должна лежать между самым коротким и самым длинным циклом."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const FertileDays fertile = FertileDays::project(row.cycle, day("14.12.2026"));
        // A refused projection stays empty, so a caller that asks it for windows or cycle days
        // gets none instead of partial ones.
        EXPECT_TRUE(fertile.refused());
        EXPECT_FALSE(fertile.projected());
        EXPECT_EQ(fertile.refusal().toStdString(), row.refusal);
        EXPECT_TRUE(fertile.windows().empty());
        EXPECT_FALSE(fertile.cycleDay(day("20.12.2026")).has_value());
    }
    // The last period today is no future.
    EXPECT_TRUE(FertileDays::project(cycleOf("14.12.2026", 28), day("14.12.2026")).projected());
    // 01.01.1900 is day value 2, so a cycle counted from a start of 0 would contain it; an object
    // that was never projected must answer nothing.
    EXPECT_FALSE(FertileDays().cycleDay(day("01.01.1900")).has_value());
}

namespace {
// For the first run's parents the days up to 04.02.2007 favour a girl, from 05.02.2007 a boy; 19.11.2006 too is a
// girl day (the mother's renewal birthday).
const DayRule firstRunRule(day("24.10.1974"), day("19.11.1976"), AgeLimits{});

// Turns the windows from today on into their display lines, in the order they come, so a test
// checks order, number and wording at once.
std::vector<std::string> listed(const FertileDays& fertile, const char* today, bool wishBoy, int count = 6) {
    std::vector<std::string> texts;
    for (const ConceptionWindow& window : conceptionWindows(fertile, day(today), firstRunRule, wishBoy, count))
        texts.push_back(conceptionWindowText(window, wishBoy).toStdString());
    return texts;
}
} // namespace

TEST(FertileDays, ConceptionWindowsCarryTheWishedDays) {
    // Windows 01.02-06.02.2007 and 01.03-06.03.2007.
    const FertileDays fertile = FertileDays::project(cycleOf("23.01.2007", 28), day("23.01.2007"));
    EXPECT_EQ(listed(fertile, "23.01.2007", true, 2),
              (std::vector<std::string>{"05.02.2007 – 06.02.2007: 2 дня, мальчик",
                                        "01.03.2007 – 06.03.2007: 6 дней, мальчик"}));
    // A window without a wished day is not left out: it keeps its full dates and says that there
    // are none.
    EXPECT_EQ(listed(fertile, "23.01.2007", false, 2),
              (std::vector<std::string>{"01.02.2007 – 04.02.2007: 4 дня, девочка",
                                        "01.03.2007 – 06.03.2007: нет дней для девочки"}));
    const std::vector<ConceptionWindow> windows = conceptionWindows(fertile, day("23.01.2007"), firstRunRule, true, 6);
    ASSERT_EQ(windows.size(), 6u);
    EXPECT_EQ(dateText(windows[0].firstDay()).toStdString(), "05.02.2007");
    // Without wished days, the window's own first day.
    const std::vector<ConceptionWindow> girl = conceptionWindows(fertile, day("23.01.2007"), firstRunRule, false, 2);
    EXPECT_EQ(dateText(girl[1].firstDay()).toStdString(), "01.03.2007");
}

TEST(FertileDays, ConceptionWindowsStartAtTheOneNotYetOver) {
    const FertileDays fertile = FertileDays::project(cycleOf("23.01.2007", 28), day("23.01.2007"));
    // On its last day a window still counts with the days left; the day after, the next one leads.
    EXPECT_EQ(listed(fertile, "06.02.2007", true, 1).front(), "06.02.2007: 1 день, мальчик");
    EXPECT_EQ(listed(fertile, "03.02.2007", false, 1).front(), "03.02.2007 – 04.02.2007: 2 дня, девочка");
    // The girl days are over on 05.02.2007 but the window is not, so it still leads the list,
    // shown with its remaining days.
    EXPECT_EQ(listed(fertile, "05.02.2007", false, 1).front(), "05.02.2007 – 06.02.2007: нет дней для девочки");
    EXPECT_EQ(listed(fertile, "07.02.2007", true, 1).front(), "01.03.2007 – 06.03.2007: 6 дней, мальчик");
    // Near the end of the projection fewer than six are left: the 24th cycle begins on 28.10.2008.
    EXPECT_EQ(listed(fertile, "01.10.2008", true).size(), 2u);
    // The last window covers days 10 to 15 of the 24th cycle, 06.11.2008 to 11.11.2008. It is
    // still listed on its last day and gone on 12.11.2008.
    EXPECT_EQ(listed(fertile, "11.11.2008", true).size(), 1u);
    EXPECT_TRUE(listed(fertile, "12.11.2008", true).empty());
}

TEST(FertileDays, SeparateRunsOfWishedDaysAreListedApart) {
    // For these parents 29.12.2013 to 31.12.2013 favour a girl, the days around them a boy.
    const DayRule rule(day("01.01.1970"), day("29.12.1977"), AgeLimits{});
    // On 29.12.2013 the mother's count is back at 0 (36 years, remainder 0 by 3) against 1438 for
    // the father, a girl day. The day before, her count is -1 and wraps to 65535, which makes it a
    // boy day. On 01.01.2014 the father's count is 0 and the mother's 2, so 0 stands against 8
    // once weighted, a boy day again.
    const FertileDays fertile = FertileDays::project(cycleOf("18.12.2013", 28), day("18.12.2013"));
    ASSERT_EQ(windowText(fertile.windows().front()), "27.12.2013-01.01.2014");
    const std::vector<ConceptionWindow> boy = conceptionWindows(fertile, day("18.12.2013"), rule, true, 1);
    EXPECT_EQ(conceptionWindowText(boy.front(), true).toStdString(),
              "27.12.2013 – 28.12.2013, 01.01.2014: 3 дня, мальчик");
    // Two runs still make one window: the text joins them with a comma, prints a run of one day as
    // a single date and adds up 2 + 1 days.
    ASSERT_EQ(boy.front().runs.size(), 2u);
    const std::vector<ConceptionWindow> girl = conceptionWindows(fertile, day("18.12.2013"), rule, false, 1);
    EXPECT_EQ(conceptionWindowText(girl.front(), false).toStdString(), "29.12.2013 – 31.12.2013: 3 дня, девочка");
}

TEST(FertileDays, DayCountsInRussian) {
    // The noun follows the last digit, 1 for день and 2 to 4 for дня, except that numbers ending
    // in 11 to 14 take дней. 111 against 101 shows that the last two digits have to be looked at.
    const struct {
        int days;
        const char* text;
    } rows[] = {{0, "0 дней"},   {1, "1 день"},     {2, "2 дня"},     {4, "4 дня"},    {5, "5 дней"},
                {11, "11 дней"}, {12, "12 дней"},   {14, "14 дней"},  {21, "21 день"}, {22, "22 дня"},
                {25, "25 дней"}, {101, "101 день"}, {111, "111 дней"}};
    for (const auto& row : rows)
        EXPECT_EQ(dayCountText(row.days).toStdString(), row.text) << row.days;
}
