// The store file is replaced whole or not at all, whatever step fails; killed saves leave nothing behind for
// long; names the registry calls cannot reach are not read.
#include "platform/FileLock.h"
#include "platform/FileReplacement.h"
#include "platform/RegFile.h"
#include "platform/Registry.h"
#include "tests/support/SmallDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray oldStore =
    "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n\"BebiNum\"=dword:00000007\r\n\r\n";

// A store bigger than the write buffer of a file class, so that any buffering would show.
QByteArray newStore() {
    QByteArray content = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\Software\\Temarko\\Plodvex]\r\n";
    for (int i = 0; i < 1500; ++i)
        content += "\"Value" + QByteArray::number(i) + "\"=dword:0000000" + QByteArray::number(i % 10) + "\r\n";
    return content;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

enum class Step { Write, ShortWrite, Sync, Close, Rename, Exchange, NoExchange };

// The real system calls, except that one step fails as a full or broken disk would make it fail.
class FailingSteps : public FileSteps {
public:
    explicit FailingSteps(Step failing) : failing_(failing) {}
    ssize_t write(int fd, const char* data, size_t size) override {
        if (failing_ == Step::Write)
            return failWith(ENOSPC);
        if (failing_ == Step::ShortWrite) {
            if (wrote_)
                return failWith(ENOSPC);
            wrote_ = true;
            return FileSteps::write(fd, data, size / 2);
        }
        return FileSteps::write(fd, data, size);
    }
    int sync(int fd) override { return failing_ == Step::Sync ? failWith(EIO) : FileSteps::sync(fd); }
    int close(int fd) override {
        if (failing_ != Step::Close)
            return FileSteps::close(fd);
        FileSteps::close(fd); // the descriptor is gone even when close reports an error
        return failWith(EIO);
    }
    int rename(const char* from, const char* to) override {
        return failing_ == Step::Rename ? failWith(EXDEV) : FileSteps::rename(from, to);
    }
    int exchange(const char* from, const char* to) override {
        if (failing_ == Step::Exchange)
            return failWith(EIO);
        return failing_ == Step::NoExchange ? failWith(EINVAL) : FileSteps::exchange(from, to);
    }

private:
    static int failWith(int error) {
        errno = error;
        return -1;
    }
    Step failing_;
    bool wrote_ = false;
};

struct StepRow {
    const char* name;
    Step step;
};

class FailedStoreStep : public testing::TestWithParam<StepRow> {};

TEST_P(FailedStoreStep, KeepsTheOldStoreAndAnswersFalse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FailingSteps steps(GetParam().step);
    FileRegistryBackend backend(dir.path(), steps);
    const QString store = backend.fileOf(RegistryRoot::LocalMachine);
    writeFile(store, oldStore);
    EXPECT_FALSE(backend.save(RegistryRoot::LocalMachine, newStore()));
    EXPECT_EQ(bytesOf(store), oldStore);
    EXPECT_EQ(entries(dir.path()), QStringList{"HKEY_LOCAL_MACHINE.reg"});

    // The settings as SaveReg writes them: silently not stored, the previous values come back.
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\Temarko\\Plodvex"), true));
    EXPECT_FALSE(registry.writeInteger(QStringLiteral("BebiNum"), 8));
    EXPECT_EQ(registry.readInteger(QStringLiteral("BebiNum")), 7);
}

INSTANTIATE_TEST_SUITE_P(Store, FailedStoreStep,
                         testing::Values(StepRow{"Write", Step::Write}, StepRow{"ShortWrite", Step::ShortWrite},
                                         StepRow{"Sync", Step::Sync}, StepRow{"Close", Step::Close},
                                         StepRow{"Rename", Step::Rename}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreOnAFullDisk, KeepsTheOldStoreAndAnswersFalse) {
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here; the failing steps above cover the same path";
    FileRegistryBackend backend(disk.path());
    ASSERT_TRUE(backend.save(RegistryRoot::LocalMachine, oldStore));
    ASSERT_TRUE(disk.fill());
    // A store of the usual size fits a write buffer, where a failure shows only when it is flushed.
    for (const QByteArray& content : {oldStore + "\"Alias\"=\"Адам\"\r\n", newStore()}) {
        EXPECT_FALSE(backend.save(RegistryRoot::LocalMachine, content));
        EXPECT_EQ(bytesOf(backend.fileOf(RegistryRoot::LocalMachine)), oldStore);
        EXPECT_EQ(entries(disk.path()), (QStringList{"HKEY_LOCAL_MACHINE.reg", "filler"}));
    }
}

TEST(StoreReplacement, KeepsThePermissionsAndALinkToTheStore) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString real = dir.filePath("real.reg");
    writeFile(real, oldStore);
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, dir.filePath("HKEY_LOCAL_MACHINE.reg")));
    FileRegistryBackend backend(dir.path());
    ASSERT_TRUE(backend.save(RegistryRoot::LocalMachine, newStore()));
    EXPECT_TRUE(QFileInfo(dir.filePath("HKEY_LOCAL_MACHINE.reg")).isSymLink());
    EXPECT_EQ(bytesOf(real), newStore());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The old content freed after the rename keeps a second name only until then; a failed rename leaves the target
