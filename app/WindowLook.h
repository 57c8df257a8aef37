#pragma once
// The window's look, shared by the window and its pages.

#include <QFont>

class FlatButton;
class QPalette;

// The window's font at a pixel size; the controls take it from the window unless they need another size.
QFont windowFont(int pixelSize = 11, bool bold = false);
// Chosen rows and entries, white on blue, with a contrast of at least 4.5:1.
void giveSelectionContrast(QPalette& palette);
// White bold text on navy: the button that starts a page's action.
void lookOfActionButton(FlatButton* action);
