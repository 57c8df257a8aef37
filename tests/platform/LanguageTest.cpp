// The interface's language: chosen from the desktop's language list or the command line, and installed with the
// program's translation and Qt's own.
#include "platform/QtTranslations.h"
#include "platform/TextLines.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// One row: the desktop's languages in order of preference, the language forced by the command line
// (empty when none is), and the expected choice.
struct ChoiceCase {
    QStringList uiLanguages;
    std::optional<InterfaceLanguage> forced;
    InterfaceLanguage chosen;
};

TEST(InterfaceLanguage, TheFirstRussianOrEnglishEntryDecidesUnlessTheCommandLineDoes) {
    using L = InterfaceLanguage;
    // Region, separator and letter case do not matter, but the language part must match whole. For
    // de-DE, ru-RU, en the German entry is skipped and Russian wins, as it stands before English.
    // A list with neither language, or an empty one, gives English.
    const ChoiceCase cases[] = {
        {{QStringLiteral("ru-RU"), QStringLiteral("ru")}, {}, L::Russian},
        {{QStringLiteral("ru_UA")}, {}, L::Russian},
        {{QStringLiteral("RU")}, {}, L::Russian},
        {{QStringLiteral("en-US"), QStringLiteral("ru-RU")}, {}, L::English},
        {{QStringLiteral("de-DE"), QStringLiteral("ru-RU"), QStringLiteral("en")}, {}, L::Russian},
        {{QStringLiteral("uk-UA"), QStringLiteral("en-GB")}, {}, L::English},
        {{QStringLiteral("de-DE"), QStringLiteral("fr")}, {}, L::English}, // neither
        {{QStringLiteral("C")}, {}, L::English},                           // LC_ALL=C.UTF-8
        {{}, {}, L::English},
        {{QStringLiteral("rue")}, {}, L::English}, // Rusyn is not Russian
        {{QStringLiteral("ru-RU")}, L::English, L::English},
        {{QStringLiteral("en-US")}, L::Russian, L::Russian},
    };
    for (const ChoiceCase& c : cases)
        EXPECT_EQ(chooseLanguage(c.uiLanguages, c.forced), c.chosen)
            << c.uiLanguages.join(',').toStdString() << (c.forced ? " forced" : "");
}

TEST(InterfaceLanguage, CommandLineNamesAreRuAndEnOnly) {
    EXPECT_EQ(languageNamed(QStringLiteral("ru")), InterfaceLanguage::Russian);
    EXPECT_EQ(languageNamed(QStringLiteral("EN")), InterfaceLanguage::English);
    // Upper case is accepted above, yet nothing is trimmed or shortened: " en" and "ru-RU" name no
    // language here.
    for (const char* other : {"", "de", "rus", "english", "ru-RU", " en"})
        EXPECT_EQ(languageNamed(QString::fromLatin1(other)), std::nullopt) << other;
}

TEST(InterfaceLanguage, InstallingEnglishTranslatesAndRussianTakesItBack) {
    QCoreApplication& application = *QCoreApplication::instance();
    // Holds only while no earlier test leaves English installed, since the language belongs to the
    // whole process. That is why tests that switch to English end by installing Russian again.
    EXPECT_EQ(interfaceLanguage(), InterfaceLanguage::Russian);
    ASSERT_TRUE(installInterfaceLanguage(application, InterfaceLanguage::English));
    EXPECT_EQ(interfaceLanguage(), InterfaceLanguage::English);
    // The Russian text is itself the lookup key, so a missing translation would return "Козерог"
    // unchanged.
    EXPECT_EQ(QCoreApplication::translate("Zodiac", "Козерог"), QStringLiteral("Capricorn"));
    EXPECT_EQ(interfaceLocale().language(), QLocale::English);
    EXPECT_EQ(interfaceLocale().toString(QDate(2026, 12, 15), QStringLiteral("dddd, d MMMM yyyy")),
              QStringLiteral("Tuesday, 15 December 2026"));
    // Installed twice, it is still one translation.
    ASSERT_TRUE(installInterfaceLanguage(application, InterfaceLanguage::English));
    EXPECT_EQ(QCoreApplication::translate("Zodiac", "Козерог"), QStringLiteral("Capricorn"));

    installInterfaceLanguage(application, InterfaceLanguage::Russian);
    // With the English translation gone, the lookup falls back to its key, which is the Russian
    // text.
    EXPECT_EQ(QCoreApplication::translate("Zodiac", "Козерог"), QStringLiteral("Козерог"));
    EXPECT_EQ(interfaceLocale().toString(QDate(2026, 12, 15), QStringLiteral("dddd, d MMMM yyyy")),
              QStringLiteral("вторник, 15 декабря 2026"));
    // Qt's own texts follow: Russian from Qt's translation when the system has it.
    if (QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel")) {
        // Checked only when a translation was found: without Qt's Russian catalogue translate
        // returns the source text "Cancel", which is no failure.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
    }
    installInterfaceLanguage(application, InterfaceLanguage::English);
    // Qt's source texts are English, so this shows that a Russian catalogue loaded before has been
    // taken out again.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    installInterfaceLanguage(application, InterfaceLanguage::Russian);
}

TEST(InterfaceLanguage, HelpAndSignTextsHaveEnglishTwinsOthersNot) {
    QCoreApplication& application = *QCoreApplication::instance();
    // Russian is in force here, so the name comes back without a suffix.
    EXPECT_EQ(languageResourceName(QStringLiteral("HELP")), QStringLiteral("HELP"));
    installInterfaceLanguage(application, InterfaceLanguage::English);
    for (const char* name : {"HELP", "SODIAK"}) {
        // Either outcome passes, depending on the resources built in: HELP gives HELP_EN if that
        // resource exists, otherwise HELP.
        const QString english = QString::fromLatin1(name) + QStringLiteral("_EN");
        // Until the English text is built in, the Russian one stands in.
        EXPECT_EQ(languageResourceName(QString::fromLatin1(name)),
                  QFile::exists(rawResourcePath(english)) ? english : QString::fromLatin1(name));
    }
    // Asked while English is still installed, or the unchanged name would prove nothing.
    EXPECT_EQ(languageResourceName(QStringLiteral("MX")), QStringLiteral("MX"));
    installInterfaceLanguage(application, InterfaceLanguage::Russian);
    EXPECT_EQ(languageResourceName(QStringLiteral("SODIAK")), QStringLiteral("SODIAK"));
}

} // namespace

int main(int argc, char** argv) {
    // The tests dereference QCoreApplication::instance(), so the application must exist before
    // RUN_ALL_TESTS and outlive it.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
