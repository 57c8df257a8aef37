/*
 * Drives a real, shown DateEdit through its setters, key presses and mouse clicks, and checks that
 * its text, its date value, its changed signal and its drop-down calendar agree. The value 0
 * stands for "no date" throughout, for an empty editor as well as for text that names no day.
 * Later tests cover the mark put on such text and the way the calendar popup closes. A fixture
 * holds the editor, so each test starts with a fresh one.
 */
#include "widgets/DateEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

DateValue day(int year, int month, int dayOfMonth) {
    return encodeDate(year, month, dayOfMonth).value();
}

class DateEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        edit.resize(90, 21);
        edit.show();
        // Focus, popup and painting need a window that is really on screen, so a test does not
        // start without one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    }
    DateEdit edit;
};

struct RoundTrip {
    DateValue value;
    const char* text;
};

TEST_F(DateEditTest, SetDateShowsTextAndReadsBack) {
    // Values count days: 1 is 31.12.1899 and -1 is 29.12.1899. The day between them would be 0,
    // which is taken by "no date" and so has no row.
    const RoundTrip rows[] = {
        {day(1974, 10, 24), "24.10.1974"}, {day(2000, 2, 29), "29.02.2000"},  {1, "31.12.1899"}, {-1, "29.12.1899"},
        {day(1, 1, 1), "01.01.0001"},      {day(9999, 12, 31), "31.12.9999"},
    };
    for (const RoundTrip& row : rows) {
        edit.setDate(row.value);
        EXPECT_EQ(edit.text(), QString::fromLatin1(row.text));
        EXPECT_EQ(edit.date(), row.value) << row.text;
    }
}

TEST_F(DateEditTest, TimeOfDayIsDropped) {
    // The fraction is part of a day, so 0.75 adds 18 hours; the value read back is the whole day.
    edit.setDate(day(1974, 10, 24) + 0.75);
    EXPECT_EQ(edit.text(), QStringLiteral("24.10.1974"));
    EXPECT_EQ(edit.date(), day(1974, 10, 24));
}

TEST_F(DateEditTest, ZeroEmptiesTheEditor) {
    edit.setDate(day(2007, 5, 15));
    edit.setDate(0);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(edit.date(), 0);
}

TEST_F(DateEditTest, TextThatIsNoDateGivesZero) {
    // Besides impossible days, these hold a two-digit year, a trailing dot, misplaced dots and a
    // missing year. 1900 was no leap year, so its 29 February is refused, while that of 2000 is
    // accepted in the test above.
    const char* texts[] = {"",           "31.02.2007", "abc",         "12.13.2000", "00.05.2000", "24.10.74",
                           "4.10.1974.", "..",         "2410.1.1974", "29.02.1900", "1.2."};
    for (const char* text : texts) {
        edit.setText(QString::fromLatin1(text));
        EXPECT_EQ(edit.date(), 0) << text;
    }
    // Leading zeros may be left out, and the day comes before the month.
    edit.setText(QStringLiteral("1.2.2000"));
    EXPECT_EQ(edit.date(), day(2000, 2, 1));
}

