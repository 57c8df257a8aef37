// The user's list files as other editors leave them: zero bytes, byte order marks, broken encodings, and two
// windows adding to one list at once.
#include "platform/ListFile.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// No byte order mark is written, since WriteBom is not among the flags. Callers put the mark in
// front themselves.
QByteArray utf16(const QString& text, QStringConverter::Encoding encoding) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

// One file content and what decoding it must give. `whole` is false when some bytes could not be
// decoded and a replacement character stands in their place.
struct DecodeRow {
    const char* name;
    QByteArray bytes;
    QStringList lines;
    ListEncoding encoding;
    bool whole;
};

// The empty third entry stands for a blank line, and in the first row for a line that holds only a
// zero byte.
const QStringList fiveNames = {QStringLiteral("Анна"), QStringLiteral("Борис"), QString(), QStringLiteral("Вера"),
                               QStringLiteral("Глеб")};

TEST(ListFileDecoding, EveryLineInItsEncoding) {
    const QString text = QStringLiteral("Анна\r\nБорис\r\n\r\nВера\r\nГлеб\r\n");
    // Literals with a zero byte are given their length, or the array would end at the zero:
    // "Ann\0junk\nBob" is 3 + 1 + 4 + 1 + 3 = 12 bytes. In the broken UTF-8 row, C3 opens a
    // two-byte character but "(" cannot continue it, so a replacement character comes before the
    // "(". In the odd UTF-16 row the final "B" is half a unit and gives one replacement character.
    const DecodeRow rows[] = {
        // A zero byte ends its line's text; the lines after it are still read.
        {"zero line",
         cp1251::encode(QStringLiteral("Анна\r\nБорис\r\n")) + QByteArray("\0\r\n", 3) +
             cp1251::encode(QStringLiteral("Вера\r\nГлеб\r\n")),
         fiveNames, ListEncoding::Cp1251, true},
        {"zero inside a line", QByteArray("Ann\0junk\nBob", 12), {"Ann", "Bob"}, ListEncoding::Cp1251, true},
        {"utf-8 mark", "\xEF\xBB\xBF" + text.toUtf8(), fiveNames, ListEncoding::Utf8, true},
        {"utf-16 little-endian mark", "\xFF\xFE" + utf16(text, QStringConverter::Utf16LE), fiveNames,
         ListEncoding::Utf16LE, true},
        {"utf-16 big-endian mark", "\xFE\xFF" + utf16(text, QStringConverter::Utf16BE), fiveNames,
         ListEncoding::Utf16BE, true},
        {"broken utf-8",
         "\xEF\xBB\xBF"
         "Ann\r\n\xC3(\r\n",
         {"Ann", QString(QChar::ReplacementCharacter) + '('},
         ListEncoding::Utf8,
         false},
        {"odd utf-16",
         "\xFF\xFE" + utf16(QStringLiteral("Ann\r\n"), QStringConverter::Utf16LE) + "B",
         {"Ann", QString(QChar::ReplacementCharacter)},
         ListEncoding::Utf16LE,
         false},
        {"lone CR and LF, no last line end", "a\rb\nc", {"a", "b", "c"}, ListEncoding::Cp1251, true},
    };
    for (const DecodeRow& row : rows) {
        const ListFile list = decodeListFile(row.bytes);
        EXPECT_EQ(list.lines, row.lines) << row.name;
        EXPECT_EQ(list.encoding, row.encoding) << row.name;
        EXPECT_EQ(list.whole, row.whole) << row.name;
        // Writing back gives the same bytes only if decoding dropped nothing and the last line had
        // its end. Of these rows the UTF-8 one qualifies; UTF-16 text has zero bytes in its line
        // ends and is checked through changeListFile below.
        if (row.whole && row.bytes.endsWith('\n') && !row.bytes.contains('\0')) {
            EXPECT_EQ(encodeListFile(list.lines, list.encoding), row.bytes) << row.name;
        }
    }
}

