// The sign pictures of the signs tab and the small sign icons of the compatibility table, as the program loads them.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QVector>

namespace {

// The Russian card and its English twin, which differs only in the sign's name.
const char* const Languages[] = {"", "_EN"};

// Signs count from 1, and the language is the suffix of the resource name: sign 3 gives BIT3 with
// "" and BIT3_EN with "_EN". A picture that cannot be loaded comes back as a null image.
QImage signPicture(int sign, const char* language) {
    return QImage(QStringLiteral(":/data/BIT%1%2").arg(sign).arg(QLatin1String(language)));
}

// How many pixels have the colour of the lower-left one, all told and counting only those joined to that corner.
struct BackdropCount {
    int all = 0;
    int joined = 0;
};

// Counts once by a scan of the whole image and once by a flood fill from the corner. The two
// numbers agree only if no pixel of that colour lies apart from the corner's area. The image must
// not be empty, as the corner is read at once.
BackdropCount countBackdrop(const QImage& image) {
    const QRgb backdrop = image.pixel(0, image.height() - 1);
    BackdropCount count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count.all += image.pixel(x, y) == backdrop;

    QVector<bool> seen(image.width() * image.height());
    // A pixel is marked as seen when it is put in the list, not when it is taken out, so it is
    // counted once even if several neighbours reach it. Taking from the end changes the order of
    // the walk but not the count.
    QVector<QPoint> queue{QPoint(0, image.height() - 1)};
    seen[(image.height() - 1) * image.width()] = true;
    while (!queue.isEmpty()) {
        const QPoint p = queue.takeLast();
        ++count.joined;
        // Only the four side neighbours join; areas that touch at a corner stay apart.
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = p + step;
            // The bounds come first, since the index into seen is valid only for points inside the
            // image.
            if (!image.rect().contains(next) || seen[next.y() * image.width() + next.x()] ||
                image.pixel(next) != backdrop)
                continue;
            seen[next.y() * image.width() + next.x()] = true;
            queue.append(next);
        }
    }
    return count;
}

TEST(SignPictures, AreNarrowTallAndOf256Colours) {
    for (const char* language : Languages)
        for (int sign = 1; sign <= 12; ++sign) {
            SCOPED_TRACE(language);
            const QImage picture = signPicture(sign, language);
            ASSERT_FALSE(picture.isNull()) << sign;
            // The double-size twin is asked for by its full name, so its absence shows as a size
            // that does not match.
            const QImage sharp(QStringLiteral(":/data/BIT%1%2@2x").arg(sign).arg(QLatin1String(language)));
            EXPECT_EQ(sharp.size(), picture.size() * 2) << sign;
            EXPECT_EQ(picture.width(), 82) << sign;
            EXPECT_GE(picture.height(), 142) << sign;
            EXPECT_LE(picture.height(), 151) << sign;
            EXPECT_EQ(picture.format(), QImage::Format_Indexed8) << sign;
            EXPECT_LE(picture.colorCount(), 256) << sign;
        }
}

// The panel draws the lower-left colour as transparent: it must be the flat surround and nothing inside the figure.
TEST(SignPictures, UseTheLowerLeftColourOnlyForTheSurround) {
    for (const char* language : Languages)
        for (int sign = 1; sign <= 12; ++sign) {
            SCOPED_TRACE(language);
            const QImage picture = signPicture(sign, language).convertToFormat(QImage::Format_RGB32);
            const QRgb backdrop = picture.pixel(0, picture.height() - 1);
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(picture.width() - 1, 0), QPoint(picture.width() - 1, picture.height() - 1)})
                EXPECT_EQ(picture.pixel(corner), backdrop) << sign;
            const BackdropCount count = countBackdrop(picture);
            EXPECT_EQ(count.joined, count.all) << sign;
            // The surround must stay under a quarter of the card: at 82 by 142 pixels that is
            // fewer than 2911.
            EXPECT_LT(count.all, picture.width() * picture.height() / 4) << sign;
        }
}

TEST(SignPictures, DifferFromSignToSignAndLanguageToLanguage) {
    QSet<QByteArray> seen;
    for (const char* language : Languages)
        for (int sign = 1; sign <= 12; ++sign) {
            // In the indexed format equal bytes may stand for different colours. After the
            // conversion each pixel is four bytes of colour, so the byte arrays differ exactly
            // when size or visible content does.
            const QImage picture = signPicture(sign, language).convertToFormat(QImage::Format_RGB32);
            seen.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
        }
    EXPECT_EQ(seen.size(), 24);
}

TEST(SmallSignIcons, AreTwelveDistinct16By16Icons) {
    QSet<QByteArray> seen;
    for (int sign = 1; sign <= 12; ++sign) {
        const QImage icon = QImage(QStringLiteral(":/icons/small/%1").arg(sign)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(icon.isNull()) << sign;
        EXPECT_EQ(icon.size(), QSize(16, 16)) << sign;
        // The array copies the pixels, so the set keeps them after the icon is gone.
        seen.insert(QByteArray(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes()));
    }
    EXPECT_EQ(seen.size(), 12);
    EXPECT_TRUE(QImage(QStringLiteral(":/icons/small/13")).isNull());
}

} // namespace
