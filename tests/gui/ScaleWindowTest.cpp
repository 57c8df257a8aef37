// The window at the scale factor of QT_SCALE_FACTOR (one process per factor): texts fit their controls, fixed
// sizes scale as Qt scales them, and our pictures come at the screen's resolution.
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <journal/HeldJournal.h>
#include <journal/JournalRecord.h>
#include <ostream>
#include <vector>
#include <widgets/ScrollingPanel.h>

void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << " x " << size.height();
}

namespace {

qreal scaleFactor() {
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// Where a label draws its text: contents, margin and indent as QLabel lays them out.
QRectF textRectOf(const QLabel* label) {
    QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int inset = label->indent();
    if (inset < 0 && label->frameWidth() > 0)
        inset = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (inset > 0 && (label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        box.setWidth(box.width() - inset);
    return box;
}

QString describe(const QWidget* widget, const QString& text, qreal need, qreal room) {
    return QStringLiteral("%1 \"%2\": needs %3, has %4")
        .arg(widget->objectName(), text)
        .arg(need, 0, 'f', 1)
        .arg(room, 0, 'f', 1);
}

class ScaleWindowTest : public WindowTest {
protected:
    // Texts that do not fit, among the visible labels, buttons and check boxes.
    QStringList cutTexts() const {
        QStringList cut;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible() || widget->window() != window.get())
                continue;
            const QFontMetricsF metrics(widget->font(), widget);
            if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
                const QRectF room = textRectOf(label);
                const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
                const QRectF need = metrics.boundingRect(room, flags, label->text());
                if (need.width() > room.width() + 0.01 || need.height() > room.height() + 0.01)
                    cut << describe(label, label->text(), label->wordWrap() ? need.height() : need.width(),
                                    label->wordWrap() ? room.height() : room.width());
            } else if (auto* button = qobject_cast<QPushButton*>(widget); button && !button->text().isEmpty()) {
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = button->text();
                const QRect inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                const qreal picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
                const qreal need = metrics.horizontalAdvance(button->text()) + picture;
                if (need > inside.width())
                    cut << describe(button, button->text(), need, inside.width());
            } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                QStyleOptionButton option;
                option.initFrom(box);
                option.text = box->text();
                const QRect inside = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
                const qreal need = metrics.horizontalAdvance(box->text());
                if (need > inside.width())
                    cut << describe(box, box->text(), need, inside.width());
            }
        }
        return cut;
    }
};

TEST_F(ScaleWindowTest, EveryTextFitsOnEveryTabAndPanel) {
    // The longest result lines: a forecast with the longest sign name, a refusal, and a full journal count.
    writeJournal(QStringLiteral("Default"),
                 std::vector<JournalRecord>(12, {QStringLiteral("Адам-Ева"), QStringLiteral("Отцу еще нет 18 лет!"),
                                                 dateOf("24.10.1974"), dateOf("19.11.1976"), dateOf("01.01.1990")}));
    startWindow();
    ASSERT_DOUBLE_EQ(window->devicePixelRatioF(), scaleFactor());
    typeAlias(QStringLiteral("Пара"));
    setDate("DateX", "04.02.2007");
    click("btOK");
    ASSERT_EQ(text("Result"), QStringLiteral("девочка - п.д.р: 28.10.2007   Скорпион"));

    QStringList cut;
    auto* tabs = find<QTabWidget>("DateControl");
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        cut += cutTexts();
    }
    click("btHelp");
    cut += cutTexts();
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << "at " << scaleFactor() << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
}

