#pragma once
// Where a page shows nothing but itself: a point on the page, inside a plain frame away from its edge, or on
// the part of a transparent label or check box that its text and picture leave empty.

#include <QPoint>

class QWidget;

bool isFreeArea(const QWidget* page, QPoint point);
