#include "widgets/RaisedText.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(RaisedTextTest, KeepsItsText) {
    RaisedText label;
    label.setText(QStringLiteral("  Всего записей"));
    EXPECT_EQ(label.text(), QStringLiteral("  Всего записей"));
}

// The raised look is the white copy of the text; a plain label over a grey background has none.
TEST(RaisedTextTest, DrawsALightEdge) {
    RaisedText label;
    label.setText(QStringLiteral("Result"));
    label.setAutoFillBackground(true);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, QColor(128, 128, 0));
    palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
    label.setPalette(palette);
    label.resize(120, 23);
    const QImage image = label.grab().toImage();
    bool white = false;
    for (int y = 0; y < image.height() && !white; ++y)
        for (int x = 0; x < image.width() && !white; ++x)
            white = image.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

} // namespace
