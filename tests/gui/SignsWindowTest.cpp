// The signs tab through the real window: the sign texts beside their pictures, the compatibility table, and the
// wrapping of the texts.
#include "WindowFixture.h"

#include "app/pages/TextWrap.h"
#include "content/SignTexts.h"
#include "platform/TextLines.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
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
        // Steps come from the tests alone, however slow the machine.
        panel()->setTimerDriven(false);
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
        chooseItem("Рыбы");
        ASSERT_TRUE(panel()->isActive());
        panel()->step();
    }
    // The lines of a sign's text as the window should wrap them.
    QStringList expectedLines(ZodiacSign sign) const {
        const std::optional<QStringList> texts = LoadResourceLines(QStringLiteral("SODIAK"));
        EXPECT_TRUE(texts.has_value());
        return wrapText(signText(texts.value_or(QStringList()), sign), window->font(), WrapWidth);
    }
    int stepsUntilOff() {
        int steps = 0;
        while (panel()->isActive() && steps < 100000) {
            panel()->step();
            ++steps;
        }
        return steps;
    }
};

// The picture as the panel must draw it: the resource's pixels, with those of the lower-left colour transparent.
void expectPictureOf(const QImage& shown, ZodiacSign sign) {
    const QImage original = QImage(QStringLiteral(":/data/BIT%1").arg(sign)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(original.isNull()) << sign;
    ASSERT_EQ(shown.size(), original.size()) << sign;
    const QImage drawn = shown.convertToFormat(QImage::Format_ARGB32);
    const QRgb background = original.pixel(0, original.height() - 1);
    int transparent = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            const QRgb pixel = original.pixel(x, y);
            if (pixel == background) {
                ++transparent;
                ASSERT_EQ(qAlpha(drawn.pixel(x, y)), 0) << sign << " at " << x << "," << y;
            } else {
                ASSERT_EQ(drawn.pixel(x, y), pixel) << sign << " at " << x << "," << y;
            }
        }
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, original.width() * original.height());
}

struct SignItemRow {
    const char* item;
    ZodiacSign sign;
};

TEST_F(SignsWindowTest, SignScrollsItsTextBesideItsPicture) {
    for (const SignItemRow& row : {SignItemRow{"Козерог", 1}, SignItemRow{"Стрелец", 12}, SignItemRow{"Рак", 7}}) {
        chooseItem(row.item);
        EXPECT_TRUE(panel()->isActive()) << row.item;
        EXPECT_FALSE(staticTextShown());
        EXPECT_FALSE(table()->isVisible());
        const QStringList lines = expectedLines(row.sign);
        EXPECT_GT(lines.size(), 10) << row.item;
        EXPECT_EQ(panel()->lines(), lines) << row.item;
        expectPictureOf(panel()->picture(), row.sign);
        EXPECT_EQ(panel()->textTop(), panel()->textRect().bottom() + 1);
    }
}

TEST_F(SignsWindowTest, AnotherSignStartsAgainFromTheBottom) {
    chooseItem("Козерог");
    for (int i = 0; i < 40; ++i)
        panel()->step();
    ASSERT_EQ(panel()->textTop(), panel()->textRect().bottom() + 1 - 40);
    chooseItem("Водолей");
    EXPECT_TRUE(panel()->isActive());
    EXPECT_EQ(panel()->textTop(), panel()->textRect().bottom() + 1);
    EXPECT_EQ(panel()->lines(), expectedLines(2));
    expectPictureOf(panel()->picture(), 2);
}

// The longest text wraps to several dozen lines, none wider than the room; the scroll then ends on its own
// when the last line has passed the top edge, and the static text is back.
TEST_F(SignsWindowTest, LongestTextWrapsAndRunsItsCourse) {
    const std::optional<QStringList> texts = LoadResourceLines(QStringLiteral("SODIAK"));
    ASSERT_TRUE(texts.has_value());
    ZodiacSign longest = 1;
    for (ZodiacSign sign = 2; sign <= 12; ++sign)
        if (signText(*texts, sign).size() > signText(*texts, longest).size())
            longest = sign;
    chooseItem(signName(longest).toUtf8().constData());
    const QStringList lines = panel()->lines();
    EXPECT_GE(lines.size(), 24);
    const QFontMetrics metrics(window->font());
    for (const QString& line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), WrapWidth) << line.toStdString();
    // Full lines: the next line's first word would not have fitted.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString widened = lines[i] + QLatin1Char(' ') + lines[i + 1].section(QLatin1Char(' '), 0, 0);
        EXPECT_GT(QFontMetricsF(window->font()).horizontalAdvance(widened), WrapWidth) << widened.toStdString();
    }
    const int distance = panel()->textRect().height() + static_cast<int>(lines.size()) * panel()->lineHeight();
    EXPECT_EQ(stepsUntilOff(), distance);
    EXPECT_TRUE(staticTextShown());
}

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

// The user clicks into "Логфайл" on "Данные", then on the tab "Знаки": the focus passes into the list of signs,
// which makes its first item current. That is no choice; the tab stays on its introduction until the user makes one.
TEST_F(WindowTest, SignsTabOpensOnItsIntroductionUntilAnItemIsChosen) {
    startWindow();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QComboBox* journalName = find<QComboBox>("DefLog");
    QTest::mouseClick(journalName->lineEdit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), journalName); // the list box takes the focus for its line

    QTabWidget* tabs = find<QTabWidget>("DateControl");
    const int signsTab = tabs->indexOf(find<QWidget>("TabSheet5"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(signsTab).center());
    QApplication::processEvents();
    ASSERT_EQ(tabs->currentIndex(), signsTab);
    auto* panel = find<ScrollingPanel>("SodText");
    auto* list = find<QListWidget>("SodBox");
    EXPECT_FALSE(panel->isActive());
    EXPECT_TRUE(find<QWidget>("LbStaticText3")->isVisible());
    EXPECT_TRUE(list->selectedItems().isEmpty());

    // The keyboard still chooses: the arrow key steps to the next sign and starts it.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_TRUE(panel->isActive());
    EXPECT_EQ(list->selectedItems().first()->text(), signName(list->currentRow() + 1));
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
