// Journals under faults and a second process: a failing operation shows its error and leaves every file byte
// for byte as it was; two processes never lose a record.
#include "journal/JournalFile.h"
#include "platform/FileLock.h"
#include "platform/Registry.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
using namespace std::chrono_literals;

// The number goes into the result text and all three dates, so a lost, doubled or mixed-up record
// differs from the expected one: record(2) has "Результат 2", 27002, 28002 and 45002.
JournalRecord record(int n, const QString& alias = QStringLiteral("Адам-Ева")) {
    return {alias, QStringLiteral("Результат %1").arg(n), 27000.0 + n, 28000.0 + n, 45000.0 + n};
}

// 128 records are three whole pages: an append needs a new page, which a full disk does not have.
constexpr int pageAlignedCount = 128;

// A journal is the encoded records back to back with no header, numbered from 1 here. 128 of them
// make 128 * 96 = 12288 bytes, which is 3 * 4096.
QByteArray journalBytes(int count) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += encodeRecord(record(n));
    return bytes;
}

// A short write counts as a failure too, hence the comparison of sizes. WriteOnly empties a file
// that already exists.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Every entry below the folder with the content of each file.
QMap<QString, QString> snapshot(const QString& folder) {
    // Keys are paths, so a file left behind by a failed operation shows up as well as a changed
    // one; hidden entries are listed for the same reason. Size and hash stand for the content and
    // keep the output of a failed comparison short.
    QMap<QString, QString> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = it.next();
        QFile file(entry);
        const QByteArray bytes = it.fileInfo().isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : "<dir>";
        tree.insert(entry, QString::number(bytes.size()) + ' ' +
                               QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    }
    return tree;
}

// nameOf uses the values of Fault and Operation as indexes into its name arrays, so a new or moved
// entry must be changed there at the same place.
enum class Fault { ReadOnlyFolder, ReadOnlyFile, FullDisk, FolderInPlace, NameTooLong };
enum class Operation { Read, Find, Append, Remove, DeleteAll, StoreSave };
enum class Outcome { Works, Fails };

struct FaultRow {
    Fault fault;
    Operation operation;
    Outcome outcome;
};

