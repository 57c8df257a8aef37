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
struct CalendarDay {
    quint32 year;
    quint32 month;
    quint32 day;
};

// `dayNumber` a day of the calendar, from 01.01.0001 to 31.12.9999. In years that start on 1 March, so that the
// leap day falls last, and by multiplications alone (Neri and Schneider's algorithm): large journals decode three
// dates a row.
inline CalendarDay calendarDayOf(qint64 dayNumber) {
    // Counted from 01.03.0000, and 82 cycles of 400 years before it, so that every step stays positive and inside
    // 32 bits.
    constexpr quint32 Cycles = 82;
    constexpr int DaysFromMarchBeforeYearOne = 306;
    const auto n = static_cast<quint32>(dayNumber + DaysBeforeDayZero + DaysFromMarchBeforeYearOne + 146097 * Cycles);
    const quint32 n1 = 4 * n + 3;
    const quint32 century = n1 / 146097;
    const quint32 dayOfCentury = n1 % 146097 / 4;
    const quint64 p2 = quint64(2939745) * (4 * dayOfCentury + 3);
    const auto yearOfCentury = static_cast<quint32>(p2 >> 32);
    const quint32 dayOfYear = static_cast<quint32>(p2) / 2939745 / 4;
    const quint32 n3 = 2141 * dayOfYear + 197913;
    const bool januaryOrFebruary = dayOfYear >= 306;
    return {100 * century + yearOfCentury - 400 * Cycles + januaryOrFebruary,
            januaryOrFebruary ? (n3 >> 16) - 12 : n3 >> 16, (n3 & 0xFFFF) / 2141 + 1};
}

inline CalendarDay calendarDay(DateValue value) {
    return calendarDayOf(dayNumber(value));
}
} // namespace

DecodedDate decodeDate(DateValue value) {
    const CalendarDay d = calendarDay(value);
    return {static_cast<quint16>(d.year), static_cast<quint16>(d.month), static_cast<quint16>(d.day)};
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

} // namespace

char* putDateCharacters(char* out, DateValue value) {
    if (!inRange(value))
        return out;
    // In range, the conversion cuts toward zero as std::trunc does.
    const auto day = static_cast<qint64>(value);
    const CalendarDay d = calendarDayOf(day);
    out = putTwoDigits(out, static_cast<int>(d.day));
    out = putSeparatedPair(out, '.', static_cast<int>(d.month));
    out = putSeparatedPair(out, '.', static_cast<int>(d.year / 100));
    out = putTwoDigits(out, static_cast<int>(d.year % 100));
    if (value != static_cast<double>(day)) {
        const double fraction = std::fabs(value - static_cast<double>(day));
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
std::optional<DateValue> parseDateText(QStringView text) {
    const QStringView date = text.trimmed();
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
