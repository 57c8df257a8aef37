/*
 * Draws the year as one picture in fixed units and maps days to places in it and back. The
 * caller's painter transform brings the units to screen, image or paper, so nothing here depends
 * on the device. A day index becomes a CellPlace and then a rectangle, and both the drawing and
 * dayCellRect go through that path, while dayAtPoint reverses it; a change to the layout must keep
 * the two directions in step. paintYear paints in layers, with the verdict bands under the day
 * numbers and marks.
 */
#include "yearview/YearPicture.h"

#include "yearview/YearTableModel.h"

#include "platform/QtTranslations.h"
#include <QDate>

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

struct YearPictureText {
    Q_DECLARE_TR_FUNCTIONS(YearPicture)
};

namespace {
// Picture units.
constexpr double Margin = 14;
constexpr double CellWidth = 37;
constexpr double CellHeight = 21;
constexpr double BlockWidth = 7 * CellWidth;
constexpr double MonthTitleHeight = 20;
constexpr double WeekdayHeight = 16;
// Six week rows suffice for any month: 31 days starting in the last column take 6 + 31 = 37 of the
// 42 cells. The height comes to 20 + 16 + 126 = 162.
constexpr double BlockHeight = MonthTitleHeight + WeekdayHeight + 6 * CellHeight;
// The width left over by four blocks and both margins is shared by the three gaps between them, so
// a wider cell narrows the gaps.
constexpr double GapX = (YearPictureSize.width() - 2 * Margin - 4 * BlockWidth) / 3;
constexpr double GapY = 12;
constexpr double MonthsTop = 50;
// Three rows of months and two gaps put the legend at 50 + 486 + 24 + 10 = 570; the strip follows
// at 606 and ends at 726.
constexpr double LegendTop = MonthsTop + 3 * BlockHeight + 2 * GapY + 10;
constexpr double LegendHeight = 26;
constexpr double StripTop = LegendTop + LegendHeight + 10;
// The 26 units beside the strip hold the labels of its scale, 1 and 0.
constexpr double StripLeft = Margin + 26;
constexpr double StripHeight = 120;
constexpr double StripWidth = YearPictureSize.width() - Margin - StripLeft;
constexpr double BandRadius = 5;

// The month and weekday names of the interface's language.
QLocale names() {
    return interfaceLocale();
}

QFont pictureFont(double pixelSize, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixel sizes count as picture units under the painter's transform. Point sizes would follow
    // the device's resolution, and text would outgrow its boxes on paper.
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    // The same letter widths at every scale, so that what fits on the screen fits on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QColor fillOf(Verdict verdict) {
    switch (verdict) {
    case Verdict::Boy:
        return YearColours::Boy;
    case Verdict::Girl:
        return YearColours::Girl;
    case Verdict::Refused:
        break;
    }
    return YearColours::Refused;
}

// Any verdict but a boy gets the girl's edge, so callers must not ask for a refused day; they
// outline only the wished sex.
QColor edgeOf(Verdict verdict) {
    return verdict == Verdict::Boy ? YearColours::BoyLine : YearColours::GirlLine;
}

// Months run four to a row: July has column 2 and row 1, so its top is 50 + 162 + 12 = 224.
QPointF blockCorner(int month) {
    const int column = (month - 1) % 4;
    const int row = (month - 1) / 4;
    return {Margin + column * (BlockWidth + GapX), MonthsTop + row * (BlockHeight + GapY)};
}

// Qt numbers Monday 1 to Sunday 7. Adding 7 keeps the remainder from going negative: in a week
// that starts on Sunday, Monday gives (1 - 7 + 7) % 7 = 1.
int weekdayColumn(int dayOfWeek) {
    return (dayOfWeek - static_cast<int>(names().firstDayOfWeek()) + 7) % 7;
}

// Column and week row of a day within its month's block.
struct CellPlace {
    int month;
    int column;
    int row;
};

// The blank cells before the 1st shift every day of the month. 1 May 2007 is a Tuesday, so in a
// week from Monday the 15th has offset 1 + 14 = 15, which is column 1 of row 2.
CellPlace cellPlace(const YearData& year, int index) {
    const DecodedDate d = decodeDate(year.dayAt(index));
    const int firstColumn = weekdayColumn(QDate(d.year, d.month, 1).dayOfWeek());
    const int offset = firstColumn + d.day - 1;
    return {d.month, offset % 7, offset / 7};
}

QRectF cellRect(const CellPlace& place) {
    const QPointF corner = blockCorner(place.month);
    return {corner.x() + place.column * CellWidth,
            corner.y() + MonthTitleHeight + WeekdayHeight + place.row * CellHeight, CellWidth, CellHeight};
}

// A band piece: the rounded ends only where the run really begins or ends, open where it goes on in the next or
// previous week row.
QPainterPath bandPiece(const QRectF& cells, bool opensHere, bool closesHere) {
    const QRectF band = cells.adjusted(opensHere ? 1.5 : 0, 2, closesHere ? -1.5 : 0, -2);
    // An open end is stretched by twice the radius, which pushes its rounded corners outside the
    // band; the clip below then cuts it straight at the cell's edge, where the run goes on.
    const QRectF rounded = band.adjusted(opensHere ? 0 : -2 * BandRadius, 0, closesHere ? 0 : 2 * BandRadius, 0);
    QPainterPath shape;
    shape.addRoundedRect(rounded, BandRadius, BandRadius);
    QPainterPath clip;
    clip.addRect(band);
    return shape.intersected(clip);
}

void drawHatch(QPainter& painter, const QPainterPath& area) {
    painter.save();
    painter.setClipPath(area, Qt::IntersectClip);
    painter.setPen(QPen(QColor(0x70, 0x70, 0x70), 0.8));
    // The lines rise at 45 degrees, so the first starts one box height left of the area; starting
    // at its left edge would leave the upper left corner bare.
    const QRectF box = area.boundingRect();
    for (double x = box.left() - box.height(); x < box.right(); x += 5)
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x + box.height(), box.top()));
    painter.restore();
}

