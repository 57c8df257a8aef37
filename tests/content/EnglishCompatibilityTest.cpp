// The compatibility table follows the interface's language, its Russian wording kept as it stands.
#include "content/SignTexts.h"
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
QString friendsOf(std::size_t row) {
    return compatibilityRow(row).friends;
}

TEST(EnglishCompatibility, RowsSpeakTheInterfacesLanguage) {
    // The instance is dereferenced at once, so main has to create the application before it runs
    // the tests.
    QCoreApplication& application = *QCoreApplication::instance();
    EXPECT_EQ(compatibilityRow(2).sign, QStringLiteral("Рыбы"));
    EXPECT_EQ(friendsOf(2), QStringLiteral("Рак, скорпион"));
    // No language is chosen before this, so the Russian texts above are what the program starts
    // with.
    ASSERT_TRUE(installInterfaceLanguage(application, InterfaceLanguage::English));
    EXPECT_EQ(compatibilityRow(2).sign, QStringLiteral("Pisces"));
    EXPECT_EQ(friendsOf(2), QStringLiteral("Cancer, Scorpio"));
    EXPECT_EQ(compatibilityRow(11).foes, QStringLiteral("Pisces, Virgo"));
    // Looks through all rows for letters of the Cyrillic block, U+0400 to U+04FF, so a single
    // untranslated word in any column fails.
    for (std::size_t row = 0; row < CompatibilityRows; ++row) {
        const CompatibilityRow entry = compatibilityRow(row);
        for (const QString& text : {entry.sign, entry.friends, entry.foes})
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]"))))
                << text.toStdString();
    }
    // Row 2 is asked for again after the switch back: its text must follow the current language
    // and not stay English.
    installInterfaceLanguage(application, InterfaceLanguage::Russian);
    EXPECT_EQ(friendsOf(2), QStringLiteral("Рак, скорпион"));
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