// Windows-1251 has the Cyrillic letters but no Chinese ones, while UTF-16 can hold both.
TEST(ListFileEncoding, WhatWindows1251CannotCarry) {
    EXPECT_TRUE(encodable(QStringLiteral("ева@пример.рф"), ListEncoding::Cp1251));
    EXPECT_FALSE(encodable(QStringLiteral("李@example.cn"), ListEncoding::Cp1251));
    EXPECT_TRUE(encodable(QStringLiteral("李@example.cn"), ListEncoding::Utf16LE));
}

class ListFileChange : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // Only the name is fixed here. The file does not exist until a test writes it.
    QString path() const { return dir.filePath("MX"); }
    // The file is closed when the function returns, so the bytes are on disk before changeListFile
    // reads them.
    void write(const QByteArray& bytes) const {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The marker text tells a file that cannot be opened from an empty one.
    QByteArray bytes() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    QTemporaryDir dir;
};

TEST_F(ListFileChange, AListThatDidNotDecodeIsNotRewritten) {
    // The literal is split because "A" is a hexadecimal digit and would otherwise be read as part
    // of the \xBF escape.
    const QByteArray broken = "\xEF\xBB\xBF"
                              "Ann\r\n\xC3(\r\n";
    write(broken);
    QStringList written;
    // An empty result means success; otherwise it is the reason to show the user. The added name
    // must not reach the file here, since writing the list back would replace the undecodable
    // bytes for good.
    const QString failure = changeListFile(
        path(), [](ListFile& list) { list.lines << "Dmitry"; }, written);
    EXPECT_TRUE(failure.contains(QStringLiteral("не удалось прочитать целиком"))) << failure.toStdString();
    EXPECT_EQ(bytes(), broken);
}

TEST_F(ListFileChange, AListIsWrittenBackInItsOwnEncoding) {
    // 李 does not exist in Windows-1251, so the list would be damaged if it were written back in
    // that encoding.
    write("\xFF\xFE" + utf16(QStringLiteral("Анна\r\n李\r\n"), QStringConverter::Utf16LE));
    QStringList written;
    ASSERT_EQ(changeListFile(
                  path(), [](ListFile& list) { list.lines << "Dmitry"; }, written),
              QString());
    // `written` receives the complete list as saved, including the line just added.
    EXPECT_EQ(written, QStringList({QStringLiteral("Анна"), QStringLiteral("李"), "Dmitry"}));
    EXPECT_EQ(bytes(), "\xFF\xFE" + utf16(QStringLiteral("Анна\r\n李\r\nDmitry\r\n"), QStringConverter::Utf16LE));
}

// Several processes add names to one list at the same time; each reads the list anew under the lock, so none is
// lost.
TEST_F(ListFileChange, ProcessesAddingAtOnceLoseNothing) {
    // The list does not exist yet, so the processes also compete to create it.
    constexpr int processes = 3;
    constexpr int names = 40;
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit on both paths. A normal return would run the remaining
        // tests a second time and destroy the temporary folder while the other processes still
        // write in it.
        if (child == 0) {
            for (int n = 0; n < names; ++n) {
                QStringList written;
                // Process and counter make each name unique, from P0N0 to P2N39, so a lost one
                // shows in the count.
                const QString name = QStringLiteral("P%1N%2").arg(p).arg(n);
                if (!changeListFile(
                         path(), [&name](ListFile& list) { list.lines << name; }, written)
                         .isEmpty())
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        // Each child must have ended before the list is read below. Its exit code is the only way
        // a failure inside it reaches the test.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QStringList lines = decodeListFile(bytes()).lines;
    // 120 different names show that none was lost, and 120 lines in total show that none was
    // written twice.
    EXPECT_EQ(QSet<QString>(lines.cbegin(), lines.cend()).size(), processes * names);
    EXPECT_EQ(lines.size(), processes * names);
}

} // namespace
