#include "engine/Planner.h"

Period findPeriod(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits) {
    Period period;
    period.start = Nascodate(forBoy, from, fatherBirth, motherBirth, limits);
    // Also after a refusal: the caller carries `end` on as the next start, and a refusal taken as a day
    // (29 or 28.12.1899) refuses again for any real father.
    period.end = Nascodate(!forBoy, period.start, fatherBirth, motherBirth, limits);
    return period;
}

bool startFound(const Period& period) {
    return !isRefusal(period.start) && isCalendarDate(period.start);
}

bool periodFound(const Period& period) {
    return startFound(period) && !isRefusal(period.end) && isCalendarDate(period.end);
}

QString periodResultLine(bool forBoy, const Period& period, AgeLimits limits) {
    if (isRefusal(period.start))
        return refusalLine(period.start, limits);
    // After a start past the calendar the end search starts from no day; its refusal says nothing true.
    if (startFound(period) && isRefusal(period.end))
        return refusalLine(period.end, limits);
    return periodLine(forBoy, period.start, period.end);
}
