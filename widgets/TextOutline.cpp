#include "widgets/TextOutline.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <algorithm>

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
        const QFontMetrics metrics = label->fontMetrics();
        // A text wider than the label loses its middle, never an end: both ends of an address say the most.
        const int room = label->contentsRect().width() - 2 * OutlineWidth;
        const QString text = metrics.elidedText(label->text(), Qt::ElideMiddle, std::max(room, 0));
        if (text.isEmpty())
            return;
        const QRect box =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                QSize(metrics.horizontalAdvance(text), metrics.height()), label->contentsRect());
        // The text drawn in the outline's colour around its place, then over it: glyphs come from the glyph
        // cache, where stroking the letters' path cost the window's first frame a tenth of its start-up.
        const QPoint baseline(box.left(), box.top() + metrics.ascent());
        QPainter painter(label);
        painter.setFont(label->font());
        painter.setPen(outline_);
        for (const QPoint step : OutlineSteps)
            painter.drawText(baseline + step, text);
        painter.setPen(label->palette().color(label->foregroundRole()));
        painter.drawText(baseline, text);
    }

    // Whole-pixel offsets around the letters, about the outline's width: each reuses the glyphs already drawn.
    static constexpr int OutlineWidth = 2;
    static constexpr QPoint OutlineSteps[] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

    QColor outline_;
};
} // namespace

void outlineText(QLabel* label, const QColor& outline) {
    label->installEventFilter(new OutlinePainter(label, outline));
    label->update();
}
