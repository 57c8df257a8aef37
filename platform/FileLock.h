#pragma once
// Advisory locks (flock) between processes: shared for reading, exclusive for changing. The lock belongs to an
// open file, so a lock taken on a file that meanwhile was renamed over or deleted guards nothing: a caller checks
// `namesFile` after the wait and opens the name again when it no longer leads to the locked file.

#include <QString>
#include <chrono>
#include <sys/stat.h>

enum class LockKind { Shared, Exclusive };

// Waits up to `wait` for the lock on `fd`; false when it was not had in time or cannot be taken at all.
bool lockWithin(int fd, LockKind kind, std::chrono::milliseconds wait);

// Takes the lock only when it is free at once.
bool tryLock(int fd, LockKind kind);

// True when `path` leads to the same file as `fd`.
bool namesFile(const QString& path, int fd, struct stat* status = nullptr);

// An exclusive lock on the lock file "<target>.lock" beside a file that is replaced by renaming, which cannot
// carry a lock of its own: everyone who changes the target holds it from reading the target to replacing it.
class ChangeLock {
public:
    ChangeLock(const QString& target, std::chrono::milliseconds wait);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock was not had, for the user; empty while it is held.
    QString failure() const { return failure_; }

private:
    int fd_ = -1;
    QString failure_;
};