// The longest counts: a million records while they load and when they are all there.
TEST_F(ScaleWindowTest, TheCountOfAMillionRecordsFits) {
    QFile journal(journalPath());
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    ASSERT_TRUE(journal.resize(qint64(1000000) * JournalRecordSize));
    journal.close();
    window = makeWindow();
    window->findChild<HeldJournal*>()->setSliceTime(std::chrono::milliseconds(0));
    showAsAUserFindsIt(*window);
    click("btLog");
    auto* held = window->findChild<HeldJournal*>();
    while (held->isLoading() && held->loadedPercent() < 10)
        QApplication::processEvents();
    ASSERT_TRUE(held->isLoading());
    ASSERT_TRUE(text("Lb").contains(QRegularExpression("  \\(загружено [1-9][0-9]%\\)$"))) << text("Lb").toStdString();
    // Laid out as before the next frame.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList cut = cutTexts();
    held->finishLoading();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_EQ(text("Lb"), "Всего записей:  1000000");
    cut += cutTexts();
    EXPECT_TRUE(cut.isEmpty()) << "at " << scaleFactor() << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScaleWindowTest, FixedSizesScaleAsQtScales) {
    startWindow();
    const qreal factor = scaleFactor();
    EXPECT_EQ(window->size(), QSize(TfmNasc::ClientWidth, TfmNasc::ClosedHeight));
    EXPECT_EQ(window->grab().size(), (QSizeF(TfmNasc::ClientWidth, TfmNasc::ClosedHeight) * factor).toSize());
    click("btLog");
    EXPECT_EQ(window->size(), QSize(TfmNasc::ClientWidth, TfmNasc::OpenHeight));
    EXPECT_EQ(window->grab().size(), (QSizeF(TfmNasc::ClientWidth, TfmNasc::OpenHeight) * factor).toSize());
}

enum class Edge { Top, Bottom, Left, Right };

// Whether a line darker than the page runs along the edge of `place` (device pixels) over the middle of its length,
// within the pixels the edge may round to.
bool edgeDrawn(const QImage& shot, const QRectF& place, Edge edge) {
    const bool across = edge == Edge::Top || edge == Edge::Bottom;
    const qreal at = edge == Edge::Top      ? place.top()
                     : edge == Edge::Bottom ? place.bottom() - 1
                     : edge == Edge::Left   ? place.left()
                                            : place.right() - 1;
    const qreal from = (across ? place.left() : place.top()) + 0.1 * (across ? place.width() : place.height());
    const qreal to = (across ? place.right() : place.bottom()) - 0.1 * (across ? place.width() : place.height());
    for (int line = int(std::floor(at)) - 1; line <= int(std::ceil(at)) + 1; ++line) {
        int dark = 0, all = 0;
        for (int along = int(from); along < int(to); ++along, ++all) {
            const QPoint pixel = across ? QPoint(along, line) : QPoint(line, along);
            dark += shot.valid(pixel) && qGray(shot.pixel(pixel)) < 215;
        }
        if (all > 0 && dark == all)
            return true;
    }
    return false;
}

// The frames of the sign boxes on "Данные" and of the sentence on "Периоды" keep all four edges at every scale.
TEST_F(ScaleWindowTest, PanelFramesKeepAllFourEdges) {
    startWindow();
    auto* tabs = find<QTabWidget>("DateControl");
    const std::pair<const char*, std::vector<const char*>> pages[] = {
        {"TabSheet1", {"BoxDateFater", "BoxDateMutter", "BoxDateX"}},
        {"TabSheet2", {"PeriodBox"}},
    };
    const char* const edgeNames[] = {"top", "bottom", "left", "right"};
    for (const auto& [page, frames] : pages) {
        tabs->setCurrentWidget(find<QWidget>(page));
        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        const qreal factor = shot.devicePixelRatio();
        ASSERT_DOUBLE_EQ(factor, scaleFactor());
        for (const char* name : frames) {
            const QWidget* frame = find<QWidget>(name);
            const QRectF place(QPointF(frame->mapTo(window.get(), QPoint(0, 0))) * factor,
                               QSizeF(frame->size()) * factor);
            for (const Edge edge : {Edge::Top, Edge::Bottom, Edge::Left, Edge::Right})
                EXPECT_TRUE(edgeDrawn(shot, place, edge))
                    << name << " " << edgeNames[int(edge)] << " at " << scaleFactor();
        }
    }
}

