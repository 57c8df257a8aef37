#include "widgets/FreeArea.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QRadioButton>

namespace {
// How near to a drawn pixel a point still counts as on the drawing: antialiased edges fade over a pixel or two.
constexpr int nearness = 2;

// Labels, check boxes and plain frames draw a little on a transparent ground; the rest of them is page.
bool isPassive(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
           qobject_cast<const QRadioButton*>(widget) || widget->metaObject() == &QFrame::staticMetaObject ||
           widget->metaObject() == &QWidget::staticMetaObject;
}

// Whether `widget` itself (not its children) draws nothing near `point` (its own coordinates).
bool drawsNothingNear(const QWidget* widget, QPoint point) {
    QImage picture(widget->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const_cast<QWidget*>(widget)->render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRect near = QRect(point - QPoint(nearness, nearness), QSize(2 * nearness + 1, 2 * nearness + 1))
                           .intersected(picture.rect());
    for (int y = near.top(); y <= near.bottom(); ++y)
        for (int x = near.left(); x <= near.right(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return false;
    return true;
}

bool showsNothingAt(const QWidget* widget, QPoint point) {
    return isPassive(widget) && !widget->autoFillBackground() && drawsNothingNear(widget, point);
}
} // namespace

bool isFreeArea(const QWidget* page, QPoint point) {
    if (!page->rect().contains(point))
        return false;
    for (const QWidget* widget = page->childAt(point); widget && widget != page; widget = widget->parentWidget())
        if (!showsNothingAt(widget, widget->mapFrom(page, point)))
            return false;
    return true;
}
