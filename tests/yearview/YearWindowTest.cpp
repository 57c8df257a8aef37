// The window "Календарь года" on its own, offscreen, with a host in place of the main window: the colours of known
// days, moving by keys, choosing a day, what assistive tools read, the written PNG and PDF, and its stored place.
#include "yearview/YearWindow.h"
#include "../gui/AccessibleEvents.h"
#include "platform/Desktop.h"
#include "platform/Registry.h"
#include "widgets/DateEdit.h"
#include "yearview/PrintModule.h"
#include "yearview/YearData.h"
#include "yearview/YearGrid.h"
#include "yearview/YearOutput.h"
#include "yearview/YearPicture.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLibrary>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Takes dates as dd.mm.yyyy, plain digits and dots, so Latin-1 is enough. The result is unwrapped
// with value(), so pass a date the parser accepts: the tests have no path for a mistyped one.
DateValue dateOf(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// Stands where the main window would. Tests set the fields of "in" directly before open(), and go
// through change() once the window is up, because writing a field alone tells the window nothing.
class FakeHost : public YearViewHost {
public:
    YearInputs in;
    QString alias;
    YearInputs inputs() const override { return in; }
    QString pairAlias() const override { return alias; }
    // A fixed moment, so what the window derives from it does not vary between runs. It is
    // separate from in.today: moving one does not move the other.
    QDateTime now() const override { return QDateTime(QDate(2007, 1, 23), QTime(9, 0), Qt::UTC); }
    // The edit comes before the signal. A directly connected slot runs inside emit and asks
    // inputs() again, so the other order would hand it the old values. The signal carries no data
    // of its own.
    void change(const std::function<void(YearInputs&)>& edit) {
        edit(in);
        emit inputsChanged();
    }
};

// Answers at once instead of opening a modal box, which would wait for a user and hang the run.
// Errors and messages are kept in the order they came, so a test can check both the wording and
// that nothing else was reported.
class FakeBoxes : public ModalBoxes {
public:
    QStringList errors;
    std::deque<QString> fileNames;
    QStringList messages;
    void message(QWidget*, const QString&, const QString& text) override { messages << text; }
    bool ConfirmBox(QWidget*, const QString&, const QString&, DialogType, DefaultAnswer) override { return false; }
    void error(QWidget*, const QString& text) override { errors << text; }
    std::optional<QString> recipientBox(QWidget*, const QStringList&, const QString&, const Refusal&) override {
        return {};
    }
    // Hands out the prepared names first in, first out, one for each question. With none left it
    // returns an empty string, which is also what a cancelled Qt file dialog gives, so a test that
    // saves must queue a name beforehand.
    QString askSaveFileName(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        if (fileNames.empty())
            return {};
        const QString name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
};

// Shared by the window under test and by the tests that read the store back. Both must use the
// same path, or the stored values would not be found.
const QString SettingsKey = QStringLiteral("\\Software\\Temarko\\Plodvex");

// Equal red, green and blue mean no hue. The tests ask for this instead of one exact shade, so the
// grey of refused days may change without touching them; black and white would pass as well.
bool isGrey(QColor colour) {
    return colour.red() == colour.green() && colour.green() == colour.blue();
}
} // namespace

// Google Test builds a new fixture for each test, so the settings folder, the host's inputs and
// the recorded boxes start afresh and no test depends on another having run.
class YearWindowTest : public ::testing::Test {
protected:
    // A failed assertion here ends the test before its body runs. Conception in 2007 and today in
    // 2026 lie in different years on purpose: the year shown tells which of the two dates the
    // window took, and the Home key has a visible effect.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        store = std::make_unique<FileRegistryBackend>(folder.path());
        host.in.fatherBirth = dateOf("24.10.1974");
        host.in.motherBirth = dateOf("19.11.1976");
        host.in.conception = dateOf("15.05.2007");
        host.in.today = dateOf("14.12.2026");
    }

    // Set host.in and host.alias before calling this if the window has to start with them. On a
    // second call the new window is built while the old one still exists, and the old one goes at
    // the assignment; whatever the new one should read from the store must therefore be written
    // before, by close().
    YearWindow& open() {
        window = std::make_unique<YearWindow>(host, boxes, *store, SettingsKey);
        // The picture at about its own size, so that a day's marks are several pixels wide.
        window->resize(1200, 880);
        window->show();
        // Without an active window QApplication::focusWidget() stays null and the focus tests
        // could not work. The events are then processed so that showing and activation are over
        // before the grid takes the focus and before a test starts listening.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        grid()->setFocus();
        return *window;
    }
    // Found by object name, as are the buttons and labels in the tests below. Renaming one of
    // these objects in the window makes the lookup return null, and most callers use the pointer
    // without a check.
    YearGrid* grid() const { return window->findChild<YearGrid*>(QStringLiteral("YearGrid")); }
    QString status() const { return window->findChild<QLabel*>(QStringLiteral("YearStatus"))->text(); }
    // No cursor reads as 0, the same value the inputs use for an empty date, so comparing it with
    // a real date fails plainly.
    DateValue cursor() const { return grid()->cursorDay().value_or(0); }
    void key(Qt::Key k) { QTest::keyClick(grid(), k); }

    // The colour inside a day's band, beside its number and above its mark, as the window shows it.
    QColor shownColour(const char* day, QPointF where = {0.12, 0.5}) {
        // Moving there first matters twice: the grid shows one year at a time, so the cell has to
        // belong to the day's own year, and the status line then describes this day, which callers
        // read straight afterwards.
        window->goTo(dateOf(day));
        // Rows are months and columns are days of the month, both from zero: 04.02 is row 1,
        // column 3.
        const QRect cell = grid()->visualRect(
            grid()->model()->index(decodeDate(dateOf(day)).month - 1, decodeDate(dateOf(day)).day - 1));
        // The cell is measured in logical pixels but the grabbed image in device pixels. At a
        // ratio of 2 the logical point (100, 50) is read at (200, 100); without the factor a
        // high-density screen would give the colour of another cell. "where" is a fraction of the
        // cell, so it holds at any window size.
        const QImage picture = grid()->viewport()->grab().toImage();
        const double ratio = picture.devicePixelRatio();
        const QPointF point(cell.left() + where.x() * cell.width(), cell.top() + where.y() * cell.height());
        return picture.pixelColor((point * ratio).toPoint());
    }

    // The name of the day's item in the list of the year a screen reader sees.
    QString dayName(const char* day) {
        // The list holds the days of the shown year, so the window has to go to the day before its
        // index is looked up. A null item becomes an empty name, and the comparison in the test
        // fails with a readable text instead of a crash.
        window->goTo(dateOf(day));
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid());
        QAccessibleInterface* item = list->child(window->year().indexOf(dateOf(day)).value_or(-1));
        return item ? item->text(QAccessible::Name) : QString();
    }
    // The names of the grid's focus events, as a screen reader hears them.
    std::vector<std::string> focusNames(const AccessibleEvents& events) const {
        // Events of other widgets are left out by asking for the grid's alone. Order and repeats
        // are kept, so comparing with a whole vector also catches a day said twice.
        std::vector<std::string> heard;
        for (const AccessibleEvents::Event& event : events.of(grid()))
            if (event.type == QAccessible::Focus)
                heard.push_back(event.name.toStdString());
        return heard;
    }
    // A second channel of speech: texts shown through the YearNews widget as ObjectShow events,
    // without moving the focus. Tests compare it with focusNames() to make sure a day is said
    // through one channel and not both.
    std::vector<std::string> announced(const AccessibleEvents& events) const {
        std::vector<std::string> said;
        for (const AccessibleEvents::Event& event : events.of(window->findChild<QWidget*>(QStringLiteral("YearNews"))))
            if (event.type == QAccessible::ObjectShow)
                said.push_back(event.name.toStdString());
        return said;
    }

    QTemporaryDir folder;
    std::unique_ptr<FileRegistryBackend> store;
    FakeHost host;
    FakeBoxes boxes;
    // Declared last so that it is destroyed first: the window is constructed with the host, the
    // boxes and the store and may still use them while it closes.
    std::unique_ptr<YearWindow> window;
};