// The mark that tells the verdict without colour: a bar for a boy day, two dots for a girl day (refused days are
// hatched).
void drawVerdictMark(QPainter& painter, const QRectF& cell, Verdict verdict) {
    const QPointF base(cell.center().x(), cell.bottom() - 4.5);
    // Pen and brush stay changed on return. Callers set their own afterwards or wrap the call in
    // save and restore.
    painter.setPen(Qt::NoPen);
    if (verdict == Verdict::Boy) {
        painter.setBrush(YearColours::BoyLine);
        painter.drawRect(QRectF(base.x() - 5, base.y() - 1, 10, 2));
    } else if (verdict == Verdict::Girl) {
        painter.setBrush(YearColours::GirlLine);
        painter.drawEllipse(QPointF(base.x() - 3, base.y()), 1.4, 1.4);
        painter.drawEllipse(QPointF(base.x() + 3, base.y()), 1.4, 1.4);
    }
}

void drawEqualWeightsMark(QPainter& painter, const QRectF& cell) {
    QPainterPath corner;
    corner.moveTo(cell.right() - 2, cell.top() + 2.5);
    corner.lineTo(cell.right() - 9, cell.top() + 2.5);
    corner.lineTo(cell.right() - 2, cell.top() + 9.5);
    corner.closeSubpath();
    // fillPath takes its own brush and draws no outline, so the painter's pen and brush do not
    // matter here and stay as they were.
    painter.fillPath(corner, Qt::black);
}

// The mark of a fertile day, a dark drop with a white rim in the upper left corner: apart from the verdict's mark
// below the number and the corner of equal weights, and dark on every band, in colour and in grey.
void drawFertileMark(QPainter& painter, const QRectF& cell) {
    const QPointF tip(cell.left() + 6.5, cell.top() + 3.5);
    QPainterPath drop;
    drop.moveTo(tip);
    // Two mirrored curves run from the tip to a point 11 units below and back, which closes the
    // drop; the painter's state is restored because the pen and brush are changed for it.
    drop.cubicTo(tip + QPointF(2, 3.5), tip + QPointF(5, 6), tip + QPointF(0, 11));
    drop.cubicTo(tip + QPointF(-5, 6), tip + QPointF(-2, 3.5), tip);
    painter.save();
    painter.setPen(QPen(Qt::white, 1.2));
    painter.setBrush(YearColours::Fertile);
    painter.drawPath(drop);
    painter.restore();
}

