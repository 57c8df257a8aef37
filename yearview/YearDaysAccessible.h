#pragma once
// The year grid as a screen reader meets it: a list of the days of the shown year, each item named with its date in
// words and its verdict ("вторник, 15 мая 2007: мальчик"), described by the rest of the day's sentence ("п.д.р.
// 19.02.2008, Водолей"). A table of months would have Orca read a whole month
// whenever the cursor changed rows; a list item is said alone. Each day of each year is an item of its own, so that
// the same day of another year (PageUp, PageDown) is a new item that Orca says. Item n is the year's day n.

class QAccessibleInterface;
class YearGrid;

QAccessibleInterface* yearDaysAccessible(YearGrid* grid);
