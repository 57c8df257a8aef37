#include "app/JpegPicture.h"

#include <QFile>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
QByteArray backgroundBytes() {
    QFile file(":/pictures/background.jpg");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(JpegPicture, DecodesTheBackgroundPicture) {
    const QImage image = loadJpegResource(":/pictures/background.jpg");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(662, 449));
    // A light picture: a decoder that handed back an empty buffer would give black.
    EXPECT_GT(qGray(image.pixel(300, 200)), 150);
}

// Colours in their channels, pixel for pixel as Qt's own reader gives them, in the layout of a pixmap.
TEST(JpegPicture, ColoursMatchQtsOwnReader) {
    const QImage ours = decodeJpeg(backgroundBytes());
    const QImage reference = QImage::fromData(backgroundBytes(), "JPEG").convertToFormat(QImage::Format_RGB32);
    if (reference.isNull())
        GTEST_SKIP() << "Qt's JPEG reader is not installed";
    EXPECT_EQ(ours.format(), QImage::Format_RGB32);
    ASSERT_EQ(ours.size(), reference.size());
    int worst = 0;
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y), b = reference.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), 255 - qAlpha(a)});
        }
    EXPECT_LE(worst, 2);
}

TEST(JpegPicture, DamagedDataGivesNoPictureAndNoCrash) {
    const QByteArray good = backgroundBytes();
    ASSERT_GT(good.size(), 200);
    const QByteArray cases[] = {
        QByteArray(),                                            // nothing
        QByteArray("not a picture at all"),                      // no JPEG marker
        good.left(100),                                          // the header cut short
        QByteArray(good).replace(2, 40, QByteArray(40, '\xff')), // the header's tables overwritten
    };
    for (const QByteArray& bytes : cases)
        EXPECT_TRUE(decodeJpeg(bytes).isNull()) << bytes.size() << " bytes";
    EXPECT_TRUE(loadJpegResource(":/pictures/missing.jpg").isNull());
}

TEST(JpegPicture, APictureCutInItsDataStillDecodesToItsSize) {
    // libjpeg fills the missing rows; what matters is that nothing is read past the bytes given.
    const QByteArray good = backgroundBytes();
    const QImage image = decodeJpeg(good.left(good.size() * 3 / 4));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(662, 449));
}

// The rows in view first: the same pixels as the whole picture's upper rows, and no more of them.
TEST(JpegPicture, TopRowsAreTheWholePicturesUpperRows) {
    const QImage whole = decodeJpeg(backgroundBytes());
    const QImage top = decodeJpeg(backgroundBytes(), 272);
    ASSERT_EQ(top.size(), QSize(662, 272));
    EXPECT_EQ(top, whole.copy(0, 0, 662, 272));
    EXPECT_EQ(decodeJpeg(backgroundBytes(), 5000).size(), QSize(662, 449));
    EXPECT_TRUE(decodeJpeg(backgroundBytes().left(100), 272).isNull());
}

// The rest of the picture below the rows in view: the whole picture, pixel for pixel, whichever rows were in view;
// rows that are not the picture's own upper rows are not taken for them.
TEST(JpegPicture, TheRowsBelowCompleteTheWholePicture) {
    const QImage whole = decodeJpeg(backgroundBytes());
    for (int rows : {1, 7, 8, 16, 17, 272, 448, 449}) {
        const QImage top = decodeJpeg(backgroundBytes(), rows);
        EXPECT_EQ(decodeJpegBelow(backgroundBytes(), top), whole) << rows << " rows";
    }
    const QImage narrow = decodeJpeg(backgroundBytes(), 272).copy(0, 0, 600, 272);
    EXPECT_EQ(decodeJpegBelow(backgroundBytes(), narrow), whole);
    EXPECT_EQ(decodeJpegBelow(backgroundBytes(), QImage()), whole);
    EXPECT_TRUE(decodeJpegBelow(backgroundBytes().left(100), decodeJpeg(backgroundBytes(), 272)).isNull());
}

