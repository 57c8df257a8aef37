#include "widgets/TextOutline.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {
class OutlinePainter : public QObject {
public:
    OutlinePainter(QLabel* label, const QColor& outline) : QObject(label), outline_(outline) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        paint(static_cast<QLabel*>(watched));
        return true;
    }

private:
    void paint(QLabel* label) const {
        const QString text = label->text();
        if (text.isEmpty())
            return;
        const QFontMetrics metrics = label->fontMetrics();
        const QRect box =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                QSize(metrics.horizontalAdvance(text), metrics.height()), label->contentsRect());
        QPainterPath letters;
        letters.addText(box.left(), box.top() + metrics.ascent(), label->font(), text);
        QPainter painter(label);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(letters, QPen(outline_, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(letters, label->palette().color(label->foregroundRole()));
    }

    QColor outline_;
};
} // namespace

void outlineText(QLabel* label, const QColor& outline) {
    label->installEventFilter(new OutlinePainter(label, outline));
    label->update();
}
