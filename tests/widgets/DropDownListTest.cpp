#include "widgets/DropDownList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DropDownListTest : public ::testing::Test {
protected:
    DropDownList list;
    QStringList textsAtCloseUp;

    void SetUp() override {
        list.addItems({QStringLiteral("один"), QStringLiteral("два"), QStringLiteral("три")});
        list.show();
        QObject::connect(&list, &DropDownList::closedUp, &list, [this] { textsAtCloseUp << list.currentText(); });
    }
};

TEST_F(DropDownListTest, TellsOnceWhenClosedWithoutChoice) {
    list.showPopup();
    QApplication::processEvents();
    EXPECT_TRUE(textsAtCloseUp.isEmpty());
    list.hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(textsAtCloseUp, QStringList({QStringLiteral("один")}));
    list.showPopup();
    QTest::keyClick(list.view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(textsAtCloseUp.size(), 2);
}

// The handler sees the chosen item, not the text from before the choice. (A mouse click so soon after opening
// is ignored by the list part, so the choice is made with the keys.)
TEST_F(DropDownListTest, ChoiceIsAppliedWhenItTells) {
    list.showPopup();
    QApplication::processEvents();
    QTest::keyClick(list.view(), Qt::Key_Down);
    QTest::keyClick(list.view(), Qt::Key_Down);
    QTest::keyClick(list.view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(textsAtCloseUp, QStringList({QStringLiteral("три")}));
}

// Qt opens no list part for an empty list; the attempt still tells, with what was typed.
TEST(DropDownListEmpty, TellsWhenOpenedWithoutItems) {
    DropDownList list;
    list.setEditable(true);
    list.show();
    QStringList texts;
    QObject::connect(&list, &DropDownList::closedUp, &list, [&] { texts << list.currentText(); });
    QTest::keyClicks(list.lineEdit(), "abc");
    list.showPopup();
    QApplication::processEvents();
    EXPECT_EQ(texts, QStringList({QStringLiteral("abc")}));
}

} // namespace
