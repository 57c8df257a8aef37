#pragma once
// Conception periods: from a start day, the first day favouring the wished sex (start of the period) and the
// first day from there favouring the other sex (its end, also the start of the next search).

#include "engine/Forecast.h"

struct Period {
    DateValue start = 0; // or a refusal code
    DateValue end = 0;   // or a refusal code
};

// Both searches always run: after a refusal the second one starts from the refusal value taken as a day.
Period findPeriod(bool forBoy, DateValue from, DateValue fatherBirth, DateValue motherBirth, AgeLimits limits);

// Whether the first search gave a day: it is refused for the father's age, or runs out of calendar.
bool startFound(const Period& period);
// Whether both days are found: only then does the period's end carry the planning on.
bool periodFound(const Period& period);

// The result line of a period: the period line, or the refusal line of the first search that refused, or the
// refusal of a period past the calendar's end. A refusal of the end search is no date either: shown as one it
// would read "28.12.1899".
QString periodResultLine(bool forBoy, const Period& period, AgeLimits limits);
