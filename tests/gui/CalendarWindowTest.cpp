// The journal table's menu that writes the plan into an iCalendar file.
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QTest>

namespace {

class CalendarWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        const auto record = [](const char* result, const char* dataX) {
            return JournalRecord{QStringLiteral("Адам-Ева"), QString::fromUtf8(result), dateOf("24.10.1974"),
                                 dateOf("19.11.1976"), dateOf(dataX)};
        };
        writeJournal(QStringLiteral("Default"), {record("мальчик - 05.02.2007 - 19.11.2009", "19.11.2006"),
                                                 record("мальчик - п.д.р: 19.02.2008   Водолей", "15.05.2007"),
                                                 record("Отцу еще нет 18 лет!", "01.01.1980")});
        startWindow();
        click("btLog");
    }

    // Opens the table's menu as the menu key does and chooses its entry with the keyboard.
    void saveToCalendarByKeyboard() {
        QAbstractItemView* view = find<QAbstractItemView>("LogView");
        const QPoint at = view->viewport()->rect().center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menuKey);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
    }

    QMenu* openMenuByKey() {
        QAbstractItemView* view = find<QAbstractItemView>("LogView");
        const QPoint at = view->viewport()->rect().center();
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &menuKey);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QByteArray fileBytes(const QString& name) const {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CalendarWindowTest, AllRowsWhenNoneIsChosenRefusalsCounted) {
    clock.nowValue = QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
    boxes.nextFileNames.push_back(folder.filePath(QStringLiteral("plan"))); // the ending is added
    saveToCalendarByKeyboard();
    const QByteArray text = fileBytes(folder.filePath(QStringLiteral("plan.ics")));
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 2);
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20070205\r\nDTEND;VALUE=DATE:20091119"));
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20080219\r\nDTEND;VALUE=DATE:20080220"));
    EXPECT_TRUE(text.contains("DTSTAMP:20261214T100000Z"));
    EXPECT_EQ(messages(),
              QStringList{QStringLiteral("В календарь записано событий: 2.\nСтроки с отказом пропущены: 1.")});
    ASSERT_FALSE(boxes.shown.empty());
    const FakeBoxes::Shown& dialog = boxes.shown.front();
    EXPECT_EQ(dialog.kind, QStringLiteral("file"));
    EXPECT_EQ(dialog.text, folder.filePath(QStringLiteral("Default.ics"))); // suggested beside the journal
}

TEST_F(CalendarWindowTest, OnlyTheChosenRow) {
    selectJournalRow(1);
    boxes.nextFileNames.push_back(folder.filePath(QStringLiteral("birth.ics")));
    saveToCalendarByKeyboard();
    const QByteArray text = fileBytes(folder.filePath(QStringLiteral("birth.ics")));
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 1);
    EXPECT_TRUE(text.contains("SUMMARY:Предполагаемая дата родов: мальчик"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("В календарь записано событий: 1.")});
}

TEST_F(CalendarWindowTest, ARefusalAloneWritesNothing) {
    selectJournalRow(2);
    saveToCalendarByKeyboard();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("В выбранных строках нет ни прогноза, ни периода для календаря.\n"
                                                     "Строки с отказом пропущены: 1.")});
    for (const FakeBoxes::Shown& box : boxes.shown)
        EXPECT_NE(box.kind, QStringLiteral("file")) << "no file is asked for";
}

TEST_F(CalendarWindowTest, CancelledDialogWritesNothing) {
    saveToCalendarByKeyboard();
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Default.ics"))));
}

TEST_F(CalendarWindowTest, AFileThatCannotBeWrittenIsReportedAndNothingElseChanges) {
    // A folder path under a plain file: no file system can create it, also not for root.
    boxes.nextFileNames.push_back(journalPath() + QStringLiteral("/plan.ics"));
    const QByteArray journal = journalBytes();
    saveToCalendarByKeyboard();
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
    for (const Case& c :
         {Case{-1, "Сохранить в календарь все строки…"}, Case{1, "Сохранить в календарь выбранную строку…"}}) {
        if (c.row >= 0)
            selectJournalRow(c.row);
        QMenu* menu = openMenuByKey();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->activeAction(), nullptr) << c.item;
        EXPECT_EQ(menu->activeAction()->text(), QString::fromUtf8(c.item));
        boxes.nextFileNames.push_back(folder.filePath(QStringLiteral("plan%1.ics").arg(c.row + 1)));
        QTest::keyClick(menu, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("plan%1.ics").arg(c.row + 1))).count("BEGIN:VEVENT"),
                  c.row < 0 ? 2 : 1);
    }
}
