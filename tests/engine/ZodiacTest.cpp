/*
 * Checks sign numbers, sign names and completed years against tables whose dates are parsed by
 * day(). signOfDate and signName share one numbering, 1 to 12, and 0 from signOfDate means a day
 * outside the calendar. FullYears is checked on both sides of a birthday and with the dates in
 * reverse order.
 */
#include "engine/Zodiac.h"
#include "TestDates.h"

namespace {

struct SignRow {
    const char* date;
    ZodiacSign sign;
};

// The last day of each month's own sign and the first day of the next one.
const SignRow signRows[] = {
    {"20.01.2007", 1},  {"21.01.2007", 2},  {"20.02.2007", 2},  {"21.02.2007", 3},  {"20.03.2007", 3},
    {"21.03.2007", 4},  {"20.04.2007", 4},  {"21.04.2007", 5},  {"20.05.2007", 5},  {"21.05.2007", 6},
    {"21.06.2007", 6},  {"22.06.2007", 7},  {"22.07.2007", 7},  {"23.07.2007", 8},  {"23.08.2007", 8},
    {"24.08.2007", 9},  {"23.09.2007", 9},  {"24.09.2007", 10}, {"23.10.2007", 10}, {"24.10.2007", 11},
    {"22.11.2007", 11}, {"23.11.2007", 12}, {"21.12.2007", 12}, {"22.12.2007", 1},  {"31.12.2007", 1},
    {"01.01.2008", 1},  {"29.02.2008", 3},  {"30.12.1899", 1},
};

// Sign 1 spans the turn of the year: 21.12.2007 is still 12, 22.12.2007 is already 1, and so is
// 01.01.2008.
TEST(SignOf, ChangesExactlyAfterEachMonthsThreshold) {
    for (const SignRow& row : signRows)
        EXPECT_EQ(signOfDate(day(row.date)), row.sign) << row.date;
}

TEST(SignOf, NoSignOutsideTheCalendar) {
    EXPECT_EQ(signOfDate(day("31.12.9999")), 1);
    EXPECT_EQ(signOfDate(day("31.12.9999") + 1), 0);
    EXPECT_EQ(signOfDate(day("01.01.0001")), 1);
    EXPECT_EQ(signOfDate(day("01.01.0001") - 1), 0);
}

// 20.01.2007 is the last day of sign 1, so rounding 0.99 up to the next day would give 2.
TEST(SignOf, IgnoresTheTimeOfDay) {
    EXPECT_EQ(signOfDate(day("20.01.2007") + 0.99), 1);
}

TEST(SignName, NamesTheTwelveSignsInOrder) {
    const char* names[] = {"Козерог", "Водолей", "Рыбы", "Овен", "Телец",    "Близнецы",
                           "Рак",     "Лев",     "Дева", "Весы", "Скорпион", "Стрелец"};
    for (int sign = 1; sign <= 12; ++sign)
        EXPECT_EQ(signName(sign), QString::fromUtf8(names[sign - 1])) << sign;
    // 0 is what signOfDate returns outside the calendar, so such a day gets an empty name.
    EXPECT_TRUE(signName(0).isEmpty());
    EXPECT_TRUE(signName(13).isEmpty());
    EXPECT_TRUE(signName(-1).isEmpty());
}

struct YearsRow {
    const char* birth;
    const char* at;
    qint32 years;
};

const YearsRow yearsRows[] = {
    {"24.10.1974", "24.10.2007", 33}, // the birthday completes the year
    {"24.10.1974", "23.10.2007", 32}, // same month, day before
    {"24.10.1974", "25.09.2007", 32}, // earlier month, later day
    {"24.10.1974", "23.11.2007", 33}, // later month, earlier day
    {"24.10.1974", "24.10.1974", 0},  {"29.02.1980", "28.02.2007", 26},  {"29.02.1980", "01.03.2007", 27},
    {"29.02.1980", "29.02.2008", 28}, {"19.11.2010", "01.01.2008", -3},  // birth after the date
    {"02.01.2008", "01.01.2008", -1}, {"30.12.1899", "15.05.2008", 108}, // day 0: an empty birth editor
    {"01.01.1917", "01.01.2007", 90}, {"02.01.1917", "01.01.2007", 89},  {"01.01.0001", "31.12.9999", 9998},
};

// From 24.10.1974 to 25.09.2007 the years differ by 33, but September comes before October, so 32
// are complete although 25 is past 24. The same rule takes a birth after the date below zero: 2008
// - 2010 is -2, and January before November makes it -3.
TEST(FullYears, CountsMonthsFirstThenDays) {
    for (const YearsRow& row : yearsRows)
        EXPECT_EQ(FullYears(day(row.birth), day(row.at)), row.years) << row.birth << " .. " << row.at;
}

} // namespace
