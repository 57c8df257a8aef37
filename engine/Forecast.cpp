#include "engine/Forecast.h"

#include "engine/Zodiac.h"

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <vector>

struct ForecastText {
    Q_DECLARE_TR_FUNCTIONS(Forecast)
};

namespace {
// The result lines in the interface's language. A journal may hold lines of either language, so the readers
// below take the Russian source texts and the other language's texts as well as the interface's.
const char* const ForecastLines[] = {QT_TRANSLATE_NOOP("Forecast", "девочка - п.д.р: %1   %2"),
                                     QT_TRANSLATE_NOOP("Forecast", "мальчик - п.д.р: %1   %2")};
const char* const PeriodLines[] = {QT_TRANSLATE_NOOP("Forecast", "девочка - %1 - %2"),
                                   QT_TRANSLATE_NOOP("Forecast", "мальчик - %1 - %2")};
const char* const SexWords[] = {QT_TRANSLATE_NOOP("Forecast", "девочка"), QT_TRANSLATE_NOOP("Forecast", "мальчик")};
const char* const TooYoung = QT_TRANSLATE_N_NOOP("Forecast", "Отцу еще нет %n лет!");
const char* const TooOld = QT_TRANSLATE_N_NOOP("Forecast", "Отцу больше %n лет!");
const char* const BirthPastCalendar = QT_TRANSLATE_NOOP("Forecast", "Дата родов выходит за %1, конец календаря!");
const char* const PeriodPastCalendar = QT_TRANSLATE_NOOP("Forecast", "Период выходит за %1, конец календаря!");
constexpr int dateTextLength = 10; // DD.MM.YYYY

LineTranslation otherLanguage = nullptr;
// Counts the changes of language: the platform hands in the other language at each, and the readers' texts are
// made anew after one.
std::atomic<int> languageChanges = 0;

// The languages a line may be read in: the interface's, the Russian source, the other language the program has.
enum class Reading { Interface, Source, Other };
constexpr Reading Readings[] = {Reading::Interface, Reading::Source, Reading::Other};

QString textOf(const char* source, Reading reading, int count = -1, const char* context = "Forecast") {
    switch (reading) {
    case Reading::Interface:
        return QCoreApplication::translate(context, source, nullptr, count);
    case Reading::Source:
        break;
    case Reading::Other:
        if (otherLanguage)
            return otherLanguage(context, source, count);
        break;
    }
    QString text = QString::fromUtf8(source);
    return count < 0 ? text : text.replace(QStringLiteral("%n"), QString::number(count));
}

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

// The next day; `monthLength` is the length of `date`'s month, and is kept so.
void stepForward(DecodedDate& date, int& monthLength) {
    if (++date.day <= monthLength)
        return;
    date.day = 1;
    if (++date.month > 12) {
        date.month = 1;
        ++date.year;
    }
    monthLength = daysInMonth(date.year, date.month);
}
void stepForward(DecodedDate& date) {
    int monthLength = daysInMonth(date.year, date.month);
    stepForward(date, monthLength);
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
QString birthPastCalendar(Reading reading = Reading::Interface) {
    return textOf(BirthPastCalendar, reading).arg(dayText(pastTheCalendar() - 1));
}
QString periodPastCalendar(Reading reading = Reading::Interface) {
    return textOf(PeriodPastCalendar, reading).arg(dayText(pastTheCalendar() - 1));
}
} // namespace

void setOtherLineLanguage(LineTranslation other) {
    otherLanguage = other;
    ++languageChanges;
}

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
            stepForward(day, monthLength);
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
    return ForecastText::tr(SexWords[boy]);
}

QString forecastLine(DateValue conception, DateValue firstBoyDay) {
    const DateValue birth = conception + PregnancyDays;
    const QString birthText = dayText(birth);
    if (birthText.isEmpty())
        return birthPastCalendar();
    return ForecastText::tr(ForecastLines[firstBoyDay == conception]).arg(birthText, signName(signOfDate(birth)));
}

QString checkResultLine(DateValue conception, DateValue firstBoyDay, AgeLimits limits) {
    return isRefusal(firstBoyDay) ? refusalLine(firstBoyDay, limits) : forecastLine(conception, firstBoyDay);
}

QString refusalLine(DateValue refusal, AgeLimits limits) {
    if (refusal == FatherTooYoung)
        return ForecastText::tr(TooYoung, nullptr, limits.minYear);
    if (refusal == FatherTooOld)
        return ForecastText::tr(TooOld, nullptr, limits.maxYear);
    return {};
}

