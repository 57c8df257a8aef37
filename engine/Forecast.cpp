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

int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

void stepForward(DecodedDate& date) {
    if (++date.day <= daysInMonth(date.year, date.month))
        return;
    date.day = 1;
    if (++date.month <= 12)
        return;
    date.month = 1;
    ++date.year;
}

// The search's day as it walks: decoded once at the start, then stepped forward itself. A value's day is its
// whole part cut towards zero (so -0.5 and 0.5 are the same day), and where the whole part does not move on by
// exactly one the value is decoded anew.
class WalkingDay {
public:
    explicit WalkingDay(DateValue start) : number_(dayNumber(start)), date_(decodeDate(start)) {}
    const DecodedDate& start() const { return date_; }
    // `value` from the start on, inside the calendar.
    const DecodedDate& at(DateValue value) {
        const qint64 number = wholeDays(value);
        if (number == number_ + 1)
            stepForward(date_);
        else if (number != number_)
            date_ = decodeDate(value);
        number_ = number;
        return date_;
    }

private:
    static qint64 wholeDays(DateValue value) { return static_cast<qint64>(std::trunc(value)); }

    qint64 number_;
    DecodedDate date_;
};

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

namespace {
// The rule itself, visible to the search in this file so that its day loop has no calls: days since the last
// renewal birthday, renewals every `cycle` years, months counted as 30 days, modulo 65536. A parent born after the
// day gives a negative year difference; it wraps to 16 bits before the division, so -1 has remainder 0 for the
// mother's cycle of three, not 2.
inline quint16 renewalCount(const DecodedDate& day, const DecodedDate& birth, int cycle) {
    const int renewalYear = static_cast<quint16>(day.year - birth.year) % cycle;
    const int count = ((day.month - birth.month) + renewalYear * 12) * 30 + day.day - birth.day;
    return static_cast<quint16>(count);
}

inline bool favours(bool boy, quint16 fatherCount, quint16 motherCount) {
    const quint32 father = 3 * quint32(fatherCount);
    const quint32 mother = 4 * quint32(motherCount);
    return boy ? father < mother : father > mother;
}
} // namespace

quint16 fatherCount(const DecodedDate& day, const DecodedDate& fatherBirth) {
    return renewalCount(day, fatherBirth, 4);
}

quint16 motherCount(const DecodedDate& day, const DecodedDate& motherBirth) {
    return renewalCount(day, motherBirth, 3);
}

bool isBoyDay(quint16 fatherCount, quint16 motherCount) {
    return favours(true, fatherCount, motherCount);
}

bool isGirlDay(quint16 fatherCount, quint16 motherCount) {
    return favours(false, fatherCount, motherCount);
}

namespace {
// The walk of both searches: the first day from `from` on that `stops` (given the day and its two counts), or a
// refusal code when the father's full years at `from` are outside the limits.
template <typename Stops>
DateValue firstDayWhere(DateValue from, const DecodedDate& father, const DecodedDate& mother, AgeLimits limits,
                        Stops stops) {
    WalkingDay walk(from);
    const qint32 age = FullYears(father, walk.start());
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
    if (from == std::trunc(from)) {
        // A whole day stays whole when a day is added, so the walk counts days and steps the date itself.
        DecodedDate day = walk.start();
        int monthLength = daysInMonth(day.year, day.month);
        const auto days = static_cast<qint64>(end - from);
        for (qint64 step = 0; step < days; ++step) {
            if (stops(day, renewalCount(day, father, 4), renewalCount(day, mother, 3)))
                return from + static_cast<DateValue>(step);
            if (++day.day > monthLength) {
                day.day = 1;
                if (++day.month > 12) {
                    day.month = 1;
                    ++day.year;
                }
                monthLength = daysInMonth(day.year, day.month);
            }
        }
        return end;
    }
    for (DateValue x = from; x < end; x += 1) {
        const DecodedDate& day = walk.at(x);
        if (stops(day, renewalCount(day, father, 4), renewalCount(day, mother, 3)))
            return x;
    }
    return end;
}
} // namespace

DateValue Nascodate(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits) {
    return firstDayWhere(from, decodeDate(fatherBirth), decodeDate(motherBirth), limits,
                         [forBoy](const DecodedDate&, quint16 f, quint16 m) { return favours(forBoy, f, m); });
}

DateValue lastDayOfRun(bool forBoy, DateValue first, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits) {
    const DecodedDate father = decodeDate(fatherBirth);
    const DateValue firstOther = firstDayWhere(
        first, father, decodeDate(motherBirth), limits, [&](const DecodedDate& day, quint16 f, quint16 m) {
            // "Проверить" says "мальчик" exactly on boy days, and refuses from the father's maxYear-th birthday on.
            return favours(true, f, m) != forBoy || FullYears(father, day) >= limits.maxYear;
        });
    if (isRefusal(firstOther) || firstOther == pastTheCalendar())
        return firstOther;
    return firstOther - 1;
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

QString periodLine(bool forBoy, DateValue start, DateValue last) {
    const QString startText = dayText(start);
    const QString lastText = dayText(last);
    if (startText.isEmpty() || lastText.isEmpty())
        return periodPastCalendar();
    return sexWord(forBoy) + periodSeparator + startText + periodSeparator + lastText;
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
    if (!end || !line.isEmpty() || *end < *start)
        return std::nullopt;
    return PeriodReading{*boy, *start, *end};
}

DateValue dayAfterPeriod(const PeriodReading& period, DateValue fatherBirth, DateValue motherBirth) {
    const DecodedDate end = decodeDate(period.end);
    const bool endGivesBoy =
        isBoyDay(fatherCount(end, decodeDate(fatherBirth)), motherCount(end, decodeDate(motherBirth)));
    return endGivesBoy == period.boy ? period.end + 1 : period.end;
}
