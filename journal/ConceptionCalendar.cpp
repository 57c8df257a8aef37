#include "journal/ConceptionCalendar.h"

#include "engine/Forecast.h"

#include <QCryptographicHash>

namespace {
// 18:00 of the day before the first day: an all-day event begins at midnight.
const QByteArray ReminderBefore = "-PT6H";

class Writer {
public:
    void line(const QByteArray& content) { text_ += foldContentLine(content); }
    void textLine(const char* name, const QString& value) {
        line(QByteArray(name) + ':' + escapeCalendarText(value).toUtf8());
    }
    QByteArray text() const { return text_; }

private:
    QByteArray text_;
};

QString summaryOf(bool wishBoy, const QString& pairAlias) {
    const QString what = QStringLiteral("Дни для зачатия: ") + sexWord(wishBoy);
    return pairAlias.trimmed().isEmpty() ? what : what + QStringLiteral(" (") + pairAlias.trimmed() + ')';
}

QString descriptionOf(const ConceptionWindow& window, const DayRun& run, const QString& pairAlias) {
    const int days = static_cast<int>(run.last - run.first) + 1;
    return QStringLiteral("Псевдоним пары: %1\nДней: %2\nФертильные дни по календарю цикла: %3 – %4\n"
                          "Оценка, не средство контрацепции.")
        .arg(pairAlias.trimmed(), dayCountText(days), dateText(window.window.first), dateText(window.window.last));
}

QByteArray uidOf(const DayRun& run, bool wishBoy, const QString& pairAlias, const QString& domain) {
    const QByteArray name = "conception:" + calendarDate(run.first) + ':' + calendarDate(run.last) + ':' +
                            (wishBoy ? "boy" : "girl") + ':' + pairAlias.trimmed().toUtf8();
    return QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex() + '@' + domain.toUtf8();
}
} // namespace

CalendarExport conceptionCalendarOf(const std::vector<ConceptionWindow>& windows, bool wishBoy,
                                    const QString& pairAlias, const QDateTime& stamp, const CalendarProgram& program) {
    CalendarExport result;
    Writer out;
    const QByteArray stampText = stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
    const QString summary = summaryOf(wishBoy, pairAlias);
    for (const ConceptionWindow& window : windows) {
        for (const DayRun& run : window.runs) {
            if (result.events++ == 0) {
                out.line("BEGIN:VCALENDAR");
                out.line("VERSION:2.0");
                out.textLine("PRODID", QStringLiteral("-//Temarko//") + program.name + QStringLiteral("//RU"));
                out.line("CALSCALE:GREGORIAN");
            }
            out.line("BEGIN:VEVENT");
            out.line("UID:" + uidOf(run, wishBoy, pairAlias, program.domain));
            out.line("DTSTAMP:" + stampText);
            out.line("DTSTART;VALUE=DATE:" + calendarDate(run.first));
            out.line("DTEND;VALUE=DATE:" + calendarDate(run.last + 1));
            out.textLine("SUMMARY", summary);
            out.textLine("DESCRIPTION", descriptionOf(window, run, pairAlias));
            out.line("TRANSP:TRANSPARENT");
            out.line("BEGIN:VALARM");
            out.line("ACTION:DISPLAY");
            out.textLine("DESCRIPTION", summary);
            out.line("TRIGGER;RELATED=START:" + ReminderBefore);
            out.line("END:VALARM");
            out.line("END:VEVENT");
        }
    }
    if (result.events > 0) {
        out.line("END:VCALENDAR");
        result.text = out.text();
    }
    return result;
}