void drawBands(QPainter& painter, const YearData& year) {
    int index = 0;
    while (index < year.dayCount()) {
        const CellPlace first = cellPlace(year, index);
        const Verdict verdict = year.verdict(index).verdict;
        int last = index;
        // A piece ends at the end of its run, its week row or its month.
        while (last + 1 < year.dayCount() && year.verdict(last + 1).verdict == verdict) {
            const CellPlace next = cellPlace(year, last + 1);
            // Both tests are needed, since the last day of one month and the first of the next can
            // have the same row number in different blocks.
            if (next.month != first.month || next.row != first.row)
                break;
            ++last;
        }
        // First and last lie in one week row of one month, so the united rectangle covers exactly
        // the cells between them.
        const QRectF cells = cellRect(first).united(cellRect(cellPlace(year, last)));
        // The ends are judged by the whole run, not by the piece. In a week from Monday, a run
        // from 15 to 25 May 2007 gives a piece 15 to 20 closed on the left and open on the right,
        // and a piece 21 to 25 the other way round.
        const QPainterPath piece = bandPiece(cells, year.runStartsAt(index), year.runEndsAt(last));
        painter.fillPath(piece, fillOf(verdict));
        if (verdict == Verdict::Refused)
            drawHatch(painter, piece);
        else if (year.isWished(verdict))
            painter.strokePath(piece, QPen(edgeOf(verdict), 1.8));
        // A piece holds at least the day it began with, so the loop moves on each time.
        index = last + 1;
    }
}

void drawDays(QPainter& painter, const YearData& year, const YearPaintOptions& options) {
    painter.setFont(pictureFont(11));
    for (int index = 0; index < year.dayCount(); ++index) {
        const QRectF cell = cellRect(cellPlace(year, index));
        const DayVerdict& day = year.verdict(index);
        const DateValue date = year.dayAt(index);
        drawVerdictMark(painter, cell, day.verdict);
        if (day.equalWeights && day.verdict != Verdict::Refused)
            drawEqualWeightsMark(painter, cell);
        if (year.isFertile(index))
            drawFertileMark(painter, cell);
        painter.setPen(Qt::black);
        // Taking 6 units off the bottom of the box lifts the number by 3, which leaves room for
        // the verdict mark below it. The ring around the conception day is raised by the same 3
        // units.
        painter.drawText(cell.adjusted(0, 0, 0, -6), Qt::AlignCenter, QString::number(decodeDate(date).day));
        if (date == year.inputs().conception) {
            painter.setPen(QPen(QColor(0xB0, 0x00, 0x00), 1.6));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QPointF(cell.center().x(), cell.center().y() - 3), 10.5, 7.5);
        }
        if (date == year.inputs().today) {
            painter.setPen(QPen(Qt::black, 1.6));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
        }
        // The cursor's frame lies one unit outside the cell and today's frame one unit inside, so
        // both can be seen when they fall on the same day.
        if (options.cursor && date == *options.cursor) {
            painter.setPen(QPen(Qt::black, 1.2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell.adjusted(-1, -1, 1, 1));
        }
    }
}

void drawMonthHeads(QPainter& painter) {
    for (int month = 1; month <= 12; ++month) {
        const QPointF corner = blockCorner(month);
        painter.setPen(QColor(0x80, 0x00, 0x00));
        painter.setFont(pictureFont(13, true));
        painter.drawText(QRectF(corner, QSizeF(BlockWidth, MonthTitleHeight)), Qt::AlignCenter, monthTitle(month));
        painter.setFont(pictureFont(10));
        painter.setPen(QColor(0x50, 0x50, 0x50));
        for (int dayOfWeek = 1; dayOfWeek <= 7; ++dayOfWeek) {
            const QString name = names().dayName(dayOfWeek, QLocale::ShortFormat);
            // The names are placed by the same weekdayColumn as the days, so heads and cells agree
            // whichever day the language's week starts on.
            const QRectF place(corner.x() + weekdayColumn(dayOfWeek) * CellWidth, corner.y() + MonthTitleHeight,
                               CellWidth, WeekdayHeight);
            // Only the first letter is raised, because some languages give their weekday names in
            // lower case.
            painter.drawText(place, Qt::AlignCenter, name.left(1).toUpper() + name.mid(1));
        }
    }
}