// alone and no second name beside it.
TEST(OldContentFreedLater, LeavesOnlyTheTargetWhetherTheRenameSucceedsOrFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("j.log");
    const QByteArray content = newStore();
    FailingSteps failingRename(Step::Rename);
    for (FileSteps* steps : {&systemFileSteps(), static_cast<FileSteps*>(&failingRename)}) {
        const bool renameFails = steps == &failingRename;
        writeFile(target, oldStore);
        FileReplacement replacement(target, *steps, FileReplacement::Durability::AtomicOnly);
        replacement.freeOldContentLater();
        ASSERT_TRUE(replacement.open());
        ASSERT_TRUE(replacement.write(content.constData(), content.size()));
        EXPECT_EQ(replacement.commit(), !renameFails);
        waitForOldContentFreed();
        EXPECT_EQ(bytesOf(target), renameFails ? oldStore : content);
        EXPECT_EQ(entries(dir.path()), QStringList{"j.log"});
    }
}

// A copy made anew at every export changes places with the old file; where the file system cannot exchange, or
// there is no old file, it is renamed as any other. Either way only the target is left; a failed exchange leaves
// the old file as it was.
TEST(DisposableCopy, ReplacesTheTargetByExchangeOrRenameAndLeavesNothingBeside) {
    struct Case {
        const char* name;
        std::optional<Step> failing;
        bool oldFile;
        bool freeLater;
        bool replaced;
    };
    const Case cases[] = {
        {"exchanged", std::nullopt, true, true, true},
        {"exchanged, old content freed at once", std::nullopt, true, false, true},
        {"first copy", std::nullopt, false, true, true},
        {"no exchange on this file system", Step::NoExchange, true, true, true},
        {"exchange fails", Step::Exchange, true, true, false},
        {"rename fails after no exchange", Step::Rename, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString target = dir.filePath("Log.html");
        if (c.oldFile)
            writeFile(target, oldStore);
        FailingSteps failing(c.failing.value_or(Step::Write));
        FileSteps& steps = c.failing ? failing : systemFileSteps();
        FileReplacement replacement(target, steps, FileReplacement::Durability::Disposable);
        if (c.freeLater)
            replacement.freeOldContentLater();
        ASSERT_TRUE(replacement.open());
        const QByteArray content = newStore();
        ASSERT_TRUE(replacement.write(content.constData(), content.size()));
        EXPECT_EQ(replacement.commit(), c.replaced);
        waitForOldContentFreed();
        if (c.replaced || c.oldFile) {
            EXPECT_EQ(bytesOf(target), c.replaced ? content : oldStore);
            EXPECT_EQ(entries(dir.path()), QStringList{"Log.html"});
        } else {
            EXPECT_EQ(entries(dir.path()), QStringList());
        }
        if (!c.replaced) {
            EXPECT_FALSE(replacement.errorString().isEmpty());
        }
    }
}

// A save killed between creating its temporary file and renaming it, as a user's kill or a crash would end it.
class KilledAtSync : public FileSteps {
public:
    int sync(int) override {
        ::kill(::getpid(), SIGKILL);
        return -1;
    }
};

TEST(StaleTemporaryFiles, OnlyLeftoversOfKilledSavesAreRemoved) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileRegistryBackend backend(dir.path());
    const QString store = backend.fileOf(RegistryRoot::LocalMachine);
    writeFile(store, oldStore);
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            KilledAtSync steps;
            FileRegistryBackend(dir.path(), steps).save(RegistryRoot::LocalMachine, newStore());
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Each save clears what the one before it left, so leftovers never pile up.
    ASSERT_EQ(entries(dir.path()).size(), 2) << entries(dir.path()).join(' ').toStdString();

    // A save still being written holds its lock and stays; names that only look alike are not ours.
    const QString live = store + ".plodvex-Live01";
    writeFile(live, "half");
    const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY);
    ASSERT_TRUE(tryLock(liveFd, LockKind::Exclusive));
    const QStringList foreign = {"HKEY_LOCAL_MACHINE.reg.backup", "HKEY_LOCAL_MACHINE.reg.plodvex-toolong",
                                 "Other.reg.plodvex-abcdef", "HKEY_CURRENT_USER.reg"};
    for (const QString& name : foreign)
        writeFile(dir.filePath(name), oldStore);

    backend.removeStaleTemporaryFiles();
    QStringList expected = foreign;
    expected << "HKEY_LOCAL_MACHINE.reg" << QFileInfo(live).fileName();
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(bytesOf(store), oldStore);
    ::close(liveFd);
}

