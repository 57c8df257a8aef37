#include "engine/Forecast.h"

#include "engine/Zodiac.h"

#include <cmath>

namespace {
const QString tooYoungPrefix = QStringLiteral("Отцу еще нет ");
const QString tooOldPrefix = QStringLiteral("Отцу больше ");
const QString birthMarker = QStringLiteral(" - п.д.р: ");
const QString signSeparator = QStringLiteral("   ");
const QString periodSeparator = QStringLiteral(" - ");
constexpr int dateTextLength = 10; // DD.MM.YYYY

// The walk never leaves the calendar: past 31.12.9999 every value decodes as day 0, so the counts would
// stop changing and a search that has not matched by then would never end.
DateValue firstCalendarDay() {
    static const DateValue day = *encodeDate(1, 1, 1);
    return day;
}
DateValue pastTheCalendar() {
    static const DateValue day = *encodeDate(9999, 12, 31) + 1;
    return day;
}

// Result lines show whole days even when a value carries a time of day.
QString dayText(DateValue value) {
    return dateText(std::trunc(value));
}

// A result whose date lies past the calendar has no date text; the line says why instead of leaving a gap.
QString pastCalendarLine(const QString& what) {
    return what + QStringLiteral(" выходит за ") + dayText(pastTheCalendar() - 1) +
           QStringLiteral(", конец календаря!");
}
QString birthPastCalendar() {
    return pastCalendarLine(QStringLiteral("Дата родов"));
}
QString periodPastCalendar() {
    return pastCalendarLine(QStringLiteral("Период"));
}
} // namespace

bool isRefusal(DateValue result) {
    return result == FatherTooYoung || result == FatherTooOld;
}

quint16 fatherCount(const DecodedDate& day, const DecodedDate& fatherBirth) {
    const int renewalYear = static_cast<quint16>(day.year - fatherBirth.year) % 4;
    const int count = ((day.month - fatherBirth.month) + renewalYear * 12) * 30 + day.day - fatherBirth.day;
    return static_cast<quint16>(count);
}

quint16 motherCount(const DecodedDate& day, const DecodedDate& motherBirth) {
    // A mother born after the day gives a negative difference; it wraps to 16 bits before the division, so
    // -1 has remainder 0, not 2.
    const int renewalYear = static_cast<quint16>(day.year - motherBirth.year) % 3;
    const int count = ((day.month - motherBirth.month) + renewalYear * 12) * 30 + day.day - motherBirth.day;
    return static_cast<quint16>(count);
}

bool isBoyDay(quint16 fatherCount, quint16 motherCount) {
    return 3 * quint32(fatherCount) < 4 * quint32(motherCount);
}

bool isGirlDay(quint16 fatherCount, quint16 motherCount) {
    return 3 * quint32(fatherCount) > 4 * quint32(motherCount);
}

DateValue Nascodate(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits) {
    const DecodedDate father = decodeDate(fatherBirth);
    const DecodedDate mother = decodeDate(motherBirth);
    const qint32 age = FullYears(fatherBirth, from);
    if (age < limits.minYear)
        return FatherTooYoung;
    if (age >= limits.maxYear)
        return FatherTooOld;

    // Within the calendar a match comes within a few years: the father's renewal birthday every four years
    // brings a boy day, and the mother's renewal birthdays and the father's renewal years bring girl days.
    // Only a start outside the calendar or a search close to 31.12.9999 can run out of days.
    const DateValue end = pastTheCalendar();
    if (!(from >= firstCalendarDay() && from < end))
        return end;
    for (DateValue x = from; x < end; x += 1) {
        const DecodedDate day = decodeDate(x);
        const quint16 f = fatherCount(day, father);
        const quint16 m = motherCount(day, mother);
        if (forBoy ? isBoyDay(f, m) : isGirlDay(f, m))
            return x;
    }
    return end;
}

QString sexWord(bool boy) {
    return boy ? QStringLiteral("мальчик") : QStringLiteral("девочка");
}

QString forecastLine(DateValue conception, DateValue firstBoyDay) {
    const DateValue birth = conception + PregnancyDays;
    const QString birthText = dayText(birth);
    if (birthText.isEmpty())
        return birthPastCalendar();
    return sexWord(firstBoyDay == conception) + birthMarker + birthText + signSeparator + signName(signOfDate(birth));
}

QString checkResultLine(DateValue conception, DateValue firstBoyDay, AgeLimits limits) {
    return isRefusal(firstBoyDay) ? refusalLine(firstBoyDay, limits) : forecastLine(conception, firstBoyDay);
}

QString refusalLine(DateValue refusal, AgeLimits limits) {
    if (refusal == FatherTooYoung)
        return tooYoungPrefix + QString::number(limits.minYear) + QStringLiteral(" лет!");
    if (refusal == FatherTooOld)
        return tooOldPrefix + QString::number(limits.maxYear) + QStringLiteral(" лет!");
    return {};
}

bool isRefusalLine(const QString& line) {
    return line.startsWith(tooYoungPrefix) || line.startsWith(tooOldPrefix) || line == birthPastCalendar() ||
           line == periodPastCalendar();
}

QString periodLine(bool forBoy, DateValue start, DateValue end) {
    const QString startText = dayText(start);
    const QString endText = dayText(end);
    if (startText.isEmpty() || endText.isEmpty())
        return periodPastCalendar();
    return sexWord(forBoy) + periodSeparator + startText + periodSeparator + endText;
}

namespace {
// The sex word a result line begins with, and the rest of the line after it.
std::optional<bool> readSexWord(QStringView& line) {
    for (const bool boy : {true, false}) {
        if (line.startsWith(sexWord(boy))) {
            line = line.mid(sexWord(boy).size());
            return boy;
        }
    }
    return std::nullopt;
}

std::optional<DateValue> readDate(QStringView& line) {
    if (line.size() < dateTextLength)
        return std::nullopt;
    const std::optional<DateValue> date = parseDateText(line.first(dateTextLength).toString());
    line = line.mid(dateTextLength);
    return date;
}

bool readText(QStringView& line, const QString& text) {
    if (!line.startsWith(text))
        return false;
    line = line.mid(text.size());
    return true;
}
} // namespace

std::optional<ForecastReading> readForecastLine(const QString& text) {
    QStringView line(text);
    const std::optional<bool> boy = readSexWord(line);
    if (!boy || !readText(line, birthMarker))
        return std::nullopt;
    const std::optional<DateValue> birth = readDate(line);
    if (!birth || !readText(line, signSeparator))
        return std::nullopt;
    for (ZodiacSign sign = 1; sign <= 12; ++sign)
        if (line == signName(sign))
            return ForecastReading{*boy, *birth, signName(sign)};
    return std::nullopt;
}

std::optional<PeriodReading> readPeriodLine(const QString& text) {
    QStringView line(text);
    const std::optional<bool> boy = readSexWord(line);
    if (!boy || !readText(line, periodSeparator))
        return std::nullopt;
    const std::optional<DateValue> start = readDate(line);
    if (!start || !readText(line, periodSeparator))
        return std::nullopt;
    const std::optional<DateValue> end = readDate(line);
    if (!end || !line.isEmpty() || *end <= *start)
        return std::nullopt;
    return PeriodReading{*boy, *start, *end};
}
