/*
 * Exercises the journal operations against real files in a temporary folder and checks the outcome
 * in bytes as well as in decoded records. A test first writes a file with known content, runs one
 * operation, then reads the file back raw or through the readers, so a fault in the decoder cannot
 * hide a fault in what was written. Operations that choose a row take the bytes, and where known
 * the version, that were read beforehand; those must be captured before the journal is changed
 * again. Failure tests compare a listing of the whole folder before and after. The trash tests
 * redirect the home and data folders through the environment for the length of one test.
 */
#include "journal/JournalFile.h"
#include "platform/FileLock.h"
#include "platform/FileReplacement.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <random>
#include <sys/stat.h>

namespace {
// The number goes into the text and all three numeric fields, so two records with different n
// never compare equal even under the same alias. That lets a test tell which of several records of
// one pair was removed.
JournalRecord record(int n, const QString& alias = QStringLiteral("Адам-Ева")) {
    return {alias, QStringLiteral("Результат %1").arg(n), 27000.0 + n, 28000.0 + n, 45000.0 + n};
}

// Aliases repeat every seven records: numbers 7, 14 and 280 all get "Пара 0". A removal that
// searched by alias and ignored the number would therefore take the wrong record in the longer
// journals. Numbers start at 1, so record n stands at index n - 1.
std::vector<JournalRecord> records(int count) {
    std::vector<JournalRecord> all;
    for (int n = 1; n <= count; ++n)
        all.push_back(record(n, QStringLiteral("Пара %1").arg(n % 7)));
    return all;
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty folder of
// its own, which goes away with the object.
class JournalFileTest : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Opening with WriteOnly truncates, so a second call for the same name replaces the content.
    // The file is closed when the helper returns, so the bytes are flushed before an operation
    // opens it. A failed ASSERT leaves only this helper, not the calling test.
    void writeBytes(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A file that cannot be opened gives the same empty array as an empty file. Tests for which
    // the difference matters check existence separately.
    QByteArray bytesOf(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray encodeAll(const std::vector<JournalRecord>& all) {
        QByteArray bytes;
        for (const JournalRecord& r : all)
            bytes += encodeRecord(r);
        return bytes;
    }

    // Starts from an empty list because readRecords adds to what it is given. A missing file thus
    // gives an empty result here, while a JournalError passes on to the test.
    std::vector<JournalRecord> read(const QString& name) const {
        std::vector<JournalRecord> result;
        readRecords(path(name), result);
        return result;
    }

    // Every entry below the folder with the content of each file, to show that a failure changed nothing.
    QMap<QString, QString> snapshot() const {
        // Keyed by full path, so a renamed, added or removed entry shows up as well as changed
        // content.
        QMap<QString, QString> tree;
        // Hidden and System are needed to see dot files, FIFOs and dangling links; without them,
        // leftovers of those kinds would go unnoticed.
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString entry = it.next();
            QFile file(entry);
            // isFile() is asked before open(), since opening a FIFO for reading would block until
            // a writer came. Whatever is not a readable regular file is recorded under one fixed
            // marker, so for such entries only their presence is compared.
            const QByteArray bytes =
                it.fileInfo().isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : "<dir>";
            tree.insert(entry, QStringLiteral("%1 bytes, sha1 %2")
                                   .arg(bytes.size())
                                   .arg(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
        }
        return tree;
    }

    QTemporaryDir dir;
};

TEST_F(JournalFileTest, AppendCreatesTheFileAndAddsRecordsInOrder) {
    appendRecord(path("j.log"), record(1));
    EXPECT_EQ(bytesOf("j.log"), encodeRecord(record(1)));
    appendRecord(path("j.log"), record(2));
    EXPECT_EQ(bytesOf("j.log"), encodeRecord(record(1)) + encodeRecord(record(2)));
    // The extra parentheses keep the comma inside the braces from splitting the macro argument:
    // the preprocessor groups by parentheses, not by braces.
    EXPECT_EQ(read("j.log"), (std::vector{record(1), record(2)}));
}

// A record takes 96 bytes, so with the four bytes of "tail" the file has 100. The append has to
// start at 96, the end of the last whole record, and not at the end of the file; otherwise every
// later record would be read four bytes off. The result is exactly 192 bytes.
TEST_F(JournalFileTest, AppendWritesOverAShortRemainder) {
    const QByteArray first = encodeRecord(record(1));
    writeBytes("j.log", first + "tail");
    ASSERT_EQ(bytesOf("j.log").size(), 100);
    ASSERT_EQ(read("j.log"), std::vector{record(1)});

    appendRecord(path("j.log"), record(2));
    EXPECT_EQ(bytesOf("j.log"), first + encodeRecord(record(2)));
}

// The 95 trailing bytes are one short of a record, the longest remainder that must still be
// ignored. Record 99 stays in front because the reader appends, and the missing file neither
// clears the list nor gets created.
TEST_F(JournalFileTest, ReadAddsToWhatTheListHoldsAndIgnoresAMissingFile) {
    writeBytes("j.log", encodeAll(records(3)) + QByteArray(95, 'x'));
    std::vector<JournalRecord> list{record(99)};
    readRecords(path("j.log"), list);
    readRecords(path("missing.log"), list);
    std::vector<JournalRecord> expected{record(99)};
    for (const JournalRecord& r : records(3))
        expected.push_back(r);
    EXPECT_EQ(list, expected);
    EXPECT_FALSE(QFile::exists(path("missing.log")));
}

// Journals larger than one read block must come back whole and in order.
TEST_F(JournalFileTest, ReadsAJournalOfManyBlocks) {
    const std::vector<JournalRecord> all = records(20000);
    writeBytes("big.log", encodeAll(all));
    EXPECT_EQ(read("big.log"), all);
}

// Byte 0 holds the alias length and byte 21 the length of the result text, so both claim 200
// characters. The reader must clamp each to its field's capacity rather than run into the next
// field. The size check on the first record and the equality of the second show that the damage
// stays inside one record.
TEST_F(JournalFileTest, DamagedLengthByteReadsAsTheCapacity) {
    QByteArray bytes = encodeAll({record(1, QStringLiteral("Ева")), record(2)});
    bytes[0] = static_cast<char>(200);
    bytes[21] = static_cast<char>(200);
    writeBytes("j.log", bytes);
    const std::vector<JournalRecord> got = read("j.log");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].pairAlias.size(), PairAliasCapacity);
    EXPECT_TRUE(got[0].pairAlias.startsWith(QStringLiteral("Ева")));
    EXPECT_EQ(got[0].resultText.size(), ResultTextCapacity);
    EXPECT_EQ(got[1], record(2));
}

// The record number counts from 1, as deleteRecord takes it.
struct RemovalCase {
    int count;
    int number;
    int remainder; // bytes of a broken record after the last whole one
};

class Removal : public JournalFileTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, TakesOutExactlyThatRecordInPlace) {
    const auto [count, number, remainder] = GetParam();
    std::vector<JournalRecord> all = records(count);
    writeBytes("j.log", encodeAll(all) + QByteArray(remainder, 'r'));