bool isRefusalLine(const QString& line) {
    // The text before the count: any count of years refuses.
    const auto startsLike = [&line](const char* source, Reading reading) {
        const QString marked = textOf(source, reading, 1000003);
        const qsizetype count = marked.indexOf(QStringLiteral("1000003"));
        return count > 0 && line.startsWith(QStringView(marked).left(count));
    };
    for (const Reading reading : Readings)
        if (startsLike(TooYoung, reading) || startsLike(TooOld, reading) || line == birthPastCalendar(reading) ||
            line == periodPastCalendar(reading))
            return true;
    return false;
}

QString periodLine(bool forBoy, DateValue start, DateValue last) {
    const QString startText = dayText(start);
    const QString lastText = dayText(last);
    if (startText.isEmpty() || lastText.isEmpty())
        return periodPastCalendar();
    return ForecastText::tr(PeriodLines[forBoy]).arg(startText, lastText);
}

namespace {
// A line's pattern split at its arguments: "мальчик - ", " - ", "" for "мальчик - %1 - %2".
struct LinePattern {
    bool boy;
    Reading reading;
    QString start, middle, end;
};

// The patterns of the result lines and the sign names in every reading, made once per language.
struct ReadingTexts {
    int made = -1;
    std::vector<LinePattern> forecasts, periods; // the interface's language first
    QString signs[std::size(Readings)][12];
};

void addPatterns(std::vector<LinePattern>& patterns, const char* const (&sources)[2], Reading reading) {
    for (const bool boy : {true, false}) {
        const QString text = textOf(sources[boy], reading);
        const qsizetype first = text.indexOf(QStringLiteral("%1"));
        const qsizetype second = text.indexOf(QStringLiteral("%2"));
        if (first < 0 || second <= first)
            continue;
        LinePattern pattern{boy, reading, text.left(first), text.mid(first + 2, second - first - 2),
                            text.mid(second + 2)};
        // The interface's language is also the source or the other language: each line is tried once.
        const bool known = std::any_of(patterns.begin(), patterns.end(), [&](const LinePattern& other) {
            return other.boy == boy && other.start == pattern.start && other.middle == pattern.middle &&
                   other.end == pattern.end;
        });
        if (!known)
            patterns.push_back(std::move(pattern));
    }
}

const ReadingTexts& readingTexts() {
    thread_local ReadingTexts texts;
    const int changes = languageChanges;
    if (texts.made != changes) {
        texts = ReadingTexts{};
        for (const Reading reading : Readings) {
            addPatterns(texts.forecasts, ForecastLines, reading);
            addPatterns(texts.periods, PeriodLines, reading);
            for (ZodiacSign sign = 1; sign <= 12; ++sign)
                texts.signs[static_cast<int>(reading)][sign - 1] = textOf(signNameSource(sign), reading, -1, "Zodiac");
        }
        texts.made = changes;
    }
    return texts;
}

std::optional<DateValue> readDate(QStringView& line) {
    if (line.size() < dateTextLength)
        return std::nullopt;
    const std::optional<DateValue> date = parseDateText(line.first(dateTextLength));
    line = line.mid(dateTextLength);
    return date;
}

bool readText(QStringView& line, QStringView text) {
    if (!line.startsWith(text))
        return false;
    line = line.mid(text.size());
    return true;
}
} // namespace

std::optional<ForecastReading> readForecastLine(const QString& text) {
    const ReadingTexts& texts = readingTexts();
    for (const LinePattern& pattern : texts.forecasts) {
        QStringView line(text);
        if (!readText(line, pattern.start))
            continue;
        const std::optional<DateValue> birth = readDate(line);
        if (!birth || !readText(line, pattern.middle) || !line.endsWith(pattern.end))
            continue;
        line.chop(pattern.end.size());
        for (ZodiacSign sign = 1; sign <= 12; ++sign)
            if (line == texts.signs[static_cast<int>(pattern.reading)][sign - 1])
                return ForecastReading{pattern.boy, *birth, signName(sign)};
    }
    return std::nullopt;
}

std::optional<PeriodReading> readPeriodLine(const QString& text) {
    for (const LinePattern& pattern : readingTexts().periods) {
        QStringView line(text);
        if (!readText(line, pattern.start))
            continue;
        const std::optional<DateValue> start = readDate(line);
        if (!start || !readText(line, pattern.middle))
            continue;
        const std::optional<DateValue> end = readDate(line);
        if (!end || line != pattern.end || *end < *start)
            continue;
        return PeriodReading{pattern.boy, *start, *end};
    }
    return std::nullopt;
}

DateValue dayAfterPeriod(const PeriodReading& period, DateValue fatherBirth, DateValue motherBirth) {
    const DecodedDate end = decodeDate(period.end);
    const bool endGivesBoy =
        isBoyDay(fatherCount(end, decodeDate(fatherBirth)), motherCount(end, decodeDate(motherBirth)));
    return endGivesBoy == period.boy ? period.end + 1 : period.end;
}
