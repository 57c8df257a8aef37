#include "platform/FileLock.h"

#include "platform/FileStatus.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QFile>

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

struct FilesText {
    Q_DECLARE_TR_FUNCTIONS(Files)
};

namespace {
int operationOf(LockKind kind) {
    return kind == LockKind::Shared ? LOCK_SH : LOCK_EX;
}
} // namespace

bool tryLock(int fd, LockKind kind) {
    int result;
    do
        result = ::flock(fd, operationOf(kind) | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool lockWithin(int fd, LockKind kind, std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    // Polling keeps the wait bounded without signals or threads; a few milliseconds are nothing next to a user's
    // click.
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        if (tryLock(fd, kind))
            return true;
        if (errno != EWOULDBLOCK || Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

bool namesFile(const QString& path, int fd, struct stat* status) {
    struct stat byName {};
    struct stat byHandle {};
    const bool same = ::stat(QFile::encodeName(path).constData(), &byName) == 0 && ::fstat(fd, &byHandle) == 0 &&
                      byName.st_dev == byHandle.st_dev && byName.st_ino == byHandle.st_ino;
    if (same && status)
        *status = byHandle;
    return same;
}

ChangeLock::ChangeLock(const QString& target, std::chrono::milliseconds wait) {
    const QString lockFile = target + QStringLiteral(".lock");
    RegularFileFailure failure;
    int fd = openRegularFile(lockFile, O_RDWR | O_CREAT, &failure);
    // flock needs no right to write: a lock file of another user (left by a run with sudo) or without write bits
    // still locks when it can be read.
    if (fd < 0 && failure.error != 0 && !failure.missing)
        fd = openRegularFile(lockFile, O_RDONLY, &failure);
    if (fd < 0) {
        failure_ = FilesText::tr("не удалось открыть файл блокировки «%1»: %2")
                       .arg(QDir::toNativeSeparators(lockFile), failure.reason);
        return;
    }
    if (!lockWithin(fd, LockKind::Exclusive, wait)) {
        ::close(fd);
        failure_ = FilesText::tr("его изменяет другая программа или другое окно Plodvex. Повторите действие немного "
                                 "позже");
        return;
    }
    fd_ = fd;
}

ChangeLock::~ChangeLock() {
    if (fd_ >= 0)
        ::close(fd_);
}