// The journal "j.log" and the store beside it in one folder, then the fault.
class FaultTable : public testing::TestWithParam<FaultRow> {
protected:
    // The files are written while the folder and the disk still allow it, and the fault comes
    // after them. Only the two faults that concern the name or kind of the entry, FolderInPlace
    // and NameTooLong, lay out the folder differently.
    void SetUp() override {
        if (GetParam().fault == Fault::FullDisk) {
            // A skip here leaves `folder` empty; TearDown still runs and relies on that to leave
            // the modes alone.
            if (!disk.mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here";
            folder = disk.path();
        } else {
            ASSERT_TRUE(dir.isValid());
            folder = dir.path();
        }
        journal = folder + "/j.log";
        store = FileRegistryBackend(folder).fileOf(RegistryRoot::LocalMachine);
        switch (GetParam().fault) {
        case Fault::FolderInPlace:
            // Folders take the names of the journal and the store, so opening either one as a file
            // for writing cannot work.
            ASSERT_TRUE(QDir(folder).mkdir("j.log"));
            ASSERT_TRUE(QDir(folder).mkdir(QFileInfo(store).fileName()));
            break;
        case Fault::NameTooLong:
            // 300 letters ж are 600 bytes in UTF-8, while a single name on the usual Linux file
            // systems may have 255. No journal can exist under such a name, so only the store,
            // under a short name, is written for the snapshot to watch.
            journal = folder + '/' + QString(300, QChar(u'ж')) + ".log";
            store = folder + "/store";
            ASSERT_TRUE(writeFile(store, storeText));
            break;
        default:
            ASSERT_TRUE(writeFile(journal, journalBytes(pageAlignedCount)));
            ASSERT_TRUE(writeFile(store, storeText));
        }
        if (GetParam().fault == Fault::ReadOnlyFile) {
            // Mode bits do not stop root, so both read-only faults need the tests to run as an
            // ordinary user.
            setMode(journal, 0444);
            setMode(store, 0444);
        }
        if (GetParam().fault == Fault::FullDisk) {
            ASSERT_TRUE(disk.fill());
        }
        // Taken after the disk is filled, so anything the filling puts into the folder belongs to
        // the expected state.
        before = snapshot(folder);
        if (GetParam().fault == Fault::ReadOnlyFolder)
            setMode(folder, 0555);
    }

    void TearDown() override {
        // Write permission must be back before the fixture is destroyed, or QTemporaryDir could
        // not remove the files inside the folder.
        if (!folder.isEmpty())
            ::chmod(QFile::encodeName(folder).constData(), 0700);
    }

    // Runs the row's journal operation and lets its JournalError through to the test. Results are
    // dropped, since only success or failure matters. StoreSave does nothing here because the test
    // body calls the store itself.
    void run() {
        std::vector<JournalRecord> records;
        switch (GetParam().operation) {
        case Operation::Read:
            readRecords(journal, records);
            break;
        case Operation::Find:
            findFirstRecordOf(journal, QStringLiteral("Адам-Ева"));
            break;
        case Operation::Append:
            appendRecord(journal, record(999));
            break;
        case Operation::Remove:
            deleteRecord(journal, QStringLiteral("Адам-Ева"), 1);
            break;
        case Operation::DeleteAll:
            deleteJournal(journal);
            break;
        case Operation::StoreSave:
            break;
        }
    }

    static inline const QByteArray storeText =
        "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n\"BebiNum\"=dword:00000007\r\n\r\n";
    SmallDisk disk;
    QTemporaryDir dir;
    QString folder;
    QString journal;
    QString store;
    QMap<QString, QString> before;
};

// A row goes one of three ways: a store save must return false, a failing journal operation must
// throw a readable message, a working one must not throw. Whatever was not meant to change the
// journal then has to match the snapshot from SetUp.
TEST_P(FaultTable, FailsVisiblyAndChangesNothing) {
    const FaultRow& row = GetParam();
    if (row.operation == Operation::StoreSave) {
        // The store fails silently, as a registry write without rights does; the old settings stay.
        FileRegistryBackend backend(QFileInfo(store).absolutePath());
        // The store picks its own file name, so the overlong name is given as the folder of a
        // second backend. The row's outcome is not read in this branch; a save has to fail under
        // all five faults.
        const bool saved = row.fault == Fault::NameTooLong
                               ? FileRegistryBackend(folder + '/' + QString(300, QChar(u'ж')))
                                     .save(RegistryRoot::LocalMachine, "REGEDIT4\r\n")
                               : backend.save(RegistryRoot::LocalMachine, "REGEDIT4\r\n");
        EXPECT_FALSE(saved);
    } else if (row.outcome == Outcome::Fails) {
        try {
            run();
            // Reached only when run() returns normally. The failure does not end the test, so the
            // folder is still compared below.
            ADD_FAILURE() << "no error";
        } catch (const JournalError& error) {
            EXPECT_TRUE(error.message().contains(QStringLiteral("логфайл"))) << error.what();
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(folder))) << error.what();
            // The reason is Russian too: no English words of the system ("No space left on device").
            QString reason = error.message();
            // Quoted parts hold paths, which are full of Latin letters, so they are cut out first.
            // In what is left two Latin letters in a row count as a foreign word; a single one
            // passes.
            reason.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
            EXPECT_FALSE(reason.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << error.what();
        }
    } else {
        EXPECT_NO_THROW(run());
        if (row.operation != Operation::Read && row.operation != Operation::Find)
            return; // it changed the journal, as it should
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    EXPECT_EQ(snapshot(folder), before);
}

// All 30 pairs of a fault and an operation, once each. On Unix, unlinking or renaming over a file
// needs write permission on its folder, not on the file, so the Remove and DeleteAll rows of
// ReadOnlyFile hold only as long as those operations respect the file's own mode.
const FaultRow faultRows[] = {
    // A folder without write permission keeps its entries; the journal in it may still grow in place.
    {Fault::ReadOnlyFolder, Operation::Read, Outcome::Works},
    {Fault::ReadOnlyFolder, Operation::Find, Outcome::Works},
    {Fault::ReadOnlyFolder, Operation::Append, Outcome::Works},
    {Fault::ReadOnlyFolder, Operation::Remove, Outcome::Fails},
    {Fault::ReadOnlyFolder, Operation::DeleteAll, Outcome::Fails},
    {Fault::ReadOnlyFolder, Operation::StoreSave, Outcome::Fails},
    {Fault::ReadOnlyFile, Operation::Read, Outcome::Works},
    {Fault::ReadOnlyFile, Operation::Find, Outcome::Works},
    {Fault::ReadOnlyFile, Operation::Append, Outcome::Fails},
    {Fault::ReadOnlyFile, Operation::Remove, Outcome::Fails},
    {Fault::ReadOnlyFile, Operation::DeleteAll, Outcome::Fails},
    {Fault::ReadOnlyFile, Operation::StoreSave, Outcome::Fails},
    // Deleting frees room, so it works on a full disk.
    {Fault::FullDisk, Operation::Read, Outcome::Works},
    {Fault::FullDisk, Operation::Find, Outcome::Works},
    {Fault::FullDisk, Operation::Append, Outcome::Fails},
    {Fault::FullDisk, Operation::Remove, Outcome::Fails},
    {Fault::FullDisk, Operation::DeleteAll, Outcome::Works},
    {Fault::FullDisk, Operation::StoreSave, Outcome::Fails},
    {Fault::FolderInPlace, Operation::Read, Outcome::Fails},
    {Fault::FolderInPlace, Operation::Find, Outcome::Fails},
    {Fault::FolderInPlace, Operation::Append, Outcome::Fails},
    {Fault::FolderInPlace, Operation::Remove, Outcome::Fails},
    {Fault::FolderInPlace, Operation::DeleteAll, Outcome::Fails},
    {Fault::FolderInPlace, Operation::StoreSave, Outcome::Fails},
    {Fault::NameTooLong, Operation::Read, Outcome::Fails},
    {Fault::NameTooLong, Operation::Find, Outcome::Fails},
    {Fault::NameTooLong, Operation::Append, Outcome::Fails},
    {Fault::NameTooLong, Operation::Remove, Outcome::Fails},
    {Fault::NameTooLong, Operation::DeleteAll, Outcome::Fails},
    {Fault::NameTooLong, Operation::StoreSave, Outcome::Fails},
};

// Test names may hold only letters, digits and underscores and must be unique; a pair gives, for
// example, "FullDisk_Append".
std::string nameOf(const FaultRow& row) {
    static const char* const faults[] = {"ReadOnlyFolder", "ReadOnlyFile", "FullDisk", "FolderInPlace", "NameTooLong"};
    static const char* const operations[] = {"Read", "Find", "Append", "Remove", "DeleteAll", "StoreSave"};
    return std::string(faults[int(row.fault)]) + '_' + operations[int(row.operation)];
}

// GoogleTest finds this overload through the namespace of FaultRow and prints the name instead of
// the raw bytes of the row.
void PrintTo(const FaultRow& row, std::ostream* out) {
    *out << nameOf(row);
}

INSTANTIATE_TEST_SUITE_P(Journal, FaultTable, testing::ValuesIn(faultRows),
                         [](const auto& info) { return nameOf(info.param); });

class JournalLocks : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        journal = dir.filePath("j.log");
    }
    // The wait is a global that a test here shortens; without the reset the short value would
    // carry over into later tests.
    void TearDown() override { journalLockWait = 3s; }

    // Runs `work` in a child process; the parent waits for all of them with `finish`.
    pid_t spawn(const std::function<void()>& work) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The child leaves through _exit, so it runs neither the rest of the test nor the
            // destructor of its copy of `dir`, which would delete the folder the parent still
            // uses. Failures recorded in the child would not reach the parent, so an error goes to
            // stderr and into the exit status.
            int status = 0;
            try {
                work();
            } catch (const JournalError& error) {
                std::fprintf(stderr, "%s\n", error.what());
                status = 1;
            }
            ::_exit(status);
        }
        return child;
    }
    static void finish(pid_t child) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WIFEXITED is false for a child killed by a signal, so a crash fails the test just as
        // status 1 does.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::vector<JournalRecord> read() const {
        std::vector<JournalRecord> records;
        readRecords(journal, records);
        return records;
    }

    QTemporaryDir dir;
    QString journal;
};

