/*
 * Judges single days as conception dates: DayRule decodes both parents' birth dates once, then
 * verdict() turns a day into two counts, checks the father's age and only then picks a sex. The
 * share functions scale such counts to 0..1.
 */
#include "engine/DayVerdict.h"

#include "engine/Zodiac.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
constexpr double FatherCycle = 4 * 360;
constexpr double MotherCycle = 3 * 360;
} // namespace

DayRule::DayRule(DateValue fatherBirth, DateValue motherBirth, AgeLimits limits)
    : father_(decodeDate(fatherBirth)), mother_(decodeDate(motherBirth)), limits_(limits) {}

DayVerdict DayRule::verdict(DateValue day) const {
    DayVerdict result;
    const DecodedDate date = decodeDate(day);
    result.fatherCount = fatherCount(date, father_);
    result.motherCount = motherCount(date, mother_);
    // Equal weights are equal shares of the cycles: counts 400 and 300 give 1200 on both sides, as
    // 400 / 1440 equals 300 / 1080. A refused day carries this flag and its counts too.
    result.equalWeights = 3 * quint32(result.fatherCount) == 4 * quint32(result.motherCount);
    // The same age test as the day search, made before it looks at any day.
    const qint32 age = FullYears(father_, date);
    // The upper limit is exclusive: limits 18 and 50 would let ages 18 to 49 pass.
    if (age < limits_.minYear || age >= limits_.maxYear) {
        result.refusal = age < limits_.minYear ? FatherTooYoung : FatherTooOld;
        return result;
    }
    // A day outside the calendar is never the day the search finds.
    const bool boy = isCalendarDate(day) && isBoyDay(result.fatherCount, result.motherCount);
    result.verdict = boy ? Verdict::Boy : Verdict::Girl;
    return result;
}

DayVerdict dayVerdict(DateValue day, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits) {
    return DayRule(fatherBirth, motherBirth, limits).verdict(day);
}

QString verdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Boy:
        return sexWord(true);
    case Verdict::Girl:
        return sexWord(false);
    case Verdict::Refused:
        break;
    }
    return QCoreApplication::translate("Forecast", "отказ");
}

double fatherShare(quint16 fatherCount) {
    // The cycle is a double, so the fraction survives: 720 gives 0.5.
    return std::min(fatherCount / FatherCycle, 1.0);
}

double motherShare(quint16 motherCount) {
    return std::min(motherCount / MotherCycle, 1.0);
}