    // Alias and number both come from the same entry, so this is the case in which the removal
    // must go ahead. The vector index is one less than the number.
    deleteRecord(path("j.log"), all[number - 1].pairAlias, number);

    all.erase(all.begin() + (number - 1));
    // The expected bytes have no remainder: a successful removal also drops the broken tail,
    // whereas a refused one keeps it.
    EXPECT_EQ(bytesOf("j.log"), encodeAll(all));
    // The folder listing below must be exact, so it waits until the content that was replaced is
    // gone; listing earlier could catch it still lying beside the journal.
    waitForOldContentFreed();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"j.log"});
}

// Covers the middle, first, last and only record, then large journals. With {20000, 3, 0} nearly
// the whole file follows the removed record; with {20000, 19999, 95} just one record and the
// longest possible remainder do. Number 280 of 300 shares its alias with number 7, so the number
// has to decide.
INSTANTIATE_TEST_SUITE_P(Journal, Removal,
                         testing::Values(RemovalCase{3, 2, 0}, RemovalCase{3, 1, 0}, RemovalCase{3, 3, 0},
                                         RemovalCase{300, 280, 0}, RemovalCase{1, 1, 0}, RemovalCase{2, 1, 10},
                                         RemovalCase{20000, 3, 0}, RemovalCase{20000, 19999, 95}));

// Removing the last record must leave a file of zero bytes and not delete it: the journal still
// exists and keeps its place in the list of names.
TEST_F(JournalFileTest, RemovingTheOnlyRecordLeavesAnEmptyListedJournal) {
    appendRecord(path("only.log"), record(1));
    deleteRecord(path("only.log"), record(1).pairAlias, 1);
    EXPECT_EQ(QFileInfo(path("only.log")).size(), 0);
    EXPECT_TRUE(read("only.log").empty());
    EXPECT_EQ(journalNames(dir.path()), QStringList{"only"});
}

// The name becomes part of the test's name, so it must be unique within the suite and hold only
// letters, digits or underscores.
struct KeptCase {
    const char* name;
    QString alias;
    int number;
};

class RemovalRefused : public JournalFileTest, public testing::WithParamInterface<KeptCase> {};

// Record 2 has another alias than records 1 and 3, so number and alias can disagree. The "rest" at
// the end shows that a refused removal does not even trim the remainder, which a successful one
// does.
TEST_P(RemovalRefused, LeavesTheFileByteForByte) {
    const QByteArray bytes = encodeAll({record(1), record(2, QStringLiteral("Ева")), record(3)}) + "rest";
    writeBytes("j.log", bytes);
    deleteRecord(path("j.log"), GetParam().alias, GetParam().number);
    EXPECT_EQ(bytesOf("j.log"), bytes);
}

