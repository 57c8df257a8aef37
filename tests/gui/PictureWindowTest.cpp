// The picture box and the home link over it, in the real window.
#include "WindowFixture.h"

#include "platform/Cp1251.h"

#include <QAccessible>
#include <QCheckBox>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QMovie>
#include <QTest>

#include <set>

namespace {

class PictureWindowTest : public WindowTest {
protected:
    void writeSettings(const QByteArray& values) const {
        writeStore("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n" + values + "\r\n");
    }
    // A store that loads whole, with the given picture number and random-picture option.
    void writeStoreWith(int number, bool random, const QByteArray& more = {}) const {
        const QByteArray dword = QByteArray::number(number, 16).rightJustified(8, '0');
        writeSettings(R"("SaveLog"=dword:00000001)"
                      "\r\n"
                      R"("Start"=dword:00000001)"
                      "\r\n"
                      R"("RandImage"=dword:0000000)" +
                      QByteArray(random ? "1" : "0") + "\r\n" +
                      R"("Attach"=dword:00000000)"
                      "\r\n"
                      R"("AddName"=dword:00000000)"
                      "\r\n"
                      R"("BebiNum"=dword:)" +
                      dword + "\r\n" +
                      R"("Top"=dword:00000000)"
                      "\r\n"
                      R"("Left"=dword:00000000)"
                      "\r\n"
                      R"("ActivePageIndex"=dword:00000000)"
                      "\r\n"
                      R"("Alias"="Pair")"
                      "\r\n"
                      R"("Default"="Default")"
                      "\r\n"
                      R"("AccountName"="")"
                      "\r\n"
                      R"("BebiName"=dword:00000000)"
                      "\r\n"
                      R"("DateFater"=hex:00,00,00,00,00,91,dc,40)"
                      "\r\n"
                      R"("DateMutter"=hex:00,00,00,00,00,57,dd,40)"
                      "\r\n"
                      R"("DateX"=hex:00,00,00,00,20,26,e3,40)"
                      "\r\n" +
                      more);
    }
    QString shownPicture() const {
        const QMovie* movie = find<QLabel>("BebiGIF")->movie();
        return movie ? movie->fileName().section('/', -1) : QString();
    }
    void clickPicture() { QTest::mouseClick(find<QLabel>("BebiGIF"), Qt::LeftButton, Qt::NoModifier, {20, 20}); }
};

TEST_F(PictureWindowTest, ClicksStepThroughThePicturesAndWrapAfterTheLast) {
    const struct {
        int stored;
        int clicks;
        int expected;
    } rows[] = {{7, 1, 8}, {23, 1, 24}, {24, 1, 0}, {0, 25, 0}, {20, 7, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        writeStoreWith(row.stored, false);
        startWindow();
        EXPECT_EQ(shownPicture(), QStringLiteral("BEBI%1").arg(row.stored));
        for (int i = 0; i < row.clicks; ++i)
            clickPicture();
        EXPECT_EQ(window->pictureNumber(), row.expected);
        EXPECT_EQ(shownPicture(), QStringLiteral("BEBI%1").arg(row.expected));
        closeWindow();
        EXPECT_TRUE(storeBytes().contains(QByteArray(R"("BebiNum"=dword:)") +
                                          QByteArray::number(row.expected, 16).rightJustified(8, '0')));
    }
}

TEST_F(PictureWindowTest, ARandomStartTakesTheDrawnPicture) {
    for (int drawn : {0, 13, 24}) {
        SCOPED_TRACE(drawn);
        clock.nextRandom = drawn;
        closeWindow(); // before the store is written, as closing writes it
        writeStoreWith(5, true);
        startWindow();
        EXPECT_EQ(window->pictureNumber(), drawn);
        EXPECT_EQ(shownPicture(), QStringLiteral("BEBI%1").arg(drawn));
    }
    // Without the option the stored picture comes back whatever the draw.
    clock.nextRandom = 13;
    closeWindow();
    writeStoreWith(5, false);
    startWindow();
    EXPECT_EQ(shownPicture(), "BEBI5");
}

TEST_F(PictureWindowTest, FirstStartShowsTheFirstPicture) {
    clock.nextRandom = 13;
    startWindow();
    EXPECT_EQ(shownPicture(), "BEBI0");
}

TEST_F(PictureWindowTest, TheHomeLinkLightsUpWithTheHandPointer) {
    startWindow();
    QLabel* link = find<QLabel>("lbHome");
    const auto textColor = [link] { return link->palette().color(QPalette::Active, QPalette::WindowText); };
    EXPECT_EQ(textColor(), QColor(Qt::white));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(link, &enter);
    EXPECT_EQ(textColor(), QColor(0, 0, 255));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    // A second enter without a leave must not leave a hand behind.
    QApplication::sendEvent(link, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_EQ(textColor(), QColor(Qt::white));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PictureWindowTest, TheHomeLinkOpensTheHomePage) {
    startWindow();
    const QString address = text("lbHome");
    EXPECT_FALSE(address.isEmpty());
    QTest::mouseClick(find<QLabel>("lbHome"), Qt::LeftButton);
    ASSERT_EQ(shell.calls.size(), 1);
    EXPECT_EQ(shell.calls[0], "open " + QUrl::fromUserInput(address).toString());
    EXPECT_EQ(window->pictureNumber(), 0); // the picture under the link did not step
}

TEST_F(PictureWindowTest, AHomePageInTheStoreTakesThePlaceOfTheBuiltInOne) {
    writeJournal("Default", {{QStringLiteral("Пара"), QStringLiteral("Мальчик"), 0, 0, 0}});
    writeStoreWith(0, false, "\"HomePage\"=\"https://plodvex.example.net/home\"\r\n");
    startWindow();
    EXPECT_EQ(text("lbHome"), QStringLiteral("https://plodvex.example.net/home"));
    QTest::mouseClick(find<QLabel>("lbHome"), Qt::LeftButton);
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("open https://plodvex.example.net/home")});
    closeWindow();
    EXPECT_TRUE(storeBytes().contains("\"HomePage\"=\"https://plodvex.example.net/home\""));
}

// The size is guessed from the window's letter, so that few sizes are measured; it is still the largest of 16 down to
// 9 pixels at which the address fits, the outline's margin left, at the edge of fitting too.
TEST_F(PictureWindowTest, TheHomeLinkTakesTheLargestSizeAtWhichItsAddressFits) {
    const QString addresses[] = {
        QStringLiteral("a.org"),
        QStringLiteral("plodvex.example.org"),
        QStringLiteral("plodvex.example.com"),
        QStringLiteral("WWW.PLODVEX.ORG"),
        QStringLiteral("http://127.0.0.1:8765/"),
        QStringLiteral("https://www.plodvex.org"),
        QStringLiteral("http://plodvex.example.org/"),
        QStringLiteral("https://plodvex.example.net/home"),
        QStringLiteral("https://plodvex.example.net/a/long/way/down/to/the/home/page/of/the/program"),
        QStringLiteral("плодвекс.рф/дом/страница"),
    };
    constexpr int OutlineMargin = 4;
    std::set<int> sizes;
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        closeWindow(); // a closing window writes the store
        writeStoreWith(0, false, "\"HomePage\"=\"" + cp1251::encode(address) + "\"\r\n");
        startWindow();
        auto* link = find<QLabel>("lbHome");
        ASSERT_EQ(link->text(), address);
        const int room = link->contentsRect().width() - OutlineMargin;
        const auto width = [&](int size) {
            QFont font = link->font();
            font.setPixelSize(size);
            return QFontMetrics(font).horizontalAdvance(address);
        };
        const int size = link->font().pixelSize();
        sizes.insert(size);
        ASSERT_GE(size, 9);
        ASSERT_LE(size, 16);
        if (size > 9) {
            EXPECT_LE(width(size), room);
        }
        if (size < 16) {
            EXPECT_GT(width(size + 1), room) << "fits at " << size + 1 << " too, chosen " << size;
        }
    }
    // The table reaches the largest, the smallest and sizes between.
    EXPECT_GE(sizes.size(), 5U);
}
} // namespace

