/*
 * Opens a path, checks with fstat what was really opened, and hands the descriptor on only for a
 * regular file. RegularFile::openRegular turns Qt's mode into open(2) flags, goes through that
 * same function and gives the descriptor to QFile, which closes it. Failures pass through
 * failWith, which fills in the caller's record when there is one.
 */
#include "platform/RegularFile.h"

#include "platform/FileStatus.h"

#include <QFile>

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int failWith(RegularFileFailure* failure, int error, QString reason) {
    if (failure) {
        failure->error = error;
        failure->missing = error == ENOENT || error == ENOTDIR;
        failure->reason = std::move(reason);
    }
    return -1;
}
} // namespace

int openRegularFile(const QString& path, int flags, RegularFileFailure* failure, int createMode, struct stat* status) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do
        fd = ::open(name.constData(), flags | O_NONBLOCK | O_CLOEXEC, createMode);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        return failWith(failure, error, systemReason(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // errno is saved before close(), which may change it.
        const int error = errno;
        ::close(fd);
        return failWith(failure, error, systemReason(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failWith(failure, 0, notRegularFileReason(info.st_mode));
    }
    if (status)
        *status = info;
    // O_NONBLOCK was only needed for the open itself; it is taken off again so that callers get
    // ordinary blocking reads and writes.
    const int fileFlags = ::fcntl(fd, F_GETFL);
    if (fileFlags < 0 || ::fcntl(fd, F_SETFL, fileFlags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return failWith(failure, error, systemReason(error));
    }
    return fd;
}

bool RegularFile::openRegular(QIODevice::OpenMode mode, RegularFileFailure* failure) {
    // ReadWrite is the ReadOnly and WriteOnly bits together, so it is compared whole first;
    // testing WriteOnly first would open a read-write file as O_WRONLY.
    int flags = (mode & QIODevice::ReadWrite) == QIODevice::ReadWrite ? O_RDWR
                : (mode & QIODevice::WriteOnly)                       ? O_WRONLY
                                                                      : O_RDONLY;
    if ((mode & QIODevice::WriteOnly) && !(mode & QIODevice::ExistingOnly))
        flags |= O_CREAT;
    if (mode & QIODevice::Truncate)
        flags |= O_TRUNC;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    const int fd = openRegularFile(name_, flags, failure);
    if (fd < 0)
        return false;
    // Qt takes the descriptor even when it fails, so it is not closed here.
    if (!open(fd, mode & ~(QIODevice::ExistingOnly | QIODevice::NewOnly), QFileDevice::AutoCloseHandle)) {
        failWith(failure, 0, errorString());
        return false;
    }
    return true;
}
