// The journal table's menu that writes the plan into an iCalendar file.
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// Runs the calendar menu against a journal of three known rows, in a home folder of its own. The
// tests count on those rows: row 0 holds a period, row 1 a forecast birth date and row 2 a
// refusal, so a save of the whole table gives two events and one skipped row. File names and
// answers for the dialogs are queued in `boxes` before the menu is used.
class CalendarWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The dialog starts in the documents folder of a home of the test's own.
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        // qgetenv gives a null array for an unset variable, which TearDown uses to tell unset from
        // empty.
        savedHome = qgetenv("HOME");
        savedConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        // The desktop's user folder settings are read from here, so pointing it into the empty
        // home keeps a documents folder configured by the developer from replacing home/Documents.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
        const auto record = [](const char* result, const char* dataX) {
            return JournalRecord{QStringLiteral("Адам-Ева"), QString::fromUtf8(result), dateOf("24.10.1974"),
                                 dateOf("19.11.1976"), dateOf(dataX)};
        };
        writeJournal(QStringLiteral("Default"), {record("мальчик - 05.02.2007 - 19.11.2009", "19.11.2006"),
                                                 record("мальчик - п.д.р: 19.02.2008   Водолей", "15.05.2007"),
                                                 record("Отцу еще нет 18 лет!", "01.01.1980")});
        // The window starts after the environment and the journal are in place, so it finds both
        // from its first moment.
        startWindow();
        click("btLog");
    }

    // Opens the table's menu as the menu key does and chooses its entry with the keyboard.
    void saveToCalendarByKeyboard() {
        // Queue a name in boxes.nextFileNames first; without one the file dialog counts as
        // cancelled. A failed ASSERT in here ends this helper but not the test that called it.
        QAbstractItemView* view = find<QAbstractItemView>("LogView");
        const QPoint at = view->viewport()->rect().center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menuKey);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        // Lets work posted by the choice finish before the caller looks at files and boxes.
        QApplication::processEvents();
    }

    void TearDown() override {
        // The base class tears down first, while the test's own home is still in force.
        WindowTest::TearDown();
        qputenv("HOME", savedHome);
        // A variable that was unset must be removed again, as an empty value would leave it
        // defined.
        if (savedConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig);
    }

    // Returns the menu still open, for the caller to inspect and to close with a key, or null when
    // no popup appeared.
    QMenu* openMenuByKey() {
        QAbstractItemView* view = find<QAbstractItemView>("LogView");
        const QPoint at = view->viewport()->rect().center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menuKey);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QByteArray fileBytes(const QString& name) const {
        // A file that cannot be opened reads as empty, so a missing file shows up as a failed
        // content check in the caller.
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList suggestedNames() const {
        // For a "file" box the recorded text is the name the dialog proposed. Names come in the
        // order of the dialogs, back to the last time boxes.shown was cleared.
        QStringList names;
        for (const FakeBoxes::Shown& box : boxes.shown)
            if (box.kind == QStringLiteral("file"))
                names << box.text;
        return names;
    }

    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedConfig;
};

TEST_F(CalendarWindowTest, AllRowsWhenNoneIsChosenRefusalsCounted) {
    // The fixed clock makes the time stamp predictable: 10:00 UTC on 14.12.2026 is written as
    // 20261214T100000Z.
    clock.nowValue = QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
    boxes.nextFileNames.push_back(folder.filePath(QStringLiteral("plan"))); // the ending is added
    saveToCalendarByKeyboard();
    const QByteArray text = fileBytes(folder.filePath(QStringLiteral("plan.ics")));
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 2);
    // Row 0 runs from 05.02.2007 to 19.11.2009 and keeps both dates as start and end. Row 1 is the
    // single day 19.02.2008; the end of an all-day event is not part of it, so it ends on
    // 20.02.2008.
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20070205\r\nDTEND;VALUE=DATE:20091119"));
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20080219\r\nDTEND;VALUE=DATE:20080220"));
    EXPECT_TRUE(text.contains("DTSTAMP:20261214T100000Z"));
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("В календарь записано событий: 2.\nСтроки с отказом пропущены: 1.")});
    // The first dialog opens in the documents folder, the next one where the last file went.
    saveToCalendarByKeyboard();
    // No name was queued for the second dialog, so it was cancelled, but its proposal is recorded
    // all the same.
    EXPECT_EQ(suggestedNames(), QStringList({home.filePath(QStringLiteral("Documents/Default.ics")),
                                             folder.filePath(QStringLiteral("Default.ics"))}));
}

