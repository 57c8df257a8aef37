#pragma once
// Journal records as an iCalendar file (RFC 5545): a planned period becomes an all-day event on each of its days,
// from its first to its last (older journals name the first day after it instead, and give the same event); a
// forecast an all-day event on the estimated birth date written in the record. Refusals have no date and are skipped.

#include "journal/JournalRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// The right-hand side of every event's UID. Fixed, so that an event exported again replaces its earlier copy
// in the calendar whatever the home page setting says at the time.
inline const QString CalendarDomain = QStringLiteral("plodvex.temarko");

struct CalendarProgram {
    QString name;   // in PRODID
    QString domain; // right-hand side of every UID
};

struct CalendarExport {
    QByteArray text; // UTF-8 with CRLF line ends; empty when no record gave an event
    int events = 0;
    int refusals = 0;   // refusal rows, skipped
    int unreadable = 0; // rows whose result is neither a forecast nor a period (a foreign or damaged record)
};

// `stamp` is the DTSTAMP of every event. The same record always gets the same UID, so a record exported twice
// updates its event instead of doubling it; equal records within one export give one event.
CalendarExport calendarOf(const std::vector<JournalRecord>& records, const QDateTime& stamp,
                          const CalendarProgram& program);

// The text of a calendar file, event by event: the calendar's head comes before the first event, its end only
// after one.
class CalendarWriter {
public:
    CalendarWriter(const CalendarProgram& program, const QDateTime& stamp);
    // The event's lines up to its description; more lines may follow before endEvent().
    void beginEvent(const QByteArray& uid, DateValue first, DateValue afterLast, const QString& summary,
                    const QString& description);
    void endEvent() { line("END:VEVENT"); }
    void line(const QByteArray& content);
    void textLine(const char* name, const QString& value);
    int events() const { return events_; }
    // The whole file, or nothing when no event was written.
    QByteArray finish();

private:
    QString prodId_;
    QByteArray stamp_;
    QByteArray text_;
    int events_ = 0;
};

// An event's summary: the pair's alias tells apart the events of two pairs on one day in a calendar's overview.
QString calendarSummary(const QString& what, const QString& pairAlias);

// A DATE value, YYYYMMDD.
QByteArray calendarDate(DateValue value);
// A TEXT value with backslash, semicolon, comma and line breaks escaped; other control characters become blanks.
QString escapeCalendarText(const QString& text);
// One content line folded into lines of at most 75 octets, never inside a UTF-8 character; each line ends in CRLF.
QByteArray foldContentLine(const QByteArray& line);
