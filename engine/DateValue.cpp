#include "engine/DateValue.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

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

DecodedDate decodeDate(DateValue value) {
    const QDate date = dayZero.addDays(dayNumber(value));
    return {static_cast<quint16>(date.year()), static_cast<quint16>(date.month()), static_cast<quint16>(date.day())};
}

std::optional<DateValue> encodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return static_cast<DateValue>(dayZero.daysTo(date));
}

QString dateText(DateValue value) {
    if (!inRange(value))
        return {};
    const DecodedDate d = decodeDate(value);
    QString text = QStringLiteral("%1.%2.%3")
                       .arg(d.day, 2, 10, QLatin1Char('0'))
                       .arg(d.month, 2, 10, QLatin1Char('0'))
                       .arg(d.year, 4, 10, QLatin1Char('0'));
    const double fraction = std::fabs(value - std::trunc(value));
    const int seconds = static_cast<int>(std::lround(fraction * 86400.0));
    if (seconds > 0 && seconds < 86400)
        text += QLatin1Char(' ') + QTime(0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss"));
    return text;
}

std::optional<DateValue> parseDateText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return encodeDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}
