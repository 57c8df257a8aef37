#pragma once
// Lines of a text as a word-wrapping box shows them: broken at word boundaries, and inside a word only when the
// word alone is wider than the box.

#include <QFont>
#include <QString>
#include <QStringList>

QStringList wrapText(const QString& text, const QFont& font, int width);
