#pragma once
// The window's look, shared by the window and its pages.

#include <QFont>
#include <QIcon>

class FlatButton;
class QColor;
class QPalette;
class QWidget;

// The window's font at a pixel size; the controls take it from the window unless they need another size.
QFont windowFont(int pixelSize = 11, bool bold = false);
// Chosen rows and entries, white on blue, with a contrast of at least 4.5:1.
void giveSelectionContrast(QPalette& palette);
// White bold text on navy: the button that starts a page's action.
void lookOfActionButton(FlatButton* action);
// The text of `widget` in `color` while it is enabled.
void setTextColor(QWidget* widget, const QColor& color);
// A 16 x 16 button picture of the resources, sharp on a scaled screen.
QIcon buttonIcon(const char* picture, qreal devicePixelRatio);