TEST_F(YearWindowTest, OpensOnTheConceptionDateWithItsDayInWords) {
    open();
    EXPECT_EQ(window->shownYear(), 2007);
    EXPECT_EQ(cursor(), dateOf("15.05.2007"));
    // The due date shown is 266 days after the conception date: 15.05.2007 is day 135 of its year,
    // 135 + 266 = 401, and 401 - 365 = 36, which is 05.02.2008.
    EXPECT_EQ(status().toStdString(), "15.05.2007: мальчик, п.д.р. 05.02.2008, Водолей");
    EXPECT_EQ(window->windowTitle().toStdString(), "Календарь года 2007");
}

// A conception date of 0 means none was entered. In 2000 the father is 25 or 26, well over the 18
// years the window asks of him, and the expected count of refusals over the whole year is zero.
TEST_F(YearWindowTest, WithoutAConceptionDateOpensOnTodayAndAnyYearTakesTheParents) {
    host.in.conception = 0;
    host.in.today = dateOf("10.03.2000");
    open();
    EXPECT_EQ(cursor(), dateOf("10.03.2000"));
    EXPECT_EQ(window->year().inputs().fatherBirth, dateOf("24.10.1974"));
    EXPECT_EQ(window->year().counts().refused, 0);
}

TEST_F(YearWindowTest, KnownDaysShowTheirVerdictColours) {
    open();
    EXPECT_EQ(shownColour("15.05.2007"), YearColours::Boy);
    EXPECT_EQ(shownColour("04.02.2007"), YearColours::Girl);
    EXPECT_EQ(shownColour("05.02.2007"), YearColours::Boy);
    // The mark of equal weights in the upper right corner of 04.02 only.
    EXPECT_LT(shownColour("04.02.2007", {0.88, 0.23}).lightness(), 64);
    // The same spot on the next day shows the plain band, which proves that the dark pixel on
    // 04.02 is a mark and not a grid line or part of the number.
    EXPECT_EQ(shownColour("05.02.2007", {0.88, 0.23}), YearColours::Boy);

    // A father too young on the day: refused, grey.
    host.change([](YearInputs& in) { in.fatherBirth = dateOf("24.10.1990"); });
    // Born on 24.10.1990, the father turns 18 on 24.10.2008. The day before is refused and the
    // birthday itself is accepted, so the two checks pin the limit from both sides. The status
    // read below belongs to 23.10 because shownColour() moved the cursor there.
    const QColor refused = shownColour("23.10.2008");
    EXPECT_TRUE(isGrey(refused)) << refused.name().toStdString();
    EXPECT_EQ(status().toStdString(), "23.10.2008: отказ, Отцу еще нет 18 лет!");
    EXPECT_EQ(shownColour("24.10.2008"), YearColours::Boy);
}

TEST_F(YearWindowTest, KeysMoveTheCursorAndChangeTheYear) {
    open();
    // Each step starts where the one before ended, so the order matters. Up and Down move by seven
    // days although the rows of the grid are months: 16.05 goes to 23.05, and 28.12.2026 goes on
    // to 04.01.2027 with the year changing along. Home goes to the host's today.
    const struct {
        Qt::Key key;
        const char* cursor;
    } steps[] = {
        {Qt::Key_PageDown, "15.05.2008"}, {Qt::Key_PageUp, "15.05.2007"}, {Qt::Key_PageUp, "15.05.2006"},
        {Qt::Key_Right, "16.05.2006"},    {Qt::Key_Down, "23.05.2006"},   {Qt::Key_Up, "16.05.2006"},
        {Qt::Key_Left, "15.05.2006"},     {Qt::Key_Home, "14.12.2026"},   {Qt::Key_Down, "21.12.2026"},
        {Qt::Key_Down, "28.12.2026"},     {Qt::Key_Down, "04.01.2027"},   {Qt::Key_Left, "03.01.2027"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cursor);
        key(step.key);
        EXPECT_EQ(dateText(cursor()).toStdString(), step.cursor);
        EXPECT_EQ(window->shownYear(), decodeDate(dateOf(step.cursor)).year);
    }
    // 29 February has no twin in 2009, so the cursor falls back to the 28th. Going back a year
    // then gives 28.02.2008 and not the 29th: the step starts from the day shown, and the day left
    // earlier is not remembered.
    window->goTo(dateOf("29.02.2008"));
    key(Qt::Key_PageDown);
    EXPECT_EQ(dateText(cursor()).toStdString(), "28.02.2009");
    window->findChild<QToolButton*>(QStringLiteral("btPrevYear"))->click();
    EXPECT_EQ(dateText(cursor()).toStdString(), "28.02.2008");
    window->findChild<QToolButton*>(QStringLiteral("btNextYear"))->click();
    EXPECT_EQ(window->shownYear(), 2009);
}