// The first three cases have a right alias but a number outside 1 to 3. The others have a valid
// number whose record does not carry exactly that alias: another pair, another letter case, a
// prefix, or one trailing space more.
INSTANTIATE_TEST_SUITE_P(Journal, RemovalRefused,
                         testing::Values(KeptCase{"NumberZero", QStringLiteral("Адам-Ева"), 0},
                                         KeptCase{"NumberNegative", QStringLiteral("Адам-Ева"), -1},
                                         KeptCase{"NumberAboveCount", QStringLiteral("Адам-Ева"), 4},
                                         KeptCase{"OtherAlias", QStringLiteral("Адам-Ева"), 2},
                                         KeptCase{"OtherLetterCase", QStringLiteral("адам-ева"), 1},
                                         KeptCase{"AliasPrefix", QStringLiteral("Адам"), 1},
                                         KeptCase{"AliasLonger", QStringLiteral("Адам-Ева "), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JournalFileTest, RemovalFromAMissingFileCreatesNothing) {
    deleteRecord(path("missing.log"), QStringLiteral("Адам-Ева"), 1);
    EXPECT_FALSE(QFile::exists(path("missing.log")));
}

// Records 2 and 5 carry the alias, and the look-up must stop at record 2, which is all[1]. "Иван"
// is only the beginning of an alias and so finds nothing.
TEST_F(JournalFileTest, LookUpGivesTheOldestRecordOfExactlyThatAlias) {
    std::vector<JournalRecord> all;
    for (int n = 1; n <= 6; ++n)
        all.push_back(record(n, n == 2 || n == 5 ? QStringLiteral("Иван-Мария") : QStringLiteral("Пётр-Анна")));
    writeBytes("j.log", encodeAll(all));
    EXPECT_EQ(findFirstRecordOf(path("j.log"), QStringLiteral("Иван-Мария")), all[1]);
    EXPECT_EQ(findFirstRecordOf(path("j.log"), QStringLiteral("Иван")), std::nullopt);
    EXPECT_EQ(findFirstRecordOf(path("missing.log"), QStringLiteral("Иван-Мария")), std::nullopt);
}

// The list shows a pair once, in the spelling of its first record, while the look-up needs the
// exact spelling: "адам-ева" finds record 2, not record 1, and "АДАМ-ЕВА" finds nothing. Ё is
// included because in Windows-1251 it lies outside the run of the other Cyrillic letters, 0x10
// from its small form instead of 0x20, so a single offset for all letters would miss it.
TEST_F(JournalFileTest, PairListFoldsLetterCaseButLookUpDoesNot) {
    const std::vector<JournalRecord> all{record(1, QStringLiteral("Адам-Ева")), record(2, QStringLiteral("адам-ева")),
                                         record(3, QStringLiteral("Ёж")), record(4, QStringLiteral("ёЖ"))};
    writeBytes("j.log", encodeAll(all));
    EXPECT_EQ(pairListOf(read("j.log")), (QStringList{QStringLiteral("Адам-Ева"), QStringLiteral("Ёж")}));
    EXPECT_EQ(findFirstRecordOf(path("j.log"), QStringLiteral("адам-ева")), all[1]);
    EXPECT_EQ(findFirstRecordOf(path("j.log"), QStringLiteral("АДАМ-ЕВА")), std::nullopt);
}

// "B" folds into the earlier "b" and the second "a" adds nothing, so the order is that of first
// appearance, not the alphabet.
TEST_F(JournalFileTest, PairListKeepsTheOrderOfFirstRecords) {
    const std::vector<JournalRecord> all{record(1, "b"), record(2, "a"), record(3, "B"), record(4, "c"),
                                         record(5, "a")};
    EXPECT_EQ(pairListOf(all), (QStringList{"b", "a", "c"}));
    EXPECT_TRUE(pairListOf({}).isEmpty());
}

// Like readRecords, the raw reader adds to its target and leaves it alone for a missing file, so
// "kept" stays in front. The 95 bytes after the last whole record are left out, which lets callers
// divide the result evenly into records.
TEST_F(JournalFileTest, RawReadGivesTheWholeRecordsAsStored) {
    const QByteArray whole = encodeAll(records(20000));
    writeBytes("big.log", whole + QByteArray(95, 'x'));
    QByteArray got("kept");
    readJournalBytes(path("big.log"), got);
    readJournalBytes(path("missing.log"), got);
    EXPECT_EQ(got, "kept" + whole);
    EXPECT_FALSE(QFile::exists(path("missing.log")));
}

TEST_F(JournalFileTest, PairListFromTheAliasBytesMatchesTheDecodedRecords) {
    const std::vector<JournalRecord> all{record(1, QStringLiteral("Адам-Ева")),
                                         record(2, QStringLiteral("адам-ева")),
                                         record(3, QStringLiteral("Ёж")),
                                         record(4, QString()),
                                         record(5, QStringLiteral("ёЖ")),
                                         record(6, "b"),
                                         record(7, "B"),
                                         record(8, QString(25, 'z'))};
    QByteArray bytes = encodeAll(all);
    // This is the sixth record, whose alias "b" has length 1: its only letter is at offset 1, so
    // offset 3 is padding and must not make it a different pair.
    bytes[5 * JournalRecordSize + 3] = 'Q'; // a byte after the alias's length does not count
    // The seventh record's length is now above the capacity, so its alias reads as the full field,
    // "B" with the padding after it. It therefore no longer folds into "b" and counts as a pair of
    // its own.
    bytes[6 * JournalRecordSize] = static_cast<char>(200);
    std::vector<JournalRecord> stored; // as the file holds them: damaged lengths and long aliases cut
    for (qsizetype at = 0; at < bytes.size(); at += JournalRecordSize)
        stored.push_back(decodeRecord(bytes.constData() + at));
    EXPECT_EQ(pairListOfJournal(bytes + "half a record"), pairListOf(stored));
    // Eight records give six pairs: the second folds into the first and the fifth into the third.
    // The empty alias, "b", the damaged "B" and the cut run of "z" each count separately.
    EXPECT_EQ(pairListOf(stored).size(), 6);
    EXPECT_TRUE(pairListOfJournal(QByteArray()).isEmpty());
}

// The file is read in blocks through one buffer: aliases met in an earlier block must still count.
TEST_F(JournalFileTest, PairListReadFromAFileOfManyBlocksMatchesTheOneFromItsBytes) {
    // The loop gives 300 different pairs; "ПАРА-7" folds into "Пара-7" from the very first
    // records, and "Новая" adds one, which makes 301. If aliases were remembered per block only,
    // the repeats would be listed again.
    QByteArray bytes;
    for (int n = 0; n < 20000; ++n)
        bytes += encodeRecord(record(n, QStringLiteral("Пара-%1").arg(n % 300)));
    bytes += encodeRecord(record(1, QStringLiteral("ПАРА-7"))); // the same pair in other letters, last
    bytes += encodeRecord(record(2, QStringLiteral("Новая")));
    writeBytes("big.log", bytes + "half a record");
    // Unlike readRecords, readPairList replaces what the list held: "old" must be gone after the
    // first call, and the missing file must leave the list empty.
    QStringList pairs{QStringLiteral("old")};
    readPairList(path("big.log"), pairs);
    EXPECT_EQ(pairs, pairListOfJournal(bytes));
    EXPECT_EQ(pairs.size(), 301);
    readPairList(path("missing.log"), pairs);
    EXPECT_TRUE(pairs.isEmpty());
    EXPECT_FALSE(QFile::exists(path("missing.log")));
}

// The stored alias equals the one searched for, so a plain comparison would match. An empty alias
// has to be turned away explicitly.
TEST_F(JournalFileTest, AnEmptyAliasIsNeverFound) {
    writeBytes("j.log", encodeRecord(record(1, QString())));
    EXPECT_EQ(findFirstRecordOf(path("j.log"), QString()), std::nullopt);
}

TEST_F(JournalFileTest, JournalNamesAreTheRegularLogFiles) {
    writeBytes("a.log", {});
    writeBytes("b.log", encodeRecord(record(1)));
    writeBytes("notes.txt", {});
    writeBytes("upper.LOG", {});
    writeBytes("log", {});
    // Checked before the special entries are added: the extension must be exactly ".log", in small
    // letters and with its dot, so "upper.LOG" and "log" are out. An empty file counts as a
    // journal.
    EXPECT_EQ(journalNames(dir.path()).size(), 2);

    writeBytes(".hidden.log", {});
    writeBytes(".log", {});
    ASSERT_TRUE(QFile::link(path("b.log"), path("link.log")));
    // Neither a folder nor a FIFO, a dangling link or a link to a folder is a journal that can be opened.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.log"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.log")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("gone"), path("dangling.log")));
    ASSERT_TRUE(QFile::link(path("folder.log"), path("tofolder.log")));
    QStringList names = journalNames(dir.path());
    // A file named just ".log" gives an empty journal name, and a link to a regular file counts
    // under the link's own name.
    QStringList expected{"a", "b", ".hidden", "", "link"};
    // Listing order is the file system's; compare as sets, but the list must be that order unchanged.
    QStringList listing =
        QDir(dir.path())
            .entryList({"*.log"},
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive,
                       QDir::NoSort);
    for (QString& entry : listing)
        entry.chop(4);
    // The raw listing still holds the folder, the FIFO and the bad links. Dropping them here,
    // without reordering, leaves the order journalNames must return.
    listing.removeIf([&expected](const QString& entry) { return !expected.contains(entry); });
    EXPECT_EQ(names, listing);
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(journalNames(path("no such folder")).isEmpty());
}

// Without a shown state to compare with, deleting is unconditional, but a journal that is not
// there is an error. Removing a record from a missing journal, in contrast, is quietly ignored.
TEST_F(JournalFileTest, DeleteJournalRemovesTheFile) {
    appendRecord(path("j.log"), record(1));
    deleteJournal(path("j.log"));
    EXPECT_FALSE(QFile::exists(path("j.log")));
    EXPECT_THROW(deleteJournal(path("j.log")), JournalError);
}

// A FIFO would hold every read until a writer comes, the window with it: every operation refuses it at once and
// says what it is.
TEST_F(JournalFileTest, AFifoIsRefusedWithItsTrueReason) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.log")).constData(), 0600), 0);
    // Nobody ever writes to this FIFO, so an operation that opened it in blocking mode would hang
    // the test rather than fail it.
    const std::vector<std::function<void()>> operations = {
        [&] { read("fifo.log"); },
        [&] { appendRecord(path("fifo.log"), record(1)); },
        [&] { findFirstRecordOf(path("fifo.log"), QStringLiteral("Адам-Ева")); },
        [&] { deleteRecord(path("fifo.log"), QStringLiteral("Адам-Ева"), 1); },
        [&] {
            QByteArray bytes;
            readJournalBytes(path("fifo.log"), bytes);
        },
    };
    for (size_t i = 0; i < operations.size(); ++i) {
        try {
            operations[i]();
            ADD_FAILURE() << "no JournalError, operation " << i;
        } catch (const JournalError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("FIFO"))) << error.what();
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path("fifo.log")))) << error.what();
        }
    }
}

