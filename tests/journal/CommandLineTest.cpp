/*
 * Checks how the words of a command line become a CommandLine, and what a check writes to a
 * journal. Most tests pass one string to parse(), which makes the word list for
 * parseCommandLine(), and then read the action, the text and the values taken. Refused lines come
 * from one table, a test for each row. The CheckToJournal tests go on to checkToJournal() and read
 * the records back, with the current folder moved to a temporary one because the journal names are
 * relative to it. The last test asks opensWindow(), which is given argc and argv instead of a
 * CommandLine.
 */
#include "journal/CommandLine.h"

#include "engine/Forecast.h"
#include "journal/JournalFile.h"
#include "journal/StartNames.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using Action = CommandLine::Action;

// Splits at spaces and drops empty pieces, so neither a value with a space in it nor an empty word
// can be passed this way; such a case needs its own QStringList. The program name goes first, as
// in argv.
CommandLine parse(const char* arguments) {
    QStringList list = QString::fromUtf8(arguments).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.prepend(QStringLiteral("plodvex"));
    return parseCommandLine(list);
}

DateValue dateOf(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// The journal name stays empty here, while a check without --journal gets DefaultJournalName.
TEST(CommandLine, NoArgumentsOpenTheWindowOnTheStoredJournal) {
    const CommandLine line = parse("");
    EXPECT_EQ(line.action, Action::OpenWindow);
    EXPECT_TRUE(line.journal.isEmpty());
}

TEST(CommandLine, JournalOptionNamesTheStartJournal) {
    const CommandLine line = parse("--journal Иванов");
    EXPECT_EQ(line.action, Action::OpenWindow);
    EXPECT_EQ(line.journal, QStringLiteral("Иванов"));
}

TEST(CommandLine, HelpListsTheOptionsAndVersionNamesTheRelease) {
    const CommandLine help = parse("--help");
    EXPECT_EQ(help.action, Action::ShowHelp);
    for (const char* option : {"--journal", "--check", "--alias", "--version", "--help", "--lang <ru|en>"})
        EXPECT_TRUE(help.text.contains(QString::fromLatin1(option))) << option;
    const CommandLine version = parse("-v");
    EXPECT_EQ(version.action, Action::ShowVersion);
    EXPECT_EQ(version.text, QStringLiteral("plodvex 6.0\n"));
}

TEST(CommandLine, HelpIsRussianAndEachOptionStandsBesideItsMeaning) {
    // "--help-all" is answered with the same text, which must not mention that option itself.
    for (const char* asked : {"--help", "-h", "-?", "--help-all"}) {
        const QString text = parse(asked).text;
        SCOPED_TRACE(asked);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Использование: plodvex [параметры] [Адам Ева ДатаХ]\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\nПараметры:\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\nАргументы:\n")));
        for (const char* english : {"Usage", "Options", "Arguments", "Displays", "help-all"})
            EXPECT_FALSE(text.contains(QString::fromLatin1(english))) << english;
        const QStringList lines = text.split(QLatin1Char('\n'));
        // QString::size() counts a Cyrillic letter as one, so the limit is 79 characters and not
        // 79 bytes of UTF-8.
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 79) << line.toStdString();
        // Each term keeps its two leading spaces and a closing one, so it matches a whole entry at
        // the start of a line, and the meaning has to stand on that same line.
        const std::pair<const char*, const char*> rows[] = {
            {"  -h, --help ", "Показать эту справку."},        {"  -v, --version ", "Показать версию программы."},
            {"  --journal <имя> ", "Начать с логфайла <имя>"}, {"  --alias <псевдоним> ", "Псевдоним пары для --check"},
            {"  --check ", "Без окна: проверить ДатуХ"},
        };
        for (const auto& [term, meaning] : rows) {
            const auto row = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
                return line.startsWith(QString::fromUtf8(term));
            });
            // Stops the test when no line matched, as the next check reads through the iterator.
            ASSERT_NE(row, lines.end()) << term;
            EXPECT_TRUE(row->contains(QString::fromUtf8(meaning))) << row->toStdString();
        }
    }
}