void drawHeading(QPainter& painter, const YearData& year) {
    const QRectF line(Margin, Margin, YearPictureSize.width() - 2 * Margin, 26);
    painter.setPen(QColor(0x80, 0x00, 0x00));
    painter.setFont(pictureFont(20, true));
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, YearPictureText::tr("Календарь года %1").arg(year.year()));
    const YearInputs& in = year.inputs();
    // Each chained arg fills the lowest placeholder still left: the first call takes %1 and %2
    // together, then the limits take %3 and %4. Changing the order of the calls would swap the
    // values.
    const QString parents = year.parentsEntered()
                                ? YearPictureText::tr("Адам %1   Ева %2   возраст Адама от %3 до %4 лет")
                                      .arg(dateText(in.fatherBirth), dateText(in.motherBirth))
                                      .arg(in.limits.minYear)
                                      .arg(in.limits.maxYear)
                                : YearPictureText::tr("Даты рождения родителей не введены");
    painter.setPen(Qt::black);
    painter.setFont(pictureFont(13));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, parents);
}

// One entry of the legend: its sample drawn by `sample` in a cell-sized box, then its text; returns where the next
// one goes.
template <typename Sample> double legendEntry(QPainter& painter, double x, const QString& text, Sample sample) {
    const QRectF cell(x, LegendTop + (LegendHeight - CellHeight) / 2, CellWidth, CellHeight);
    // The sample may change pen, brush and clip freely; the restore keeps that from the text and
    // from the next entry.
    painter.save();
    sample(cell);
    painter.restore();
    painter.setPen(Qt::black);
    painter.setFont(pictureFont(12));
    // Measured after the font is set, since the next entry's place depends on it. A text 60 wide
    // in an entry at 14 puts the next one at 14 + 37 + 5 + 60 + 10 = 126.
    const double textWidth = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(QRectF(cell.right() + 5, LegendTop, textWidth + 2, LegendHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     text);
    return cell.right() + 5 + textWidth + 10;
}

void drawLegend(QPainter& painter, const YearData& year) {
    // drawDays can leave a brush set by its marks, which would fill the outlined samples below.
    painter.setBrush(Qt::NoBrush);
    const VerdictCounts counts = year.counts();
    const auto band = [&painter](Verdict verdict, bool wished) {
        // The verdict and the flag are captured by value because the returned sample runs after
        // the outer call has ended; the painter outlives both and is held by reference.
        return [&painter, verdict, wished](const QRectF& cell) {
            const QPainterPath piece = bandPiece(cell, true, true);
            painter.fillPath(piece, fillOf(verdict));
            if (verdict == Verdict::Refused)
                drawHatch(painter, piece);
            else
                drawVerdictMark(painter, cell, verdict);
            if (wished)
                painter.strokePath(piece, QPen(edgeOf(verdict), 1.8));
        };
    };
    double x = Margin;
    x = legendEntry(painter, x, YearPictureText::tr("мальчик: %1").arg(counts.boy), band(Verdict::Boy, false));
    x = legendEntry(painter, x, YearPictureText::tr("девочка: %1").arg(counts.girl), band(Verdict::Girl, false));
    x = legendEntry(painter, x, YearPictureText::tr("отказ: %1").arg(counts.refused), band(Verdict::Refused, false));
    const Verdict wished = year.inputs().wishBoy ? Verdict::Boy : Verdict::Girl;
    x = legendEntry(painter, x, YearPictureText::tr("желаемый пол"), band(wished, true));
    x = legendEntry(painter, x, YearPictureText::tr("равные веса"), [&painter](const QRectF& cell) {
        painter.setPen(QPen(Qt::gray, 0.8));
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
        drawEqualWeightsMark(painter, cell);
    });
    x = legendEntry(painter, x, YearPictureText::tr("сегодня"), [&painter](const QRectF& cell) {
        painter.setPen(QPen(Qt::black, 1.6));
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    });
    x = legendEntry(painter, x, YearPictureText::tr("ДатаХ"), [&painter](const QRectF& cell) {
        painter.setPen(QPen(QColor(0xB0, 0x00, 0x00), 1.6));
        painter.drawEllipse(QPointF(cell.center().x(), cell.center().y()), 10.5, 7.5);
    });
    // This entry comes last because it is not there in each picture, so nothing after it has to
    // move.
    if (year.fertile().projected())
        legendEntry(painter, x,
                    YearPictureText::tr("дни зачатия для мальчика: %1, для девочки: %2")
                        .arg(counts.fertileBoy)
                        .arg(counts.fertileGirl),
                    [&painter](const QRectF& cell) {
                        painter.setPen(QPen(Qt::gray, 0.8));
                        painter.drawRect(cell.adjusted(1, 1, -1, -1));
                        drawFertileMark(painter, cell);
                    });
}

// A whole index gives the middle of its day, and half an index less or more gives the day's edges:
// -0.5 falls on the strip's left edge, and the day count less 0.5 on its right edge.
double stripX(const YearData& year, double index) {
    return StripLeft + (index + 0.5) * StripWidth / year.dayCount();
}

// The vertical axis points down, so the share is subtracted: 0 lies at 726, 0.5 at 666 and 1 at
// 606.
double stripY(double share) {
    return StripTop + StripHeight - share * StripHeight;
}

void drawShares(QPainter& painter, const YearData& year, bool father) {
    QPainterPath line;
    for (int index = 0; index < year.dayCount(); ++index) {
        const DayVerdict& day = year.verdict(index);
        const QPointF point(stripX(year, index),
                            stripY(father ? fatherShare(day.fatherCount) : motherShare(day.motherCount)));
        if (index == 0)
            line.moveTo(point);
        else
            line.lineTo(point);
    }
    QPen pen(father ? YearColours::BoyLine : YearColours::GirlLine, 1.6);
    if (!father)
        pen.setDashPattern({4, 2.5});
    painter.strokePath(line, pen);
}

void drawStrip(QPainter& painter, const YearData& year) {
    const QRectF plot(StripLeft, StripTop, StripWidth, StripHeight);
    // Under the lines, a thin ribbon of the verdicts ties the plot to the months above.
    for (int first = 0, last = 0; first < year.dayCount(); first = last + 1) {
        last = first;
        // The second test is needed on 31 December: runEndsAt looks into the next year and answers
        // false when the verdict goes on there.
        while (!year.runEndsAt(last) && last + 1 < year.dayCount())
            ++last;
        // Each run reaches from the outer edge of its first day to that of its last, so
        // neighbouring runs meet without a gap.
        const QRectF run(QPointF(stripX(year, first - 0.5), plot.bottom() - 6),
                         QPointF(stripX(year, last + 0.5), plot.bottom()));
        painter.fillRect(run, fillOf(year.verdict(first).verdict));
    }
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.setFont(pictureFont(10));
    painter.setPen(QColor(0x50, 0x50, 0x50));
    painter.drawText(QRectF(Margin, plot.top() - 6, StripLeft - Margin - 4, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("1"));
    painter.drawText(QRectF(Margin, plot.bottom() - 6, StripLeft - Margin - 4, 12), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("0"));
    for (int month = 1; month <= 12; ++month) {
        // Each month has a first day and it lies in this year, so both optionals hold a value. The
        // half day less puts the line on the border between months, not through the middle of the
        // 1st.
        const double x = stripX(year, *year.indexOf(*year.dayOf(month, 1)) - 0.5);
        painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0.6));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(QColor(0x50, 0x50, 0x50));
        painter.drawText(QRectF(x, plot.bottom() + 1, StripWidth / 12, 14), Qt::AlignCenter,
                         names().standaloneMonthName(month, QLocale::ShortFormat));
    }
    // Without both birth dates there are no shares to compare, so the lines are left out; the
    // frame, the months and the key are still drawn.
    if (year.parentsEntered()) {
        drawShares(painter, year, true);
        drawShares(painter, year, false);
    }
    painter.setFont(pictureFont(11));
    const QRectF key(plot.left() + 6, plot.top() + 3, 420, 14);
    // The key comes after the lines and lies over them, so a nearly opaque white ground keeps its
    // text readable.
    painter.fillRect(key.adjusted(-3, -1, 3, 1), QColor(255, 255, 255, 220));
    painter.setPen(QPen(YearColours::BoyLine, 1.6));
    painter.drawLine(QPointF(key.left(), key.center().y()), QPointF(key.left() + 24, key.center().y()));
    painter.setPen(Qt::black);
    painter.drawText(key.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     YearPictureText::tr("кровь Адама: доля четырехлетнего цикла"));
    const QRectF second = key.translated(0, 15);
    painter.fillRect(second.adjusted(-3, -1, 3, 1), QColor(255, 255, 255, 220));
    QPen dashed(YearColours::GirlLine, 1.6);
    // The same dashes as in drawShares; change both together, or the key no longer matches the
    // line.
    dashed.setDashPattern({4, 2.5});
    painter.setPen(dashed);
    painter.drawLine(QPointF(second.left(), second.center().y()), QPointF(second.left() + 24, second.center().y()));
    painter.setPen(Qt::black);
    painter.drawText(second.adjusted(30, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     YearPictureText::tr("кровь Евы: доля трехлетнего цикла"));

    // The caption starts at 726 + 16 = 742, just below the month names, which end at 741.
    painter.setFont(pictureFont(13));
    painter.drawText(QRectF(Margin, plot.bottom() + 16, YearPictureSize.width() - 2 * Margin, 20),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     YearPictureText::tr("Где линия Адама ниже линии Евы, кровь отца моложе и дни благоприятны для "
                                         "мальчика; где выше — для девочки."));
}
} // namespace

