#include "platform/FileReplacement.h"

#include "platform/FileLock.h"
#include "platform/FileStatus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThreadPool>

#include <QCoreApplication>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

struct FilesText {
    Q_DECLARE_TR_FUNCTIONS(Files)
};

namespace {
const QString temporaryMark = QStringLiteral(".plodvex-");
constexpr int randomLength = 6;

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

QString randomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < randomLength; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return suffix;
}

// A link is replaced at the file it finally leads to, so every link on the way stays a link.
QString realTarget(const QString& target) {
    QString path = target;
    // As many links as the system follows in one path before it calls it a loop.
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink())
            return path;
        path = info.symLinkTarget();
    }
    return path;
}

// The folder of an absolute path by its last slash, without the work of a QFileInfo.
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (!path.startsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('/')))
        return QFileInfo(path).absolutePath();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// Destroyed at exit, which waits for the files it still has to free.
QThreadPool& freeingPool() {
    static QThreadPool pool;
    return pool;
}

// Beside a copy made anew at every use, leftovers are swept at a process's first replacement only: they come from
// processes killed before, and a sweep each time would cost a reading of the folder and could take from the worker
// the old contents it is about to free.
bool firstReplacementOf(const QString& target) {
    static std::mutex guard;
    static std::unordered_set<QString> replaced;
    const std::lock_guard lock(guard);
    return replaced.insert(target).second;
}

void removeLater(const QStringList& paths) {
    QList<QByteArray> names;
    for (const QString& path : paths)
        names.push_back(encoded(path));
    freeingPool().start([names = std::move(names)] {
        for (const QByteArray& name : names)
            ::unlink(name.constData());
    });
}

// What an exchange answers where the target is missing or the file system has no exchange.
bool cannotExchange(int error) {
    return error == ENOENT || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

void syncFolderOf(const QString& path) {
    const int folder = ::open(encoded(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    // The rename is done either way; a folder that cannot be synced only loses durability over a power cut.
    ::fsync(folder);
    ::close(folder);
}
void removeStaleBeside(const QString& target) {
    const QFileInfo info(target);
    const QString prefix = info.fileName() + temporaryMark;
    const QDir folder = info.absoluteDir();
    // Compared by hand: a wildcard pattern would read brackets in the name as a set of characters.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : entries) {
        if (candidate.size() != prefix.size() + randomLength || !candidate.startsWith(prefix))
            continue;
        const QString path = folder.filePath(candidate);
        const int fd = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A lock that can be had means no writer holds it: its process is gone.
        if (tryLock(fd, LockKind::Exclusive) && namesFile(path, fd))
            ::unlink(encoded(path).constData());
        ::close(fd);
    }
}
} // namespace

ssize_t FileSteps::write(int fd, const char* data, size_t size) {
    return ::write(fd, data, size);
}

int FileSteps::sync(int fd) {
    return ::fsync(fd);
}

int FileSteps::close(int fd) {
    return ::close(fd);
}

int FileSteps::rename(const char* from, const char* to) {
    return ::rename(from, to);
}

int FileSteps::exchange(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_EXCHANGE);
}

FileSteps& systemFileSteps() {
    static FileSteps steps;
    return steps;
}

FileReplacement::FileReplacement(const QString& target, FileSteps& steps, Durability durability, Links links)
    : target_(links == Links::Follow ? realTarget(target) : target), steps_(steps), durability_(durability),
      links_(links) {}

FileReplacement::~FileReplacement() {
    discard();
}

bool FileReplacement::fail(int error) {
    return fail(systemReason(error));
}

bool FileReplacement::fail(const QString& reason) {
    if (error_.isEmpty())
        error_ = reason;
    discard();
    return false;
}

void FileReplacement::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.isEmpty())
        ::unlink(encoded(temporary_).constData());
    if (lockFd_ >= 0)
        ::close(lockFd_);
    fd_ = lockFd_ = -1;
    temporary_.clear();
}

