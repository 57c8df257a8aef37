// Kill trials: a child process appends, removes the first record and saves the store, over and over, and is
// killed with SIGKILL at random moments. After every kill the journal must hold whole, self-consistent records
// in an unbroken order and the store must read with the old or the new values.
#include "journal/JournalFile.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString settingsKey = QStringLiteral("\\Software\\Temarko\\Plodvex");
// Large enough that a removal takes a good part of every round.
constexpr int journalRecords = 20000;
constexpr int kills = 30;

// Every field says which entry the record is, so a record made of two entries shows.
JournalRecord entry(qint64 k) {
    return {QStringLiteral("П%1").arg(k), QStringLiteral("Запись номер %1 из журнала").arg(k), 20000.0 + k % 9000,
            30000.0 + k % 7000, 40000.0 + k % 5000};
}

// The entry number of a record, or -1 when its fields do not all belong to the same entry.
qint64 entryOf(const JournalRecord& record) {
    bool ok = false;
    const qint64 k = record.pairAlias.mid(1).toLongLong(&ok);
    return ok && record == entry(k) ? k : -1;
}

struct Store {
    qint32 step = -1;
    qint32 text = -1;
    qint32 date = -1;
};

Store readStore(const QString& folder) {
    FileRegistryBackend backend(folder);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    Store store;
    if (!registry.openKey(settingsKey, false))
        return store;
    store.step = registry.readInteger("Step").value_or(-1);
    const QString text = registry.readString("Text").value_or(QString());
    store.text = text.startsWith(QStringLiteral("шаг ")) ? text.mid(4).toInt() : -1;
    store.date = int(registry.readDate("Date").value_or(-1));
    return store;
}

void saveStore(const QString& folder, qint32 step) {
    FileRegistryBackend backend(folder);
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    if (!registry.openKey(settingsKey, true))
        return;
    registry.writeInteger("Step", step) && registry.writeString("Text", QStringLiteral("шаг %1").arg(step)) &&
        registry.writeDate("Date", step);
}

JournalRecord recordAt(QFile& file, qint64 index) {
    char bytes[JournalRecordSize];
    if (!file.seek(index * JournalRecordSize) || file.read(bytes, JournalRecordSize) != JournalRecordSize)
        ::_exit(3);
    return decodeRecord(bytes);
}

// The child: one byte down the pipe after every round, until it is killed.
[[noreturn]] void loop(const QString& journal, const QString& folder, int signal) {
    try {
        QFile file(journal);
        if (!file.open(QIODevice::ReadOnly))
            ::_exit(3);
        qint64 first = entryOf(recordAt(file, 0));
        qint64 next = entryOf(recordAt(file, file.size() / JournalRecordSize - 1)) + 1;
        file.close();
        for (qint32 step = readStore(folder).step + 1;; ++step, ++next, ++first) {
            appendRecord(journal, entry(next));
            deleteRecord(journal, entry(first).pairAlias, 1);
            saveStore(folder, step);
            if (::write(signal, "r", 1) != 1)
                ::_exit(2);
        }
    } catch (const JournalError& error) {
        std::fprintf(stderr, "child: %s\n", error.what());
    }
    ::_exit(1);
}

// In memory where the system offers it (/dev/shm is a tmpfs), so that syncs to a disk neither slow the trials
// down nor take the time in which the kills should fall.
QString trialFolder() {
    const QString memory = QStringLiteral("/dev/shm");
    const QFileInfo info(memory);
    return info.isDir() && info.isWritable() ? memory + QStringLiteral("/plodvex-kill-XXXXXX")
                                             : QDir::tempPath() + QStringLiteral("/plodvex-kill-XXXXXX");
}

TEST(KillTrials, AKilledWriterLeavesWholeJournalsAndStores) {
    QTemporaryDir dir(trialFolder());
    ASSERT_TRUE(dir.isValid());
    const QString journal = dir.filePath("j.log");
    QByteArray bytes;
    for (int k = 0; k < journalRecords; ++k)
        bytes += encodeRecord(entry(k));
    {
        QFile file(journal);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    saveStore(dir.path(), 0);

    std::mt19937 random(std::random_device{}());
    qint64 first = 0;
    for (int trial = 0; trial < kills; ++trial) {
        SCOPED_TRACE(testing::Message() << "kill " << trial + 1);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            loop(journal, dir.path(), pipe[1]);
        }
        ::close(pipe[1]);
        // The second round shows how long one takes; the kill falls anywhere in the third.
        const auto nextRound = [&] {
            char mark = 0;
            pollfd ready{pipe[0], POLLIN, 0};
            return ::poll(&ready, 1, 60000) == 1 && ::read(pipe[0], &mark, 1) == 1;
        };
        ASSERT_TRUE(nextRound()) << "the child failed";
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(nextRound()) << "the child failed";
        const auto round = std::chrono::steady_clock::now() - started;
        std::uniform_int_distribution<long> moment(
            0, std::chrono::duration_cast<std::chrono::microseconds>(round).count());
        ::usleep(useconds_t(moment(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipe[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

        std::vector<JournalRecord> records;
        ASSERT_NO_THROW(readRecords(journal, records));
        ASSERT_GE(records.size(), size_t(journalRecords));
        const qint64 now = entryOf(records.front());
        ASSERT_GE(now, first) << "the first record went back";
        for (size_t i = 0; i < records.size(); ++i)
            ASSERT_EQ(entryOf(records[i]), now + qint64(i)) << "record " << i + 1 << " of " << records.size();
        first = now;

        const Store store = readStore(dir.path());
        ASSERT_GE(store.step, 1);
        EXPECT_TRUE(store.step - 1 <= store.date && store.date <= store.text && store.text <= store.step)
            << store.step << ' ' << store.text << ' ' << store.date;
    }
    // What killed processes left beside the files is cleared by the next writer, so it never piles up: the journal,
    // the store with its lock file, and at most one leftover of each.
    EXPECT_LE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);
}
} // namespace
