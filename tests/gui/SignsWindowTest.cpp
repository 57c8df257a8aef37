// The signs tab through the real window: the sign texts beside their pictures, the compatibility table, and the
// wrapping of the texts.
#include "WindowFixture.h"

#include "content/SignTexts.h"
#include "content/TextWrap.h"
#include "platform/TextLines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <widgets/ScrollingPanel.h>

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Lines of the signs tab are as wide as the room a 160-pixel box leaves.
constexpr int WrapWidth = 150;

class SignsWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        startWindow();
        QTabWidget* tabs = find<QTabWidget>("DateControl");
        tabs->setCurrentIndex(tabs->indexOf(find<QWidget>("TabSheet5")));
        QApplication::processEvents();
    }
    ScrollingPanel* panel() const { return find<ScrollingPanel>("SodText"); }
    QTableWidget* table() const { return find<QTableWidget>("sovmest"); }
    bool staticTextShown() const { return find<QWidget>("LbStaticText3")->isVisible(); }
    void chooseItem(const char* itemText) {
        QListWidget* box = find<QListWidget>("SodBox");
        const QList<QListWidgetItem*> items = box->findItems(u(itemText), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << itemText;
        box->scrollToItem(items[0]);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, box->visualItemRect(items[0]).center());
        QApplication::processEvents();
    }
    void startAnyScroll() {
        panel()->setLines({u("строка")});
        panel()->setActive(true);
        panel()->step();
    }
};

TEST_F(SignsWindowTest, StartsWithTheStaticText) {
    EXPECT_FALSE(panel()->isActive());
    EXPECT_FALSE(table()->isVisible());
    EXPECT_TRUE(staticTextShown());
    const QString hint = find<QWidget>("SodBox")->toolTip();
    EXPECT_EQ(hint, u("Выберите пункт оглавления для просмотра\nДля остановки нажмите \"Закрыть\""));
}

TEST_F(SignsWindowTest, CompatibilityTableWithSignIcons) {
    chooseItem("Совместимость");
    QTableWidget* sovmest = table();
    ASSERT_TRUE(sovmest->isVisible());
    ASSERT_EQ(sovmest->rowCount(), 12);
    ASSERT_EQ(sovmest->columnCount(), 3);
    const int widths[] = {88, 100, 120};
    const char* headers[] = {"Знак зодиака", "Дружит", "Не дружит"};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(sovmest->horizontalHeaderItem(column)->text(), u(headers[column]));
        EXPECT_EQ(sovmest->columnWidth(column), widths[column]);
    }
    // Rows in sign order, the texts as they stand, small letters included.
    EXPECT_EQ(sovmest->item(0, 0)->text(), u("Козерог"));
    EXPECT_EQ(sovmest->item(2, 1)->text(), u("Рак, скорпион"));
    EXPECT_EQ(sovmest->item(3, 1)->text(), u("Лев, стрелец"));
    EXPECT_EQ(sovmest->item(11, 2)->text(), u("Рыбы, Дева"));
    QList<QImage> icons;
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(sovmest->item(row, 0)->text(), signName(row + 1));
        const QIcon icon = sovmest->item(row, 0)->icon();
        ASSERT_FALSE(icon.isNull()) << row;
        EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(16, 16)})) << row;
        const QImage image = icon.pixmap(16, 16).toImage();
        EXPECT_FALSE(icons.contains(image)) << "row " << row << " has the icon of an earlier row";
        icons << image;
    }
    EXPECT_EQ(sovmest->iconSize(), QSize(16, 16));
}

TEST_F(SignsWindowTest, CompatibilityStopsTheScrollAndCloseShowsTheStaticText) {
    startAnyScroll();
    ASSERT_FALSE(staticTextShown());
    chooseItem("Совместимость");
    EXPECT_FALSE(panel()->isActive());
    EXPECT_TRUE(table()->isVisible());
    EXPECT_EQ(table()->geometry(), panel()->geometry());
    chooseItem("Закрыть");
    EXPECT_FALSE(table()->isVisible());
    EXPECT_FALSE(panel()->isActive());
    EXPECT_TRUE(staticTextShown());
}

TEST_F(SignsWindowTest, CloseStopsTheScroll) {
    startAnyScroll();
    chooseItem("Закрыть");
    EXPECT_FALSE(panel()->isActive());
    EXPECT_TRUE(staticTextShown());
}

// A long paragraph wraps at word boundaries: several dozen lines, none wider than the room, no word cut.
TEST(WrapText, BreaksAtWordsWithinTheWidth) {
    QStringList words;
    const QStringList vocabulary = {u("Козероги"),    u("упорны,"), u("терпеливы"),  u("и"),
                                    u("настойчивы;"), u("они"),     u("добиваются"), u("своего"),
                                    u("без"),         u("лишнего"), u("шума.")};
    QString text;
    for (int i = 0; text.size() < 1468; ++i)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + vocabulary[i % vocabulary.size()];
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    const QStringList lines = wrapText(text, font, WrapWidth);
    EXPECT_GE(lines.size(), 30);
    EXPECT_LE(lines.size(), 80);
    const QFontMetrics metrics(font);
    for (const QString& line : lines) {
        EXPECT_LE(metrics.horizontalAdvance(line), WrapWidth) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1Char(' ')) || line.endsWith(QLatin1Char(' ')));
    }
    EXPECT_EQ(lines.join(QLatin1Char(' ')), text);
}

TEST(WrapText, WordWiderThanTheBoxIsCut) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    const QString word(60, QChar(0x0416)); // Ж
    const QStringList lines = wrapText(word, font, WrapWidth);
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), word);
}

TEST(WrapText, EmptyTextGivesNoVisibleLine) {
    const QStringList lines = wrapText(QString(), QFont(), WrapWidth);
    EXPECT_TRUE(lines.join(QString()).isEmpty());
}

} // namespace