// J.log leads through mid.log to real/J.log: a removal replaces the file at the end, every link stays a link.
TEST_F(JournalFileTest, ARemovalThroughTwoLinksReplacesTheFinalFile) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    writeBytes("real/J.log", encodeAll(records(3)));
    ASSERT_TRUE(QFile::link(path("real/J.log"), path("mid.log")));
    // The relative target is resolved from the link's own folder, not from the working folder of
    // the process, so following the links has to take that folder into account.
    ASSERT_TRUE(QFile::link("mid.log", path("J.log"))); // relative, as `ln -s mid.log J.log` makes it
    deleteRecord(path("J.log"), records(3)[1].pairAlias, 2);
    waitForOldContentFreed();
    EXPECT_TRUE(QFileInfo(path("J.log")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("mid.log")).isSymLink());
    const std::vector<JournalRecord> expected = {records(3)[0], records(3)[2]};
    EXPECT_EQ(bytesOf("real/J.log"), encodeAll(expected));
    // Appending through the same two links shows that the chain still leads to the new file: two
    // records were left, and the third makes 3 * JournalRecordSize.
    appendRecord(path("J.log"), record(9));
    EXPECT_EQ(bytesOf("real/J.log").size(), 3 * JournalRecordSize);
}

// What a removal killed midway leaves beside the journal (the old content, a new journal half written) goes
// with "Удалить все"; a replacement still being written by a live process stays.
TEST_F(JournalFileTest, DeletingTheJournalRemovesLeftoversOfKilledRemovals) {
    appendRecord(path("j.log"), record(1));
    writeBytes("j.log.plodvex-Old001", QByteArray(960, 'o'));
    writeBytes("j.log.plodvex-New001", QByteArray(96, 'n'));
    writeBytes("j.log.plodvex-Live01", QByteArray(96, 'l'));
    QFile live(path("j.log.plodvex-Live01"));
    ASSERT_TRUE(live.open(QIODevice::ReadOnly));
    // The lock marks the replacement as still in use. The file object must outlive the call to
    // deleteJournal, because closing it would release the lock and make this file look like the
    // other leftovers.
    ASSERT_TRUE(tryLock(live.handle(), LockKind::Exclusive));
    deleteJournal(path("j.log"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"j.log.plodvex-Live01"});
}