struct AcceptedCase {
    const char* arguments;
    const char* journal;
    const char* alias;
};

TEST(CommandLine, ValuesAreTakenInEveryUsualForm) {
    // Among the forms: of a repeated option the last value wins (A, then B, gives B), options may
    // follow the dates, and "--" ends the options. An alias that was not given is expected empty.
    const AcceptedCase cases[] = {
        {"--journal=Иванов", "Иванов", ""},
        {"--journal -x", "-x", ""}, // the word after an option that needs a value is its value
        {"--journal A --journal B", "B", ""},
        {"--check --alias=Пара 1.1.1970 1.1.1972 1.1.2000 --journal J", "J", "Пара"},
        {"--check --alias A -- 1.1.1970 1.1.1972 1.1.2000", "Default", "A"},
        // Twenty characters is the most an alias holds; in Cyrillic that is forty bytes of UTF-8.
        {"--check --alias Пара-двадцать-знаков 1.1.1970 1.1.1972 1.1.2000", "Default", "Пара-двадцать-знаков"},
        {"--check --alias=12345678901234567890 1.1.1970 1.1.1972 1.1.2000", "Default", "12345678901234567890"},
    };
    for (const AcceptedCase& c : cases) {
        const CommandLine line = parse(c.arguments);
        // The rows mix window starts and checks, so the action is only required not to be a
        // refusal, and the message is printed if it is one.
        EXPECT_NE(line.action, Action::Refuse) << c.arguments << ": " << line.text.toStdString();
        EXPECT_EQ(line.journal, QString::fromUtf8(c.journal)) << c.arguments;
        EXPECT_EQ(line.alias, QString::fromUtf8(c.alias)) << c.arguments;
    }
}

TEST(CommandLine, LangChoosesTheLanguageOfThisStart) {
    // No value means the line did not choose a language, which is different from choosing Russian.
    EXPECT_EQ(parse("").language, std::nullopt);
    const CommandLine english = parse("--lang en");
    EXPECT_EQ(english.action, Action::OpenWindow);
    EXPECT_EQ(english.language, InterfaceLanguage::English);
    // The code is taken in capitals too, and giving the option twice is no error; the journal
    // named between the two is kept.
    const CommandLine russian = parse("--lang=RU --journal J --lang ru");
    EXPECT_EQ(russian.action, Action::OpenWindow);
    EXPECT_EQ(russian.language, InterfaceLanguage::Russian);
    EXPECT_EQ(russian.journal, QStringLiteral("J"));
    EXPECT_EQ(parse("--lang en --check --alias A 24.10.1974 19.11.1976 01.06.2027").action, Action::Check);
}

TEST(CommandLine, CheckTakesThePairAndItsThreeDates) {
    // The last date is typed without leading zeros and must equal 01.06.2027 below. The order of
    // the dates is father, mother, ДатаХ.
    const CommandLine line = parse("--check --alias Ivanovs 24.10.1974 19.11.1976 1.6.2027");
    ASSERT_EQ(line.action, Action::Check) << line.text.toStdString();
    EXPECT_EQ(line.journal, DefaultJournalName);
    EXPECT_EQ(line.alias, QStringLiteral("Ivanovs"));
    EXPECT_EQ(line.fatherBirth, dateOf("24.10.1974"));
    EXPECT_EQ(line.motherBirth, dateOf("19.11.1976"));
    EXPECT_EQ(line.dataX, dateOf("01.06.2027"));
}

struct RefusedCase {
    const char* arguments;
    const char* reason; // a part of the message
};

// GoogleTest finds this by the namespace of its argument, so it has to stay beside RefusedCase; a
// failing case is then named by its command line and not by the bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.arguments;
}

