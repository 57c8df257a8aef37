/*
 * Tests the name lists: category codes, Russian sorting, insertion without duplicates, and the
 * user's own list files. The first tests work on lists in memory. Those on OwnListFile write bytes
 * into a temporary folder, call readOwnList or addToOwnList, and compare the raw bytes afterwards,
 * so that encoding and line ends are checked along with the names.
 */
#include "content/NameLists.h"
#include "content/ContentError.h"
#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString u(const char* text) {
    return QString::fromUtf8(text);
}

TEST(NameCategory, FollowsSexAndTradition) {
    EXPECT_EQ(nameCategory(0, 0), "MX");
    EXPECT_EQ(nameCategory(1, 0), "DX");
    EXPECT_EQ(nameCategory(0, 1), "MM");
    EXPECT_EQ(nameCategory(1, 1), "DM");
    // Same order as the calls above: sex changes fastest, so a category's index is sex + 2 *
    // tradition, and (1, 1) is 3.
    EXPECT_EQ(nameCategories(), QStringList({"MX", "DX", "MM", "DM"}));
}

// Code points put "ё" after "я" and capitals before small letters; the Russian order does neither.
struct OrderRow {
    const char* unsorted;
    const char* sorted;
};

const OrderRow orderRows[] = {
    {"Алла Алёна Александра Алевтина", "Алевтина Александра Алёна Алла"},
    {"Ёлка Жанна Ева Дарья", "Дарья Ева Ёлка Жанна"},
    {"яна Вера АНЯ борис", "АНЯ борис Вера яна"},
    {"Артур Артем Яков Эльмира", "Артем Артур Эльмира Яков"},
};

// Case is ignored for the order but kept in the names: "АНЯ" comes before "борис" and stays in
// capitals.
TEST(SortNames, RussianOrderIgnoringCase) {
    for (const OrderRow& row : orderRows) {
        QStringList names = u(row.unsorted).split(QLatin1Char(' '));
        sortNames(names);
        EXPECT_EQ(names.join(QLatin1Char(' ')), u(row.sorted)) << row.unsorted;
    }
}

// The result is the index where the name was put, or -1 when it is there already in any case. The
// calls build on each other: "Юлия" lands at 3 because "Алёна" has already moved "Яна" from 2 to
// 3.
TEST(InsertName, TakesItsPlaceOnce) {
    QStringList names = {u("Алевтина"), u("Алла"), u("Яна")};
    EXPECT_EQ(insertName(names, u("Алёна")), 1);
    EXPECT_EQ(insertName(names, u("Юлия")), 3);
    EXPECT_EQ(insertName(names, u("АЛЛА")), -1);
    EXPECT_EQ(insertName(names, u("юлия")), -1);
    EXPECT_EQ(names, QStringList({u("Алевтина"), u("Алёна"), u("Алла"), u("Юлия"), u("Яна")}));
    // "е" and "ё" sort together but are different letters: "Алена" is a name of its own.
    EXPECT_EQ(insertName(names, u("Алена")), 1);
}

TEST(InsertName, TakesTypedNamesWithoutBlanksAroundThemAndNoneOfOnlyBlanks) {
    QStringList names = {u("Алла"), u("Яна")};
    // The rows share one list, so their order matters: "Анна Мария" takes place 1 and pushes
    // "Юлия" to 2. The blank inside the name stays.
    const struct {
        const char* typed;
        qsizetype place;
    } rows[] = {
        {"   ", -1}, {"", -1}, {" \t ", -1}, {"  Юлия ", 1}, {" алла", -1}, {"Анна Мария  ", 1},
    };
    for (const auto& row : rows)
        EXPECT_EQ(insertName(names, u(row.typed)), row.place) << row.typed;
    EXPECT_EQ(names, QStringList({u("Алла"), u("Анна Мария"), u("Юлия"), u("Яна")}));
}

class OwnListFile : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Returns void because ASSERT_TRUE leaves the function with a plain return; a failure here
    // ends write(), not the calling test.
    void write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray bytes(const char* name) const {
        QFile file(path(name));
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
};

TEST_F(OwnListFile, MissingFileIsNoList) {
    // nullopt, not an empty list: callers can tell a missing file from one without names.
    EXPECT_EQ(readOwnList(path("MX")), std::nullopt);
}

