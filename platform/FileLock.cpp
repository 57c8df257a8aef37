#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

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

bool namesFile(const QString& path, int fd) {
    struct stat byName {};
    struct stat byHandle {};
    return ::stat(QFile::encodeName(path).constData(), &byName) == 0 && ::fstat(fd, &byHandle) == 0 &&
           byName.st_dev == byHandle.st_dev && byName.st_ino == byHandle.st_ino;
}