class RefusedCommandLine : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommandLine, IsRefusedWithARussianReason) {
    const CommandLine line = parse(GetParam().arguments);
    EXPECT_EQ(line.action, Action::Refuse);
    EXPECT_TRUE(line.text.contains(QString::fromUtf8(GetParam().reason))) << line.text.toStdString();
    EXPECT_TRUE(line.text.contains(QStringLiteral("plodvex --help")));
}

// Several rows sit just past a limit: 21 characters of alias where 20 are accepted above, two or
// four dates instead of three, and 31.02.1976, a day that does not exist. Letters an alias cannot
// hold are listed one by one with their code points, and the emoji counts as one character,
// U+1F600, though QString stores it in two units.
const RefusedCase RefusedCases[] = {
    {"--nonsense", "неизвестный параметр \"--nonsense\"."},
    {"--bogus=1", "неизвестный параметр \"--bogus\"."},
    {"-vx", "неизвестный параметр \"-vx\"."},
    // A long option of one letter is named as typed, not as the short option it resembles.
    {"--h", "неизвестный параметр \"--h\"."},
    {"--v=1", "неизвестный параметр \"--v\"."},
    {"--journal", "после --journal нужно значение <имя>."},
    {"--check --alias", "после --alias нужно значение <псевдоним>."},
    {"--journal=", "после --journal нужно имя логфайла."},
    {"--check=yes --alias A 24.10.1974 19.11.1976 01.06.2027", "параметр --check не принимает значения."},
    {"24.10.1974", "лишние аргументы"},
    {"--alias A", "--alias действует только"},
    {"--check 24.10.1974 19.11.1976 01.06.2027", "нужен псевдоним"},
    {"--check --alias A 24.10.1974 19.11.1976", "три даты"},
    {"--check --alias A 24.10.1974 19.11.1976 01.06.2027 02.06.2027", "три даты"},
    {"--check --alias A 24.10.1974 31.02.1976 01.06.2027", "неверная дата \"31.02.1976\""},
    {"--check --alias A 24.10.1974 19.11.1976 завтра", "неверная дата"},
    {"--check --alias 123456789012345678901 24.10.1974 19.11.1976 01.06.2027", "длиннее 20"},
    {"--check --alias Zoë 24.10.1974 19.11.1976 01.06.2027", "\"ë\" (U+00EB)"},
    {"--check --alias Ñandú 24.10.1974 19.11.1976 01.06.2027", "\"Ñ\" (U+00D1), \"ú\" (U+00FA)"},
    {"--check --alias Пара😀 24.10.1974 19.11.1976 01.06.2027", "\"😀\" (U+1F600)"},
    {"--lang de", "неизвестный язык \"de\": --lang принимает ru (русский) или en (английский)."},
    {"--lang=", "неизвестный язык \"\""},
    {"--lang", "после --lang нужно значение <ru|en>."},
};
// The tests are numbered by the position of their row from 0, so a row put in the middle renumbers
// those after it.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedCommandLine, ::testing::ValuesIn(RefusedCases));

// The text the window puts in an empty alias field is no alias, however it is passed.
TEST(CommandLine, TheAliasPromptIsRefused) {
    // The lists are made by hand because parse() would cut the prompt at any space in it.
    const QStringList dates = {QStringLiteral("24.10.1974"), QStringLiteral("19.11.1976"),
                               QStringLiteral("01.06.2027")};
    const QStringList rows[] = {
        QStringList{QStringLiteral("plodvex"), QStringLiteral("--check"), QStringLiteral("--alias"), AliasPrompt} +
            dates,
        QStringList{QStringLiteral("plodvex"), QStringLiteral("--check"), QStringLiteral("--alias=") + AliasPrompt} +
            dates,
    };
    for (const QStringList& arguments : rows) {
        const CommandLine line = parseCommandLine(arguments);
        EXPECT_EQ(line.action, Action::Refuse) << arguments.join(' ').toStdString();
        EXPECT_TRUE(line.text.contains(QStringLiteral("нужен псевдоним пары"))) << line.text.toStdString();
    }
}

