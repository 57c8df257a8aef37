#pragma once
// The days for conception as an iCalendar file (RFC 5545): one all-day event per run of days that are fertile and
// favour the wished sex, its summary naming the pair, with a reminder on the evening before.

#include "engine/FertileDays.h"
#include "journal/CalendarExport.h"

// `stamp` is the DTSTAMP of every event; the same run of the same pair always gets the same UID, so a file written
// again updates its events. An empty text when no window has a wished day.
CalendarExport conceptionCalendarOf(const std::vector<ConceptionWindow>& windows, bool wishBoy,
                                    const QString& pairAlias, const QDateTime& stamp, const CalendarProgram& program);
