/*
 * Runs the two searches of the blood rule as one period and tells a real day from a refusal code
 * or the day past the calendar. A failed start is copied into the last day, so the second search
 * never begins from something that is no day.
 */
#include "engine/Planner.h"

Period findPeriod(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits) {
    Period period;
    period.start = Nascodate(forBoy, from, fatherBirth, motherBirth, limits);
    period.last =
        startFound(period) ? lastDayOfRun(forBoy, period.start, fatherBirth, motherBirth, limits) : period.start;
    return period;
}

bool startFound(const Period& period) {
    return !isRefusal(period.start) && isCalendarDate(period.start);
}

bool periodFound(const Period& period) {
    return startFound(period) && !isRefusal(period.last) && isCalendarDate(period.last);
}

DateValue nextSearchStart(const Period& period) {
    return periodFound(period) ? period.last + 1 : period.last;
}

QString periodResultLine(bool forBoy, const Period& period, AgeLimits limits) {
    if (isRefusal(period.start))
        return refusalLine(period.start, limits);
    if (startFound(period) && isRefusal(period.last))
        return refusalLine(period.last, limits);
    // A start past the calendar also comes here, since periodLine words that refusal itself.
    return periodLine(forBoy, period.start, period.last);
}
