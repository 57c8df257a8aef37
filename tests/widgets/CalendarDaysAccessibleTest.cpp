// The calendar's day grid as a screen reader reads it: weekday headers, and each cell the day it shows.
#include "widgets/CalendarDaysAccessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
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
} // namespace
