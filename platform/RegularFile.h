#pragma once
// Opening a file that a user or another program may replace at any moment. An ordinary open of a FIFO waits for
// a writer, for ever, and a look at the name before the open proves nothing about what is opened: the name can
// lead to a FIFO, a device or a folder a moment later. So the file is opened without waiting and the opened
// descriptor is checked.

#include <QFile>
#include <QString>

#include <sys/stat.h>

struct RegularFileFailure {
    int error = 0;        // errno of the open; 0 when it was opened but is no regular file
    bool missing = false; // the name leads nowhere (no file, or a folder on the way is missing)
    QString reason;       // for the user
};

// Opens `path` never waiting: `flags` are open(2) flags (O_RDONLY or O_RDWR, O_CREAT, ...), to which
// O_NONBLOCK and O_CLOEXEC are added. Answers a descriptor of a regular file in blocking mode, or -1 with
// `failure` filled in when it is given.
// `status`, when given, gets the status of the opened file.
int openRegularFile(const QString& path, int flags, RegularFileFailure* failure = nullptr, int createMode = 0666,
                    struct stat* status = nullptr);

// A file opened that way. QFile forgets its name when it is given a descriptor; this one keeps it for messages and
// for a later look at the name.
class RegularFile : public QFile {
public:
    explicit RegularFile(const QString& name) : QFile(name), name_(name) {}
    QString fileName() const override { return name_; }

    // Read, write and read-write modes; writing without ExistingOnly creates the file. False with `failure`
    // filled in when it is given.
    bool openRegular(QIODevice::OpenMode mode, RegularFileFailure* failure = nullptr);

private:
    QString name_;
};
