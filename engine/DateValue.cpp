#include "engine/DateValue.h"

#include <QDate>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <cstring>

namespace {
// constexpr, so that dates made while other files' globals are set up never see it unset.
constexpr QDate dayZero = QDate::fromJulianDay(2415019); // 30.12.1899
constexpr double firstDay = -693593;                     // 01.01.0001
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

// The proleptic Gregorian calendar in plain arithmetic (days counted from 01.03.0000 in eras of 400 years), as
// large journals decode three dates a row.
DecodedDate decodeDate(DateValue value) {
    constexpr qint64 daysFrom0000_03_01 = 693899; // to 30.12.1899
    // Never negative and well inside 32 bits: the calendar runs from 01.01.0001 to 31.12.9999.
    const auto days = static_cast<quint32>(dayNumber(value) + daysFrom0000_03_01);
    const quint32 era = days / 146097;
    const quint32 dayOfEra = days - era * 146097;
    const quint32 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const quint32 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const quint32 monthFromMarch = (5 * dayOfYear + 2) / 153;
    const quint32 day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const quint32 month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const quint32 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<quint16>(year), static_cast<quint16>(month), static_cast<quint16>(day)};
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

DateCharacters dateCharacters(DateValue value) {
    DateCharacters characters;
    if (!inRange(value))
        return characters;
    const DecodedDate d = decodeDate(value);
    char* out = putTwoDigits(characters.text, d.day);
    out = putSeparatedPair(out, '.', d.month);
    out = putSeparatedPair(out, '.', d.year / 100);
    out = putTwoDigits(out, d.year % 100);
    if (value != std::trunc(value)) {
        const double fraction = std::fabs(value - std::trunc(value));
        const int seconds = static_cast<int>(std::lround(fraction * 86400.0));
        if (seconds > 0 && seconds < 86400) {
            out = putSeparatedPair(out, ' ', seconds / 3600);
            out = putSeparatedPair(out, ':', seconds / 60 % 60);
            out = putSeparatedPair(out, ':', seconds % 60);
        }
    }
    characters.length = static_cast<int>(out - characters.text);
    return characters;
}

QString dateText(DateValue value) {
    const DateCharacters characters = dateCharacters(value);
    return QString::fromLatin1(characters.text, characters.length);
}

std::optional<DateValue> parseDateText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return encodeDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}