// A dialog that hands back the name as typed has not asked about the file with the ending.
TEST_F(CalendarWindowTest, ANameTypedWithoutTheEndingAsksBeforeReplacingThatFile) {
    const QString existing = folder.filePath(QStringLiteral("all.ics"));
    {
        // The inner block closes the file, so its bytes are on disk before the window looks at it.
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // The order matters: the refused replacement runs first, while the file still holds "kept",
    // and the accepted one then overwrites it.
    const struct {
        bool replace;
        QByteArray start;
    } rows[] = {{false, "kept"}, {true, "BEGIN:VCALENDAR"}};
    for (const auto& row : rows) {
        boxes.shown.clear();
        boxes.nextFileNames.push_back(folder.filePath(QStringLiteral("all")));
        boxes.setNextAnswer(row.replace);
        saveToCalendarByKeyboard();
        const auto question = std::find_if(boxes.shown.begin(), boxes.shown.end(),
                                           [](const FakeBoxes::Shown& box) { return box.kind == "confirm"; });
        // Stops the test before `question` is dereferenced when no such box was shown.
        ASSERT_NE(question, boxes.shown.end()) << "no replace question";
        EXPECT_TRUE(question->text.contains(QDir::toNativeSeparators(existing))) << question->text.toStdString();
        EXPECT_TRUE(fileBytes(existing).startsWith(row.start)) << row.replace;
        // A finished save reports its count, while a declined one ends without a message.
        EXPECT_EQ(messages().isEmpty(), !row.replace);
    }
}

TEST_F(CalendarWindowTest, OnlyTheChosenRow) {
    // Row 1 is the forecast birth, one event.
    selectJournalRow(1);
    boxes.nextFileNames.push_back(folder.filePath(QStringLiteral("birth.ics")));
    saveToCalendarByKeyboard();
    const QByteArray text = fileBytes(folder.filePath(QStringLiteral("birth.ics")));
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 1);
    // Long iCalendar lines are folded with a line break and a space. Cyrillic letters take two
    // bytes each in UTF-8, so this summary is long enough to be folded and is joined again before
    // the search.
    EXPECT_TRUE(
        QByteArray(text).replace("\r\n ", "").contains("SUMMARY:Предполагаемая дата родов: мальчик (Адам-Ева)"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("В календарь записано событий: 1.")});
}

// An edited home page must not give every event a new identity, or a calendar would hold each one twice.
TEST_F(CalendarWindowTest, EventIdentitiesDoNotFollowTheHomePageSetting) {
    // Saves under `name` and returns the UID lines in file order. Splitting at '\n' leaves a '\r'
    // on each line, which trimmed() takes off.
    const auto uids = [this](const QString& name) {
        boxes.nextFileNames.push_back(folder.filePath(name));
        saveToCalendarByKeyboard();
        QByteArrayList found;
        for (const QByteArray& line : fileBytes(folder.filePath(name)).split('\n'))
            if (line.startsWith("UID:"))
                found << line.trimmed();
        return found;
    };
    // The first save has to come before the setting changes, to have something to compare with.
    const QByteArrayList before = uids(QStringLiteral("before.ics"));
    {
        Registry store(*registry);
        store.setRoot(RegistryRoot::LocalMachine);
        ASSERT_TRUE(store.openKey(SettingsKey, true));
        ASSERT_TRUE(store.writeString(QStringLiteral("HomePage"), QStringLiteral("http://127.0.0.1:18773/")));
    }
    // Without this check two empty lists would count as equal identities.
    EXPECT_EQ(before.size(), 2);
    EXPECT_EQ(uids(QStringLiteral("after.ics")), before);
}

TEST_F(CalendarWindowTest, ARefusalAloneWritesNothing) {
    // Row 2 is the refusal, so nothing is left to write and the message has to come in place of
    // the file dialog.
    selectJournalRow(2);
    saveToCalendarByKeyboard();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("В выбранных строках нет ни прогноза, ни периода для календаря.\n"
                                                     "Строки с отказом пропущены: 1.")});
    for (const FakeBoxes::Shown& box : boxes.shown)
        EXPECT_NE(box.kind, QStringLiteral("file")) << "no file is asked for";
}

TEST_F(CalendarWindowTest, CancelledDialogWritesNothing) {
    // No name is queued, so the dialog comes back cancelled and neither a message nor a file may
    // follow.
    saveToCalendarByKeyboard();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Default.ics"))));
}

TEST_F(CalendarWindowTest, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges) {
    // A folder path under a plain file: no file system can create it, also not for root.
    boxes.nextFileNames.push_back(journalPath() + QStringLiteral("/plan.ics"));
    // Taken before the attempt, to show afterwards that the failed save left the journal's bytes
    // alone.
    const QByteArray journal = journalBytes();
    saveToCalendarByKeyboard();
    // back() on an empty list is undefined, so the test stops here if no box came up.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().kind, QStringLiteral("error"));
    EXPECT_TRUE(boxes.shown.back().text.startsWith(QStringLiteral("Не удалось записать файл календаря")))
        << boxes.shown.back().text.toStdString();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(journalBytes(), journal);
    EXPECT_EQ(journalTable()->rowCount(), 3);
}

} // namespace

// Opened by the menu key, the item is highlighted at once (Enter takes it, a screen reader names it) and says which
// rows it writes.
TEST_F(CalendarWindowTest, TheMenuKeyHighlightsAnItemThatSaysWhichRowsItSaves) {
    struct Case {
        int row; // -1: none chosen
        const char* item;
    };
    // The case without a selection has to run first, because the row chosen for the second case
    // stays selected.
    for (const Case& c :
         {Case{-1, "Сохранить в календарь все строки…"}, Case{1, "Сохранить в календарь выбранную строку…"}}) {
        if (c.row >= 0)
            selectJournalRow(c.row);
        QMenu* menu = openMenuByKey();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->activeAction(), nullptr) << c.item;
        EXPECT_EQ(menu->activeAction()->text(), QString::fromUtf8(c.item));
        // Each case gets a file of its own: row -1 gives plan0.ics and row 1 gives plan2.ics.
        boxes.nextFileNames.push_back(folder.filePath(QStringLiteral("plan%1.ics").arg(c.row + 1)));
        // Return without Down works only if the item is already highlighted.
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("plan%1.ics").arg(c.row + 1))).count("BEGIN:VEVENT"),
                  c.row < 0 ? 2 : 1);
    }
}
