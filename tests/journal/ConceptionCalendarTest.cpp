// The days for conception as a calendar file: one all-day event per run of wished days, the pair in the summary,
// the reminder on the evening before, and lines that an independent reader takes.
#include "journal/ConceptionCalendar.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The second text is the domain used for the UIDs.
const CalendarProgram program{QStringLiteral("Plodvex v.6"), QStringLiteral("plodvex.example.org")};
// 09:30 at UTC+3, which the reader must give back as 06:30 UTC.
const QDateTime stamp(QDate(2026, 12, 14), QTime(9, 30), Qt::OffsetFromUTC, 3 * 3600);

DateValue day(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// Builds a window from texts. Both dates of a run belong to it, and a window without runs is left
// with zero wished days.
ConceptionWindow window(const char* first, const char* last, std::vector<std::pair<const char*, const char*>> runs) {
    ConceptionWindow result{{day(first) - 9, day(first), day(last)}, {}, 0};
    for (const auto& [from, to] : runs) {
        result.runs.push_back({day(from), day(to)});
        // One is added because both ends count: 27.12 to 28.12 is a difference of 1 and two days.
        // With the single day 01.01 the first window comes to 3.
        result.wishedDays += static_cast<int>(day(to) - day(from)) + 1;
    }
    return result;
}

// Two runs in the first window (one across the year's end), none in the second, one whole window last.
const std::vector<ConceptionWindow> windows = {
    window("27.12.2013", "01.01.2014", {{"27.12.2013", "28.12.2013"}, {"01.01.2014", "01.01.2014"}}),
    window("24.01.2014", "29.01.2014", {}),
    window("21.02.2014", "26.02.2014", {{"21.02.2014", "26.02.2014"}}),
};

// Writes the text to a temporary file, has the Python reader parse it and returns its JSON. ASSERT
// macros cannot be used in a function that returns a value, so a failed reader is reported with
// ADD_FAILURE and an empty object is returned, in which callers find no events.
QJsonObject readBack(const QByteArray& text) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("days.ics"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text);
    // The reader is another process and sees only what has been written out.
    file.close();
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ICS_READER), path});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        ADD_FAILURE() << reader.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}
} // namespace

TEST(ConceptionCalendar, OneAllDayEventPerRunWithTheReminderTheEveningBefore) {
    // The spaces around the alias must be gone from the summary and the description below.
    const CalendarExport calendar = conceptionCalendarOf(windows, true, QStringLiteral(" Иван,Мария "), stamp, program);
    EXPECT_EQ(calendar.events, 3);
    const QJsonObject read = readBack(calendar.text);
    // The end is the day after the run, so 27.12 to 28.12 ends on the 29th. The counts 2, 1 and 6
    // need the three different Russian forms of the word for day. Both runs of the first window
    // name that whole window, not just their own days.
    const struct {
        const char* start;
        const char* end;
        const char* days;
        const char* window;
    } expected[] = {
        {"2013-12-27", "2013-12-29", "2 дня", "27.12.2013 – 01.01.2014"},
        {"2014-01-01", "2014-01-02", "1 день", "27.12.2013 – 01.01.2014"},
        {"2014-02-21", "2014-02-27", "6 дней", "21.02.2014 – 26.02.2014"},
    };
    const QJsonArray events = read[QStringLiteral("events")].toArray();
    ASSERT_EQ(events.size(), std::size(expected));
    QStringList uids;
    for (qsizetype i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        const QJsonObject event = events[i].toObject();
        EXPECT_EQ(event[QStringLiteral("summary")].toString().toStdString(), "Дни для зачатия: мальчик (Иван,Мария)");
        EXPECT_EQ(event[QStringLiteral("start")].toString().toStdString(), expected[i].start);
        EXPECT_EQ(event[QStringLiteral("end")].toString().toStdString(), expected[i].end);
        EXPECT_EQ(event[QStringLiteral("description")].toString().toStdString(),
                  std::string("Псевдоним пары: Иван,Мария\nДней: ") + expected[i].days +
                      "\nФертильные дни по календарю цикла: " + expected[i].window +
                      "\nОценка, не средство контрацепции.");
        EXPECT_EQ(event[QStringLiteral("stamp")].toString().toStdString(), "2026-12-14T06:30:00+00:00");
        const QJsonArray alarms = event[QStringLiteral("alarms")].toArray();
        ASSERT_EQ(alarms.size(), 1);
        EXPECT_EQ(alarms[0].toObject()[QStringLiteral("action")].toString().toStdString(), "DISPLAY");
        // This is how Python prints a negative time difference: one day back and 18 hours forward,
        // so 6 hours before the event. An all-day event starts at midnight, which puts the
        // reminder at 18:00 on the evening before.
        EXPECT_EQ(alarms[0].toObject()[QStringLiteral("trigger")].toString().toStdString(), "-1 day, 18:00:00");
        uids << event[QStringLiteral("uid")].toString();
    }
    // Two runs of the same window must differ as well, so the window alone cannot make the UID.
    EXPECT_EQ(QSet<QString>(uids.begin(), uids.end()).size(), 3);
    // Written again, the same events: a calendar updates them instead of doubling them.
    const QJsonArray again =
        readBack(conceptionCalendarOf(windows, true, QStringLiteral("Иван,Мария"), stamp.addDays(3), program).text)
            .value(QStringLiteral("events"))
            .toArray();
    // Guards the access by index below.
    ASSERT_EQ(again.size(), 3);
    EXPECT_EQ(again[2].toObject()[QStringLiteral("uid")].toString(), uids[2]);
    // Another wish is another event.
    const QJsonArray girl =
        readBack(conceptionCalendarOf(windows, false, QStringLiteral("Иван,Мария"), stamp, program).text)
            .value(QStringLiteral("events"))
            .toArray();
    EXPECT_NE(girl[2].toObject()[QStringLiteral("uid")].toString(), uids[2]);
    EXPECT_EQ(girl[2].toObject()[QStringLiteral("summary")].toString().toStdString(),
              "Дни для зачатия: девочка (Иван,Мария)");
}

TEST(ConceptionCalendar, LinesAreCrLfAndFoldedAndAnAliasMayBeMissing) {
    // A null alias stands for a pair without a name.
    const CalendarExport calendar = conceptionCalendarOf(windows, false, QString(), stamp, program);
    ASSERT_FALSE(calendar.text.isEmpty());
    EXPECT_TRUE(calendar.text.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
    EXPECT_TRUE(calendar.text.endsWith("END:VCALENDAR\r\n"));
    for (const QByteArray& line : calendar.text.split('\n')) {
        // The piece after the final LF is empty and is not a line.
        if (line.isEmpty())
            continue;
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        // The CR is still on the line and does not count towards the 75 octets.
        EXPECT_LE(line.size() - 1, 75) << line.toStdString();
    }
    // The line break in the searched text shows that the summary ends after the sex, with no empty
    // parentheses for the missing alias.
    EXPECT_TRUE(calendar.text.contains("SUMMARY:Дни для зачатия: девочка\r\n"));
}

TEST(ConceptionCalendar, NoWishedDayGivesNoText) {
    // The second window has no runs. It is a valid window, yet gives the same empty text as no
    // windows at all.
    const CalendarExport calendar = conceptionCalendarOf({windows[1]}, true, QStringLiteral("А"), stamp, program);
    EXPECT_EQ(calendar.events, 0);
    EXPECT_TRUE(calendar.text.isEmpty());
    EXPECT_TRUE(conceptionCalendarOf({}, true, QStringLiteral("А"), stamp, program).text.isEmpty());
}
