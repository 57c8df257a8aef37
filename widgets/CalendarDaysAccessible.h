#pragma once
// The day grid of Qt's calendar as a screen reader meets it. Qt's own table gives the grid's columns the headers
// 1 to 7, which Orca read before a day ("5 column header 15"); here each column's header is the grid's first row,
// named with the whole weekday ("пятница"). The rows are the grid's rows, the first one included, and the cells are
// numbered as the grid's own focus events number them.

class QAccessibleInterface;
class QTableView;

// For the view named "qt_calendar_calendarview" inside a QCalendarWidget.
QAccessibleInterface* calendarDaysAccessible(QTableView* days);
