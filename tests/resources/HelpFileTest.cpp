// The Help.txt and Help.en.txt the build lays out for preview and print: the built-in help texts, whole, in
// UTF-8. The built-in help texts "HELP" and "HELP_EN": what tools/make_help.sh makes of tools/help.txt and
// tools/help_en.txt, and laid out so that the help panel finds the heading of every contents entry.
#include "platform/TextLines.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

// Holds the help text against its neighbours at each stage: the laid-out files against the
// resources, the resources against a fresh run of the generator, and their headings against the
// contents entries. Two parameterised suites run once for each language, HelpFile on the laid-out
// files and HelpText on the resources, and a plain test then compares the two languages line by
// line. The resources and files are read anew in each test, so the tests share only constants and
// can run in any order.
struct BuiltHelpFile {
    const char* path;
    const char* resource;
    const char* firstLine;
};

// googletest finds this overload by argument lookup and uses it wherever it shows the parameter.
// Without it the struct would be printed as raw bytes, which here are pointers.
void PrintTo(const BuiltHelpFile& file, std::ostream* out) {
    *out << file.path;
}

class HelpFile : public testing::TestWithParam<BuiltHelpFile> {};

TEST_P(HelpFile, IsTheBuiltInHelpInUtf8) {
    QFile file(QString::fromUtf8(GetParam().path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << GetParam().path;
    const QByteArray bytes = file.readAll();
    // The decoder remembers whether it met an invalid sequence, so hasError() tells something only
    // after decode(). Plain QString::fromUtf8 would put replacement characters in silently.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    ASSERT_FALSE(utf8.hasError()) << GetParam().path << " is not UTF-8";
    // The embedded resource closes with zero bytes, the laid-out file must not carry them over.
    EXPECT_FALSE(bytes.contains('\0'));
    // The line end is part of the comparison, so a longer first line that merely begins with these
    // words does not pass.
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(GetParam().firstLine) + QStringLiteral("\r\n")))
        << text.left(80).toStdString();

    // The resource itself, whatever the interface's language.
    QFile resource(rawResourcePath(QString::fromLatin1(GetParam().resource)));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << GetParam().resource;
    QStringList expected = splitTextLines(resource.readAll());
    // Splitting at the full CR LF pair leaves a lone LF inside its element, where it cannot pass
    // for a line break.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // Text that ends in a line end splits into one more, empty element: "a\r\n" gives "a" and "".
    // Both lists lose their empty tail, so only blank lines between texts count in the comparison.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    EXPECT_EQ(lines, expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpFile,
                         testing::Values(BuiltHelpFile{PLODVEX_BUILT_HELP, "HELP", "ОБЩИЕ сведения"},
                                         BuiltHelpFile{PLODVEX_BUILT_ENGLISH_HELP, "HELP_EN", "GENERAL information"}),
                         [](const testing::TestParamInfo<BuiltHelpFile>& info) {
                             // The name becomes the last part of the test's name, as in
                             // Languages/HelpFile.IsTheBuiltInHelpInUtf8/HELP_EN. It must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.resource);
                         });