// A window chose a row of the rows it read; meanwhile another program may have changed the journal. The record that
// goes is the one the row showed, or none.
TEST_F(JournalFileTest, ARemovalTakesTheRecordTheRowShowedOrNone) {
    // Six records of one pair that differ only in their dates, and two equal ones.
    std::vector<JournalRecord> six;
    for (int n = 1; n <= 6; ++n)
        six.push_back(record(n, QStringLiteral("A")));
    const std::vector<JournalRecord> twins = {record(1), record(2), record(2), record(3)};
    struct Row {
        const char* name;
        std::vector<JournalRecord> shown;
        std::function<void(const QString&)> meanwhile; // what another program does after the rows were read
        qint64 row;
        std::vector<int> left; // the records (from 1, as shown) the journal keeps; empty: nothing removed
        qint64 position;
    };
    // Plays the other program: it reads the journal afresh and removes a record by number from
    // that current state, so its own removal must succeed. The number counts from 1, the row from
    // 0.
    const auto removeElsewhere = [](int number) {
        return [number](const QString& file) {
            QByteArray rows;
            readJournalBytes(file, rows);
            ASSERT_TRUE(deleteShownRecord(file, {journalVersion(file), rows}, number - 1).change.changed);
        };
    };
    // With record 1 gone, row 2 (record 3) is now at index 1, so that is the position reported.
    // Equal records need more care. If one of the two is removed elsewhere, the file cannot tell
    // which, so nothing goes. If only record 1 is removed, both twins are still there, and the
    // first is taken at index 0.
    const Row rows[] = {
        {"unchanged journal", six, [](const QString&) {}, 2, {1, 2, 4, 5, 6}, 2},
        {"an earlier record removed", six, removeElsewhere(1), 2, {2, 4, 5, 6}, 1},
        {"a later record removed", six, removeElsewhere(5), 2, {1, 2, 4, 6}, 2},
        {"records appended", six, [](const QString& file) { appendRecord(file, record(9)); }, 2, {1, 2, 4, 5, 6, 7}, 2},
        {"the chosen record removed", six, removeElsewhere(3), 2, {}, -1},
        {"one of two equal records chosen, nothing changed", twins, [](const QString&) {}, 2, {1, 2, 4}, 2},
        {"one of two equal records removed elsewhere", twins, removeElsewhere(2), 2, {}, -1},
        {"one of two equal records chosen, an earlier one removed", twins, removeElsewhere(1), 1, {3, 4}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        writeBytes("j.log", encodeAll(row.shown));
        QByteArray shown;
        readJournalBytes(path("j.log"), shown);
        // Version and bytes must both be taken before the other program acts; together they are
        // the state the row was chosen from.
        const std::optional<JournalVersion> version = journalVersion(path("j.log"));
        row.meanwhile(path("j.log"));
        // Read after the other program's change, so for a refused removal the expectation is that
        // changed journal, untouched by this call.
        std::vector<JournalRecord> expected = read("j.log");
        if (!row.left.empty()) {
            expected.clear();
            std::vector<JournalRecord> more = row.shown;
            // Number 7 in a row's list means the appended record, which comes right after the six
            // shown ones.
            more.push_back(record(9));
            for (int n : row.left)
                expected.push_back(more[static_cast<size_t>(n - 1)]);
        }
        const JournalSplice removal = deleteShownRecord(path("j.log"), {version, shown}, row.row);
        EXPECT_EQ(removal.change.changed, !row.left.empty());
        EXPECT_EQ(removal.position, row.position);
        EXPECT_EQ(read("j.log"), expected);
    }
}

// The position is where the records stood before, but the journal may have shrunk since: position
// 5 in a journal of two records is cut to 2, and a missing journal is created with the records at
// 0. The caller must use the returned position, not the one it passed.
TEST_F(JournalFileTest, RestoredRecordsGoBackToTheirPlaceOrAfterTheLast) {
    struct Row {
        const char* name;
        int records; // in the journal now; -1: no journal
        qint64 position;
        qint64 placed;
    };
    const Row rows[] = {
        {"between records", 4, 2, 2},      {"before the first", 4, 0, 0},
        {"after the last", 4, 4, 4},       {"the journal has fewer records now", 2, 5, 2},
        {"no journal any more", -1, 3, 0},
    };
    const QByteArray back = encodeRecord(record(7, QStringLiteral("Вернуть"))) + encodeRecord(record(8));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(path("j.log"));
        if (row.records >= 0)
            writeBytes("j.log", encodeAll(records(row.records)));
        const QByteArray before = bytesOf("j.log");
        const JournalSplice restoral = restoreRecords(path("j.log"), back, row.position);
        EXPECT_TRUE(restoral.change.changed);
        EXPECT_EQ(restoral.position, row.placed);
        const qsizetype at = restoral.position * JournalRecordSize;
        // Everything before and after the insertion point must be kept byte for byte. For position
        // 2 the two records go in at byte 192.
        EXPECT_EQ(bytesOf("j.log"), before.left(at) + back + before.mid(at));
        // The version handed back must be that of the file as it now stands, so a caller can go on
        // working from it without reading the journal again.
        EXPECT_EQ(restoral.change.after, journalVersion(path("j.log")));
    }
}

