/*
 * Checks a flat push button by the colours it really paints. The fixture shows the button inside a
 * small window, tests move a simulated mouse in and out, and one pixel near the button's corner is
 * read from a grab of the whole window. That pixel tells the hot colour from a style sheet,
 * palette or disabled face.
 */
#include "widgets/FlatButton.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class FlatButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button.setText(QStringLiteral("Печать"));
        button.setGeometry(10, 10, 100, 24);
        button.setHotTrackColor(QColor(0, 0, 128));
        // Away from the pointer, which earlier tests may have left anywhere.
        QCursor::setPos(0, 0);
        window.setGeometry(200, 200, 120, 44);
        window.show();
        // A fatal failure in SetUp keeps the test body from running, so no pixels are read from a
        // window that was not exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void enter() { QTest::mouseMove(&button, QPoint(5, 5)); }
    // Relative to the button at (10, 10), the point (-50, -50) is (-40, -40) in the window,
    // outside both.
    void leave() { QTest::mouseMove(&button, QPoint(-50, -50)); }
    // Grabbing the button alone would fill it with its own background as a root; the window shows it as
    // the form does.
    QColor corner() { return window.grab().toImage().pixelColor(button.pos() + QPoint(3, 3)); }
    // Declared before the button, its child, so the button is destroyed first and the window does
    // not try to delete a member.
    QWidget window;
    FlatButton button{&window};
};

TEST_F(FlatButtonTest, EnterAndLeaveToggleTheHotLook) {
    EXPECT_FALSE(button.isHot());
    EXPECT_NE(corner(), button.hotTrackColor());
    enter();
    EXPECT_TRUE(button.isHot());
    EXPECT_EQ(corner(), button.hotTrackColor());
    leave();
    EXPECT_FALSE(button.isHot());
    EXPECT_NE(corner(), button.hotTrackColor());
}

TEST_F(FlatButtonTest, StyleSheetBackgroundAppliesWhenNotHot) {
    const QColor green(0, 128, 0);
    EXPECT_NE(corner(), green);
    button.setStyleSheet(QStringLiteral("background-color: rgb(0, 128, 0); color: white;"));
    EXPECT_EQ(corner(), green);
    // The hot colour wins over the style sheet, which must come back on leaving.
    enter();
    EXPECT_EQ(corner(), button.hotTrackColor());
    leave();
    EXPECT_EQ(corner(), green);
}

TEST_F(FlatButtonTest, PaletteBackgroundAppliesWhenNotHot) {
    const QColor yellow(255, 255, 0);
    EXPECT_NE(corner(), yellow);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Button, yellow);
    window.setPalette(palette); // the form sets it on a parent; the button inherits it
    EXPECT_EQ(corner(), yellow);
}

TEST_F(FlatButtonTest, ClickEmitsClickedOnlyWhenEnabled) {
    QSignalSpy spy(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(spy.count(), 2);

    button.setEnabled(false);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(FlatButtonTest, DisabledButtonIsNotLit) {
    button.setEnabled(false);
    enter();
    EXPECT_NE(corner(), button.hotTrackColor());
}

TEST_F(FlatButtonTest, DisabledActionButtonIsPlainAtAGlance) {
    // An action button as the window makes it: white caption on dark blue.
    QPalette palette = button.palette();
    // Without a group, setColor fills the Disabled group too, so the disabled face cannot differ
    // just because the palette does.
    palette.setColor(QPalette::Button, QColor(0, 0, 128));
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::white);
    button.setPalette(palette);
    const QColor enabledFace = corner();
    button.setEnabled(false);
    const QColor disabledFace = corner();
    // Sum of the three channel distances: (0, 0, 128) against (192, 192, 192) gives 192 + 192 + 64
    // = 448.
    const int difference = std::abs(enabledFace.red() - disabledFace.red()) +
                           std::abs(enabledFace.green() - disabledFace.green()) +
                           std::abs(enabledFace.blue() - disabledFace.blue());
    EXPECT_GE(difference, 150) << "faces " << qPrintable(enabledFace.name()) << " and "
                               << qPrintable(disabledFace.name());
    // The caption still reads on the paler face.
    const QImage picture = window.grab().toImage().copy(button.geometry());
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            darkest = std::min(darkest, qGray(picture.pixel(x, y)));
    // At least one pixel must be 60 grey levels darker than the face: on a face of 192, 132 or
    // less.
    EXPECT_LE(darkest + 60, qGray(disabledFace.rgb()));
}

} // namespace