namespace {

const QString sourceDir = QStringLiteral(PLODVEX_SOURCE_DIR);
// The leading space belongs to the line: it makes the notice count as indented, so the search for
// further headings passes over it.
const QString notice = QStringLiteral(" <© Temarko, 2026>");

// The entries of the help contents list as the form has them.
QStringList contentsOfTheForm() {
    QFile file(sourceDir + QStringLiteral("/app/pages/JournalPanel.ui"));
    if (!file.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "cannot read " << qPrintable(file.fileName());
    QXmlStreamReader xml(&file);
    QStringList entries;
    bool inList = false;
    // Every widget tag sets the flag anew: the start of LinkBox turns it on, its own end tag or
    // another widget turns it off. Inside, an item opens an empty entry and the string in it fills
    // that entry, so an item without a string still keeps its place in the order.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.name() == QLatin1String("widget")) // the list holds no widgets of its own
            inList = xml.isStartElement() && xml.attributes().value(QLatin1String("name")) == QLatin1String("LinkBox");
        else if (inList && xml.isStartElement() && xml.name() == QLatin1String("item"))
            entries << QString();
        else if (inList && xml.isStartElement() && xml.name() == QLatin1String("string") && !entries.isEmpty())
            entries.last() = xml.readElementText();
    }
    return entries;
}

// The order counts, the capitals do not: headings are matched without regard to case.
const QStringList englishContents = {QStringLiteral("General information"),
                                     QStringLiteral("Installing and removing"),
                                     QStringLiteral("Using the program"),
                                     QStringLiteral("Settings"),
                                     QStringLiteral("What the buttons do"),
                                     QStringLiteral("Managing the journal"),
                                     QStringLiteral("Sending letters"),
                                     QStringLiteral("Names and Signs"),
                                     QStringLiteral("Some advice for future parents")};

struct HelpLanguage {
    const char* resource;
    QStringList contents;
};

void PrintTo(const HelpLanguage& language, std::ostream* out) {
    *out << language.resource;
}

// Gives two views of one resource: the raw bytes for checks of line ends and closing zeros, and
// the lines as the program's own loader splits them. Both come back empty when the resource cannot
// be read.
class HelpText : public testing::TestWithParam<HelpLanguage> {
protected:
    static QByteArray bytes(const char* resource) {
        QFile file(QStringLiteral(":/data/") + QLatin1String(resource));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList lines(const char* resource) {
        return LoadResourceLines(QLatin1String(resource)).value_or(QStringList());
    }
};

TEST_P(HelpText, IsWhatTheGeneratorMakesOfItsSource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess generator;
    generator.start(QStringLiteral("sh"), {sourceDir + QStringLiteral("/tools/make_help.sh"), dir.path()});
    // The result is also false when sh could not be started, so the exit code is looked at only
    // after a run that really ended.
    ASSERT_TRUE(generator.waitForFinished(30000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    QFile made(dir.filePath(QLatin1String(GetParam().resource)));
    ASSERT_TRUE(made.open(QIODevice::ReadOnly));
    // Comparing inside EXPECT_TRUE keeps both whole texts out of the failure message, where
    // EXPECT_EQ would print them.
    EXPECT_TRUE(made.readAll() == bytes(GetParam().resource))
        << "resources/data/" << GetParam().resource << " is out of date: run tools/make_help.sh";
}

TEST_P(HelpText, SeparatesLinesWithCrLfAndEndsWithZeroBytes) {
    const QByteArray help = bytes(GetParam().resource);
    // The explicit length is needed: a byte array made from the bare literal would stop at its
    // first zero and be empty.
    ASSERT_TRUE(help.endsWith(QByteArray("\0\0\0", 3)));
    // The text before the first zero has no closing line end, since CR LF stands between lines
    // here and not after the last one.
    EXPECT_FALSE(help.left(help.indexOf('\0')).endsWith('\n'));
    // If every LF and every CR is counted in a pair, neither occurs alone.
    EXPECT_EQ(help.count('\n'), help.count("\r\n"));
    EXPECT_EQ(help.count('\r'), help.count("\r\n"));
}

// Each entry finds its heading first, in the order of the list; paragraph lines are indented, so none of them can
// be taken for a heading.
TEST_P(HelpText, HasTheHeadingOfEveryContentsEntryInOrder) {
    const QStringList help = lines(GetParam().resource);
    const QStringList& contents = GetParam().contents;
    ASSERT_EQ(contents.size(), 9);
    int previous = -1;
    for (const QString& entry : contents) {
        int found = -1;
        for (int i = 0; i < help.size() && found < 0; ++i) {
            if (help[i].trimmed().compare(entry, Qt::CaseInsensitive) == 0)
                found = i;
        }
        ASSERT_GT(found, previous) << entry.toStdString();
        // The search trims each line and so would also accept an indented one; this demands that
        // the heading itself starts at the margin.
        EXPECT_EQ(help[found], help[found].trimmed()) << entry.toStdString();
        EXPECT_TRUE(found == 0 || help[found - 1].isEmpty()) << entry.toStdString();
        previous = found;
    }
    // One section, the days for conception, has no contents entry: its heading is the only other line that is not
    // indented, with its first word in capitals as every heading has.
    int otherHeadings = 0;
    for (const QString& line : help) {
        // Here the line is compared untrimmed, so only headings at the margin are taken as those
        // of the contents.
        const bool heading = std::any_of(contents.begin(), contents.end(), [&line](const QString& entry) {
            return line.compare(entry, Qt::CaseInsensitive) == 0;
        });
        if (heading || line.isEmpty() || line.startsWith(u' '))
            continue;
        ++otherHeadings;
        // "GENERAL information" gives "GENERAL", which equals its own upper case; the words after
        // it are free.
        const QString firstWord = line.section(u' ', 0, 0);
        EXPECT_EQ(firstWord, firstWord.toUpper()) << line.toStdString();
    }
    EXPECT_EQ(otherHeadings, 1);
    ASSERT_FALSE(help.isEmpty());
    EXPECT_EQ(help.last(), notice);
}

// The Russian entries are read from the form, so a changed entry there must be matched by a
// heading in the help. googletest asks for these values while it registers the tests, before a
// test body runs.
INSTANTIATE_TEST_SUITE_P(Languages, HelpText,
                         testing::Values(HelpLanguage{"HELP", contentsOfTheForm()},
                                         HelpLanguage{"HELP_EN", englishContents}),
                         [](const testing::TestParamInfo<HelpLanguage>& info) {
                             return std::string(info.param.resource);
                         });

// The English help stands line for line where the Russian one does, so both have the same sections.
TEST(HelpTextInEnglish, HasTheLayoutOfTheRussianHelpAndNoCyrillicLetter) {
    const QStringList russian = LoadResourceLines(QStringLiteral("HELP")).value_or(QStringList());
    const QStringList english = LoadResourceLines(QStringLiteral("HELP_EN")).value_or(QStringList());
    ASSERT_FALSE(russian.isEmpty());
    // This has to stop the test, because the loop below uses one index for both lists.
    ASSERT_EQ(english.size(), russian.size());
    // Sorts a line into blank (0), indented (1) or at the margin (2). Only this layout is compared
    // between the languages, not the wording or the length of a line.
    const auto kind = [](const QString& line) { return line.isEmpty() ? 0 : line.startsWith(u' ') ? 1 : 2; };
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    for (int i = 0; i < english.size(); ++i) {
        EXPECT_EQ(kind(english[i]), kind(russian[i])) << i << " " << english[i].left(40).toStdString();
        EXPECT_FALSE(english[i].contains(cyrillic)) << i << " " << english[i].left(40).toStdString();
    }
}

} // namespace
