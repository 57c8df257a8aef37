#pragma once
// Conception periods: from a start day, the first day favouring the wished sex (start of the period) and the last
// day of the run of days from there that "Проверить" answers with that sex; the next search starts the day after.

#include "engine/Forecast.h"

struct Period {
    DateValue start = 0; // or a refusal code
    DateValue last = 0;  // or a refusal code
};

// After a refused start there is no second search: the period's last day is the same refusal.
Period findPeriod(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits);

// Whether the first search gave a day: it is refused for the father's age, or runs out of calendar.
bool startFound(const Period& period);
// Whether both days are found: only then does the period carry the planning on.
bool periodFound(const Period& period);
// Where the search for the next period starts: the day after the period's last day, the first that gives the other
// sex or a refusal; a refusal code or a day past the calendar unchanged.
DateValue nextSearchStart(const Period& period);

// The result line of a period: the period line, or the refusal line of the first search that refused, or the
// refusal of a period past the calendar's end.
QString periodResultLine(bool forBoy, const Period& period, AgeLimits limits);
