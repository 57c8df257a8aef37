#pragma once
// A label whose text is drawn with a dark outline, so that it reads on light and dark pictures alike.

#include <QColor>

class QLabel;

// The label keeps its own font, alignment and text colour; the outline is drawn around each letter. A text too wide
// for the label is drawn without its middle.
void outlineText(QLabel* label, const QColor& outline = QColor(0x20, 0x20, 0x20));