namespace {
// The desktop's data folder (and so the home trash) and the home of a test of its own, back as they were after it.
class DesktopHome {
public:
    // A home that is not there would make Qt look for a trash at the top of the disk.
    explicit DesktopHome(const QString& home, const QString& data)
        : savedHome_(qgetenv("HOME")), savedData_(qgetenv("XDG_DATA_HOME")) {
        EXPECT_TRUE(QDir().mkpath(home));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_DATA_HOME", QFile::encodeName(data));
    }
    ~DesktopHome() {
        qputenv("HOME", savedHome_);
        // A null saved value means the variable was not set before, so it is removed again instead
        // of being left behind empty.
        if (savedData_.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData_);
    }

private:
    QByteArray savedHome_;
    QByteArray savedData_;
};
} // namespace

// "Удалить все" moves the journal into the home trash with the information a desktop's trash needs to put it back.
TEST_F(JournalFileTest, TheJournalGoesIntoTheTrashOnlyAsItWasShown) {
    // The object must live through the whole test: its destructor restores the environment, and
    // the trash calls below would then go to the real home.
    const DesktopHome home(path("home"), path("home/.local/share"));
    writeBytes("j.log", encodeAll(records(3)));
    const QByteArray shown = bytesOf("j.log");
    appendRecord(path("j.log"), record(9));
    // No version is given, so the bytes alone have to decide. They lack the appended record, and
    // the journal must stay in place with that record.
    EXPECT_EQ(trashJournal(path("j.log"), {std::nullopt, shown}).outcome, TrashedJournal::Changed);
    EXPECT_EQ(bytesOf("j.log"), shown + encodeRecord(record(9)));

    const QByteArray all = bytesOf("j.log");
    const TrashedJournal trashed = trashJournal(path("j.log"), {journalVersion(path("j.log")), all});
    ASSERT_EQ(trashed.outcome, TrashedJournal::Trashed);
    EXPECT_FALSE(QFileInfo::exists(path("j.log")));
    EXPECT_EQ(trashed.pathInTrash, path("home/.local/share/Trash/files/j.log"));
    EXPECT_EQ(bytesOf("home/.local/share/Trash/files/j.log"), all);
    EXPECT_TRUE(
        bytesOf("home/.local/share/Trash/info/j.log.trashinfo").contains("\nPath=" + QFile::encodeName(path("j.log"))));
    // The content is compared, not just the name, because the file at that path in the trash could
    // be another one by the time somebody wants it back.
    EXPECT_TRUE(trashHolds(trashed.pathInTrash, all));
    EXPECT_FALSE(trashHolds(trashed.pathInTrash, shown));

    // A second journal of the same name gets a name of its own in the trash.
    writeBytes("j.log", shown);
    const TrashedJournal second = trashJournal(path("j.log"), {std::nullopt, shown});
    ASSERT_EQ(second.outcome, TrashedJournal::Trashed);
    EXPECT_NE(second.pathInTrash, trashed.pathInTrash);
    EXPECT_EQ(bytesOf("home/.local/share/Trash/files/j.log"), all);

    // Dropping a copy takes its information file along, and leaves the second journal of the same
    // name alone.
    dropTrashedCopy(trashed.pathInTrash);
    EXPECT_FALSE(QFileInfo::exists(trashed.pathInTrash));
    EXPECT_FALSE(QFileInfo::exists(path("home/.local/share/Trash/info/j.log.trashinfo")));
    EXPECT_FALSE(trashHolds(trashed.pathInTrash, all));
    EXPECT_TRUE(QFileInfo::exists(second.pathInTrash));
}

