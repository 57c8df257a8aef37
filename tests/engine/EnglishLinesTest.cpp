// The result lines in English, as a journal made in the English interface holds them, and the lines of either
// language read back in the other: a journal outlives a change of the desktop's language.
#include "TestDates.h"
#include "engine/FertileDays.h"
#include "engine/Forecast.h"
#include "engine/Zodiac.h"
#include "platform/QtTranslations.h"

#include <QCoreApplication>

namespace {

class EnglishLines : public ::testing::Test {
protected:
    // The language belongs to the application object that all tests share. Restoring it here works
    // even when a fatal assertion has left the test early.
    void TearDown() override { installInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian); }
    // A failed ASSERT returns from this function only; the calling test runs on with the failure
    // recorded.
    static void speak(InterfaceLanguage language) {
        ASSERT_TRUE(installInterfaceLanguage(*QCoreApplication::instance(), language));
    }
};

TEST_F(EnglishLines, AreWrittenInEnglish) {
    speak(InterfaceLanguage::English);
    const DateValue conception = day("15.05.2007");
    // Both arguments are the same day, and the line comes out as a boy's.
    EXPECT_EQ(forecastLine(conception, conception), QStringLiteral("boy - est. birth: 05.02.2008   Aquarius"));
    EXPECT_EQ(periodLine(false, day("05.02.2007"), day("18.11.2009")),
              QStringLiteral("girl - 05.02.2007 - 18.11.2009"));
    EXPECT_EQ(refusalLine(FatherTooYoung, AgeLimits{}), QStringLiteral("The father is not yet 18!"));
    EXPECT_EQ(dayCountText(1), QStringLiteral("1 day"));
    EXPECT_EQ(dayCountText(4), QStringLiteral("4 days"));
    EXPECT_EQ(signName(12), QStringLiteral("Sagittarius"));
    // Switching within one test shows that the texts follow the language at the time of the call
    // and are not kept from their first use.
    speak(InterfaceLanguage::Russian);
    EXPECT_EQ(forecastLine(conception, conception), QStringLiteral("мальчик - п.д.р: 05.02.2008   Водолей"));
    EXPECT_EQ(dayCountText(1), QStringLiteral("1 день"));
    EXPECT_EQ(dayCountText(4), QStringLiteral("4 дня"));
    // Russian has three plural forms where English has two: 11 ends in 1 like "1 день" but takes
    // the form of the larger numbers.
    EXPECT_EQ(dayCountText(11), QStringLiteral("11 дней"));
}

TEST_F(EnglishLines, LinesOfEitherLanguageReadBackInEither) {
    struct Line {
        const char* text;
        bool forecast; // else a period
        bool boy;
    };
    // Lines of both languages stand side by side, so whichever language is installed, some of them
    // are foreign to it.
    const Line lines[] = {
        {"boy - est. birth: 05.02.2008   Aquarius", true, true},
        {"мальчик - п.д.р: 05.02.2008   Водолей", true, true},
        {"girl - est. birth: 05.02.2008   Aquarius", true, false},
        {"girl - 05.02.2007 - 18.11.2009", false, false},
        {"мальчик - 05.02.2007 - 18.11.2009", false, true},
    };
    for (const InterfaceLanguage language : {InterfaceLanguage::English, InterfaceLanguage::Russian}) {
        speak(language);
        for (const Line& line : lines) {
            const QString text = QString::fromUtf8(line.text);
            SCOPED_TRACE(line.text);
            const std::optional<ForecastReading> forecast = readForecastLine(text);
            const std::optional<PeriodReading> period = readPeriodLine(text);
            // Exactly one of the two readers may accept a line. These checks are fatal because the
            // code below dereferences the period whenever there is no forecast.
            ASSERT_EQ(forecast.has_value(), line.forecast);
            ASSERT_EQ(period.has_value(), !line.forecast);
            EXPECT_EQ(forecast ? forecast->boy : period->boy, line.boy);
            if (forecast) {
                EXPECT_EQ(forecast->birth, day("05.02.2008"));
                EXPECT_EQ(forecast->sign, signName(2)); // named in the interface's language
            } else {
                EXPECT_EQ(period->end, day("18.11.2009"));
            }
            EXPECT_FALSE(isRefusalLine(text));
        }
        // A refusal must be recognised in both languages too, for the age limits as well as for
        // the end of the calendar.
        for (const char* refusal :
             {"The father is not yet 18!", "The father is over 90!", "Отцу еще нет 18 лет!", "Отцу больше 90 лет!",
              "The birth date falls after 31.12.9999, the end of the calendar!",
              "Период выходит за 31.12.9999, конец календаря!"})
            EXPECT_TRUE(isRefusalLine(QString::fromUtf8(refusal))) << refusal;
        // Near misses that no reader may accept: a forecast line with a mark after the sign, a
        // period that ends before it starts, and a plain word.
        for (const char* other : {"boy - est. birth: 05.02.2008   Водолей!", "boy - 18.11.2009 - 05.02.2007", "Result"})
            EXPECT_FALSE(readForecastLine(QString::fromUtf8(other)) || readPeriodLine(QString::fromUtf8(other)) ||
                         isRefusalLine(QString::fromUtf8(other)))
                << other;
    }
}

} // namespace

// The tests need their own main because the fixture dereferences QCoreApplication::instance(): the
// application must exist before the first test and outlive the last.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
