#include "engine/DateValue.h"

#include <QDate>
#include <array>
#include <cmath>
#include <cstring>

namespace {
// constexpr, so that dates made while other files' globals are set up never see it unset.
constexpr QDate dayZero = QDate::fromJulianDay(2415019); // 30.12.1899
constexpr int DaysBeforeDayZero = 693593;                // from 01.01.0001 to 30.12.1899
constexpr double firstDay = -DaysBeforeDayZero;          // 01.01.0001
constexpr double lastDay = 2958465;                      // 31.12.9999

bool inRange(DateValue value) {
    return std::isfinite(value) && value >= firstDay && value < lastDay + 1;
}
} // namespace

bool isCalendarDate(DateValue value) {
    return inRange(value);
}

qint64 dayNumber(DateValue value) {
    return inRange(value) ? static_cast<qint64>(std::trunc(value)) : 0;
}

namespace {
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

constexpr bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The day of 1 January of each year, counted from 01.01.0001, and one more for the end of the calendar: a day
// finds its year by one estimate and one or two looks, as large journals decode three dates a row.
constexpr auto yearStarts = [] {
    std::array<qint32, LastYear - FirstYear + 2> starts{};
    for (int year = FirstYear; year <= LastYear; ++year)
        starts[static_cast<size_t>(year - FirstYear + 1)] =
            starts[static_cast<size_t>(year - FirstYear)] + (isLeapYear(year) ? 366 : 365);
    return starts;
}();

struct MonthAndDay {
    quint8 month = 0;
    quint8 day = 0;
};

// Month and day of each day of the year, for common and leap years.
constexpr auto monthAndDayOfYear = [] {
    std::array<std::array<MonthAndDay, 366>, 2> table{};
    for (int leap = 0; leap < 2; ++leap) {
        const int lengths[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        size_t dayOfYear = 0;
        for (int month = 1; month <= 12; ++month)
            for (int day = 1; day <= lengths[month - 1]; ++day)
                table[static_cast<size_t>(leap)][dayOfYear++] = {static_cast<quint8>(month), static_cast<quint8>(day)};
    }
    return table;
}();

struct CalendarDay {
    int year;
    MonthAndDay monthAndDay;
};

// Inlined into its callers: a small date returned through memory stalls the processor on reading it back.
struct DayInYear {
    int year;
    bool leap;
    quint32 dayOfYear; // from 0
};

// `dayNumber` a day of the calendar, from 01.01.0001 to 31.12.9999.
inline DayInYear dayInYear(qint64 dayNumber) {
    // Never negative and well inside 32 bits.
    const auto day = static_cast<quint32>(dayNumber + DaysBeforeDayZero);
    // 400 years have 146097 days, so the estimate is at most one year off.
    auto yearIndex = static_cast<size_t>(day * 400 / 146097);
    if (static_cast<quint32>(yearStarts[yearIndex + 1]) <= day)
        ++yearIndex;
    else if (static_cast<quint32>(yearStarts[yearIndex]) > day)
        --yearIndex;
    const qint32 start = yearStarts[yearIndex];
    return {static_cast<int>(yearIndex) + FirstYear, yearStarts[yearIndex + 1] - start == 366,
            day - static_cast<quint32>(start)};
}

inline CalendarDay calendarDayOf(qint64 dayNumber) {
    const DayInYear d = dayInYear(dayNumber);
    return {d.year, monthAndDayOfYear[d.leap ? 1 : 0][d.dayOfYear]};
}

inline CalendarDay calendarDay(DateValue value) {
    return calendarDayOf(dayNumber(value));
}
} // namespace

DecodedDate decodeDate(DateValue value) {
    const CalendarDay d = calendarDay(value);
    return {static_cast<quint16>(d.year), d.monthAndDay.month, d.monthAndDay.day};
}

std::optional<DateValue> encodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return static_cast<DateValue>(dayZero.daysTo(date));
}

namespace {
// "00" to "99", so that a number goes out two digits at a time.
constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* putTwoDigits(char* out, int value) {
    std::memcpy(out, &digitPairs[2 * static_cast<size_t>(value)], 2);
    return out + 2;
}

char* putSeparatedPair(char* out, char separator, int value) {
    *out = separator;
    return putTwoDigits(out + 1, value);
}

// "DD.MM." of each day of the year, for common and leap years, in eight bytes that go out in one copy.
constexpr auto dayAndMonthTexts = [] {
    std::array<std::array<std::array<char, 8>, 366>, 2> texts{};
    for (size_t leap = 0; leap < 2; ++leap)
        for (size_t dayOfYear = 0; dayOfYear < 366; ++dayOfYear) {
            const MonthAndDay d = monthAndDayOfYear[leap][dayOfYear];
            texts[leap][dayOfYear] = {digitPairs[2 * d.day],   digitPairs[2 * d.day + 1],   '.',
                                      digitPairs[2 * d.month], digitPairs[2 * d.month + 1], '.'};
        }
    return texts;
}();
} // namespace

char* putDateCharacters(char* out, DateValue value) {
    if (!inRange(value))
        return out;
    const double whole = std::trunc(value);
    const DayInYear d = dayInYear(static_cast<qint64>(whole));
    // The year's digits go over the two spare bytes of the day and month.
    std::memcpy(out, dayAndMonthTexts[d.leap ? 1 : 0][d.dayOfYear].data(), 8);
    out = putTwoDigits(out + 6, d.year / 100);
    out = putTwoDigits(out, d.year % 100);
    if (value != whole) {
        const double fraction = std::fabs(value - whole);
        const int seconds = static_cast<int>(std::lround(fraction * 86400.0));
        if (seconds > 0 && seconds < 86400) {
            out = putSeparatedPair(out, ' ', seconds / 3600);
            out = putSeparatedPair(out, ':', seconds / 60 % 60);
            out = putSeparatedPair(out, ':', seconds % 60);
        }
    }
    return out;
}

DateCharacters dateCharacters(DateValue value) {
    DateCharacters characters;
    characters.length = static_cast<int>(putDateCharacters(characters.text, value) - characters.text);
    return characters;
}

QString dateText(DateValue value) {
    const DateCharacters characters = dateCharacters(value);
    return QString::fromLatin1(characters.text, characters.length);
}

namespace {
// A number of `least` to `most` ASCII digits at `at`, which moves past them; nothing when there are fewer or more.
std::optional<int> takeNumber(QStringView text, qsizetype& at, int least, int most) {
    int value = 0;
    int digits = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        if (++digits > most)
            return std::nullopt;
        value = value * 10 + (text[at].unicode() - u'0');
        ++at;
    }
    if (digits < least)
        return std::nullopt;
    return value;
}
} // namespace

// By hand rather than with a regular expression: the window parses its dates while it opens, and compiling a
// pattern costs more than all of those parses.
std::optional<DateValue> parseDateText(const QString& text) {
    const QStringView date = QStringView(text).trimmed();
    qsizetype at = 0;
    const std::optional<int> day = takeNumber(date, at, 1, 2);
    if (!day || at == date.size() || date[at++] != u'.')
        return std::nullopt;
    const std::optional<int> month = takeNumber(date, at, 1, 2);
    if (!month || at == date.size() || date[at++] != u'.')
        return std::nullopt;
    const std::optional<int> year = takeNumber(date, at, 4, 4);
    if (!year || at != date.size())
        return std::nullopt;
    return encodeDate(*year, *month, *day);
}