TEST_F(OwnListFile, ReadsWindows1251Lines) {
    write("DX", cp1251::encode(u("Яна\r\nАня\nЕва")));
    EXPECT_EQ(readOwnList(path("DX")), QStringList({u("Яна"), u("Аня"), u("Ева")}));
}

TEST_F(OwnListFile, WritesEveryNameWithCrLfInOrder) {
    EXPECT_EQ(addToOwnList(path("MM"), {u("Ягфар")}), QStringList({u("Ягфар")}));
    EXPECT_EQ(addToOwnList(path("MM"), {u("Анвар")}), QStringList({u("Анвар"), u("Ягфар")}));
    EXPECT_EQ(bytes("MM"), cp1251::encode(u("Анвар\r\nЯгфар\r\n")));
    addToOwnList(path("MM"), {u("Риф")});
    // The same name in capitals adds nothing, and the first spelling stays in the file.
    addToOwnList(path("MM"), {u("РИФ")});
    EXPECT_EQ(bytes("MM"), cp1251::encode(u("Анвар\r\nРиф\r\nЯгфар\r\n")));
}

// Lists that once lost their names when one was added: the lines after a zero byte, and a list saved as UTF-16.
TEST_F(OwnListFile, AddingANameKeepsEveryNameOfTheFile) {
    // The length 3 is needed: taken as a C string, the literal would end at its leading zero byte.
    write("MX",
          cp1251::encode(u("Анна\r\nБорис\r\n")) + QByteArray("\0\r\n", 3) + cp1251::encode(u("Вера\r\nГлеб\r\n")));
    EXPECT_EQ(readOwnList(path("MX")), QStringList({u("Анна"), u("Борис"), QString(), u("Вера"), u("Глеб")}));
    addToOwnList(path("MX"), {u("Dmitry")});
    // The line with the zero byte was read as an empty name; it sorts first and is written as a
    // bare CR LF. The Latin name sorts after the Cyrillic ones.
    EXPECT_EQ(bytes("MX"), cp1251::encode(u("\r\nАнна\r\nБорис\r\nВера\r\nГлеб\r\nDmitry\r\n")));

    const QString names = u("Анна\r\nБорис\r\n");
    // FF FE marks little-endian UTF-16. utf16() gives units in the machine's byte order, so the
    // data fits the mark on little-endian machines; each unit is two bytes.
    write("DX", "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(names.utf16()), names.size() * 2));
    EXPECT_EQ(readOwnList(path("DX")), QStringList({u("Анна"), u("Борис")}));
    addToOwnList(path("DX"), {u("Dmitry")});
    const QString after = u("Анна\r\nБорис\r\nDmitry\r\n");
    // The file keeps its mark and its UTF-16 encoding after the addition.
    EXPECT_EQ(bytes("DX"), "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(after.utf16()), after.size() * 2));
}

// A folder in the place of the file can be neither read nor replaced; the message names the file.
TEST_F(OwnListFile, FolderInItsPlaceIsAnError) {
    ASSERT_TRUE(QDir(folder.path()).mkdir("DM"));
    // The first round reads, the second adds; both must throw.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (attempt == 0)
                readOwnList(path("DM"));
            else
                addToOwnList(path("DM"), {u("Алия")});
            // Reached only when the call returned without throwing.
            ADD_FAILURE() << "no ContentError, attempt " << attempt;
        } catch (const ContentError& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path("DM")))) << error.what();
            EXPECT_TRUE(error.message().contains(u("папка"))) << error.what();
        }
    }
}

// Root may write anywhere; a folder that is a file fails for everybody. The old list stays as it was.
TEST_F(OwnListFile, WriteFailureNamesTheFileAndKeepsTheOldList) {
    write("MX", cp1251::encode(u("Лев\r\n")));
    write("notafolder", "x");
    EXPECT_THROW(addToOwnList(path("notafolder/MX"), {u("Олег")}), ContentError);
    // Called again to look at the message; the EXPECT_THROW above already fails if nothing is
    // thrown, so the try block needs no failure of its own.
    try {
        addToOwnList(path("notafolder/MX"), {u("Олег")});
    } catch (const ContentError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("MX"))) << error.what();
    }
    EXPECT_EQ(bytes("MX"), cp1251::encode(u("Лев\r\n")));
}

} // namespace