// The keys of the number pad (Num Lock off) move as their twins do, and its Enter chooses the day.
TEST_F(YearWindowTest, TheKeypadMovesTheCursorAsTheArrowsDo) {
    open();
    QSignalSpy chosen(window.get(), &YearWindow::dayChosen);
    // No year is crossed by the week steps here; what counts is that the keypad modifier does not
    // stop a key from working. The list ends on today, which is the day Enter chooses afterwards.
    const struct {
        Qt::Key key;
        const char* cursor;
    } steps[] = {
        {Qt::Key_Right, "16.05.2007"}, {Qt::Key_Down, "23.05.2007"},     {Qt::Key_Up, "16.05.2007"},
        {Qt::Key_Left, "15.05.2007"},  {Qt::Key_PageDown, "15.05.2008"}, {Qt::Key_PageUp, "15.05.2007"},
        {Qt::Key_Home, "14.12.2026"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.cursor);
        QTest::keyClick(grid(), step.key, Qt::KeypadModifier);
        EXPECT_EQ(dateText(cursor()).toStdString(), step.cursor);
    }
    // Moving alone must not choose anything. The spy has been listening since before the first
    // key, so a stray signal from any step would show here.
    EXPECT_EQ(chosen.size(), 0);
    QTest::keyClick(grid(), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(chosen.size(), 1);
    // The signal carries the day as a number, so it is read from the spy as a double and compared
    // with the parsed date.
    EXPECT_EQ(chosen.at(0).at(0).toDouble(), dateOf("14.12.2026"));
}

TEST_F(YearWindowTest, EnterAndDoubleClickChooseTheDay) {
    open();
    QSignalSpy chosen(window.get(), &YearWindow::dayChosen);
    key(Qt::Key_Right);
    key(Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toDouble(), dateOf("16.05.2007"));

    // The cell is taken while the window still shows 2007, so row 1, column 3 is a day of that
    // year. visualRect() answers in viewport coordinates, and an item view gets its mouse events
    // through the viewport, hence the click goes there and not to the grid.
    const QRect cell = grid()->visualRect(grid()->model()->index(1, 3)); // 04.02.2007
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.at(1).at(0).toDouble(), dateOf("04.02.2007"));
}

// A table of months made Orca read a whole month whenever the cursor changed rows; a list item is said alone.
TEST_F(YearWindowTest, AssistiveToolsReadAListOfTheDaysInWords) {
    open();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(grid());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    // One child for each day of the shown year, not for each cell of a grid of 12 by 31. The count
    // becomes 366 further down, after dayName() has moved the window to 2008.
    EXPECT_EQ(list->childCount(), 365);
    EXPECT_EQ(dayName("15.05.2007").toStdString(), "вторник, 15 мая 2007: мальчик");
    EXPECT_EQ(dayName("04.02.2007").toStdString(), "воскресенье, 4 февраля 2007: девочка");
    EXPECT_EQ(dayName("05.02.2007").toStdString(), "понедельник, 5 февраля 2007: мальчик");
    EXPECT_TRUE(dayName("31.12.2007").startsWith(QStringLiteral("понедельник, 31 декабря 2007: ")));
    host.change([](YearInputs& in) { in.fatherBirth = dateOf("24.10.1990"); });
    EXPECT_EQ(dayName("23.10.2008").toStdString(), "четверг, 23 октября 2008: отказ");
    EXPECT_EQ(list->childCount(), 366);

    // The father's date is put back before the checks on a day with a verdict; with 1990 the days
    // of 2007 would be refusals.
    host.change([](YearInputs& in) { in.fatherBirth = dateOf("24.10.1974"); });
    window->goTo(dateOf("15.05.2007"));
    QAccessibleInterface* day = list->focusChild();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->role(), QAccessible::ListItem);
    EXPECT_EQ(day->parent(), list);
    // Counted from zero: 31 + 28 + 31 + 30 days before May and 14 days within it make 134. In 2008
    // the leap day pushes 15 May to 135, which is the index used at the end of this test.
    EXPECT_EQ(list->indexOfChild(day), 134);
    // Compared by pointer: asking twice for a day must give the same interface object, since
    // assistive tools compare items by identity when they follow the focus.
    EXPECT_EQ(list->child(134), day);
    EXPECT_TRUE(day->state().focused);
    EXPECT_TRUE(day->state().selected);
    EXPECT_EQ(day->text(QAccessible::Description).toStdString(), "п.д.р. 05.02.2008, Водолей");
    const QRect cell = grid()->visualRect(grid()->model()->index(4, 14));
    // Accessible rectangles are in screen coordinates, while visualRect() is relative to the
    // viewport, so the viewport's origin on the screen is added. childAt() below is the way back,
    // from a screen point to the day.
    EXPECT_EQ(day->rect(), cell.translated(grid()->viewport()->mapToGlobal(QPoint(0, 0))));
    EXPECT_EQ(list->childAt(day->rect().center().x(), day->rect().center().y()), day);
    EXPECT_FALSE(list->child(135)->state().selected);
    // The same day of another year is another item, which a screen reader says as new.
    window->goTo(dateOf("15.05.2008"));
    EXPECT_NE(list->focusChild(), nullptr);
    EXPECT_TRUE(list->focusChild()->text(QAccessible::Name).startsWith(QStringLiteral("четверг, 15 мая 2008: ")));
    EXPECT_EQ(list->child(135), list->focusChild());
}