// The current folder belongs to the whole process, so TearDown() puts it back for the tests that
// follow. It runs before the members are destroyed, so the temporary folder is no longer the
// current one when it is removed.
class CheckToJournal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }
    QTemporaryDir folder;
    QString previous;
};

TEST_F(CheckToJournal, WritesTheForecastOfTheWindowAsOneRecordOfThePair) {
    const CommandLine line = parse("--journal Pairs --check --alias Ivanovs 24.10.1974 19.11.1976 01.06.2027");
    ASSERT_EQ(line.action, Action::Check);
    const QString result = checkToJournal(line);
    const DateValue dataX = dateOf("01.06.2027");
    // The expected line is computed straight from the engine with the same dates, so this test
    // compares the two paths and does not fix the wording of the forecast.
    EXPECT_EQ(result, forecastLine(dataX, Nascodate(true, dataX, dateOf("24.10.1974"), dateOf("19.11.1976"), {})));

    std::vector<JournalRecord> records;
    readRecords(QStringLiteral("Pairs.log"), records);
    // Exactly one record: a second would mean the check was written twice. The test stops here if
    // there is none, as records[0] would not exist.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].pairAlias, QStringLiteral("Ivanovs"));
    EXPECT_EQ(records[0].resultText, result);
    EXPECT_EQ(records[0].faterBirth, dateOf("24.10.1974"));
    EXPECT_EQ(records[0].mutterBirth, dateOf("19.11.1976"));
    EXPECT_EQ(records[0].dataX, dataX);
}

TEST_F(CheckToJournal, FatherOutsideTheAgeLimitsIsWrittenAsTheRefusalLine) {
    // Born on 24.10.2010, the father is 16 on 01.06.2027. The line still parses as a check; the
    // age is judged in checkToJournal(), which returns the refusal and records it like a forecast.
    const CommandLine line = parse("--check --alias Young 24.10.2010 19.11.1976 01.06.2027");
    ASSERT_EQ(line.action, Action::Check);
    EXPECT_EQ(checkToJournal(line), QStringLiteral("Отцу еще нет 18 лет!"));
    std::vector<JournalRecord> records;
    readRecords(QStringLiteral("Default.log"), records);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].resultText, QStringLiteral("Отцу еще нет 18 лет!"));
}

TEST_F(CheckToJournal, JournalThatCannotBeWrittenThrowsItsMessage) {
    // A plain file stands where the journal's folder would have to be, so opening a journal under
    // it fails whatever the user's rights are. Parsing accepts the name; the error appears only on
    // writing.
    QFile blocker(QStringLiteral("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const CommandLine line = parse("--journal file/Pairs --check --alias A 24.10.1974 19.11.1976 01.06.2027");
    ASSERT_EQ(line.action, Action::Check);
    EXPECT_THROW(checkToJournal(line), JournalError);
}

TEST(CommandLine, OnlyTheWindowNeedsADisplay) {
    // The vector is a copy, so the program name can be inserted. It has no closing null pointer
    // and points at string literals, so opensWindow() has to go by the count and must not write to
    // the words.
    const auto opens = [](std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "plodvex");
        return opensWindow(int(arguments.size()), const_cast<char**>(arguments.data()));
    };
    EXPECT_TRUE(opens({}));
    EXPECT_TRUE(opens({"--journal", "X", "-platform", "offscreen"}));
    EXPECT_FALSE(opens({"--help"}));
    EXPECT_FALSE(opens({"--version"}));
    EXPECT_FALSE(opens({"--journal", "X", "--check", "--alias", "A", "1.1.1970", "1.1.1972", "1.1.2000"}));
    EXPECT_FALSE(opens({"--nonsense"}));
    EXPECT_FALSE(opens({"--h"})); // refused, not taken for one of Qt's options
    // Qt's own options are taken out by QApplication before the command line is read.
    EXPECT_TRUE(opens({"--check", "--alias", "A", "1.1.1970", "1.1.1972", "1.1.2000", "-platform", "offscreen"}));
}

} // namespace
