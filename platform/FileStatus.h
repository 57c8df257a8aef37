#pragma once
// What the file system says about a path, in the words a user reads. Root passes every permission check of the
// system, so "may be changed" is decided from the write bits as well: a file or folder without any write bit is
// protected for everyone.

#include <QString>
#include <sys/stat.h>

enum class Presence { Present, Missing, Unreachable };

struct PathStatus {
    Presence presence = Presence::Missing;
    int error = 0; // errno when Unreachable
    bool isFolder = false;
    bool isRegularFile = false; // not a folder, FIFO, socket or device; links are followed
};

// Missing covers a folder on the way that does not exist or is a file; other failures (a name too long, no
// right to search a folder, a loop of links) are Unreachable.
PathStatus statusOf(const QString& path);

// False when the system refuses writing or the entry has no write bit at all.
bool writableByMode(const QString& path);
// The same for an entry whose status is at hand.
bool writableByMode(const QString& path, const struct stat& status);

// A name the file system cannot take: a zero character, a part longer than 255 bytes or a path longer than
// 4095 bytes. Answers the reason, or an empty text for a usable name.
QString unusableNameReason(const QString& path);

// Why `path`, which is there, is no regular file (a folder, a FIFO, a socket, a device), for the user.
QString notRegularFileReason(const QString& path);
// The same for an entry of that mode.
QString notRegularFileReason(mode_t mode);

// The system's reason for errno `error`, in Russian: a sentence for the cases a user can act on, the error's
// number and name for the rest.
QString systemReason(int error);