// Each key says the day it lands on, once: in the same week, a week on, into another month and another year.
TEST_F(YearWindowTest, EachKeyAnnouncesTheDayItLandsOnOnce) {
    open();
    // The steps build on each other from 15.05.2007. The third Down goes from 30 May to 6 June,
    // the case where the week runs into another row of the grid.
    const struct {
        Qt::Key key;
        const char* heard;
    } steps[] = {
        {Qt::Key_Right, "среда, 16 мая 2007: мальчик"},    {Qt::Key_Down, "среда, 23 мая 2007: мальчик"},
        {Qt::Key_Down, "среда, 30 мая 2007: мальчик"},     {Qt::Key_Down, "среда, 6 июня 2007: мальчик"},
        {Qt::Key_Left, "вторник, 5 июня 2007: мальчик"},   {Qt::Key_PageDown, "четверг, 5 июня 2008: мальчик"},
        {Qt::Key_PageUp, "вторник, 5 июня 2007: мальчик"}, {Qt::Key_Home, "понедельник, 14 декабря 2026: мальчик"},
    };
    for (const auto& step : steps) {
        // A new listener for each key, so that the vector holds what this key caused and nothing
        // left from the step before. Events are processed before it is read, as an announcement
        // may be posted rather than sent at once.
        AccessibleEvents events;
        key(step.key);
        QApplication::processEvents();
        EXPECT_EQ(focusNames(events), std::vector<std::string>{step.heard}) << step.heard;
        // The focus event already says the day. An announcement on top of it would make the reader
        // say the day twice.
        EXPECT_EQ(announced(events), std::vector<std::string>{}) << step.heard;
    }
}

// A year button changes the year without pulling the speech to the grid; it says the new day itself.
TEST_F(YearWindowTest, TheButtonsKeepTheFocusAndSayTheNewDay) {
    open();
    // Run in order from 15.05.2007: a year back, a year forward to the start, then today. Each
    // step needs the year the one before left.
    const struct {
        const char* button;
        const char* said;
    } steps[] = {
        {"btPrevYear", "понедельник, 15 мая 2006: мальчик"},
        {"btNextYear", "вторник, 15 мая 2007: мальчик"},
        {"btYearToday", "понедельник, 14 декабря 2026: мальчик"},
    };
    for (const auto& step : steps) {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(step.button));
        // The focus is moved before listening starts, so the events recorded belong to the press
        // alone.
        button->setFocus(Qt::TabFocusReason);
        AccessibleEvents events;
        QTest::keyClick(button, Qt::Key_Space);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), button) << step.button;
        EXPECT_EQ(focusNames(events), std::vector<std::string>{}) << step.button;
        EXPECT_EQ(announced(events), std::vector<std::string>{step.said}) << step.button;
    }
}

TEST_F(YearWindowTest, EnterPressesTheFocusedButton) {
    open();
    const QString saved = folder.filePath(QStringLiteral("year.png"));
    boxes.fileNames = {saved};
    // Each condition must be false before its press and true after it, and the order makes that
    // so: the year goes 2007, 2006, 2007, 2026, the file does not exist until the save button, and
    // no error is recorded until the print button comes last.
    const struct {
        const char* button;
        std::function<bool()> pressed;
    } buttons[] = {
        {"btPrevYear", [&] { return window->shownYear() == 2006; }},
        {"btNextYear", [&] { return window->shownYear() == 2007; }},
        {"btYearToday", [&] { return window->shownYear() == 2026; }},
        {"btYearSave", [&] { return QFile::exists(saved); }},
        // No print module beside the test program: the press ends in the box that says so.
        {"btYearPrint", [&] { return !boxes.errors.isEmpty(); }},
    };
    for (const auto& entry : buttons) {
        auto* button = window->findChild<QAbstractButton*>(QLatin1String(entry.button));
        ASSERT_NE(button, nullptr) << entry.button;
        // The focus is checked again after the press: a button that handed it to the grid would
        // make keyboard users find their way back for the next press.
        button->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(entry.pressed()) << entry.button;
        QTest::keyClick(button, Qt::Key_Return);
        EXPECT_TRUE(entry.pressed()) << entry.button;
        EXPECT_EQ(QApplication::focusWidget(), button) << entry.button;
    }
}

// The day is said when the grid gets the focus, after the grid itself: Tab back to it, and the window opening.
TEST_F(YearWindowTest, TheGridSaysItsDayWhenItGetsTheFocus) {
    open();
    grid()->setFocus(Qt::TabFocusReason);
    // The focus first leaves the grid, unheard. Only the way back is recorded, since setting the
    // focus on a widget that already has it sends no event.
    QTest::keyClick(grid(), Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), grid());
    AccessibleEvents events;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), grid());
    QApplication::processEvents();
    // Two events in this order: first the grid's own name, then the day. The other order, or the
    // day alone, would leave a listener unsure where the focus has landed.
    EXPECT_EQ(focusNames(events), (std::vector<std::string>{"Дни года", "вторник, 15 мая 2007: мальчик"}));
}

TEST_F(YearWindowTest, AWrittenFileIsAnnounced) {
    open();
    boxes.fileNames = {folder.filePath(QStringLiteral("год.png"))};
    AccessibleEvents events;
    window->findChild<QPushButton*>(QStringLiteral("btYearSave"))->click();
    QApplication::processEvents();
    // Only the file's name is said, without its folder, and exactly once. The Cyrillic name also
    // has to come through the file system and the announcement unharmed.
    EXPECT_EQ(announced(events), std::vector<std::string>{"Файл сохранен: год.png"});
}

TEST_F(YearWindowTest, FollowsTheMainWindowsEntries) {
    open();
    EXPECT_EQ(shownColour("15.05.2007"), YearColours::Boy);
    // With the lowest age at 40 the father, who is 33 at most in 2007, is refused on each day,
    // which gives the full 365. The cursor must stay where it was: new inputs repaint the year but
    // do not navigate.
    host.change([](YearInputs& in) { in.limits.minYear = 40; });
    EXPECT_TRUE(isGrey(shownColour("15.05.2007")));
    EXPECT_EQ(cursor(), dateOf("15.05.2007"));
    EXPECT_EQ(window->year().counts().refused, 365);
}