bool FileReplacement::open() {
    const QString folder = folderOf(target_);
    if (!writableByMode(folder))
        return fail(FilesText::tr("папка «%1» защищена от записи").arg(QDir::toNativeSeparators(folder)));
    struct stat old {};
    // A link that is replaced lends the new file nothing of the file it leads to.
    const bool exists = links_ == Links::Follow
                            ? ::stat(encoded(target_).constData(), &old) == 0
                            : ::lstat(encoded(target_).constData(), &old) == 0 && !S_ISLNK(old.st_mode);
    if (exists && S_ISDIR(old.st_mode))
        return fail(EISDIR);
    if (exists && !writableByMode(target_, old))
        return fail(FilesText::tr("файл защищён от записи"));
    if (durability_ != Durability::Disposable || firstReplacementOf(target_))
        removeStaleReplacements(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = target_ + temporaryMark + randomSuffix();
        const int fd = ::open(encoded(name).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return fail(errno);
        // Between the creation and the lock a cleaner of another process may have taken the file for a leftover.
        struct stat created {};
        if (!tryLock(fd, LockKind::Exclusive) || !namesFile(name, fd, &created)) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        temporary_ = name;
        lockFd_ = ::dup(fd);
        if (lockFd_ < 0)
            return fail(errno);
        if (exists && (created.st_mode & 07777) != (old.st_mode & 07777) && ::fchmod(fd_, old.st_mode & 07777) != 0)
            return fail(errno);
        if (exists && (created.st_uid != old.st_uid || created.st_gid != old.st_gid) && ::geteuid() == 0)
            (void)!::fchown(fd_, old.st_uid, old.st_gid);
        return true;
    }
    return fail(EEXIST);
}

bool FileReplacement::write(const char* data, qint64 size) {
    if (fd_ < 0)
        return false;
    while (size > 0) {
        const ssize_t put = steps_.write(fd_, data, size_t(size));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return fail(errno);
        if (put == 0)
            return fail(ENOSPC);
        data += put;
        size -= put;
    }
    return true;
}

// A second name for the target's content; none when there is no target or the file system has no such names
// (the rename then frees the old content at once).
QString FileReplacement::keepOldContent() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = target_ + temporaryMark + randomSuffix();
        if (::link(encoded(target_).constData(), encoded(name).constData()) == 0)
            return name;
        if (errno != EEXIST)
            return {};
    }
    return {};
}

// The replacement's end where the file system cannot exchange, or there is no target to exchange with.
bool FileReplacement::renameOverTarget() {
    const QString oldContent = freeOldContentLater_ ? keepOldContent() : QString();
    if (steps_.rename(encoded(temporary_).constData(), encoded(target_).constData()) != 0) {
        const int error = errno;
        if (!oldContent.isEmpty())
            ::unlink(encoded(oldContent).constData());
        return fail(error);
    }
    temporary_ = oldContent;
    return true;
}

bool FileReplacement::commit() {
    if (fd_ < 0)
        return false;
    if (durability_ == Durability::Synced && steps_.sync(fd_) != 0)
        return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (steps_.close(fd) != 0)
        return fail(errno);
    // Either way the temporary name holds the old content afterwards, or nothing.
    if (durability_ != Durability::Disposable ||
        steps_.exchange(encoded(temporary_).constData(), encoded(target_).constData()) != 0) {
        if (durability_ == Durability::Disposable && !cannotExchange(errno))
            return fail(errno);
        if (!renameOverTarget())
            return false;
    }
    const QString oldContent = std::exchange(temporary_, QString());
    if (durability_ == Durability::Synced)
        syncFolderOf(target_);
    if (!oldContent.isEmpty()) {
        if (freeOldContentLater_ && batch_)
            batch_->add(oldContent);
        else if (freeOldContentLater_)
            removeLater({oldContent});
        else
            ::unlink(encoded(oldContent).constData());
    }
    discard();
    return true;
}

OldContentBatch::~OldContentBatch() {
    if (!paths_.isEmpty())
        removeLater(paths_);
}

void waitForOldContentFreed() {
    freeingPool().waitForDone();
}

bool replaceFileContent(const QString& target, const QByteArray& content, QString& error) {
    FileReplacement file(target);
    if (file.open() && file.write(content.constData(), content.size()) && file.commit())
        return true;
    error = file.errorString();
    return false;
}

void removeStaleReplacements(const QString& target) {
    const QString real = realTarget(target);
    removeStaleBeside(target);
    if (real != target)
        removeStaleBeside(real);
}
