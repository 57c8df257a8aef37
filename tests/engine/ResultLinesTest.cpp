/*
 * Checks that result lines can be read back: what forecastLine and periodLine build goes through
 * readForecastLine and readPeriodLine and must return the values it was built from. The two
 * formats must also stay apart, so a line of one kind is offered to the other kind's reader, which
 * has to refuse it. Near misses of both formats must be refused by both readers.
 */
#include "TestDates.h"
#include "engine/Forecast.h"

#include <utility>

namespace {

TEST(ResultLines, ForecastLinesReadBackAsBuilt) {
    struct Row {
        const char* conception;
        bool boy;
    };
    for (const Row row : {Row{"15.05.2007", true}, Row{"04.02.2007", false}, Row{"01.04.2006", false}}) {
        const DateValue conception = day(row.conception);
        // The second date decides the sex here: equal to the conception it gives a boy line, one
        // day later a girl line.
        const QString line = forecastLine(conception, row.boy ? conception : conception + 1);
        const std::optional<ForecastReading> reading = readForecastLine(line);
        ASSERT_TRUE(reading) << line.toStdString();
        EXPECT_EQ(reading->boy, row.boy);
        EXPECT_EQ(reading->birth, conception + PregnancyDays);
        // The sign is whatever follows the first run of three spaces, so those spaces are part of
        // the format.
        EXPECT_EQ(reading->sign, line.section(QStringLiteral("   "), 1));
        EXPECT_FALSE(readPeriodLine(line));
    }
}

TEST(ResultLines, PeriodLinesReadBackAsBuilt) {
    // The second period is one day long: its first day is its last.
    for (const auto& [start, last] : {std::pair{"05.02.2007", "18.11.2009"}, std::pair{"01.01.1985", "01.01.1985"}}) {
        for (const bool boy : {true, false}) {
            const QString line = periodLine(boy, day(start), day(last));
            const std::optional<PeriodReading> reading = readPeriodLine(line);
            ASSERT_TRUE(reading) << line.toStdString();
            EXPECT_EQ(reading->boy, boy);
            EXPECT_EQ(reading->start, day(start));
            EXPECT_EQ(reading->end, day(last));
            EXPECT_FALSE(readForecastLine(line));
        }
    }
}

TEST(ResultLines, OtherTextsAreNeitherForecastNorPeriod) {
    const char* const texts[] = {
        "Отцу еще нет 18 лет!",
        "Отцу больше 90 лет!",
        "",
        "мальчик - п.д.р: 19.02.2008   ",         // no sign
        "мальчик - п.д.р: 19.02.2008   Водолей!", // more than a sign
        "мальчик - п.д.р: 31.02.2008   Водолей",  // no such day
        "мальчик - 05.02.2007 - 19.11.20",        // cut by the record's capacity
        "мальчик - 19.11.2009 - 05.02.2007",      // a period ends before it starts
        "сын - 05.02.2007 - 19.11.2009",
        "мальчик-05.02.2007-19.11.2009",
    };
    // Both readers see each text, so a flawed line of one kind may not slip through as the other.
    for (const char* text : texts) {
        EXPECT_FALSE(readForecastLine(QString::fromUtf8(text))) << text;
        EXPECT_FALSE(readPeriodLine(QString::fromUtf8(text))) << text;
    }
}

} // namespace
