/*
 * Drives a panel that scrolls lines of text upwards, calling step() by hand instead of waiting for
 * its timer. The tests switch the panel on, count steps and compare textTop() with positions
 * worked out from the panel's height of 100 and its line height. They also check that child
 * widgets are hidden while it runs and come back afterwards, and grab the panel to see where
 * picture and text are painted. No event loop runs between the calls, so the timer adds no steps
 * and the counts are exact.
 */
#include "widgets/ScrollingPanel.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class ScrollingPanelTest : public ::testing::Test {
protected:
    ScrollingPanel panel;
    QLabel* child = nullptr;

    void SetUp() override {
        panel.resize(200, 100);
        // The panel owns the label as its Qt parent; the pointer is for looking at it.
        child = new QLabel(QStringLiteral("static"), &panel);
        panel.show();
    }
    // Steps until the panel switches itself off; the number of steps it took.
    int stepsUntilOff(int limit = 10000) {
        // The limit ends the loop if the panel stays active; the count then differs from the
        // expected distance and the test fails.
        int steps = 0;
        while (panel.isActive() && steps < limit) {
            panel.step();
            ++steps;
        }
        return steps;
    }
    // Finds the timer among the panel's child objects, and gives null if there is none.
    const QTimer* timer() const { return panel.findChild<QTimer*>(); }
};

TEST_F(ScrollingPanelTest, StartsAtTheBottomAndRisesOnePixelPerStep) {
    panel.setLines({QString(), QString(), QStringLiteral("один"), QString(), QStringLiteral("два")});
    // Leading empty lines are dropped, but the one between two texts is kept as a gap.
    EXPECT_EQ(panel.lines(), QStringList({QStringLiteral("один"), QString(), QStringLiteral("два")}));
    panel.setActive(true);
    EXPECT_EQ(panel.textTop(), 100);
    panel.step();
    EXPECT_EQ(panel.textTop(), 99);
    for (int i = 0; i < 9; ++i)
        panel.step();
    EXPECT_EQ(panel.textTop(), 90);
    ASSERT_NE(timer(), nullptr);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 30);
}

TEST_F(ScrollingPanelTest, SwitchesItselfOffWhenTheLastLineHasLeftTheTop) {
    panel.setLines({QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")});
    panel.setActive(true);
    EXPECT_FALSE(child->isVisible());
    // The text top travels from 100 down to minus the text's height: with a line height of 15 that
    // is 100 + 45 = 145 steps.
    const int distance = 100 + 3 * panel.lineHeight();
    EXPECT_EQ(stepsUntilOff(), distance);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(timer()->isActive());
    // It does not start over.
    panel.step();
    EXPECT_FALSE(panel.isActive());
}

TEST_F(ScrollingPanelTest, NewLinesRestartFromTheBottom) {
    panel.setLines({QStringLiteral("один")});
    panel.setActive(true);
    for (int i = 0; i < 50; ++i)
        panel.step();
    panel.setLines({QStringLiteral("два"), QStringLiteral("три")});
    EXPECT_TRUE(panel.isActive());
    EXPECT_EQ(panel.textTop(), 100);
    EXPECT_EQ(stepsUntilOff(), 100 + 2 * panel.lineHeight());
}

TEST_F(ScrollingPanelTest, SwitchingOffStopsAtOnce) {
    panel.setLines({QStringLiteral("один")});
    panel.setActive(true);
    panel.step();
    panel.setActive(false);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_TRUE(child->isVisible());
    panel.step();
    // One step was taken while active, 100 to 99; the step after switching off moves nothing.
    EXPECT_EQ(panel.textTop(), 99);
}

// Without lines only the picture shows, until the empty scroll has crossed the panel.
TEST_F(ScrollingPanelTest, EmptyTextRunsItsCourse) {
    panel.setLines({QString(), QString()});
    EXPECT_TRUE(panel.lines().isEmpty());
    panel.setActive(true);
    // No lines add no height, so just the panel's own 100 pixels are crossed.
    EXPECT_EQ(stepsUntilOff(), 100);
}

TEST_F(ScrollingPanelTest, ChildrenHiddenBeforeStayHidden) {
    auto* hidden = new QLabel(QStringLiteral("hidden"), &panel);
    // Hidden before the panel starts, so the panel has to remember which children it hid itself.
    hidden->hide();
    panel.setLines({QStringLiteral("один")});
    panel.setActive(true);
    panel.setActive(false);
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(hidden->isVisible());
}

// The picture stands at the left edge, vertically centred; its lower-left colour lets the panel show through.
TEST_F(ScrollingPanelTest, PictureBackgroundIsTransparent) {
    QImage picture(20, 40, QImage::Format_Indexed8);
    // The table comes before the pixels because they are indexes into it: 0 is red, 1 is blue.
    picture.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    picture.fill(0);
    for (int y = 10; y < 30; ++y)
        for (int x = 5; x < 15; ++x)
            picture.setPixel(x, y, 1);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(0, 255, 0));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    panel.setPicture(picture);
    panel.setLines({});
    panel.setActive(true);
    // Vertically centred: (100 - 40) / 2 = 30.
    EXPECT_EQ(panel.pictureRect(), QRect(0, 30, 20, 40));
    EXPECT_EQ(panel.textRect().left(), 20);
    const QImage shown = panel.grab().toImage();
    EXPECT_EQ(shown.pixelColor(0, 30), QColor(0, 255, 0));
    EXPECT_EQ(shown.pixelColor(19, 69), QColor(0, 255, 0));
    // Panel point (10, 50) is (10, 20) in the picture, inside the blue block.
    EXPECT_EQ(shown.pixelColor(10, 50), QColor(0, 0, 255));
}

// Each line is centred in the room right of the picture.
TEST_F(ScrollingPanelTest, LinesAreCentredRightOfThePicture) {
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
    panel.setPicture(picture);
    panel.setLines({QStringLiteral("ШШШШ")});
    panel.setActive(true);
    // Sixty steps bring the text top from 100 to 40, well inside the panel.
    for (int i = 0; i < 60; ++i)
        panel.step();
    const QImage shown = panel.grab().toImage();
    int left = shown.width(), right = -1;
    // Picture and background are white and the child label is hidden, so dark pixels belong to the
    // text.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixelColor(x, y).lightness() < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0) << "no text drawn";
    const QRect area = panel.textRect();
    EXPECT_GE(left, area.left());
    // The middle of the ink is compared, with 2 pixels allowed for glyph margins and rounding.
    EXPECT_NEAR((left + right) / 2.0, area.center().x(), 2.0);
}

} // namespace