namespace {
// The text of a PDF as a PDF reader finds it, one form feed after each page.
QString pdfText(const QString& path) {
    // Runs the pdftotext tool whose path the build supplies as PDFTOTEXT; the final "-" sends the
    // text to standard output, and -layout keeps words in their places on the page. A tool that
    // does not start or finish within 30 seconds, or exits with an error, gives a marker text that
    // then appears in the failure message.
    QProcess reader;
    reader.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Shared by the saved PDF and the printed page, so both have to carry the same content. The two
// verdict counts add up to the year: 330 + 35 = 365.
void expectOnePageOfTheYear(const QString& path) {
    const QString text = pdfText(path);
    EXPECT_EQ(text.count(QLatin1Char('\f')), 1) << text.toStdString();
    for (const char* expected : {"Календарь года 2007", "Адам 24.10.1974", "Ева 19.11.1976", "мальчик: 330",
                                 "девочка: 35", "Январь", "Декабрь"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " not in " << text.toStdString();
}
} // namespace

TEST_F(YearWindowTest, SavesThePictureAsPngAndPdf) {
    open();
    const QString png = folder.filePath(QStringLiteral("год.png"));
    const QString pdf = folder.filePath(QStringLiteral("год.pdf"));
    // The two clicks below take these names in turn, and the ending of each decides the format
    // written.
    boxes.fileNames = {png, pdf};
    window->findChild<QPushButton*>(QStringLiteral("btYearSave"))->click();
    window->findChild<QPushButton*>(QStringLiteral("btYearSave"))->click();
    EXPECT_TRUE(boxes.errors.isEmpty());

    const QImage picture(png);
    // The PNG has twice the resolution of the picture's own units, so positions found with
    // dayCellRect() must be doubled too. The added offset of 9 by 20 is already in image pixels,
    // 4.5 by 10 units, which lies beside the day's number.
    EXPECT_EQ(picture.size(), (YearPictureSize * 2).toSize());
    // The same colours as on the screen.
    const QPointF boyCell = dayCellRect(window->year(), dateOf("15.05.2007")).topLeft() * 2 + QPointF(9, 20);
    EXPECT_EQ(picture.pixelColor(boyCell.toPoint()), YearColours::Boy);

    expectOnePageOfTheYear(pdf);

    // A name without an ending gets ".png".
    window->saveTo(folder.filePath(QStringLiteral("без окончания")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("без окончания.png"))));
}

TEST_F(YearWindowTest, ThePrintedPageIsOneLandscapePage) {
    open();
    QPrinter printer(QPrinter::HighResolution);
    // Output as PDF needs no printer on the machine. The test sets neither paper nor orientation,
    // so A4 landscape afterwards has to come from paintYearPage(); Qt itself starts with portrait.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = folder.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(path);
    ASSERT_TRUE(paintYearPage(printer, window->year()));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    expectOnePageOfTheYear(path);
}

TEST_F(YearWindowTest, ThePrintModuleAsksForThePrinterInItsDialog) {
    open();
    // The module is loaded at run time and its functions are found by name, so a mismatch in a
    // symbol shows up here and not when linking. A null request would crash when called, which is
    // why it is asserted first, with the loader's reason.
    QLibrary module(QStringLiteral(PRINT_MODULE));
    const auto request = reinterpret_cast<PrinterRequest>(module.resolve(PrinterRequestSymbol));
    ASSERT_NE(request, nullptr) << module.errorString().toStdString();
    ASSERT_NE(module.resolve(PrinterReleaseSymbol), nullptr);
    QString title;
    // Must be set before the request, which blocks in the dialog's own event loop; the timer fires
    // inside that loop, notes the title and closes the dialog. If no dialog came up, the title
    // stays empty and the last check fails.
    QTimer::singleShot(0, [&title] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            dialog->close();
        }
    });
    EXPECT_EQ(request(window.get(), QStringLiteral("Календарь года 2007")), nullptr); // cancelled
    EXPECT_EQ(title.toStdString(), "Печать календаря года");
}

TEST_F(YearWindowTest, WithoutThePrintModulePrintingIsRefusedInWords) {
    open(); // the test program's folder has no print module beside it
    window->findChild<QPushButton*>(QStringLiteral("btYearPrint"))->click();
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors.front().startsWith(QStringLiteral("Печать недоступна")))
        << boxes.errors.front().toStdString();
}

TEST_F(YearWindowTest, AFileThatCannotBeWrittenIsSaidAndNothingElseChanges) {
    open();
    // An ordinary file stands where the path needs a folder, so nothing can be created under it.
    // This fails for any user, root included, which removing write permission would not.
    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const char* name : {"file/year.png", "file/year.pdf"}) {
        // Cleared for each name so that exactly one error is counted for the PNG and one for the
        // PDF, which are written in different ways.
        boxes.errors.clear();
        window->saveTo(folder.filePath(QLatin1String(name)));
        ASSERT_EQ(boxes.errors.size(), 1) << name;
        EXPECT_TRUE(boxes.errors.front().startsWith(QStringLiteral("Не удалось записать файл"))) << name;
    }
    EXPECT_EQ(window->shownYear(), 2007);
}

TEST_F(YearWindowTest, RemembersItsPlaceAndSize) {
    open();
    window->resize(900, 640);
    window->move(40, 30);
    QApplication::processEvents();
    // Closing is what writes the place to the store; the values are then read back directly,
    // through a separate Registry on the same backend.
    window->close();

    Registry registry(*store);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey(SettingsKey, false));
    EXPECT_EQ(registry.readInteger(QStringLiteral("YearViewWidth")), 900);
    EXPECT_EQ(registry.readInteger(QStringLiteral("YearViewHeight")), 640);
    registry.closeKey();

    // Built by hand and not through open(), which would resize the window to 1200 by 880 and hide
    // what was restored.
    window = std::make_unique<YearWindow>(host, boxes, *store, SettingsKey);
    window->restorePlace();
    EXPECT_EQ(window->size(), QSize(900, 640));
    // QWidget::move() places the window with its frame, so the position is compared with
    // frameGeometry(); the size is the one without the frame, as resize() sets it.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(40, 30));
}

namespace {
// Finds a control the way a screen reader knows it, by its accessible name and type. Returns null
// when there is no match; the first test of the cycle checks this for each of the names used, the
// others rely on it.
template <typename Control> Control* namedControl(QWidget* window, const char* accessibleName) {
    for (Control* control : window->findChildren<Control*>())
        if (control->accessibleName() == QString::fromUtf8(accessibleName))
            return control;
    return nullptr;
}

// The drop of a fertile day in the upper left corner of its cell.
const QPointF fertileMark(6.5 / 37, 10.0 / 21);
// Right of the day's number, where the verdict's colour shows.
const QPointF besideNumber(0.85, 0.5);
} // namespace

