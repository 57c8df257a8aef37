/*
 * Checks that journal records come out of calendarOf as iCalendar text with the right events,
 * dates, escapes, folds and UIDs. Fixed records and a fixed time stamp go in. The helpers then
 * take the bytes apart in layers: physicalLines splits at CR LF, contentLines undoes the folds,
 * eventsOf groups the lines by event and field picks one line out of an event. Escapes stay in
 * place through all these layers, so the expected strings contain them. The last test hands the
 * text to a Python reader instead, and compares the unescaped values it prints as JSON.
 */
#include "journal/CalendarExport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The first text appears in PRODID, the second after the @ of each UID.
const CalendarProgram program{QStringLiteral("Plodvex v.6"), QStringLiteral("plodvex.example.org")};
// 14.12.2026 09:30 at UTC+3, so the stamp shows the conversion to UTC.
const QDateTime stamp(QDate(2026, 12, 14), QTime(9, 30), Qt::OffsetFromUTC, 3 * 3600);

// Takes valid dates only, because value() is called without looking at whether the parse
// succeeded.
DateValue day(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// The two fixed dates are the father's and the mother's, in that order. They matter for periods,
// whose last day is judged by them. The third date is the one a forecast's description gives as
// the day of conception.
JournalRecord record(const char* alias, const char* result, const char* dataX = "19.11.2006") {
    return {QString::fromUtf8(alias), QString::fromUtf8(result), day("24.10.1974"), day("19.11.1976"), day(dataX)};
}

// An old line: 19.11.2009 is already the first day after the period, so the event's DTEND is
// 20091119 and not 20091120.
const JournalRecord period = record("Адам-Ева", "мальчик - 05.02.2007 - 19.11.2009");
const JournalRecord forecast = record("Адам-Ева", "мальчик - п.д.р: 19.02.2008   Водолей", "15.05.2007");
const JournalRecord refusal = record("Адам-Ева", "Отцу еще нет 18 лет!");
// The alias holds the three characters that need a backslash in calendar text: comma, semicolon
// and a single backslash.
const JournalRecord specialAlias = record("Иван,Мария;Ж\\Х", "девочка - 01.01.2007 - 05.02.2007", "01.01.2007");
// 20 characters; the description line is folded inside the second name, in the middle of a character's bytes.
const JournalRecord longAlias = record("Константин-Валентина", "девочка - 19.11.2009 - 24.10.2010", "05.02.2007");

// Splits at LF and takes the CR off each line, so the sizes of the returned lines are octets
// without the line break. Failed expectations are reported and the splitting goes on.
QList<QByteArray> physicalLines(const QByteArray& text) {
    QList<QByteArray> lines = text.split('\n');
    // A text that ends with LF leaves one empty piece after the last split, which is not a line
    // and is removed. An empty text also gives just that piece, and so an empty list.
    EXPECT_TRUE(lines.last().isEmpty()) << "the text does not end with a line break";
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << "a line ends without CR LF: " << line.toStdString();
        line.chop(1);
    }
    return lines;
}

// Content lines with the folds undone, as a reader sees them before unescaping.
QList<QByteArray> contentLines(const QByteArray& text) {
    QList<QByteArray> lines;
    for (const QByteArray& line : physicalLines(text)) {
        // Only the one space that marks a fold is dropped; a second space would belong to the text
        // and stays. The check for an empty list keeps last() from being called when the very
        // first line starts with a space.
        if (line.startsWith(' ') && !lines.isEmpty())
            lines.last() += line.mid(1);
        else
            lines << line;
    }
    return lines;
}

// Accepts a semicolon after the name as well as a colon, since DTSTART and DTEND carry a
// VALUE=DATE parameter. Gives the first match, or an empty array that fails the caller's
// comparison if the event has no such line.
QByteArray field(const QList<QByteArray>& event, const QByteArray& name) {
    for (const QByteArray& line : event)
        if (line.startsWith(name + ':') || line.startsWith(name + ';'))
            return line;
    return {};
}

// The content lines of each VEVENT.
QList<QList<QByteArray>> eventsOf(const QByteArray& text) {
    QList<QList<QByteArray>> events;
    for (const QByteArray& line : contentLines(text)) {
        // Lines before the first BEGIN:VEVENT are the calendar's header and are dropped because no
        // event is open yet. END:VCALENDAR has to be named, or it would be added to the last
        // event.
        if (line == "BEGIN:VEVENT")
            events.append(QList<QByteArray>());
        else if (line != "END:VEVENT" && !events.isEmpty() && line != "END:VCALENDAR")
            events.last() << line;
    }
    return events;
}

