#include "widgets/WholePixelFrame.h"

#include <QEvent>
#include <QFrame>
#include <QPainter>
#include <cmath>

namespace {
class WholePixelFramePainter : public QObject {
public:
    explicit WholePixelFramePainter(QFrame* frame) : QObject(frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        paint(static_cast<QFrame*>(watched));
        return true;
    }

private:
    static void paint(QFrame* frame) {
        QPainter painter(frame);
        const QTransform toDevice = painter.deviceTransform();
        const QRectF place = toDevice.mapRect(QRectF(frame->rect()));
        // From here on one unit is one device pixel.
        painter.setWorldTransform(toDevice.inverted());
        const int left = int(std::ceil(place.left() - Tolerance));
        const int top = int(std::ceil(place.top() - Tolerance));
        const int right = int(std::floor(place.right() + Tolerance)) - 1;
        const int bottom = int(std::floor(place.bottom() + Tolerance)) - 1;
        if (right <= left || bottom <= top)
            return;
        // The colour the Fusion style gives the edge of a panel.
        const QColor edge = frame->palette().color(QPalette::Window).darker(140).lighter(108);
        painter.fillRect(QRect(left, top, right - left + 1, 1), edge);
        painter.fillRect(QRect(left, bottom, right - left + 1, 1), edge);
        painter.fillRect(QRect(left, top, 1, bottom - top + 1), edge);
        painter.fillRect(QRect(right, top, 1, bottom - top + 1), edge);
    }

    // Places that are whole pixels but for rounding stay where they are.
    static constexpr qreal Tolerance = 1e-6;
};
} // namespace

void keepFrameEdgesWhole(QFrame* frame) {
    frame->installEventFilter(new WholePixelFramePainter(frame));
    frame->update();
}