TEST_F(DateEditTest, ChangedFiresOncePerRealChangeByCode) {
    QSignalSpy spy(&edit, &DateEdit::changed);
    // Starts at a value that no step below sets, so a handler that never ran would show.
    DateValue seen = -1;
    QObject::connect(&edit, &DateEdit::changed, [&] { seen = edit.date(); });

    edit.setDate(day(2007, 5, 15));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(seen, day(2007, 5, 15)); // a handler already reads the new date
    edit.setDate(day(2007, 5, 15));
    // The text is the one already shown, so neither this nor the repeated setDate above may fire.
    edit.setText(QStringLiteral("15.05.2007"));
    EXPECT_EQ(spy.count(), 1);

    edit.setText(QStringLiteral("16.05.2007"));
    EXPECT_EQ(spy.count(), 2);
    edit.setDate(0);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(seen, 0);
    // The editor is already empty, so neither 0 nor clear() is a change.
    edit.setDate(0);
    edit.clear();
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(DateEditTest, ChangedFiresOnEveryTypedCharacter) {
    QSignalSpy spy(&edit, &DateEdit::changed);
    QTest::keyClicks(&edit, QStringLiteral("24.10.1974"));
    // One signal for each of the ten characters, though the text is no full date until the end.
    EXPECT_EQ(spy.count(), 10);
    EXPECT_EQ(edit.date(), day(1974, 10, 24));
    // Leaves "24.10.197", whose year is too short, so the date falls back to 0.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(spy.count(), 11);
    EXPECT_EQ(edit.date(), 0);
}

TEST_F(DateEditTest, OnlyDigitsAndDotsUpToTenCharactersAreTyped) {
    QSignalSpy spy(&edit, &DateEdit::changed);
    // Of these nine keys just "1", "." and "2" get through, and the refused ones fire nothing.
    QTest::keyClicks(&edit, QStringLiteral("a1b.-2/ x"));
    EXPECT_EQ(edit.text(), QStringLiteral("1.2"));
    EXPECT_EQ(spy.count(), 3);

    edit.clear();
    // Fourteen characters are typed, and the last four, "1234", find no room.
    QTest::keyClicks(&edit, QStringLiteral("01.01.20001234"));
    EXPECT_EQ(edit.text(), QStringLiteral("01.01.2000"));
}

// Keys for the open calendar are sent to this view; the result is null if the calendar has no such
// child.
QAbstractItemView* dayGrid(DateEdit& edit) {
    return edit.calendar()->findChild<QAbstractItemView*>();
}

TEST_F(DateEditTest, CalendarOpensOnTheEditorsDateOrToday) {
    edit.setDate(day(1976, 11, 19));
    edit.showCalendar();
    EXPECT_TRUE(edit.isCalendarShown());
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(1976, 11, 19));
    EXPECT_EQ(edit.calendar()->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(edit.calendar()->locale().language(), QLocale::Russian);
    QTest::keyClick(dayGrid(edit), Qt::Key_Escape);
    EXPECT_FALSE(edit.isCalendarShown());

    // Text that names no day gives the calendar nothing to select, so it opens on today as for an
    // empty editor.
    edit.setText(QStringLiteral("31.02.2007"));
    edit.showCalendar();
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate::currentDate());
}

TEST_F(DateEditTest, ActivatingADaySetsTheDateAndCloses) {
    edit.setDate(day(2007, 5, 15));
    QSignalSpy spy(&edit, &DateEdit::changed);
    QTest::keyClick(&edit, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(edit.isCalendarShown());

    QAbstractItemView* grid = dayGrid(edit);
    ASSERT_NE(grid, nullptr);
    // Right moves from the 15th to the 16th, Down adds seven days to reach the 23rd, and Return
    // takes it.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Down); // one week later
    QTest::keyClick(grid, Qt::Key_Return);

    EXPECT_FALSE(edit.isCalendarShown());
    EXPECT_EQ(edit.text(), QStringLiteral("23.05.2007"));
    // Moving about in the calendar does not touch the editor; the one signal comes from Return.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(DateEditTest, ClickingADaySetsTheDate) {
    edit.setDate(day(2008, 2, 3));
    QTest::mouseClick(edit.findChild<QToolButton*>(), Qt::LeftButton);
    ASSERT_TRUE(edit.isCalendarShown());

    // Day 15 appears once in any month's grid, whatever weekday the month starts on.
    QAbstractItemView* grid = dayGrid(edit);
    const QAbstractItemModel* model = grid->model();
    QModelIndex fifteenth;
    // Starts at row 1 because row 0 holds the weekday names.
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data().toInt() == 15)
                fifteenth = model->index(row, column);
    ASSERT_TRUE(fifteenth.isValid());
    // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the
    // view itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(fifteenth).center());

    EXPECT_FALSE(edit.isCalendarShown());
    EXPECT_EQ(edit.date(), day(2008, 2, 15));
}

TEST_F(DateEditTest, EscapeLeavesTheDateAlone) {
    edit.setDate(day(2007, 5, 15));
    QSignalSpy spy(&edit, &DateEdit::changed);
    edit.showCalendar();
    QAbstractItemView* grid = dayGrid(edit);
    // Moves the selection to the 16th first, so that Escape has a choice to throw away.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(edit.isCalendarShown());
    EXPECT_EQ(edit.date(), day(2007, 5, 15));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(DateEditTest, DropDownButtonDoesNotCoverTheText) {
    edit.setDate(day(2007, 12, 28));
    // With the cursor at the end of the text, its rectangle shows how far right the text reaches.
    edit.setCursorPosition(edit.text().size());
    const QToolButton* button = edit.findChild<QToolButton*>();
    EXPECT_LE(edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), button->geometry().left());
    EXPECT_TRUE(edit.rect().contains(button->geometry()));
}