namespace {
// Columns of the label where the caption drew something: pixels that differ from the label without a caption.
std::vector<int> drawnColumns(QLabel* link) {
    const QString caption = link->text();
    link->setText(QString());
    const QImage bare = link->grab().toImage();
    link->setText(caption);
    const QImage shown = link->grab().toImage();
    std::vector<int> columns;
    for (int x = 0; x < shown.width(); ++x)
        for (int y = 0; y < shown.height(); ++y)
            if (shown.pixel(x, y) != bare.pixel(x, y)) {
                columns.push_back(x);
                break;
            }
    return columns;
}
} // namespace

// A caption wider than its place was centred and cut at both ends ("ttp://127.0.0.1:8765/"): it shrinks to fit, and
// past the smallest size it loses its middle; its whole address stays in the tooltip and for assistive tools.
TEST_F(PictureWindowTest, ALongHomePageIsNeverCutAtAnEdge) {
    const QString addresses[] = {
        QStringLiteral("http://127.0.0.1:8765/"),
        QStringLiteral("https://plodvex.example.net/home"),
        QStringLiteral("https://plodvex.example.net/a/long/way/down/to/the/home/page/of/the/program"),
    };
    for (const QString& address : addresses) {
        SCOPED_TRACE(address.toStdString());
        closeWindow(); // a closing window writes the store
        writeStoreWith(0, false, "\"HomePage\"=\"" + address.toUtf8() + "\"\r\n");
        startWindow();
        auto* link = find<QLabel>("lbHome");
        EXPECT_EQ(link->text(), address);
        EXPECT_EQ(link->toolTip(), address);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(link);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), address);
        const std::vector<int> columns = drawnColumns(link);
        ASSERT_FALSE(columns.empty());
        // The outline is two pixels wide; a cut caption draws up to the label's edges.
        EXPECT_GE(columns.front(), 1);
        EXPECT_LE(columns.back(), link->width() - 2);
    }
}
