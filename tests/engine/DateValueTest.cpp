/*
 * Checks the conversions between day values, calendar dates and their text. Day 0 is 30 December
 * 1899, and the calendar runs from -693593 (1 January 0001) to 2958465 (31 December 9999). Known
 * days come from a table, and the entire range is compared with QDate. The remaining tests cover
 * which texts are accepted, fractions as the time of day, and values that name no day.
 */
#include "TestDates.h"

#include <QDate>
#include <cmath>
#include <limits>

namespace {

struct CalendarRow {
    DateValue value;
    DecodedDate date;
    const char* text;
};

// The rows sit where counting goes wrong easily: both sides of day 0, both ends of the calendar,
// and the leap years. Day 60 is 28 February 1900 and day 61 is 1 March, as 1900 had no 29
// February, while 2000 did.
const CalendarRow calendarRows[] = {
    {0, {1899, 12, 30}, "30.12.1899"},    {1, {1899, 12, 31}, "31.12.1899"},
    {-1, {1899, 12, 29}, "29.12.1899"},   {-2, {1899, 12, 28}, "28.12.1899"},
    {2, {1900, 1, 1}, "01.01.1900"},      {60, {1900, 2, 28}, "28.02.1900"},
    {61, {1900, 3, 1}, "01.03.1900"},     {27326, {1974, 10, 24}, "24.10.1974"},
    {36585, {2000, 2, 29}, "29.02.2000"}, {39217, {2007, 5, 15}, "15.05.2007"},
    {-693593, {1, 1, 1}, "01.01.0001"},   {2958465, {9999, 12, 31}, "31.12.9999"},
};

TEST(DateValue, DecodesEncodesFormatsAndParsesKnownDays) {
    for (const CalendarRow& row : calendarRows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(decodeDate(row.value), row.date);
        EXPECT_EQ(encodeDate(row.date.year, row.date.month, row.date.day), row.value);
        EXPECT_EQ(dateText(row.value), QString::fromLatin1(row.text));
        EXPECT_EQ(parseDateText(QString::fromLatin1(row.text)), row.value);
    }
}

TEST(DateValue, EveryDayRoundTripsThroughItsText) {
    // Covers roughly 1897 to 2119. Adding 1 to a double is exact at this size, so no day is
    // skipped.
    for (DateValue value = -800; value < 80000; value += 1) {
        const DecodedDate d = decodeDate(value);
        ASSERT_EQ(encodeDate(d.year, d.month, d.day), value);
        ASSERT_EQ(parseDateText(dateText(value)), value) << dateText(value).toStdString();
    }
}

TEST(DateValue, EveryDayOfTheCalendarDecodesAndReadsAsQDateCountsIt) {
    const QDate dayZero(1899, 12, 30);
    for (qint64 day = -693593; day <= 2958465; ++day) {
        const QDate date = dayZero.addDays(day);
        const DecodedDate decoded = decodeDate(static_cast<DateValue>(day));
        // ASSERT stops at the first wrong day; with over 3.6 million days, EXPECT could flood the
        // output.
        ASSERT_EQ(decoded, (DecodedDate{quint16(date.year()), quint16(date.month()), quint16(date.day())}))
            << "day " << day;
        ASSERT_EQ(dateText(static_cast<DateValue>(day)), date.toString(QStringLiteral("dd.MM.yyyy"))) << "day " << day;
    }
}

TEST(DateValue, ParseAcceptsShortDayAndMonth) {
    EXPECT_EQ(parseDateText(QStringLiteral("1.2.2007")), day("01.02.2007"));
    EXPECT_EQ(parseDateText(QStringLiteral(" 24.10.1974 ")), 27326);
}

TEST(DateValue, ParseRejectsDaysThatDoNotExistAndGarbage) {
    // Besides days that do not exist, these hold years of two and five digits, other separators,
    // an empty part, a sign and trailing text.
    const char* rejected[] = {"31.02.2007",  "29.02.2007", "29.02.1900", "00.01.2007", "32.01.2007", "01.13.2007",
                              "01.00.2007",  "01.01.0000", "",           "abc",        "24.10.74",   "24/10/1974",
                              "24.10.1974x", "24..1974",   "-1.10.1974", "24.10.19745"};
    for (const char* text : rejected)
        EXPECT_EQ(parseDateText(QString::fromLatin1(text)), std::nullopt) << text;
}

TEST(DateValue, EncodeRejectsDatesOutsideTheCalendar) {
    EXPECT_EQ(encodeDate(2007, 2, 29), std::nullopt);
    EXPECT_EQ(encodeDate(0, 1, 1), std::nullopt);
    EXPECT_EQ(encodeDate(10000, 1, 1), std::nullopt);
    EXPECT_EQ(encodeDate(-1, 1, 1), std::nullopt);
}

TEST(DateValue, TimeOfDayIsAppendedToTheDate) {
    EXPECT_EQ(dateText(27326.5), QStringLiteral("24.10.1974 12:00:00"));
    EXPECT_EQ(dateText(27326.25), QStringLiteral("24.10.1974 06:00:00"));
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds. The fraction has no exact binary form, so
    // a time cut off instead of rounded could come out a second short.
    EXPECT_EQ(dateText(27326 + 3723.0 / 86400), QStringLiteral("24.10.1974 01:02:03"));
    // The fraction is dropped, not rounded: even at .99 the day stays 27326.
    EXPECT_EQ(decodeDate(27326.99), (DecodedDate{1974, 10, 24}));
    EXPECT_EQ(dayNumber(27326.99), 27326);
}

TEST(DateValue, ValuesNamingNoDayGiveEmptyTextAndDecodeAsDayZero) {
    // 2958466 and -693594 lie one day beyond either end. The huge values fit no integer type, and
    // converting them or NaN to one is undefined in C++, so the range must be checked on the
    // double.
    const DateValue damaged[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 1e300,
                                 -1e300,
                                 2958466,
                                 -693594,
                                 std::numeric_limits<double>::max()};
    for (DateValue value : damaged) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(dateText(value).isEmpty());
        // Day 0 is a real day too, so of these three results only the empty text tells a damaged
        // value from it.
        EXPECT_EQ(decodeDate(value), (DecodedDate{1899, 12, 30}));
        EXPECT_EQ(dayNumber(value), 0);
    }
}

} // namespace
