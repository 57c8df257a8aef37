#pragma once
// The forecast for one day at a time: what "Проверить" would answer for that day taken as the conception date,
// with the two counts behind it. The year view colours each day by it.

#include "engine/Forecast.h"

enum class Verdict { Boy, Girl, Refused };

struct DayVerdict {
    quint16 fatherCount = 0;
    quint16 motherCount = 0;
    Verdict verdict = Verdict::Refused;
    bool equalWeights = false; // 3F = 4M: neither sex is favoured, and "Проверить" answers "девочка"
    DateValue refusal = 0;     // FatherTooYoung or FatherTooOld when refused
};

// The parents decoded once, for the days of a year.
class DayRule {
public:
    DayRule(DateValue fatherBirth, DateValue motherBirth, AgeLimits limits);
    DayVerdict verdict(DateValue day) const;

private:
    DecodedDate father_;
    DecodedDate mother_;
    AgeLimits limits_;
};

DayVerdict dayVerdict(DateValue day, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits);

// "мальчик", "девочка", "отказ".
QString verdictWord(Verdict verdict);

// Where the counts stand in their cycles, from 0 at a renewal birthday to 1 at the next: the father's over four
// years of 360 counted days, the mother's over three. The father's share lies below the mother's exactly on boy
// days; a count that wrapped (a parent born after the day) reads as 1.
double fatherShare(quint16 fatherCount);
double motherShare(quint16 motherCount);
