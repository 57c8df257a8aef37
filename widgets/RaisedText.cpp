/*
 * Paints a plain-text label by hand and leaves rich text, pictures, movies and empty labels to
 * QLabel. paintEvent works out the text rectangle, then passes the whole text, or one column at a
 * time when stops are set, to drawRaised. The stops are kept in the widget's own coordinates and
 * replace the horizontal alignment; the vertical one still applies.
 */
#include "widgets/RaisedText.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QTextDocument>

RaisedText::RaisedText(QWidget* parent) : QLabel(parent) {}

void RaisedText::setColumnStops(const QList<int>& stops) {
    if (stops == stops_)
        return;
    stops_ = stops;
    update();
}

void RaisedText::drawRaised(QPainter& painter, const QRect& box, int flags, const QString& text) const {
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(QColor(Qt::white));
    painter.drawText(box.translated(-1, -1), flags, text);
    // The text itself is drawn last, so it covers the parts of both copies that lie under it.
    painter.setPen(palette().color(group, QPalette::Dark));
    painter.drawText(box.translated(1, 1), flags, text);
    painter.setPen(palette().color(group, foregroundRole()));
    painter.drawText(box, flags, text);
}

void RaisedText::paintEvent(QPaintEvent* event) {
    const bool rich = textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()));
    if (rich || !pixmap().isNull() || movie() || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }

    QPainter painter(this);
    drawFrame(&painter);

    // Same text rectangle as QLabel's: contents, margin, then the indent on the aligned side.
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // A negative indent means that none was set: a framed label then gets half the width of an
    // "x", and one without a frame is not shifted at all.
    int inset = indent();
    if (inset < 0 && frameWidth() > 0)
        inset = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (inset > 0) {
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + inset);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - inset);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + inset);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - inset);
    }

    int flags = int(align);
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    painter.setFont(font());
    if (stops_.isEmpty()) {
        drawRaised(painter, box, flags, text());
        return;
    }
    static const QRegularExpression columnGap(QStringLiteral(" {2,}"));
    // Trimming keeps leading blanks from making an empty first column. "Name  Birth date" gives
    // "Name" and "Birth date", as a single blank does not part columns.
    const QStringList columns = text().trimmed().split(columnGap);
    const int vertical = int(align & Qt::AlignVertical_Mask);
    for (int i = 0; i < columns.size(); ++i) {
        // With stops 10, 80 and 150, the first column spans 10 to 80 and the third runs from 150
        // to the right edge of the contents. A text wider than its column widens the rectangle, so
        // it is not cut.
        const int left = i < stops_.size() ? stops_[i] : stops_.last();
        const int right = i + 1 < stops_.size() ? stops_[i + 1] : contentsRect().right();
        const QRect column(left, box.top(), std::max(right - left, fontMetrics().horizontalAdvance(columns[i])),
                           box.height());
        drawRaised(painter, column, Qt::AlignLeft | vertical, columns[i]);
    }
}
