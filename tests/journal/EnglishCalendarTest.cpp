// A journal's calendar file made in the English interface: the events read in English, and the product line says
// the language the texts are in.
#include "journal/CalendarExport.h"
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {
const CalendarProgram program{QStringLiteral("Plodvex v.6"), CalendarDomain};
const QDateTime stamp(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC);

DateValue day(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// The interface language is set for the whole process, so it is put back to Russian after each
// test, even one that failed, and English does not leak into the next.
class EnglishCalendar : public ::testing::Test {
protected:
    void TearDown() override { installInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian); }
};

// The language has to be installed before calendarOf() runs, as the texts are made during that
// call. EXPECT is used because ASSERT cannot stand in a function that returns a value.
QByteArray calendarIn(InterfaceLanguage language, const std::vector<JournalRecord>& records) {
    EXPECT_TRUE(installInterfaceLanguage(*QCoreApplication::instance(), language));
    return calendarOf(records, stamp, program).text;
}

TEST_F(EnglishCalendar, EventsAreWrittenInTheLanguageOfTheInterface) {
    // The first result holds one date and becomes a birth event, the second holds two and becomes
    // a conception period.
    const std::vector<JournalRecord> records{
        {QStringLiteral("Smiths"), QStringLiteral("boy - est. birth: 05.02.2008   Aquarius"), day("24.10.1974"),
         day("19.11.1976"), day("15.05.2007")},
        {QStringLiteral("Smiths"), QStringLiteral("girl - 05.02.2007 - 18.11.2009"), day("24.10.1974"),
         day("19.11.1976"), day("01.01.2007")}};
    const QByteArray english = calendarIn(InterfaceLanguage::English, records);
    // The line breaks on both sides make this match the whole line.
    EXPECT_TRUE(english.contains("\r\nPRODID:-//Temarko//Plodvex v.6//EN\r\n")) << english.constData();
    EXPECT_TRUE(english.contains("SUMMARY:Estimated birth date: boy (Smiths)\r\n")) << english.constData();
    EXPECT_TRUE(english.contains("SUMMARY:Period for conception: girl (Smiths)\r\n")) << english.constData();

    // The same records again, so the changed product line comes from the language alone.
    const QByteArray russian = calendarIn(InterfaceLanguage::Russian, records);
    EXPECT_TRUE(russian.contains("\r\nPRODID:-//Temarko//Plodvex v.6//RU\r\n")) << russian.constData();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