// The sixteen values of a settings save, all set to `mark`.
void saveAllSettings(RegistryBackend& backend, int mark) {
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    registry.gatherWrites();
    ASSERT_TRUE(registry.openKey(QStringLiteral("\\Software\\Temarko\\Plodvex"), true));
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(registry.writeInteger(QStringLiteral("Value%1").arg(i), mark));
    ASSERT_TRUE(registry.storeGathered());
}

// The marks of the sixteen values as one text ("1" when all are 1); "missing" when a value is not there.
QString settingsMarks(RegistryBackend& backend) {
    Registry registry(backend);
    registry.setRoot(RegistryRoot::LocalMachine);
    if (!registry.openKey(QStringLiteral("\\Software\\Temarko\\Plodvex"), false))
        return QStringLiteral("missing");
    QStringList marks;
    for (int i = 0; i < 16; ++i) {
        const auto value = registry.readInteger(QStringLiteral("Value%1").arg(i));
        marks << (value ? QString::number(*value) : QStringLiteral("missing"));
    }
    marks.removeDuplicates();
    return marks.join(' ');
}

// Two windows closing at once, and another program changing its own key meanwhile, in three processes: every
// state of the file has the sixteen values of one save, and none of the other program's changes is lost.
TEST(StoreBetweenProcesses, SavesNeverMixAndOtherKeysStay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int rounds = 30;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 3; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileRegistryBackend backend(dir.path());
            for (int round = 1; round <= rounds; ++round) {
                if (writer < 2) {
                    saveAllSettings(backend, writer + 1);
                    continue;
                }
                Registry other(backend);
                other.setRoot(RegistryRoot::LocalMachine);
                if (!other.openKey(QStringLiteral("\\Software\\Other"), true) ||
                    !other.writeInteger(QStringLiteral("Count"), round))
                    ::_exit(2);
            }
            ::_exit(testing::Test::HasFailure() ? 1 : 0);
        }
        children.push_back(child);
    }
    FileRegistryBackend backend(dir.path());
    QStringList mixed;
    // Looks at the store until every writer is done.
    for (size_t done = 0; done < children.size();) {
        const QString marks = settingsMarks(backend);
        if (marks != "1" && marks != "2" && marks != "missing")
            mixed << marks;
        for (pid_t& child : children) {
            int status = 0;
            if (child <= 0 || ::waitpid(child, &status, WNOHANG) != child)
                continue;
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            child = 0;
            ++done;
        }
    }
    mixed.removeDuplicates();
    EXPECT_TRUE(mixed.isEmpty()) << mixed.join(" | ").toStdString();
    const QString last = settingsMarks(backend);
    EXPECT_TRUE(last == "1" || last == "2") << last.toStdString();
    Registry other(backend);
    other.setRoot(RegistryRoot::LocalMachine);
    ASSERT_TRUE(other.openKey(QStringLiteral("\\Software\\Other"), false));
    EXPECT_EQ(other.readInteger(QStringLiteral("Count")), rounds);
}

// Names a registry call can never ask for: the line is damaged and skipped like any other.
TEST(StoreParser, NamesTheRegistryCannotReachAreDamagedLines) {
    const QByteArray text = "REGEDIT4\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\Temarko]\r\n"
                            "\"Lone\rCR\"=dword:00000001\r\n"
                            "\"Good\"=dword:00000002\r\n"
                            "[HKEY_LOCAL_MACHINE\\Software\\\\Temarko]\r\n"
                            "\"UnderEmptyPart\"=dword:00000003\r\n"
                            "[HKEY_LOCAL_MACHINE\\Soft\rware]\r\n"
                            "\"UnderLoneCR\"=dword:00000004\r\n";
    const regfile::Document document = regfile::parse(text);
    EXPECT_EQ(regfile::format(document), "REGEDIT4\r\n\r\n"
                                         "[HKEY_LOCAL_MACHINE\\Software\\Temarko]\r\n"
                                         "\"Good\"=dword:00000002\r\n"
                                         "\r\n");
}

} // namespace
