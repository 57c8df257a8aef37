#pragma once
// The blood-renewal rule: the father's blood renews every four years on his birthday, the mother's every
// three years on hers; whose blood is younger, relative to its cycle, on a day decides the sex.

#include "engine/DateValue.h"

#include <QString>
#include <optional>

// Refusal codes that Nascodate answers in place of a date.
inline constexpr DateValue FatherTooYoung = -1;
inline constexpr DateValue FatherTooOld = -2;
bool isRefusal(DateValue result);

struct AgeLimits {
    int minYear = 18; // 14..100
    int maxYear = 90; // 50..120
};

// Days since the parent's last renewal birthday, months counted as 30 days, modulo 65536.
quint16 fatherCount(const DecodedDate& day, const DecodedDate& fatherBirth);
quint16 motherCount(const DecodedDate& day, const DecodedDate& motherBirth);

bool isBoyDay(quint16 fatherCount, quint16 motherCount);  // 3F < 4M
bool isGirlDay(quint16 fatherCount, quint16 motherCount); // 3F > 4M

// First day on or after `from` that favours the wished sex, or a refusal code when the father's full
// years at `from` are below limits.minYear (FatherTooYoung) or at least limits.maxYear (FatherTooOld).
// A search with no matching day left in the calendar (a start outside 01.01.0001..31.12.9999, or no match
// before its end) answers the day after 31.12.9999, which has no date text.
DateValue Nascodate(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits);

// The last day of the run of days from `first` on that "Проверить" answers with the wished sex (equal weights count
// as a girl) while the father is younger than limits.maxYear: the day before the first one that gives the other
// sex or a refusal. A refusal code when the father is outside the limits at `first`; the day after 31.12.9999 when
// the run does not end inside the calendar.
DateValue lastDayOfRun(bool forBoy, DateValue first, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits);

// Days from conception to the estimated birth: 38 weeks. (The 280 days of 40 weeks count from the first day of the
// last period, two weeks before conception.)
inline constexpr int PregnancyDays = 266;

// "мальчик - п.д.р: 19.02.2008   Водолей": the sex word is "мальчик" exactly when the conception day is
// itself the first boy day found from it. A birth past 31.12.9999 has no date to show: the line is then the
// refusal "Дата родов выходит за 31.12.9999, конец календаря!".
QString forecastLine(DateValue conception, DateValue firstBoyDay);

// The line of "Проверить" (and of --check): the refusal of the father's age, or the forecast line.
QString checkResultLine(DateValue conception, DateValue firstBoyDay, AgeLimits limits);

// "Отцу еще нет 18 лет!" / "Отцу больше 90 лет!" for the two refusal codes.
QString refusalLine(DateValue refusal, AgeLimits limits);
// The lines above that refuse: the father's age, or a result past the calendar's end.
bool isRefusalLine(const QString& line);

// Wished-sex words of the planner and its period line "мальчик - 05.02.2007 - 18.11.2009". A period that
// begins or ends past 31.12.9999 has no dates to show: the line is then the refusal
// "Период выходит за 31.12.9999, конец календаря!".
QString sexWord(bool boy);
QString periodLine(bool forBoy, DateValue start, DateValue last);

// The texts of the program's English, which the readers below take beside the interface's language and the Russian
// source: a journal made in one language is read in the other. The platform's
// translation hands it in at every change of the interface's language, after which the readers make their texts
// anew; without it, lines are read in the interface's language and in Russian.
using LineTranslation = QString (*)(const char* context, const char* source, int count);
void setOtherLineLanguage(LineTranslation other);

// The result lines read back, as a journal record holds them; nothing for any other text (a refusal, a line cut
// to the record's 50 characters, a damaged record).
struct ForecastReading {
    bool boy = false;
    DateValue birth = 0;
    QString sign;
};
std::optional<ForecastReading> readForecastLine(const QString& line);

struct PeriodReading {
    bool boy = false;
    DateValue start = 0;
    DateValue end = 0; // the second date of the line: the last day of the period (in old journals, the day after)
};
std::optional<PeriodReading> readPeriodLine(const QString& line);
// The first day after the period a line read back names. A line names its last day, one the parents' days give the
// line's sex; a journal written before named the first day of the other sex there, which is then the day after.
DateValue dayAfterPeriod(const PeriodReading& period, DateValue fatherBirth, DateValue motherBirth);