TEST(JpegPicture, TheSharperPicturesRowsBelowCompleteIt) {
    const QImage top = loadJpegResource(":/pictures/background.jpg", 2.0, 272);
    const QImage whole = loadJpegResource(":/pictures/background.jpg", 2.0);
    ASSERT_EQ(top.height(), 544) << top.width() << "x" << top.height();
    ASSERT_EQ(top.width(), whole.width());
    const QImage completed = loadJpegResourceBelow(":/pictures/background.jpg", 2.0, top);
    EXPECT_EQ(completed.devicePixelRatio(), 2);
    EXPECT_EQ(completed, whole);
}

// The rest of the picture from where the rows in view stopped, each row decoded once: the whole picture, pixel for
// pixel, whichever rows were in view; and nothing from a step out of turn.
TEST(JpegPicture, TheRestFollowsFromWhereTheRowsInViewStopped) {
    const QImage whole = decodeJpeg(backgroundBytes());
    for (int rows : {1, 7, 8, 16, 17, 272, 448}) {
        JpegRows picture(backgroundBytes());
        const QImage top = picture.top(rows);
        ASSERT_EQ(top.height(), rows);
        EXPECT_EQ(top, whole.copy(0, 0, 662, rows));
        // The upper rows are taken from those given, the last of them marked, not decoded again.
        QImage marked = top.copy();
        marked.setPixel(0, rows - 1, qRgb(255, 0, 0));
        QImage expected = whole.copy();
        expected.setPixel(0, rows - 1, qRgb(255, 0, 0));
        EXPECT_EQ(picture.whole(marked), expected) << rows << " rows";
        EXPECT_TRUE(picture.whole(top).isNull()) << "a second rest after " << rows << " rows";
    }
    JpegRows allAtOnce(backgroundBytes());
    EXPECT_EQ(allAtOnce.top(449), whole);
    EXPECT_TRUE(allAtOnce.whole(whole).isNull());
    EXPECT_TRUE(allAtOnce.top(449).isNull()) << "a second first step";
    EXPECT_TRUE(JpegRows(backgroundBytes()).whole(whole.copy(0, 0, 662, 272)).isNull()) << "no first step";
    JpegRows other(backgroundBytes());
    const QImage top = other.top(272);
    EXPECT_TRUE(other.whole(top.copy(0, 0, 662, 100)).isNull()) << "rows that are not those given";
    EXPECT_EQ(other.whole(top), whole) << "still there after a refused rest";
}

TEST(JpegPicture, DamagedDataGivesNoRestAndNoCrash) {
    const QByteArray good = backgroundBytes();
    JpegRows header(good.left(100));
    EXPECT_TRUE(header.top(272).isNull());
    EXPECT_TRUE(header.whole(QImage(662, 272, QImage::Format_RGB32)).isNull());
    // Cut in the rows below the first step: libjpeg fills the missing rows, and nothing is read past the bytes.
    JpegRows cut(good.left(good.size() * 3 / 4));
    const QImage top = cut.top(100);
    ASSERT_EQ(top.height(), 100);
    EXPECT_EQ(cut.whole(top).size(), QSize(662, 449));
}

TEST(JpegPicture, TheSharperPicturesRestFollowsInTheSameWay) {
    const QImage whole = loadJpegResource(":/pictures/background.jpg", 2.0);
    JpegResourceRows picture(":/pictures/background.jpg", 2.0);
    EXPECT_TRUE(picture.file().endsWith("@2x.jpg")) << picture.file().toStdString();
    const QImage top = picture.top(272);
    ASSERT_EQ(top.height(), 544);
    EXPECT_EQ(top.devicePixelRatio(), 2);
    const QImage completed = picture.whole(top);
    EXPECT_EQ(completed.devicePixelRatio(), 2);
    EXPECT_EQ(completed, whole);
    // A second rest is decoded anew from the file, as before the two steps.
    EXPECT_EQ(picture.whole(top), whole);
}