// Without a home trash Qt would put the journal into the working folder: it stays where it is instead.
TEST_F(JournalFileTest, WithoutATrashTheJournalStays) {
    writeBytes("file", "a file where the data folder would be");
    // The data folder would lie below a regular file, so it cannot be created and there is no home
    // trash to use.
    const DesktopHome home(path("home"), path("file/share"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    writeBytes("j.log", encodeAll(records(3)));
    const QMap<QString, QString> before = snapshot();
    // The relative name is what could make a moved file end up in the working folder. The working
    // folder is set back before anything is checked, since it applies to the whole process and the
    // temporary folder is about to go.
    const TrashedJournal trashed = trashJournal("j.log", {journalVersion(path("j.log")), bytesOf("j.log")});
    QDir::setCurrent(previous);
    EXPECT_EQ(trashed.outcome, TrashedJournal::NoTrash);
    EXPECT_EQ(snapshot(), before);
}

// "Удалить все" for good after all, as the window offers it without a trash: also only as the journal was shown.
TEST_F(JournalFileTest, DeletingForGoodAsShownKeepsAChangedJournal) {
    writeBytes("j.log", encodeAll(records(3)));
    const QByteArray shown = bytesOf("j.log");
    appendRecord(path("j.log"), record(9));
    const ShownJournal stale{std::nullopt, shown};
    // Here a changed journal is reported by a false result and not by an exception. With the
    // current bytes the same call deletes the file for good.
    EXPECT_FALSE(deleteJournal(path("j.log"), &stale));
    EXPECT_EQ(bytesOf("j.log").size(), 4 * JournalRecordSize);
    const QByteArray now = bytesOf("j.log");
    const ShownJournal current{std::nullopt, now};
    EXPECT_TRUE(deleteJournal(path("j.log"), &current));
    EXPECT_FALSE(QFileInfo::exists(path("j.log")));
}

// Names no journal can have. Tests run as root, so a read-only file would not fail; these do.
struct BadName {
    const char* name;
    QString relativePath;
    bool readersSeeNoFile; // a reader takes it for a journal that does not exist yet
};

class BadJournalName : public JournalFileTest, public testing::WithParamInterface<BadName> {
protected:
    // The fixed entries give every bad name something real to hit: cut at its zero character, one
    // name becomes "a" and the other "j.log", both of which exist. The snapshot must come last,
    // after all of them are in place.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("x.log"));
        writeBytes("x.log/inside.log", encodeRecord(record(1)));
        writeBytes("plain.txt", "text");
        writeBytes("a", "prefix of the name with a zero");
        writeBytes("j.log", encodeRecord(record(1)));
        before = snapshot();
    }

    void expectError(const std::function<void()>& operation) {
        try {
            operation();
            ADD_FAILURE() << "no JournalError";
        } catch (const JournalError& error) {
            EXPECT_FALSE(error.message().isEmpty());
            EXPECT_TRUE(error.message().contains(QStringLiteral("логфайл"))) << error.what();
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(dir.path()))) << error.what();
        }
        // Compared whether or not the error came, so an operation that threw only after changing
        // something fails too.
        EXPECT_EQ(snapshot(), before);
    }

    QString badPath() const { return path(GetParam().relativePath); }

    QMap<QString, QString> before;
};