// Each writer's records in the order it wrote them, with none missing.
void expectAllInOrder(const std::vector<JournalRecord>& records, const QString& alias, int from, int count) {
    // Moves on only at records of this alias, so others may lie between them. If 201 is missing,
    // 202 is compared with record(201) and fails; records missing at the end show in the last
    // check.
    int next = from;
    for (const JournalRecord& r : records)
        if (r.pairAlias == alias) {
            EXPECT_EQ(r, record(next++, alias));
        }
    EXPECT_EQ(next, from + count) << alias.toStdString();
}

// No journal exists at the start, so the two writers may also meet while creating it.
TEST_F(JournalLocks, TwoProcessesAppendingKeepEveryRecord) {
    const pid_t first = spawn([&] {
        for (int n = 0; n < 1000; ++n)
            appendRecord(journal, record(n, "Первый"));
    });
    const pid_t second = spawn([&] {
        for (int n = 0; n < 1000; ++n)
            appendRecord(journal, record(n, "Второй"));
    });
    finish(first);
    finish(second);
    const std::vector<JournalRecord> records = read();
    EXPECT_EQ(records.size(), 2000u);
    expectAllInOrder(records, "Первый", 0, 1000);
    expectAllInOrder(records, "Второй", 0, 1000);
}

// The removals always ask for the first record left under "Старая", so 200 calls take numbers 0 to
// 199 and leave 200 to 299. With the 300 appended ones that makes 400. An append that went into a
// file just being replaced by a removal would be missing from them.
TEST_F(JournalLocks, RemovalsBesideAppendsLoseNothing) {
    for (int n = 0; n < 300; ++n)
        appendRecord(journal, record(n, "Старая"));
    const pid_t appender = spawn([&] {
        for (int n = 0; n < 300; ++n)
            appendRecord(journal, record(n, "Новая"));
    });
    const pid_t remover = spawn([&] {
        for (int n = 0; n < 200; ++n)
            deleteRecord(journal, "Старая", 1);
    });
    finish(appender);
    finish(remover);
    const std::vector<JournalRecord> records = read();
    EXPECT_EQ(records.size(), 400u);
    expectAllInOrder(records, "Старая", 200, 100);
    expectAllInOrder(records, "Новая", 0, 300);
}

