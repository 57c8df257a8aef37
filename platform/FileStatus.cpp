/*
 * Examines paths through stat and their encoded names, and words what is wrong with them as
 * sentences for the user. The stat calls follow symbolic links, so the answers concern the file a
 * link leads to. Error numbers from failed system calls end in one shared translation to text.
 */
#include "platform/FileStatus.h"

#include <QFile>
#include <QStringList>

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

struct FilesText {
    Q_DECLARE_TR_FUNCTIONS(Files)
};

namespace {
// Both limits count bytes of the encoded name, not characters: in UTF-8 a name of 127 Cyrillic
// letters takes 254 bytes and passes, one of 128 takes 256 and is refused.
constexpr qsizetype longestPart = 255;
constexpr qsizetype longestPath = 4095;
} // namespace

PathStatus statusOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        return {Presence::Present, 0, S_ISDIR(info.st_mode), S_ISREG(info.st_mode)};
    const int error = errno;
    // ENOTDIR means that a part of the path before the last is a file, so nothing can exist under
    // it. Other errors, such as EACCES, leave open whether the file exists, so they are kept apart
    // with their number. A dangling link counts as missing.
    if (error == ENOENT || error == ENOTDIR)
        return {Presence::Missing, 0, false};
    return {Presence::Unreachable, error, false};
}

// False also for a path that does not exist or cannot be examined.
bool writableByMode(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && writableByMode(path, info);
}

bool writableByMode(const QString& path, const struct stat& status) {
    // Both tests are needed: root passes access() even on a file with mode 0444, where 0444 & 0222
    // is 0 and refuses. Mode 0644 passes the first test for everyone, and access() then refuses a
    // user who is not the owner.
    return (status.st_mode & 0222) != 0 && ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

QString unusableNameReason(const QString& path) {
    // Comes first because system calls take the name as a C string, which would end at the null
    // character.
    if (path.contains(QChar(0)))
        return FilesText::tr("имя содержит недопустимый нулевой символ");
    if (QFile::encodeName(path).size() > longestPath)
        return FilesText::tr("путь длиннее %1 байт, такой путь система не принимает").arg(longestPath);
    // Empty parts, from a leading or doubled slash, have length 0 and pass.
    for (const QString& part : path.split(QLatin1Char('/')))
        if (QFile::encodeName(part).size() > longestPart)
            return FilesText::tr("имя длиннее %1 байт, такое имя файловая система не принимает").arg(longestPart);
    return {};
}

QString notRegularFileReason(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return systemReason(errno);
    return notRegularFileReason(info.st_mode);
}

// Meant for a mode already known not to be a regular file's, since that one too would reach the
// last sentence.
QString notRegularFileReason(mode_t mode) {
    if (S_ISDIR(mode))
        return FilesText::tr("это папка, а не файл");
    if (S_ISFIFO(mode))
        return FilesText::tr("это именованный канал (FIFO), а не обычный файл");
    if (S_ISSOCK(mode))
        return FilesText::tr("это сокет, а не обычный файл");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FilesText::tr("это устройство, а не обычный файл");
    return FilesText::tr("это не обычный файл");
}

// Takes the number as an argument, so a caller must read errno before another call can change it.
QString systemReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FilesText::tr("на диске не осталось места");
    case EACCES:
    case EPERM:
        return FilesText::tr("нет прав на запись");
    case ELOOP:
        return FilesText::tr("символические ссылки на пути ведут по кругу");
    case EMFILE:
    case ENFILE:
        return FilesText::tr("открыто слишком много файлов");
    case EFBIG:
        return FilesText::tr("файл стал бы больше, чем допускает файловая система");
    case EBUSY:
    case ETXTBSY:
        return FilesText::tr("файл занят другой программой");
    case EAGAIN:
        return FilesText::tr("файл временно недоступен");
    case ENXIO:
    case ENODEV:
        return FilesText::tr("устройство недоступно");
    case ESTALE:
        return FilesText::tr("файл на сетевом диске больше недоступен");
    case ENOMEM:
        return FilesText::tr("не хватает памяти");
    case EINVAL:
        return FilesText::tr("с этим файлом так работать нельзя");
    case EROFS:
        return FilesText::tr("диск доступен только для чтения");
    case ENAMETOOLONG:
        return FilesText::tr("имя слишком длинное, такое имя файловая система не принимает");
    case EISDIR:
        return FilesText::tr("это папка, а не файл");
    case ENOENT:
        return FilesText::tr("файла или папки нет");
    case ENOTDIR:
        return FilesText::tr("часть пути — это файл, а не папка");
    case EIO:
        return FilesText::tr("ошибка ввода-вывода на диске");
    // For a number unknown to the C library the name is null, which leaves the brackets empty
    // while the number still shows.
    default:
        // The system's own sentence is English; its code name at least lets a helper look it up.
        return FilesText::tr("системная ошибка № %1 (%2)").arg(error).arg(QString::fromLatin1(strerrorname_np(error)));
    }
}