class YearCycleTest : public YearWindowTest {
protected:
    // Call open() first, as the controls belong to the window. They are set one at a time and the
    // window reacts to each, so with both a shortest and a longest length there is a moment when
    // only one is given; check results after the whole call. A length of 0 stands for "not given"
    // and is turned into the spin box's lowest value, 20.
    void setCycle(const char* lastPeriod, int length, int shortest = 0, int longest = 0) {
        namedControl<QCheckBox>(window.get(), "Учитывать цикл")->setChecked(true);
        namedControl<DateEdit>(window.get(), "Первый день последних месячных")->setDate(dateOf(lastPeriod));
        namedControl<QSpinBox>(window.get(), "Длина цикла")->setValue(length);
        // The lowest value of an optional length stands for none.
        namedControl<QSpinBox>(window.get(), "Самый короткий цикл")->setValue(shortest == 0 ? 20 : shortest);
        namedControl<QSpinBox>(window.get(), "Самый длинный цикл")->setValue(longest == 0 ? 20 : longest);
    }
    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("ConceptionDays")); }
    // Read anew from the widget at each call, so a test sees the list as it is after the latest
    // change. Tests use value(0), which gives an empty string for an empty list where at(0) would
    // abort.
    QStringList lines() const {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
};

TEST_F(YearCycleTest, TheCycleControlsAreNamedAndStartOff) {
    open();
    struct Named {
        const char* name;
        QWidget* control;
    };
    // Each control is looked up with its own type, so a name on the wrong kind of control gives
    // null and fails the assertion in the loop.
    const Named named[] = {
        {"Учитывать цикл", namedControl<QCheckBox>(window.get(), "Учитывать цикл")},
        {"Первый день последних месячных", namedControl<DateEdit>(window.get(), "Первый день последних месячных")},
        {"Длина цикла", namedControl<QSpinBox>(window.get(), "Длина цикла")},
        {"Самый короткий цикл", namedControl<QSpinBox>(window.get(), "Самый короткий цикл")},
        {"Самый длинный цикл", namedControl<QSpinBox>(window.get(), "Самый длинный цикл")},
    };
    for (const Named& control : named) {
        ASSERT_NE(control.control, nullptr) << control.name;
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(control.control);
        EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), control.name);
        // The label on the screen says the same.
        bool labelled = false;
        for (QLabel* label : window->findChildren<QLabel*>())
            labelled =
                labelled || (label->buddy() == control.control && label->text() == QString::fromUtf8(control.name));
        // A check box carries its text itself and needs no separate label. The others must have a
        // label that names them as its buddy and reads exactly like the accessible name, so that
        // what is seen and what is heard agree.
        EXPECT_TRUE(labelled || qobject_cast<QCheckBox*>(control.control)) << control.name;
    }
    EXPECT_FALSE(namedControl<QCheckBox>(window.get(), "Учитывать цикл")->isChecked());
    auto* length = namedControl<QSpinBox>(window.get(), "Длина цикла");
    EXPECT_EQ(length->value(), 28);
    EXPECT_EQ(length->minimum(), 21);
    EXPECT_EQ(length->maximum(), 45);
    // At its minimum the spin box shows these words in place of the number, which is how an
    // optional length says that it is not set.
    EXPECT_EQ(namedControl<QSpinBox>(window.get(), "Самый короткий цикл")->text().toStdString(), "не задан");
    EXPECT_FALSE(length->isEnabled());
    EXPECT_EQ(window->year().counts().fertileBoy + window->year().counts().fertileGirl, 0);
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Цикл не учитывается: отметьте \"Учитывать цикл\".")});
}

// Tab into "Дни для зачатия" names its current line; Orca said "List with 1 item" and no line before.
TEST_F(YearCycleTest, TheListOfDaysNamesItsCurrentLineWhenItGetsTheFocus) {
    open();
    ASSERT_EQ(list()->count(), 1);
    AccessibleEvents events;
    list()->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QStringList focused;
    for (const AccessibleEvents::Event& event : events.of(list()))
        if (event.type == QAccessible::Focus)
            focused << event.name;
    // Other focus events may come first, so the last one is compared, the one a listener is left
    // with. With no events at all value(-1) gives an empty string, and the check fails without an
    // invalid access.
    EXPECT_EQ(focused.value(focused.size() - 1).toStdString(), list()->item(0)->text().toStdString());
}

