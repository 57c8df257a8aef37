#include "app/Pictures.h"

#include <QImage>
#include <gtest/gtest.h>

// Our still pictures are read as PNG whatever their names end in, and come out as the reader that finds the format
// gives them; a picture in another format is still read.
TEST(Pictures, StillPicturesReadAsTheirFormatsReaderGivesThem) {
    for (const char* name : {":/icons/3", ":/icons/small/12", ":/data/BIT5", ":/pictures/help.png",
                             ":/pictures/plodvex.png", ":/data/BEBI0"}) {
        const QString file = QString::fromLatin1(name);
        const QImage found(file);
        ASSERT_FALSE(found.isNull()) << name;
        EXPECT_EQ(readStillPicture(file), found) << name;
    }
    EXPECT_TRUE(readStillPicture(QStringLiteral(":/pictures/missing.png")).isNull());
}