TEST(CalendarExport, PeriodsAndForecastsBecomeAllDayEventsAndRefusalsAreCounted) {
    const CalendarExport calendar = calendarOf({period, forecast, refusal}, stamp, program);
    EXPECT_EQ(calendar.events, 2);
    EXPECT_EQ(calendar.refusals, 1);
    EXPECT_EQ(calendar.unreadable, 0);

    const QList<QByteArray> lines = contentLines(calendar.text);
    // Stops here on a short text, because the lines below are read by index.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.first(), "BEGIN:VCALENDAR");
    EXPECT_EQ(lines[1], "VERSION:2.0");
    EXPECT_EQ(lines[2], "PRODID:-//Temarko//Plodvex v.6//RU");
    EXPECT_EQ(lines.last(), "END:VCALENDAR");

    const QList<QList<QByteArray>> events = eventsOf(calendar.text);
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(field(events[0], "DTSTART"), "DTSTART;VALUE=DATE:20070205");
    EXPECT_EQ(field(events[0], "DTEND"), "DTEND;VALUE=DATE:20091119"); // the day after the event
    EXPECT_EQ(field(events[0], "SUMMARY"), "SUMMARY:Период для зачатия: мальчик (Адам-Ева)");
    EXPECT_EQ(field(events[0], "DESCRIPTION"), "DESCRIPTION:Псевдоним пары: Адам-Ева");
    EXPECT_EQ(field(events[0], "DTSTAMP"), "DTSTAMP:20261214T063000Z");

    // A forecast names one date, 19.02.2008, so its event lasts one day and ends, exclusively, on
    // the 20th.
    EXPECT_EQ(field(events[1], "DTSTART"), "DTSTART;VALUE=DATE:20080219");
    EXPECT_EQ(field(events[1], "DTEND"), "DTEND;VALUE=DATE:20080220");
    EXPECT_EQ(field(events[1], "SUMMARY"), "SUMMARY:Предполагаемая дата родов: мальчик (Адам-Ева)");
    // The breaks between the three parts are a backslash and the letter n in the file, not real
    // line breaks.
    EXPECT_EQ(field(events[1], "DESCRIPTION"),
              "DESCRIPTION:Псевдоним пары: Адам-Ева\\nДата зачатия: 15.05.2007\\nЗнак зодиака: Водолей");
}

// A period line names its last day; in journals written before, the first day of the other sex after it. The
// parents' dates in the record tell which, and either way the event covers the days of the period and no more.
TEST(CalendarExport, APeriodsEventEndsAfterItsLastDayInNewAndOldLines) {
    // Rows come as new and old spellings of one period. With the last day 18.11.2009 or the
    // following day 19.11.2009 in the line, afterLast is 20091119 both times. The one-day row
    // starts and ends on 01.01.1985 and must still give a DTEND one day later.
    const struct {
        const char* line;
        const char* father;
        const char* mother;
        const char* first;
        const char* afterLast;
    } rows[] = {
        {"мальчик - 05.02.2007 - 18.11.2009", "24.10.1974", "19.11.1976", "20070205", "20091119"},
        {"мальчик - 05.02.2007 - 19.11.2009", "24.10.1974", "19.11.1976", "20070205", "20091119"}, // old
        {"девочка - 01.01.2007 - 04.02.2007", "24.10.1974", "19.11.1976", "20070101", "20070205"}, // equal weights
        {"девочка - 01.01.2007 - 05.02.2007", "24.10.1974", "19.11.1976", "20070101", "20070205"}, // old
        {"девочка - 19.11.2063 - 23.10.2064", "24.10.1974", "19.11.1976", "20631119", "20641024"}, // father of 90
        {"мальчик - 01.01.1985 - 01.01.1985", "07.12.1965", "02.01.1958", "19850101", "19850102"}, // one day
        {"мальчик - 01.01.2004 - 10.01.2004", "11.01.1956", "11.01.1980", "20040101", "20040111"},
        {"мальчик - 01.01.2004 - 11.01.2007", "11.01.1956", "11.01.1980", "20040101", "20070111"}, // old
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        // The last date is the same in each row, so the differences come from the line and the
        // parents' dates alone.
        const JournalRecord line{QStringLiteral("Пара"), QString::fromUtf8(row.line), day(row.father), day(row.mother),
                                 day("01.01.1984")};
        const QList<QList<QByteArray>> events = eventsOf(calendarOf({line}, stamp, program).text);
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(field(events[0], "DTSTART").toStdString(), std::string("DTSTART;VALUE=DATE:") + row.first);
        EXPECT_EQ(field(events[0], "DTEND").toStdString(), std::string("DTEND;VALUE=DATE:") + row.afterLast);
    }
}

