/*
 * Asks the system about a path with stat and access, and turns the result into a status, a yes or
 * no, or a Russian sentence for the user. No state is kept between calls, so an answer holds only
 * for the moment it was given and a later open can still fail. An error number goes from statusOf
 * to its caller, who can hand it to systemReason for the wording.
 */
#include "platform/FileStatus.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Both limits count bytes of the encoded name, not characters: a Cyrillic letter takes two in
// UTF-8, so 127 of them (254 bytes) fit in one part and 128 (256 bytes) do not.
constexpr qsizetype longestPart = 255;
constexpr qsizetype longestPath = 4095;
} // namespace

PathStatus statusOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return {Presence::Present, 0, S_ISDIR(info.st_mode), S_ISREG(info.st_mode)};
    // Kept at once, because a later library call may overwrite errno.
    const int error = errno;
    // A link whose target is gone ends here too, since stat follows links and reports ENOENT.
    if (error == ENOENT || error == ENOTDIR)
        return {Presence::Missing, 0, false};
    return {Presence::Unreachable, error, false};
}

bool writableByMode(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // The mask takes the write bits of owner, group and others together: 0644 leaves 0200 and goes
    // on to access, 0444 leaves 0 and is refused even for root. A path that stat cannot reach
    // counts as not writable.
    return ::stat(name.constData(), &info) == 0 && (info.st_mode & 0222) != 0 && ::access(name.constData(), W_OK) == 0;
}

QString unusableNameReason(const QString& path) {
    // C calls end a name at its first zero, so such a path would silently mean a different,
    // shorter one.
    if (path.contains(QChar(0)))
        return QStringLiteral("имя содержит недопустимый нулевой символ");
    if (QFile::encodeName(path).size() > longestPath)
        return QStringLiteral("путь длиннее %1 байт, такой путь система не принимает").arg(longestPath);
    for (const QString& part : path.split(QLatin1Char('/')))
        if (QFile::encodeName(part).size() > longestPart)
            return QStringLiteral("имя длиннее %1 байт, такое имя файловая система не принимает").arg(longestPart);
    return {};
}

QString notRegularFileReason(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return systemReason(errno);
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("это папка, а не файл");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("это именованный канал (FIFO), а не обычный файл");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("это сокет, а не обычный файл");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("это устройство, а не обычный файл");
    // A regular file would get this answer too, so call this only once the path is known to be
    // something else.
    return QStringLiteral("это не обычный файл");
}

QString systemReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске не осталось места");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на запись");
    case ELOOP:
        return QStringLiteral("символические ссылки на пути ведут по кругу");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("открыто слишком много файлов");
    case EFBIG:
        return QStringLiteral("файл стал бы больше, чем допускает файловая система");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файл занят другой программой");
    case EAGAIN:
        return QStringLiteral("файл временно недоступен");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("устройство недоступно");
    case ESTALE:
        return QStringLiteral("файл на сетевом диске больше недоступен");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EINVAL:
        return QStringLiteral("с этим файлом так работать нельзя");
    case EROFS:
        return QStringLiteral("диск доступен только для чтения");
    case ENAMETOOLONG:
        return QStringLiteral("имя слишком длинное, такое имя файловая система не принимает");
    case EISDIR:
        return QStringLiteral("это папка, а не файл");
    case ENOENT:
        return QStringLiteral("файла или папки нет");
    case ENOTDIR:
        return QStringLiteral("часть пути — это файл, а не папка");
    case EIO:
        return QStringLiteral("ошибка ввода-вывода на диске");
    // For a number it does not know strerrorname_np gives null, which leaves the brackets empty.
    default:
        // The system's own sentence is English; its code name at least lets a helper look it up.
        return QStringLiteral("системная ошибка № %1 (%2)").arg(error).arg(QString::fromLatin1(strerrorname_np(error)));
    }
}
