/*
 * Checks a spin box whose value changes by steps but not by typing. Each test starts from 18 in
 * the range 14 to 100, sends keys or a wheel event to the shown box and reads its value, and in
 * places its text.
 */
#include "widgets/StepSpinBox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class StepSpinBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.setRange(14, 100);
        box.setValue(18);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    StepSpinBox box;
};

TEST_F(StepSpinBoxTest, TypingChangesNothing) {
    QSignalSpy spy(&box, &QSpinBox::valueChanged);
    QTest::keyClick(&box, Qt::Key_End);
    QTest::keyClicks(&box, QStringLiteral("5"));
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Select all and type 99: within the range, so an ordinary spin box would take it.
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("99"));
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.value(), 18);
    EXPECT_EQ(box.text(), QStringLiteral("18"));
    // Enter re-announces the value; it must still be the old one.
    for (const QList<QVariant>& call : spy)
        EXPECT_EQ(call.at(0).toInt(), 18);
}

TEST_F(StepSpinBoxTest, KeysStepWithinTheRange) {
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 19);
    EXPECT_EQ(box.text(), QStringLiteral("19"));
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.value(), 17);
    QTest::keyClick(&box, Qt::Key_PageUp);
    // A page is ten steps: 17 + 10 = 27.
    EXPECT_EQ(box.value(), 27);

    box.setValue(99);
    QTest::keyClick(&box, Qt::Key_Up);
    // The second press meets the upper limit and stays at 100, without wrapping round to 14.
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 100);
    box.setValue(15);
    // 15 - 10 would be 5, so the value stops at the minimum.
    QTest::keyClick(&box, Qt::Key_PageDown);
    EXPECT_EQ(box.value(), 14);
}

TEST_F(StepSpinBoxTest, WheelSteps) {
    const QPointF at = box.rect().center();
    // An angle of 120 is one notch of a usual wheel, hence one step.
    QWheelEvent up(at, box.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                   false);
    QApplication::sendEvent(&box, &up);
    EXPECT_EQ(box.value(), 19);
}

} // namespace