TEST_P(BadJournalName, AppendAndDeleteJournalFail) {
    expectError([&] { appendRecord(badPath(), record(2)); });
    expectError([&] { deleteJournal(badPath()); });
}

TEST_P(BadJournalName, ReadersFailOrSeeNoJournal) {
    std::vector<JournalRecord> list;
    const auto readAll = [&] { readRecords(badPath(), list); };
    const auto find = [&] { return findFirstRecordOf(badPath(), QStringLiteral("Адам-Ева")); };
    const auto remove = [&] { deleteRecord(badPath(), QStringLiteral("Адам-Ева"), 1); };
    // With a missing folder, or a file where a folder should be, no journal can exist at that
    // path, so readers treat it as one not yet written. A folder in the journal's place or a zero
    // in the name is an error even for reading.
    if (GetParam().readersSeeNoFile) {
        readAll();
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(find(), std::nullopt);
        remove();
        EXPECT_EQ(snapshot(), before);
    } else {
        expectError(readAll);
        expectError([&] { find(); });
        expectError(remove);
    }
}

INSTANTIATE_TEST_SUITE_P(Journal, BadJournalName,
                         testing::Values(BadName{"Folder", QStringLiteral("x.log"), false},
                                         BadName{"MissingFolder", QStringLiteral("nowhere/j.log"), true},
                                         BadName{"ParentIsAFile", QStringLiteral("plain.txt/j.log"), true},
                                         BadName{"ZeroCharacter", QStringLiteral("a") + QChar(0) + "b.log", false},
                                         BadName{"ZeroBeforeExisting", QStringLiteral("j.log") + QChar(0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two messages differ in the verb as well as the reason: something is already there and cannot
// be opened, or the file could not be created because its folder is missing. In the second case
// the folder is named too.
TEST_F(JournalFileTest, ErrorMessageNamesTheFileAndTheReason) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("x.log"));
    try {
        appendRecord(path("x.log"), record(1));
        FAIL() << "no JournalError";
    } catch (const JournalError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Не удалось открыть логфайл «%1»: это папка, а не файл")
                                       .arg(QDir::toNativeSeparators(path("x.log"))));
    }
    try {
        appendRecord(path("plain/j.log"), record(1));
        FAIL() << "no JournalError";
    } catch (const JournalError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Не удалось создать логфайл «%1»: папки «%2» нет")
                      .arg(QDir::toNativeSeparators(path("plain/j.log")), QDir::toNativeSeparators(path("plain"))));
    }
}
} // namespace

// The byte path folds letter case byte by byte; over every Windows-1251 byte it must give the pairs the texts give.
TEST_F(JournalFileTest, PairListOfRandomAliasBytesMatchesTheDecodedRecords) {
    // The fixed seed makes a failing run repeatable with the same build.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> byte(0, 255);
    // Such short aliases make repeats frequent: about a third of the 40000 records have a single
    // letter, spread over 256 values, so each byte value turns up many times and meets its other
    // letter case.
    std::uniform_int_distribution<int> length(0, 2);
    QByteArray bytes;
    for (int n = 0; n < 40000; ++n) {
        QByteArray one = encodeRecord(record(n, QString()));
        // The record is encoded with an empty alias and the field is then filled by hand, so that
        // byte values no text would encode to are covered as well.
        one[0] = static_cast<char>(length(random));
        for (int i = 1; i <= one[0]; ++i)
            one[i] = static_cast<char>(byte(random));
        bytes += one;
    }
    std::vector<JournalRecord> stored;
    for (qsizetype at = 0; at < bytes.size(); at += JournalRecordSize)
        stored.push_back(decodeRecord(bytes.constData() + at));
    const QStringList expected = pairListOf(stored);
    EXPECT_EQ(pairListOfJournal(bytes), expected);
}