TEST_F(ScaleWindowTest, OurPicturesComeAtTheScreensResolution) {
    startWindow();
    const qreal factor = scaleFactor();
    // Sign icons: 32 logical pixels, drawn from the icon made for the screen, not enlarged from 32 pixels.
    for (const char* name : {"ImageAdam", "ImageEva", "ImageNasco"}) {
        const QPixmap icon = find<QLabel>(name)->pixmap();
        ASSERT_FALSE(icon.isNull()) << name;
        EXPECT_DOUBLE_EQ(icon.devicePixelRatio(), factor) << name;
        EXPECT_EQ(icon.width(), qRound(32 * factor)) << name;
    }
    // The background has twice the window's pixels for any scaled screen.
    const QPixmap background = find<QLabel>("FonImage")->pixmap();
    EXPECT_EQ(background.width(), factor > 1 ? 2 * 662 : 662);
    // Button pictures: 16 logical pixels with all the screen's pixels.
    for (const char* name : {"btNow", "btLog", "btHelp", "btPreview", "btPrint", "btMail"}) {
        const QPixmap picture = find<QAbstractButton>(name)->icon().pixmap(QSize(16, 16), factor);
        EXPECT_EQ(picture.width(), qRound(16 * factor)) << name;
        EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), factor) << name;
    }
    // Sign badges of the compatibility table: 16 logical pixels with all the screen's pixels.
    const QTableWidgetItem* badge = find<QTableWidget>("sovmest")->item(0, 0);
    ASSERT_NE(badge, nullptr);
    const QPixmap small = badge->icon().pixmap(QSize(16, 16), factor);
    EXPECT_EQ(small.width(), qRound(16 * factor));
    EXPECT_DOUBLE_EQ(small.devicePixelRatio(), factor);
}

TEST_F(ScaleWindowTest, TheAnimationIsPlayedFromFramesWithTheScreensPixels) {
    startWindow();
    const qreal factor = scaleFactor();
    const QMovie* movie = find<QLabel>("BebiGIF")->movie();
    ASSERT_NE(movie, nullptr);
    const QSize plain = QImageReader(QStringLiteral(":/data/BEBI0")).size();
    ASSERT_TRUE(plain.isValid());
    // The box stretches the frame to its 209 x 257 logical pixels; at a ratio above 1 the frame has twice the
    // plain frame's pixels, so the box enlarges it no more than at ratio 1.
    EXPECT_EQ(movie->currentPixmap().size(), factor > 1 ? 2 * plain : plain);
    EXPECT_EQ(movie->fileName().section('/', -1), factor > 1 ? "BEBI0@2x" : "BEBI0");
    // A click steps to the next picture at the same resolution.
    QTest::mouseClick(find<QLabel>("BebiGIF"), Qt::LeftButton, Qt::NoModifier, {20, 20});
    movie = find<QLabel>("BebiGIF")->movie();
    ASSERT_NE(movie, nullptr);
    const QSize next = QImageReader(QStringLiteral(":/data/BEBI1")).size();
    EXPECT_EQ(movie->currentPixmap().size(), factor > 1 ? 2 * next : next);

    // The box shows the whole frame, corner to corner, at the screen's pixels.
    QLabel* box = find<QLabel>("BebiGIF");
    const QImage frame = movie->currentImage();
    const QImage shown = box->grab().toImage();
    ASSERT_EQ(shown.size(), (QSizeF(box->size()) * factor).toSize());
    for (const auto& [at, in] :
         {std::pair{QPoint(0, 0), QPoint(0, 0)},
          {QPoint(shown.width() - 1, shown.height() - 1), QPoint(frame.width() - 1, frame.height() - 1)},
          {QPoint(0, shown.height() - 1), QPoint(0, frame.height() - 1)}})
        EXPECT_EQ(shown.pixel(at), frame.pixel(in)) << at.x() << ", " << at.y();
    if (factor == 2) {
        // A frame enlarged from the box's logical size has each pixel doubled; the sharp one has detail within pairs.
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x + 1 < shown.width(); x += 2)
                differing += shown.pixel(x, y) != shown.pixel(x + 1, y);
        EXPECT_GT(differing, shown.width() * shown.height() / 200);
    }
}

TEST_F(ScaleWindowTest, TheSignPictureHasTheScreensPixels) {
    startWindow();
    const qreal factor = scaleFactor();
    find<QListWidget>("SodBox")->setCurrentRow(10);
    const QImage picture = find<ScrollingPanel>("SodText")->picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(82, 148));
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), factor > 1 ? 2 : 1);
    // The text scrolls beside the picture's logical width, as at ratio 1.
    EXPECT_EQ(find<ScrollingPanel>("SodText")->textRect().left(),
              find<ScrollingPanel>("SodText")->contentsRect().left() + 82);
}

} // namespace
