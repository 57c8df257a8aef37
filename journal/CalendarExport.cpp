/*
 * Turns journal records into the text of one iCalendar file. calendarOf reads a record's result
 * line back as a period or a forecast, passes over records whose UID is already written, and hands
 * the event to a CalendarWriter. The writer gathers escaped and folded lines in one buffer,
 * putting the calendar head before the first event. finish() appends the closing line to that
 * buffer, so it is called once, after the last endEvent().
 */
#include "journal/CalendarExport.h"

#include "engine/Forecast.h"
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSet>

struct CalendarExportText {
    Q_DECLARE_TR_FUNCTIONS(CalendarExport)
};

namespace {
constexpr int MaxLineOctets = 75;

bool isContinuationByte(char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits tell them from the
    // first byte of a character.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The record's own 96 bytes name it; the program's domain makes the name unique beyond this program.
QByteArray uidOf(const JournalRecord& record, const QString& domain) {
    return QCryptographicHash::hash(encodeRecord(record), QCryptographicHash::Sha1).toHex() + '@' + domain.toUtf8();
}

struct Event {
    QString summary;
    QString description;
    DateValue first = 0;
    // The end is exclusive, as DTEND is for all-day events: a period whose last day is 18.11.2009
    // has 19.11.2009 here.
    DateValue afterLast = 0;
};

std::optional<Event> eventOf(const JournalRecord& record) {
    // The dates come from the result line, but the parents' birth dates are needed too: they
    // decide whether the line's second date is the last day or already the day after.
    if (const std::optional<PeriodReading> period = readPeriodLine(record.resultText))
        return Event{calendarSummary(CalendarExportText::tr("Период для зачатия: %1").arg(sexWord(period->boy)),
                                     record.pairAlias),
                     CalendarExportText::tr("Псевдоним пары: %1").arg(record.pairAlias), period->start,
                     dayAfterPeriod(*period, record.faterBirth, record.mutterBirth)};
    // The three values of the description go in with one arg call, which replaces all places in a
    // single pass, so an alias that itself contains "%2" stays as typed.
    if (const std::optional<ForecastReading> forecast = readForecastLine(record.resultText))
        return Event{
            calendarSummary(CalendarExportText::tr("Предполагаемая дата родов: %1").arg(sexWord(forecast->boy)),
                            record.pairAlias),
            CalendarExportText::tr("Псевдоним пары: %1\nДата зачатия: %2\nЗнак зодиака: %3")
                .arg(record.pairAlias, dateText(record.dataX), forecast->sign),
            forecast->birth, forecast->birth + 1};
    return std::nullopt;
}

} // namespace

// The stamp is converted to UTC before formatting because the Z in the pattern is quoted text and
// converts nothing by itself.
CalendarWriter::CalendarWriter(const CalendarProgram& program, const QDateTime& stamp)
    // The product line ends with the language of the file's texts, which are the interface's.
    : prodId_(QStringLiteral("-//Temarko//") + program.name +
              (interfaceLanguage() == InterfaceLanguage::English ? QStringLiteral("//EN") : QStringLiteral("//RU"))),
      stamp_(stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1()) {}

void CalendarWriter::line(const QByteArray& content) {
    text_ += foldContentLine(content);
}

void CalendarWriter::textLine(const char* name, const QString& value) {
    // Escaping comes before folding, so the added backslashes count towards the line length and no
    // raw line break from the value reaches line().
    line(QByteArray(name) + ':' + escapeCalendarText(value).toUtf8());
}

void CalendarWriter::beginEvent(const QByteArray& uid, DateValue first, DateValue afterLast, const QString& summary,
                                const QString& description) {
    if (events_++ == 0) {
        line("BEGIN:VCALENDAR");
        line("VERSION:2.0");
        textLine("PRODID", prodId_);
        line("CALSCALE:GREGORIAN");
    }
    line("BEGIN:VEVENT");
    line("UID:" + uid);
    line("DTSTAMP:" + stamp_);
    line("DTSTART;VALUE=DATE:" + calendarDate(first));
    line("DTEND;VALUE=DATE:" + calendarDate(afterLast));
    textLine("SUMMARY", summary);
    textLine("DESCRIPTION", description);
    // The event does not mark its days as busy.
    line("TRANSP:TRANSPARENT");
}

QByteArray CalendarWriter::finish() {
    // Without an event the head was not written either, so a closing line would stand alone.
    if (events_ == 0)
        return {};
    line("END:VCALENDAR");
    return text_;
}

QString calendarSummary(const QString& what, const QString& pairAlias) {
    return pairAlias.trimmed().isEmpty() ? what : what + QStringLiteral(" (") + pairAlias.trimmed() + ')';
}

QByteArray calendarDate(DateValue value) {
    const DecodedDate date = decodeDate(value);
    // Padding keeps the width at eight digits: 05.02.2007 becomes 20070205.
    return QString::asprintf("%04u%02u%02u", date.year, date.month, date.day).toLatin1();
}

QString escapeCalendarText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            escaped += QLatin1Char('\\');
            escaped += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A CR LF pair is one line break, so its LF is skipped and a single \n is written.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            escaped += QStringLiteral("\\n");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            escaped += QLatin1Char(' ');
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QByteArray foldContentLine(const QByteArray& line) {
    QByteArray folded;
    qsizetype from = 0;
    int room = MaxLineOctets;
    while (line.size() - from > room) {
        qsizetype cut = from + room;
        // A continuation byte at the cut means a character straddles it, so the cut moves back to
        // that character's first byte. Valid UTF-8 has at most three such bytes in a row, so each
        // pass still moves forward. An ASCII line of 200 octets splits into 75, 74 and 51.
        while (cut > from && isContinuationByte(line[cut]))
            --cut;
        folded += line.mid(from, cut - from) + "\r\n ";
        from = cut;
        room = MaxLineOctets - 1; // the leading blank of a continuation line counts
    }
    folded += line.mid(from) + "\r\n";
    return folded;
}

CalendarExport calendarOf(const std::vector<JournalRecord>& records, const QDateTime& stamp,
                          const CalendarProgram& program) {
    CalendarExport result;
    CalendarWriter out(program, stamp);
    QSet<QByteArray> written;
    for (const JournalRecord& record : records) {
        const std::optional<Event> event = eventOf(record);
        if (!event) {
            // The conditional picks which of the two counters is incremented.
            ++(isRefusalLine(record.resultText) ? result.refusals : result.unreadable);
            continue;
        }
        const QByteArray uid = uidOf(record, program.domain);
        // A repeated record adds to none of the counters, so their sum can be less than the number
        // of records.
        if (written.contains(uid))
            continue;
        written.insert(uid);
        out.beginEvent(uid, event->first, event->afterLast, event->summary, event->description);
        out.endEvent();
    }
    result.events = out.events();
    result.text = out.finish();
    return result;
}
