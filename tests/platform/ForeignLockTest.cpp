// A lock file that can be read but not written (left by a run with sudo, or made read-only) still locks: the
// changes that take it, a name list's and the settings store's, go through. The changes run in a child process as
// the user "nobody", since root may open any file for writing and would never meet the fault.
#include "platform/ListFile.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t nobody = 65534;

struct LockRow {
    const char* what;
    bool ownedByRoot; // otherwise by the user that runs the change
    mode_t mode;
};

const LockRow lockRows[] = {
    {"of another user", true, 0644},
    {"read-only", false, 0444},
};

enum class Change { NameList, SettingsStore };

struct Case {
    LockRow lock;
    Change change;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << (c.change == Change::NameList ? "name list, lock " : "settings store, lock ") << c.lock.what;
}

class ForeignLockTest : public ::testing::TestWithParam<Case> {
protected:
    QTemporaryDir dir;
};

// Runs `change` in a child process as "nobody" when the test runs as root, else as the user itself; its exit
// status, 0 for success.
int runAsAnotherUser(const std::function<bool()>& change) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        ::_exit(change() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_P(ForeignLockTest, AReadableLockFileStillLetsTheChangeThrough) {
    const Case& c = GetParam();
    if (c.lock.ownedByRoot && ::geteuid() != 0)
        GTEST_SKIP() << "a lock file of another user needs root to make";
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString target = c.change == Change::NameList
                               ? dir.filePath(QStringLiteral("MX"))
                               : FileRegistryBackend(dir.path()).fileOf(RegistryRoot::LocalMachine);
    const QByteArray lockFile = QFile::encodeName(target + QStringLiteral(".lock"));
    QFile lock(QString::fromUtf8(lockFile));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    if (!c.lock.ownedByRoot && ::geteuid() == 0) {
        ASSERT_EQ(::chown(lockFile.constData(), nobody, nobody), 0);
    }
    ASSERT_EQ(::chmod(lockFile.constData(), c.lock.mode), 0);

    const int status = runAsAnotherUser([&] {
        if (c.change == Change::NameList) {
            QStringList written;
            const QString failure = changeListFile(
                target, [](ListFile& list) { list.lines.append(QStringLiteral("Иван")); }, written);
            if (!failure.isEmpty())
                std::fprintf(stderr, "%s\n", failure.toUtf8().constData());
            return failure.isEmpty();
        }
        FileRegistryBackend backend(dir.path());
        const bool stored = backend.update(RegistryRoot::LocalMachine, [](const std::optional<QByteArray>&) {
            return std::optional<QByteArray>("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n\r\n");
        });
        if (!stored)
            std::fprintf(stderr, "%s\n", backend.failure().toUtf8().constData());
        return stored;
    });
    ASSERT_NE(status, 3) << "could not become the user nobody";
    EXPECT_EQ(status, 0);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains(
        c.change == Change::NameList ? QByteArray("\xc8\xe2\xe0\xed") : QByteArray("[HKEY_LOCAL_MACHINE\\Software]")));
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const LockRow& row : lockRows)
        for (Change change : {Change::NameList, Change::SettingsStore})
            all.push_back({row, change});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Locks, ForeignLockTest, ::testing::ValuesIn(cases()));

// The lock taken through a read-only descriptor excludes a second taker, as one taken read-write does.
TEST(ForeignLock, AReadOnlyLockFileStillExcludesAnotherChange) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString target = dir.filePath(QStringLiteral("DX"));
    QFile lock(target + QStringLiteral(".lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    ASSERT_EQ(::chmod(QFile::encodeName(lock.fileName()).constData(), 0444), 0);
    const int held = ::open(QFile::encodeName(lock.fileName()).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const auto wait = listLockWait;
    listLockWait = std::chrono::milliseconds(50);
    const int status = runAsAnotherUser([&] {
        QStringList written;
        const QString failure = changeListFile(
            target, [](ListFile& list) { list.lines.append("x"); }, written);
        return failure.contains(QStringLiteral("другая программа"));
    });
    listLockWait = wait;
    ::close(held);
    EXPECT_EQ(status, 0) << "the change did not wait for the lock";
    EXPECT_FALSE(QFile::exists(target));
}
} // namespace