TEST_F(JournalLocks, ALockNotHadInTimeIsAnErrorThatChangesNothing) {
    // Seven operations below run into a held lock; at 3 s for each the test could take 21 s.
    journalLockWait = 200ms;
    appendRecord(journal, record(1));
    const QByteArray before = journalBytes(1);
    for (const LockKind held : {LockKind::Shared, LockKind::Exclusive}) {
        // Another process's lock: flock locks of two opens conflict even within one process.
        const int other = ::open(QFile::encodeName(journal).constData(), O_RDONLY);
        ASSERT_TRUE(tryLock(other, held));
        // Compares the whole message, so a failure for another reason does not pass as a busy
        // journal.
        const auto expectBusy = [&](const std::function<void()>& operation) {
            try {
                operation();
                ADD_FAILURE() << "no error";
            } catch (const JournalError& error) {
                EXPECT_EQ(error.message(),
                          QStringLiteral("Логфайл «%1» занят: с ним работает другая программа или другое окно "
                                         "Plodvex. Повторите действие немного позже")
                              .arg(QDir::toNativeSeparators(journal)));
            }
        };
        expectBusy([&] { appendRecord(journal, record(2)); });
        expectBusy([&] { deleteRecord(journal, "Адам-Ева", 1); });
        expectBusy([&] { deleteJournal(journal); });
        std::vector<JournalRecord> records;
        // A shared lock stops the three operations that change the journal but not a reader; an
        // exclusive one stops the reader too.
        if (held == LockKind::Shared)
            EXPECT_EQ(read().size(), 1u); // readers share
        else
            expectBusy([&] { readRecords(journal, records); });
        ::close(other);
        // Closing the only descriptor of that open dropped its lock, so the next round starts with
        // a free journal. The bytes are checked in both rounds.
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
}

TEST(JournalNames, ATooLongPathToAnExistingJournalIsAnErrorNotAMissingJournal) {
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.filePath("j.log"), journalBytes(2)));
    // Each "/." stays in the same folder, so the path leads to the real journal, but 2100 of them
    // add 4200 characters and pass the Linux limit of 4096 for a path. An existence check that
    // answers no on any error would take this journal for a missing one.
    const QString longWay = dir.path() + QStringLiteral("/.").repeated(2100) + "/j.log";
    std::vector<JournalRecord> records;
    EXPECT_THROW(readRecords(longWay, records), JournalError);
    EXPECT_THROW(findFirstRecordOf(longWay, "Адам-Ева"), JournalError);
    EXPECT_THROW(deleteRecord(longWay, "Адам-Ева", 1), JournalError);
    EXPECT_THROW(appendRecord(longWay, record(3)), JournalError);
    QFile file(dir.filePath("j.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), journalBytes(2));
}
} // namespace