TEST_F(YearCycleTest, MarksCountsAndNamesFollowTheEngine) {
    open();
    setCycle("23.01.2007", 28);
    // The expected days come straight from the engine, with the same cycle and the same today as
    // the window, and each day of the year is compared. What is tested is thus that the window
    // passes its inputs on and shows the result, in the data and in the spoken name alike.
    const FertileDays engine = FertileDays::project(CycleInput{dateOf("23.01.2007"), 28}, host.in.today);
    const YearData& year = window->year();
    QAbstractItemModel* model = grid()->model();
    int boy = 0;
    int girl = 0;
    for (int index = 0; index < year.dayCount(); ++index) {
        const DateValue day = year.dayAt(index);
        const bool fertile = engine.isFertile(day);
        EXPECT_EQ(year.isFertile(index), fertile) << dateText(day).toStdString();
        const QModelIndex cell = model->index(decodeDate(day).month - 1, decodeDate(day).day - 1);
        const QString name = model->data(cell, Qt::AccessibleTextRole).toString();
        EXPECT_EQ(name.endsWith(QStringLiteral(", фертильный день")), fertile) << name.toStdString();
        // Counted here from the single days, apart from the window's own totals, which are
        // compared with the same numbers below. Together they make 72, the twelve windows of six
        // days.
        boy += fertile && year.verdict(index).verdict == Verdict::Boy;
        girl += fertile && year.verdict(index).verdict == Verdict::Girl;
    }
    // Twelve windows of six days in 2007; the first four fertile days favour a girl.
    EXPECT_EQ(boy, 68);
    EXPECT_EQ(girl, 4);
    EXPECT_EQ(year.counts().fertileBoy, 68);
    EXPECT_EQ(year.counts().fertileGirl, 4);

    EXPECT_EQ(dayName("05.02.2007").toStdString(), "понедельник, 5 февраля 2007: мальчик, фертильный день");
    EXPECT_EQ(dayName("04.02.2007").toStdString(), "воскресенье, 4 февраля 2007: девочка, фертильный день");
    EXPECT_EQ(dayName("07.02.2007").toStdString(), "среда, 7 февраля 2007: мальчик");
    window->goTo(dateOf("05.02.2007"));
    // The first day of the period counts as day 1, so 05.02 is 13 days after 23.01 and day 14.
    // After 28 days the count starts again, which makes 20.02 day 1. The window of fertile days
    // here runs from 01.02 to 06.02, so 07.02 has lost the suffix.
    EXPECT_TRUE(status().startsWith(QStringLiteral("05.02.2007: мальчик, фертильный день, день цикла 14, п.д.р. ")))
        << status().toStdString();
    // The tooltip and the status line must give the same text, so that pointing at a day tells no
    // less than moving the cursor to it.
    EXPECT_EQ(model->data(grid()->currentIndex(), Qt::ToolTipRole).toString(), status());
    window->goTo(dateOf("20.02.2007"));
    EXPECT_TRUE(status().startsWith(QStringLiteral("20.02.2007: мальчик, день цикла 1, п.д.р. ")))
        << status().toStdString();
    // Before the last period there is no day of the cycle.
    window->goTo(dateOf("22.01.2007"));
    EXPECT_FALSE(status().contains(QStringLiteral("цикла"))) << status().toStdString();
}

TEST_F(YearCycleTest, TheMarkShowsOnEveryBandAndInGrey) {
    open();
    setCycle("23.01.2007", 28);
    // One day of each verdict, both fertile, so the mark is checked on both colours of band.
    for (const char* day : {"05.02.2007", "04.02.2007"}) {
        const QColor mark = shownColour(day, fertileMark);
        EXPECT_EQ(mark, YearColours::Fertile) << day << " " << mark.name().toStdString();
        // In black and white the mark stays dark on the light band.
        EXPECT_LT(qGray(mark.rgb()), 80) << day;
        EXPECT_GT(qGray(shownColour(day, besideNumber).rgb()), 150) << day;
    }
    // A day outside the window, read at the same spot, shows the bare band: the dark pixel really
    // comes from the mark.
    EXPECT_EQ(shownColour("08.02.2007", fertileMark), YearColours::Boy);
    // The verdict's colour stays beside the mark.
    EXPECT_EQ(shownColour("05.02.2007", besideNumber), YearColours::Boy);
    EXPECT_EQ(shownColour("04.02.2007", besideNumber), YearColours::Girl);

    const QString pdf = folder.filePath(QStringLiteral("цикл.pdf"));
    window->saveTo(pdf);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("дни зачатия для мальчика: 68, для девочки: 4"))) << text.toStdString();
    // Without the cycle the legend has no such entry.
    namedControl<QCheckBox>(window.get(), "Учитывать цикл")->setChecked(false);
    window->saveTo(pdf);
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("дни зачатия")));
}

TEST_F(YearCycleTest, TheListNamesTheNextWindowsAndHandsOutTheirFirstDay) {
    // Set before open() so that the windows of 2007 lie ahead. The list offers what is still to
    // come, and with the usual today in 2026 these days would be long past.
    host.in.today = dateOf("23.01.2007");
    open();
    setCycle("23.01.2007", 28);
    EXPECT_EQ(lines().size(), 6);
    // The window is 01.02 to 06.02, and the verdict splits it: the first four days favour a girl,
    // the last two a boy. With a boy wished for the line keeps the last two, and with a girl,
    // below, the first four.
    EXPECT_EQ(lines().value(0).toStdString(), "05.02.2007 – 06.02.2007: 2 дня, мальчик");
    EXPECT_EQ(lines().value(1).toStdString(), "01.03.2007 – 06.03.2007: 6 дней, мальчик");
    host.change([](YearInputs& in) { in.wishBoy = false; });
    EXPECT_EQ(lines().value(0).toStdString(), "01.02.2007 – 04.02.2007: 4 дня, девочка");
    // A window without a suitable day keeps its line and says so, so the list stays one line for
    // each window and does not skip a cycle silently.
    EXPECT_EQ(lines().value(1).toStdString(), "01.03.2007 – 06.03.2007: нет дней для девочки");
    host.change([](YearInputs& in) { in.wishBoy = true; });

    // Reached by Tab from the days, read as a list of its lines.
    for (int step = 0; step < 20 && QApplication::focusWidget() != list(); ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The loop gives up after 20 presses, so a list that Tab cannot reach fails here instead of
    // keeping the test running for ever.
    ASSERT_EQ(QApplication::focusWidget(), list());
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list());
    EXPECT_EQ(reader->role(), QAccessible::List);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), "Дни для зачатия");
    ASSERT_GE(reader->childCount(), 6);
    EXPECT_EQ(reader->child(1)->text(QAccessible::Name), lines().value(1));

    QSignalSpy chosen(window.get(), &YearWindow::dayChosen);
    // From the first line Down goes to the second, and Return hands out the first day of that
    // line, 01.03.2007. The cursor of the grid follows to the same day.
    list()->setCurrentRow(0);
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toDouble(), dateOf("01.03.2007"));
    EXPECT_EQ(cursor(), dateOf("01.03.2007"));
    const QRect first = list()->visualItemRect(list()->item(0));
    // A double click comes after the click of its first press, as the window system sends them.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    // Exactly one more signal for the click and the double click together: a single click selects
    // a line without choosing its day, and the double click must not choose it twice.
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.at(1).at(0).toDouble(), dateOf("05.02.2007"));
}

