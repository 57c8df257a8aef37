#pragma once
// The picture of a year: twelve month calendars whose days carry their verdicts as coloured bands with a mark
// each, a legend with the year's counts, and a strip that plots the two blood ages behind the verdicts. It is
// drawn with QPainter in its own units (YearPictureSize) as vectors and text, the same for the screen, PNG, PDF
// and paper; the caller maps those units onto its device.

#include "yearview/YearData.h"

#include <QColor>
#include <QRectF>
#include <QTransform>
#include <optional>

class QPainter;

namespace YearColours {
inline const QColor Boy(0x8C, 0xB8, 0xF0);      // the program's blue, lightened under the day numbers
inline const QColor Girl(0xF5, 0xB0, 0xCB);     // its pink
inline const QColor Refused(0xC8, 0xC8, 0xC8);  // grey, hatched
inline const QColor BoyLine(0x00, 0x00, 0x80);  // navy: the father's line and the edge of wished boy runs
inline const QColor GirlLine(0x80, 0x00, 0x40); // the mother's line and the edge of wished girl runs
inline const QColor Fertile(0x00, 0x66, 0x33);  // the mark of a fertile day: dark, so that it shows in grey too
} // namespace YearColours

inline constexpr QSizeF YearPictureSize(1130, 776);

struct YearPaintOptions {
    std::optional<DateValue> cursor; // the day cursor, drawn only on the screen
};

void paintYear(QPainter& painter, const YearData& year, const YearPaintOptions& options = {});

// The cell of a day of the year, in picture units; empty for a day of another year.
QRectF dayCellRect(const YearData& year, DateValue day);
// The day whose cell holds the point, in picture units.
std::optional<DateValue> dayAtPoint(const YearData& year, QPointF point);
// Picture units onto `target`, the whole picture in view, its proportions kept, centred.
QTransform fitPicture(const QRectF& target);