TEST(CalendarExport, EveryLineIsCrLfAtMost75OctetsAndWholeUtf8) {
    const CalendarExport calendar = calendarOf({period, forecast, refusal, specialAlias, longAlias}, stamp, program);
    // Equal counts mean that no LF stands without a CR before it; the next check says the same of
    // CR.
    EXPECT_EQ(calendar.text.count('\n'), calendar.text.count("\r\n"));
    EXPECT_EQ(calendar.text.count('\r'), calendar.text.count("\r\n"));
    for (const QByteArray& line : physicalLines(calendar.text)) {
        // The CR LF is already off, but the leading space of a folded line is counted.
        EXPECT_LE(line.size(), 75) << line.toStdString();
        // A new decoder for each line, so that no half character is carried over from the line
        // before. A fold inside a character would leave a stray continuation byte after the next
        // line's space, which the decoder reports.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(line);
        EXPECT_FALSE(utf8.hasError()) << "a fold splits a character: " << line.toStdString();
    }
    // "DESCRIPTION:Псевдоним пары: Константин-" takes 62 octets; 13 are left, and the 7th letter of the second name
    // would straddle the 75th octet, so the first line ends before it.
    const QList<QByteArray> lines = physicalLines(calendar.text);
    const auto folded = std::find_if(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.startsWith(QByteArray("DESCRIPTION:Псевдоним пары: Константин"));
    });
    ASSERT_NE(folded, lines.end());
    // 62 octets and six letters of two octets make 74. One octet stays unused, since the next
    // letter needs two.
    EXPECT_EQ(*folded, QByteArray("DESCRIPTION:Псевдоним пары: Константин-Валент"));
    ASSERT_NE(folded + 1, lines.end());
    EXPECT_EQ(*(folded + 1), QByteArray(" ина"));
}

TEST(CalendarExport, TextValuesAreEscaped) {
    // One backslash goes before each special character. Those added for the semicolon and comma
    // must not be doubled in turn, as would happen if backslashes were escaped last.
    EXPECT_EQ(escapeCalendarText(QStringLiteral("a\\b;c,d")), QStringLiteral("a\\\\b\\;c\\,d"));
    // CR LF counts as one break, and a lone LF or CR as one each, so three breaks give three
    // escapes.
    EXPECT_EQ(escapeCalendarText(QStringLiteral("1\r\n2\n3\r4")), QStringLiteral("1\\n2\\n3\\n4"));
    // Other control characters, here a tab and a NUL, become spaces.
    EXPECT_EQ(escapeCalendarText(QStringLiteral("a\tb") + QChar(0) + QStringLiteral("c")), QStringLiteral("a b c"));

    const QList<QList<QByteArray>> events = eventsOf(calendarOf({specialAlias}, stamp, program).text);
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(field(events[0], "DESCRIPTION"), "DESCRIPTION:Псевдоним пары: Иван\\,Мария\\;Ж\\\\Х");
    EXPECT_EQ(field(events[0], "SUMMARY"), "SUMMARY:Период для зачатия: девочка (Иван\\,Мария\\;Ж\\\\Х)");
}

TEST(CalendarExport, FoldsAtOctetsNotCharacters) {
    struct Row {
        QByteArray line;
        QList<QByteArray> folded;
    };
    const QByteArray x74(74, 'x');
    // The fourth row shows that the fold's space counts towards the limit: of its 150 octets 75
    // fit in the first line, 74 after the space in the second, and the last one needs a third
    // line.
    const Row rows[] = {
        {QByteArray(75, 'x'), {QByteArray(75, 'x')}},
        {QByteArray(76, 'x'), {QByteArray(75, 'x'), " x"}},
        {x74 + "Ж", {x74, " Ж"}}, // the letter's two octets would straddle the limit
        {x74 + "x" + QByteArray(74, 'y') + "z", {x74 + "x", " " + QByteArray(74, 'y'), " z"}},
        {x74 + "€", {x74, " €"}}, // three octets
    };
    for (const Row& row : rows) {
        QByteArray expected;
        // The last line gets its CR LF too, so foldContentLine returns text that can be joined
        // without separators.
        for (const QByteArray& line : row.folded)
            expected += line + "\r\n";
        EXPECT_EQ(foldContentLine(row.line), expected) << row.line.toStdString();
    }
}