// Draws within whatever transform the caller has set and gives the painter back in the state it
// came in.
void paintYear(QPainter& painter, const YearData& year, const YearPaintOptions& options) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(QPointF(0, 0), YearPictureSize), Qt::white);
    drawHeading(painter, year);
    drawMonthHeads(painter);
    // The bands must come before the days, since their fills would cover the numbers and marks.
    drawBands(painter, year);
    drawDays(painter, year, options);
    drawLegend(painter, year);
    drawStrip(painter, year);
    painter.restore();
}

// A day of another year gives an empty rectangle, so callers can ask without checking the year
// first.
QRectF dayCellRect(const YearData& year, DateValue day) {
    const std::optional<int> index = year.indexOf(day);
    return index ? cellRect(cellPlace(year, *index)) : QRectF();
}

std::optional<DateValue> dayAtPoint(const YearData& year, QPointF point) {
    for (int month = 1; month <= 12; ++month) {
        const QPointF corner = blockCorner(month);
        const QRectF cells(corner.x(), corner.y() + MonthTitleHeight + WeekdayHeight, BlockWidth, 6 * CellHeight);
        if (!cells.contains(point))
            continue;
        const int column = static_cast<int>((point.x() - cells.left()) / CellWidth);
        const int row = static_cast<int>((point.y() - cells.top()) / CellHeight);
        const DecodedDate first = decodeDate(*year.dayOf(month, 1));
        // Undoes the offset of cellPlace. For May 2007 in a week from Monday, row 2 and column 1
        // give 14 + 1 - 1 + 1 = 15, while the blank cell at row 0 and column 0 gives 0, which
        // dayOf turns into no day.
        const int dayOfMonth = row * 7 + column - weekdayColumn(QDate(first.year, month, 1).dayOfWeek()) + 1;
        return year.dayOf(month, dayOfMonth);
    }
    return std::nullopt;
}

QTransform fitPicture(const QRectF& target) {
    // The smaller ratio keeps the whole picture inside the target, and the spare space is halved
    // on both sides. A target twice as wide and three times as high gives scale 2, with half a
    // picture's height free above and below.
    const double scale = std::min(target.width() / YearPictureSize.width(), target.height() / YearPictureSize.height());
    const double x = target.left() + (target.width() - YearPictureSize.width() * scale) / 2;
    const double y = target.top() + (target.height() - YearPictureSize.height() * scale) / 2;
    return QTransform(scale, 0, 0, scale, x, y);
}
