/*
 * Writes the wished days as calendar text: each run of days in each window becomes one all-day
 * event with a reminder inside it. The helpers build an event's summary, description and UID, and
 * CalendarWriter collects the events in the order of the calls. A window without runs adds
 * nothing.
 */
#include "journal/ConceptionCalendar.h"

#include "engine/Forecast.h"

#include <QCoreApplication>
#include <QCryptographicHash>

struct CalendarExportText {
    Q_DECLARE_TR_FUNCTIONS(CalendarExport)
};

namespace {
// 18:00 of the day before the first day: an all-day event begins at midnight.
const QByteArray ReminderBefore = "-PT6H";

QString summaryOf(bool wishBoy, const QString& pairAlias) {
    return calendarSummary(CalendarExportText::tr("Дни для зачатия: %1").arg(sexWord(wishBoy)), pairAlias);
}

QString descriptionOf(const ConceptionWindow& window, const DayRun& run, const QString& pairAlias) {
    // Both ends belong to the run: from the 10th to the 12th it is 12 - 10 + 1 = 3 days.
    const int days = static_cast<int>(run.last - run.first) + 1;
    return CalendarExportText::tr("Псевдоним пары: %1\nДней: %2\nФертильные дни по календарю цикла: %3 – %4\n"
                                  "Оценка, не средство контрацепции.")
        .arg(pairAlias.trimmed(), dayCountText(days), dateText(window.window.first), dateText(window.window.last));
}

// The hash covers both ends of the run, the sex and the trimmed alias, so a run that gains a day
// gets a new UID.
QByteArray uidOf(const DayRun& run, bool wishBoy, const QString& pairAlias, const QString& domain) {
    const QByteArray name = "conception:" + calendarDate(run.first) + ':' + calendarDate(run.last) + ':' +
                            (wishBoy ? "boy" : "girl") + ':' + pairAlias.trimmed().toUtf8();
    return QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex() + '@' + domain.toUtf8();
}
} // namespace

CalendarExport conceptionCalendarOf(const std::vector<ConceptionWindow>& windows, bool wishBoy,
                                    const QString& pairAlias, const QDateTime& stamp, const CalendarProgram& program) {
    CalendarExport result;
    CalendarWriter out(program, stamp);
    const QString summary = summaryOf(wishBoy, pairAlias);
    for (const ConceptionWindow& window : windows) {
        for (const DayRun& run : window.runs) {
            // The end of an all-day event is exclusive in iCalendar, so a run up to the 12th ends
            // on the 13th.
            out.beginEvent(uidOf(run, wishBoy, pairAlias, program.domain), run.first, run.last + 1, summary,
                           descriptionOf(window, run, pairAlias));
            out.line("BEGIN:VALARM");
            out.line("ACTION:DISPLAY");
            out.textLine("DESCRIPTION", summary);
            out.line("TRIGGER;RELATED=START:" + ReminderBefore);
            out.line("END:VALARM");
            out.endEvent();
        }
    }
    result.events = out.events();
    result.text = out.finish();
    return result;
}
