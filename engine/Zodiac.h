#pragma once
// Calendar and zodiac rules: the sign of a date and the full years between two dates.

#include "engine/DateValue.h"

#include <QString>

// 1 "Козерог" .. 12 "Стрелец"; sign n is the one whose period ends in month n.
using ZodiacSign = int;

// 0, no sign, for a value past either end of the calendar.
ZodiacSign signOfDate(DateValue date);
QString signName(ZodiacSign sign);           // in the interface's language; empty for a number outside 1..12
const char* signNameSource(ZodiacSign sign); // the Russian name, the translation's source; "" outside 1..12

// Full years from `birth` to `at`; negative when `birth` lies after `at`. The birthday itself completes a year.
qint32 FullYears(DateValue birth, DateValue at);
qint32 FullYears(const DecodedDate& birth, const DecodedDate& at);
