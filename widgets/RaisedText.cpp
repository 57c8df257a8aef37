#include "widgets/RaisedText.h"

#include <QPainter>
#include <QStyle>
#include <QTextDocument>

RaisedText::RaisedText(QWidget* parent) : QLabel(parent) {}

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
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor face = palette().color(group, foregroundRole());

    painter.setFont(font());
    painter.setPen(QColor(Qt::white));
    painter.drawText(box.translated(-1, -1), flags, text());
    painter.setPen(palette().color(group, QPalette::Dark));
    painter.drawText(box.translated(1, 1), flags, text());
    painter.setPen(face);
    painter.drawText(box, flags, text());
}