TEST(CalendarExport, UidsAreStablePerRecordAndEqualRecordsGiveOneEvent) {
    // Collects the UID lines in event order. The time is a parameter so that a later export can be
    // compared with an earlier one.
    const auto uids = [](const std::vector<JournalRecord>& records, const QDateTime& when) {
        QList<QByteArray> found;
        for (const QList<QByteArray>& event : eventsOf(calendarOf(records, when, program).text))
            found << field(event, "UID");
        return found;
    };
    const QList<QByteArray> first = uids({period, forecast}, stamp);
    ASSERT_EQ(first.size(), 2);
    EXPECT_NE(first[0], first[1]);
    for (const QByteArray& uid : first)
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^UID:[0-9a-f]{40}@plodvex\\.example\\.org$"))
                        .match(QString::fromLatin1(uid))
                        .hasMatch())
            << uid.toStdString();
    // The forecast alone, exported 30 days later, keeps its UID, so neither the stamp nor the
    // records around it may go into it.
    EXPECT_EQ(uids({forecast}, stamp.addDays(30)), QList<QByteArray>{first[1]});
    // The repeated period adds no event and leaves the order unchanged.
    EXPECT_EQ(uids({period, period, forecast}, stamp), first);

    // Only the alias differs from the period, and that must be enough for another UID.
    JournalRecord otherPair = period;
    otherPair.pairAlias = QStringLiteral("Другая пара");
    EXPECT_NE(uids({otherPair}, stamp), QList<QByteArray>{first[0]});
}

TEST(CalendarExport, NothingToWriteGivesNoText) {
    JournalRecord cut = period;
    // The second date breaks off, which makes the line neither a period nor a refusal; it is
    // counted as unreadable and gives no event.
    cut.resultText = QStringLiteral("мальчик - 05.02.2007 - 19.1");
    const CalendarExport calendar = calendarOf({refusal, cut}, stamp, program);
    EXPECT_EQ(calendar.events, 0);
    EXPECT_EQ(calendar.refusals, 1);
    EXPECT_EQ(calendar.unreadable, 1);
    // Without events even the VCALENDAR frame is left out, so an empty text tells the caller that
    // there is nothing to save.
    EXPECT_TRUE(calendar.text.isEmpty());
    EXPECT_TRUE(calendarOf({}, stamp, program).text.isEmpty());
}

TEST(CalendarExport, AnIndependentReaderSeesTheSameEvents) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("plan.ics"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(calendarOf({period, forecast, refusal, specialAlias, longAlias}, stamp, program).text);
    // Closing writes out what is still buffered, which must happen before the reader opens the
    // file.
    file.close();

    QProcess reader;
    // The Python of the Debian system, which the package python3-icalendar serves.
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ICS_READER), path});
    // Also false if the program could not be started.
    ASSERT_TRUE(reader.waitForFinished(30000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    EXPECT_EQ(read[QStringLiteral("prodid")].toString(), QStringLiteral("-//Temarko//Plodvex v.6//RU"));
    EXPECT_EQ(read[QStringLiteral("version")].toString(), QStringLiteral("2.0"));

    struct Expected {
        const char* summary;
        const char* description;
        const char* start;
        const char* end;
    };
    // Four events from five records, in the records' order, because the refusal gives none. Texts
    // are here without escapes and folds, and each end is the day after the last one.
    const Expected expected[] = {
        {"Период для зачатия: мальчик (Адам-Ева)", "Псевдоним пары: Адам-Ева", "2007-02-05", "2009-11-19"},
        {"Предполагаемая дата родов: мальчик (Адам-Ева)",
         "Псевдоним пары: Адам-Ева\nДата зачатия: 15.05.2007\nЗнак зодиака: Водолей", "2008-02-19", "2008-02-20"},
        {"Период для зачатия: девочка (Иван,Мария;Ж\\Х)", "Псевдоним пары: Иван,Мария;Ж\\Х", "2007-01-01",
         "2007-02-05"},
        {"Период для зачатия: девочка (Константин-Валентина)", "Псевдоним пары: Константин-Валентина", "2009-11-19",
         "2010-10-24"},
    };
    const QJsonArray events = read[QStringLiteral("events")].toArray();
    ASSERT_EQ(events.size(), std::size(expected));
    for (qsizetype i = 0; i < events.size(); ++i) {
        const QJsonObject event = events[i].toObject();
        EXPECT_EQ(event[QStringLiteral("summary")].toString(), QString::fromUtf8(expected[i].summary)) << i;
        EXPECT_EQ(event[QStringLiteral("description")].toString(), QString::fromUtf8(expected[i].description)) << i;
        EXPECT_EQ(event[QStringLiteral("start")].toString(), QString::fromLatin1(expected[i].start)) << i;
        EXPECT_EQ(event[QStringLiteral("end")].toString(), QString::fromLatin1(expected[i].end)) << i;
        EXPECT_EQ(event[QStringLiteral("stamp")].toString(), QStringLiteral("2026-12-14T06:30:00+00:00")) << i;
        EXPECT_TRUE(event[QStringLiteral("uid")].toString().endsWith(QStringLiteral("@plodvex.example.org"))) << i;
    }
}

} // namespace
