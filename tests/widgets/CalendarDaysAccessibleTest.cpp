// The calendar's day grid as a screen reader reads it: weekday headers, and each cell the day it shows.
#include "widgets/CalendarDaysAccessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QScopeGuard>
#include <QTableView>

namespace {
// A cell asked for while the grid still had its week number column (as a calendar's first events ask, before its
// owner turns the numbers off) was kept under a place that later named another cell: Orca read "16" for a 19.
TEST(CalendarDaysAccessible, EachCellIsTheDayItShowsWhateverTheColumnsWereWhenItWasFirstAskedFor) {
    QCalendarWidget calendar;
    calendar.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    calendar.setFirstDayOfWeek(Qt::Monday);
    calendar.setSelectedDate(QDate(2026, 12, 16));
    auto* days = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QAccessibleInterface* grid = calendarDaysAccessible(days);
    const QAccessible::Id gridId = QAccessible::registerAccessibleInterface(grid);
    const auto forget = qScopeGuard([gridId] { QAccessible::deleteAccessibleInterface(gridId); });
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 8); // the week numbers come first
    ASSERT_NE(table->cellAt(3, 2), nullptr);

    calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    ASSERT_EQ(table->columnCount(), 7);
    QStringList week;
    for (int column = 0; column < 7; ++column)
        week << table->cellAt(3, column)->text(QAccessible::Name);
    EXPECT_EQ(week, (QStringList{"14", "15", "16", "17", "18", "19", "20"}));
    EXPECT_EQ(table->cellAt(3, 5)->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
              "суббота");
}

class CalendarDaysGrid : public ::testing::Test {
protected:
    void SetUp() override {
        calendar.setLocale(QLocale(QLocale::Russian, QLocale::Russia));
        calendar.setFirstDayOfWeek(Qt::Monday);
        calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar.setMinimumDate(QDate(2026, 12, 10));
        calendar.setSelectedDate(QDate(2026, 12, 16));
        days = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        grid = calendarDaysAccessible(days);
        gridId = QAccessible::registerAccessibleInterface(grid);
    }
    void TearDown() override { QAccessible::deleteAccessibleInterface(gridId); }
    // The cell showing `day` of December 2026 (the week of 14 December is the grid's third).
    QAccessibleInterface* december(int day) const {
        for (int i = 0; i < grid->childCount(); ++i)
            if (QAccessibleInterface* cell = grid->child(i); cell && cell->tableCellInterface()->rowIndex() >= 2 &&
                                                             cell->text(QAccessible::Name) == QString::number(day))
                return cell;
        return nullptr;
    }

    QCalendarWidget calendar;
    QTableView* days = nullptr;
    QAccessibleInterface* grid = nullptr;
    QAccessible::Id gridId = 0;
};

// The view numbers the cells of its focus events as Qt's own table interface numbers its children, with places for
// the hidden headers; each child here must be the cell of that number, and the header places hold nothing.
TEST_F(CalendarDaysGrid, ChildrenAreNumberedAsTheViewsOwnTable) {
    // The calendar's view answers with the interface under test; a plain table view on its model has Qt's own.
    QTableView plain;
    plain.setModel(days->model());
    QAccessibleInterface* qtTable = QAccessible::queryAccessibleInterface(&plain);
    ASSERT_NE(qtTable, nullptr);
    ASSERT_NE(qtTable->tableInterface(), nullptr);
    ASSERT_EQ(grid->childCount(), qtTable->childCount());
    EXPECT_EQ(grid->childCount(), 8 * 8); // seven rows and columns of the model, and a place for each header
    int cells = 0;
    for (int i = 0; i < grid->childCount(); ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface* ours = grid->child(i);
        QAccessibleInterface* qts = qtTable->child(i);
        ASSERT_NE(qts, nullptr);
        const bool headerPlace = qts->role() != QAccessible::Cell;
        if (headerPlace) {
            EXPECT_EQ(ours, nullptr);
            continue;
        }
        ASSERT_NE(ours, nullptr);
        ++cells;
        EXPECT_EQ(ours->tableCellInterface()->rowIndex(), qts->tableCellInterface()->rowIndex());
        EXPECT_EQ(ours->tableCellInterface()->columnIndex(), qts->tableCellInterface()->columnIndex());
        EXPECT_EQ(ours->parent(), grid);
        EXPECT_EQ(grid->indexOfChild(ours), i);
        if (ours->tableCellInterface()->rowIndex() > 0) {
            EXPECT_EQ(ours->text(QAccessible::Name), qts->text(QAccessible::Name));
        }
    }
    EXPECT_EQ(cells, 7 * 7);
    EXPECT_EQ(grid->child(-1), nullptr);
    EXPECT_EQ(grid->child(grid->childCount()), nullptr);
}

TEST_F(CalendarDaysGrid, StatesOfTheDaysAndTheirHeaders) {
    calendar.show();
    QApplication::setActiveWindow(&calendar);
    days->setFocus();
    ASSERT_TRUE(days->hasFocus());
    const struct {
        const char* what;
        QAccessibleInterface* cell;
        bool focusable, selectable, selected, focused, disabled;
    } rows[] = {
        {"the chosen day", december(16), true, true, true, true, false},
        {"another day", december(17), true, true, false, false, false},
        {"a day before the first allowed", december(9), true, false, false, false, true},
        {"a weekday's header", grid->tableInterface()->cellAt(0, 2), false, false, false, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NE(row.cell, nullptr);
        const QAccessible::State state = row.cell->state();
        EXPECT_EQ(bool(state.focusable), row.focusable);
        EXPECT_EQ(bool(state.selectable), row.selectable);
        EXPECT_EQ(bool(state.selected), row.selected);
        EXPECT_EQ(bool(state.focused), row.focused);
        EXPECT_EQ(bool(state.disabled), row.disabled);
    }
    EXPECT_EQ(grid->focusChild(), december(16));
    // The chosen day is focused only while the grid has the focus.
    days->clearFocus();
    EXPECT_FALSE(december(16)->state().focused);
    EXPECT_TRUE(december(16)->state().selected);
}
} // namespace
