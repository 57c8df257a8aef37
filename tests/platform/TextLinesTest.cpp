/*
 * Checks how raw bytes become lines of text, first by splitting byte arrays directly, then by
 * loading whole files and resources. The splitting cases are rows of a table run by a single test.
 * The file cases share a fixture that makes a temporary folder the working folder, so a file can
 * be asked for by bare name as well as by full path.
 */
#include "platform/TextLines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct LinesRow {
    const char* name;
    QByteArray bytes;
    QStringList lines;
};

const QString eva = QStringLiteral("Ева");

// Rows with a zero byte give their length, because QByteArray built from a plain literal stops at
// the first zero: "a\nb\0c\nd" would shrink from 7 bytes to 3 and test nothing.
const LinesRow linesRows[] = {
    {"CR LF", QByteArray("a\r\nb"), {"a", "b"}},
    {"lone CR", QByteArray("a\rb"), {"a", "b"}},
    {"lone LF", QByteArray("a\nb"), {"a", "b"}},
    {"mixed", QByteArray("a\r\nb\rc\nd"), {"a", "b", "c", "d"}},
    {"LF CR is two ends", QByteArray("a\n\rb"), {"a", "", "b"}},
    {"CR CR LF is two ends", QByteArray("a\r\r\nb"), {"a", "", "b"}},
    {"trailing CR LF", QByteArray("a\r\nb\r\n"), {"a", "b"}},
    {"trailing lone CR", QByteArray("a\r"), {"a"}},
    {"empty lines in the middle", QByteArray("a\r\n\r\n\nb"), {"a", "", "", "b"}},
    {"only a terminator", QByteArray("\r\n"), {""}},
    {"nothing", QByteArray(), {}},
    {"zero byte ends the text", QByteArray("a\nb\0c\nd", 7), {"a", "b"}},
    {"zero byte inside CR LF", QByteArray("ab\r\0\nc", 6), {"ab"}},
    {"zero byte first", QByteArray("\0a\nb", 4), {}},
    {"Windows-1251", QByteArray("\xC5\xE2\xE0\r\n\xC0\xE4\xE0\xEC"), {eva, QStringLiteral("Адам")}},
};

TEST(TextLines, SplitsAtEveryLineEnd) {
    for (const LinesRow& row : linesRows)
        EXPECT_EQ(splitTextLines(row.bytes), row.lines) << row.name;
}

class LoadFileLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previous); }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir folder;
    QString previous;
};

TEST_F(LoadFileLinesTest, ExistingFileReplacesTheList) {
    write(QStringLiteral("MX"), QByteArray("\xC0\xE4\xE0\xEC\r\n\r\n\xC5\xE2\xE0\r\n"));
    QStringList lines = {QStringLiteral("old"), QStringLiteral("older")};
    EXPECT_TRUE(LoadFileLines(QStringLiteral("MX"), lines)); // a bare name: the working folder
    // QString() stands for the blank middle line; Qt compares null and empty strings as equal, so
    // either passes.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Адам"), QString(), eva}));
}

TEST_F(LoadFileLinesTest, EmptyFileEmptiesTheList) {
    write(QStringLiteral("DX"), QByteArray());
    QStringList lines = {QStringLiteral("old")};
    EXPECT_TRUE(LoadFileLines(folder.filePath(QStringLiteral("DX")), lines));
    EXPECT_TRUE(lines.isEmpty());
}

TEST_F(LoadFileLinesTest, MissingFileLeavesTheListAlone) {
    QStringList lines = {QStringLiteral("old")};
    EXPECT_FALSE(LoadFileLines(QStringLiteral("MM"), lines));
    EXPECT_FALSE(LoadFileLines(folder.filePath(QStringLiteral("none/MM")), lines));
    // Checked after both failed calls, so neither may touch the list.
    EXPECT_EQ(lines, QStringList{QStringLiteral("old")});
}

TEST(LoadResourceLines, MissingResourceGivesNothing) {
    EXPECT_EQ(LoadResourceLines(QStringLiteral("NO SUCH RESOURCE")), std::nullopt);
}

} // namespace