// A text that names no day is marked (frame, tooltip, description) once its year is typed out or the focus leaves;
// "24.1" may still become a date while the user types.
TEST_F(DateEditTest, TextThatNamesNoDayIsMarkedOnceTypedOutOrLeft) {
    const QString hint = QStringLiteral("Дата рождения");
    edit.setAccessibleDescription(hint);
    edit.activateWindow();
    // A widget has focus only in the active window, and the mark depends on focus.
    QApplication::setActiveWindow(&edit);
    const struct {
        const char* typed;
        bool markedWhileTyping;
        bool markedAfterwards;
    } rows[] = {
        {"31.02.2001", true, true}, {"29.02.2023", true, true},   {"12.13.2000", true, true},
        {"24.1", false, true},      {"24.10.74", false, true},    {"..", false, true},
        {"1.2.2000", false, false}, {"29.02.2024", false, false}, {"", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        edit.setFocus();
        ASSERT_TRUE(edit.hasFocus());
        // One editor serves all rows, so the text of the row before has to go first.
        edit.clear();
        QTest::keyClicks(&edit, QString::fromLatin1(row.typed));
        // Still focused here: "24.10.74" is not marked yet, as its year could go on to four
        // digits, while "31.02.2001" is.
        EXPECT_EQ(edit.isMarkedNoDate(), row.markedWhileTyping);
        edit.clearFocus();
        EXPECT_EQ(edit.holdsNoDate(), row.markedAfterwards);
        EXPECT_EQ(edit.isMarkedNoDate(), row.markedAfterwards);
        // The warning goes in front of the editor's own description, which must come back
        // unchanged for a row without a mark.
        EXPECT_EQ(edit.accessibleDescription(),
                  row.markedAfterwards ? QStringLiteral("Такой даты нет. ") + hint : hint);
        EXPECT_EQ(edit.toolTip().isEmpty(), !row.markedAfterwards);
        // Samples the frame near the left edge at half height, where the dark red of the mark
        // would show.
        const QColor edge = edit.grab().toImage().pixelColor(1, edit.height() / 2);
        EXPECT_EQ(edge == QColor(192, 0, 0), row.markedAfterwards) << edge.name().toStdString();
    }
    // Text set by code is marked too, without typing or a change of focus.
    edit.setText(QStringLiteral("31.02.2001"));
    EXPECT_TRUE(edit.isMarkedNoDate());
    // A valid date takes the mark away and restores the description.
    edit.setDate(encodeDate(2001, 2, 28).value());
    EXPECT_FALSE(edit.isMarkedNoDate());
    EXPECT_EQ(edit.accessibleDescription(), hint);
}

// While open, the popup takes every press. One on the drop-down button only closes it (replayed to the
// button, it would open the calendar again); one elsewhere closes it and goes on.
TEST_F(DateEditTest, PressOutsideClosesTheCalendar) {
    QToolButton* button = edit.findChild<QToolButton*>();
    // Both points are kept in screen coordinates, since the popup is a window of its own and maps
    // them to itself below.
    const QPoint onButton = button->mapToGlobal(button->rect().center());
    const QPoint onText = edit.mapToGlobal(QPoint(5, 5));
    for (const QPoint& global : {onButton, onText}) {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(edit.isCalendarShown());
        QWidget* popup = edit.calendar()->window();
        // Sent to the popup, which receives the presses while it is open, even those outside it.
        QTest::mousePress(popup, Qt::LeftButton, {}, popup->mapFromGlobal(global));
        EXPECT_FALSE(edit.isCalendarShown());
        // The attribute tells Qt not to pass the closing press on to the widget beneath; it must
        // be set for the button and unset for the text.
        EXPECT_EQ(popup->testAttribute(Qt::WA_NoMouseReplay), global == onButton);
        // Ends the press before the next round, which opens the calendar with the same button
        // again.
        QTest::mouseRelease(&edit, Qt::LeftButton, {}, edit.mapFromGlobal(global));
    }
}

} // namespace