TEST_F(YearCycleTest, RefusalsAreSaidBesideTheCycleAndInTheList) {
    open();
    // One day after the host's today, the nearest date that has to be refused.
    setCycle("15.12.2026", 28);
    const std::string refusal =
        "Первый день последних месячных (15.12.2026) позже сегодняшнего дня (14.12.2026). Проверьте дату.";
    auto* said = window->findChild<QLabel*>(QStringLiteral("CycleRefusal"));
    EXPECT_TRUE(said->isVisible());
    EXPECT_EQ(said->text().toStdString(), refusal);
    // The same sentence stands beside the cycle and in the list, so somebody who reaches just one
    // of them still learns the reason. With no days to write, the calendar button is off as well.
    EXPECT_EQ(lines().value(0).toStdString(), refusal);
    EXPECT_EQ(window->year().counts().fertileBoy + window->year().counts().fertileGirl, 0);
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("btConceptionCalendar"))->isEnabled());

    // A date in the past hides the refusal as soon as it is set, with no confirming step.
    namedControl<DateEdit>(window.get(), "Первый день последних месячных")->setDate(dateOf("01.12.2026"));
    EXPECT_FALSE(said->isVisible());
    // Past the last projected cycles nothing is ahead any more.
    namedControl<DateEdit>(window.get(), "Первый день последних месячных")->setDate(dateOf("01.12.2020"));
    EXPECT_EQ(lines().value(0).toStdString(),
              "Впереди нет рассчитанных дней: введите первый день последних месячных заново.");
}

// The mother's date left empty in the main window: the days are grey refusals that say why, and the list offers
// no day for a conception.
TEST_F(YearCycleTest, WithoutTheMothersDateNoDayHasAVerdictAndNoneIsOffered) {
    host.in.today = dateOf("23.01.2007");
    open();
    setCycle("23.01.2007", 28);
    ASSERT_EQ(lines().size(), 6);
    // The cycle is already in place, and six lines were listed just before, so their disappearance
    // is due to the mother's date alone. A birth date of 0 is an empty field, not an early date.
    host.change([](YearInputs& in) { in.motherBirth = 0; });
    EXPECT_EQ(window->year().counts().refused, 365);
    EXPECT_TRUE(isGrey(shownColour("15.05.2007", besideNumber)));
    // The day of the cycle is still given, since it depends on the last period and not on the
    // parents: from 23.01 to 15.05 there are 112 days, four cycles of 28, so this is day 1 again.
    EXPECT_EQ(status().toStdString(), "15.05.2007: отказ, день цикла 1, даты рождения родителей не введены");
    EXPECT_EQ(lines(), QStringList{QStringLiteral("Даты рождения родителей не введены.")});
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("btConceptionCalendar"))->isEnabled());
}

TEST_F(YearCycleTest, TheDaysGoToACalendarFileWithThePairsAlias) {
    host.in.today = dateOf("23.01.2007");
    host.alias = QStringLiteral("Адам-Ева");
    open();
    setCycle("23.01.2007", 28);
    const QString path = folder.filePath(QStringLiteral("дни"));
    boxes.fileNames = {path};
    window->findChild<QPushButton*>(QStringLiteral("btConceptionCalendar"))->click();
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(' ').toStdString();
    // The name was queued without an ending, so ".ics" has to be added by the window.
    QFile file(path + QStringLiteral(".ics"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 6);
    // One event for each of the six windows, each with the pair's alias. The line takes 70 bytes
    // in UTF-8, within the 75 at which the iCalendar format asks for lines to be folded; a longer
    // alias in this test might no longer be found in one piece.
    EXPECT_EQ(text.count("SUMMARY:Дни для зачатия: мальчик (Адам-Ева)\r\n"), 6);
    // The end date of an all-day event is the first day after it, so the window of 5 and 6
    // February ends on the 7th. Lines end in CR LF, as the format requires.
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20070205\r\nDTEND;VALUE=DATE:20070207\r\n"));
    EXPECT_EQ(boxes.messages, QStringList{QStringLiteral("В календарь записано событий: 6.")});

    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The dialog is passed by and the path given directly. "file" is again an ordinary file, so
    // the folder the path asks for cannot exist.
    window->writeConceptionCalendar(folder.filePath(QStringLiteral("file/дни.ics")));
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_TRUE(boxes.errors.front().startsWith(QStringLiteral("Не удалось записать файл календаря")))
        << boxes.errors.front().toStdString();
}

TEST_F(YearCycleTest, TheCycleIsKeptInTheSettingsStore) {
    open();
    setCycle("23.01.2007", 30, 26, 32);
    // The cycle has to be in the store once the window is closed; the block below reads it with a
    // Registry of its own, before a second window is opened.
    window->close();
    {
        Registry registry(*store);
        registry.setRoot(RegistryRoot::LocalMachine);
        ASSERT_TRUE(registry.openKey(SettingsKey, false));
        EXPECT_EQ(registry.readInteger(QStringLiteral("CycleConsidered")), 1);
        EXPECT_EQ(registry.readDate(QStringLiteral("CycleLastPeriod")), dateOf("23.01.2007"));
        EXPECT_EQ(registry.readInteger(QStringLiteral("CycleLength")), 30);
        EXPECT_EQ(registry.readInteger(QStringLiteral("CycleShortest")), 26);
        EXPECT_EQ(registry.readInteger(QStringLiteral("CycleLongest")), 32);
        // An edited store: a length out of range is not taken.
        registry.writeInteger(QStringLiteral("CycleLongest"), 99);
        registry.closeKey();
    }
    // The new window takes its cycle from the store, with no call to setCycle(). The good values
    // return as they were, and the length of 99 falls back to "not set" without spoiling the
    // others.
    open();
    EXPECT_TRUE(namedControl<QCheckBox>(window.get(), "Учитывать цикл")->isChecked());
    EXPECT_EQ(namedControl<DateEdit>(window.get(), "Первый день последних месячных")->text().toStdString(),
              "23.01.2007");
    EXPECT_EQ(namedControl<QSpinBox>(window.get(), "Длина цикла")->value(), 30);
    EXPECT_EQ(namedControl<QSpinBox>(window.get(), "Самый короткий цикл")->value(), 26);
    EXPECT_EQ(namedControl<QSpinBox>(window.get(), "Самый длинный цикл")->text().toStdString(), "не задан");
    // Shortest without longest is refused in words.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("CycleRefusal"))->text().toStdString(),
              "Для нерегулярного цикла введите и самый короткий, и самый длинный цикл.");
}
