#pragma once
// Replaces a file as a whole: the new content goes into a temporary file beside it ("<name>.plodvex-XXXXXX"),
// which is written, synced to disk, closed and then renamed over the target (or made to change places with it,
// see `Durability`), every step checked. Until the rename the target is untouched, so a failure or a killed process
// leaves the old file as it was; after it the new file is complete. The temporary file is locked while it is written,
// which tells a live writer's file from the leftover of a killed one (`removeStaleReplacements`).

#include <QString>
#include <QStringList>
#include <sys/types.h>

class OldContentBatch;

// The system calls of a replacement, so that tests can make any one of them fail.
class FileSteps {
public:
    virtual ~FileSteps() = default;
    virtual ssize_t write(int fd, const char* data, size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    // Swaps the two names' files in one step; fails with EINVAL where the file system cannot.
    virtual int exchange(const char* from, const char* to);
};

FileSteps& systemFileSteps();

class FileReplacement {
public:
    // Synced: the new content is on the disk before the rename, so that not even a power cut can leave an empty
    // file. AtomicOnly skips the syncs: a killed process still leaves the old or the new file, and file systems
    // such as ext4 write a file renamed over another before the rename, at the cost of a copy instead of several.
    // Disposable, for copies made anew at every use (the exports), spares even that copy: the new file changes
    // places with the old one in one step, which such file systems do not take for a replacement. A killed process
    // still leaves the old or the new file; a power cut soon after may leave it empty until the next export.
    // Leftovers beside such a copy are swept at the first replacement of it in a process, not at every one.
    enum class Durability { Synced, AtomicOnly, Disposable };
    // A symbolic link under the target's name: followed, so that the file it leads to is replaced and the link
    // stays (a journal or export kept elsewhere), or replaced itself by the new file, which is never written
    // through a link (the program's own intermediate files).
    enum class Links { Follow, Replace };

    explicit FileReplacement(const QString& target, FileSteps& steps = systemFileSteps(),
                             Durability durability = Durability::Synced, Links links = Links::Follow);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Refuses a target or folder without write permission (see writableByMode), creates the temporary file and
    // gives it the target's permissions.
    bool open();
    bool write(const char* data, qint64 size);
    // Sync, close, rename. On failure the temporary file is gone and the target unchanged.
    bool commit();

    // The file system frees a large old file when its last name goes, which on some disks costs more than writing
    // the new one. With this, the old content keeps a name of the temporary kind over the rename, and that name
    // is removed on a worker thread afterwards (`waitForOldContentFreed`); a killed process leaves it to
    // `removeStaleReplacements`.
    // With `batch`, the name goes to it, which hands all its names to the worker at once when it goes.
    void freeOldContentLater(OldContentBatch* batch = nullptr) {
        freeOldContentLater_ = true;
        batch_ = batch;
    }

    // The reason of the first failure, for the user.
    QString errorString() const { return error_; }
    // The temporary file's descriptor between open() and commit(), for a writer that needs a device of its own;
    // what it writes is checked by its own means.
    int handle() const { return fd_; }

private:
    QString keepOldContent();
    bool renameOverTarget();
    bool fail(int error);
    bool fail(const QString& reason);
    void discard();

    QString target_;
    QString temporary_;
    FileSteps& steps_;
    Durability durability_;
    Links links_;
    int fd_ = -1;
    int lockFd_ = -1; // a duplicate that keeps the lock from the close of fd_ until after the rename
    bool freeOldContentLater_ = false;
    OldContentBatch* batch_ = nullptr;
    QString error_;
};

// The old contents of several replacements, freed by one task of the worker once this goes: the files of one export
// wake it once, and it does not free the first file's old content while the second is being written.
class OldContentBatch {
public:
    OldContentBatch() = default;
    ~OldContentBatch();
    OldContentBatch(const OldContentBatch&) = delete;
    OldContentBatch& operator=(const OldContentBatch&) = delete;
    void add(const QString& path) { paths_.push_back(path); }

private:
    QStringList paths_;
};

// The whole replacement in one call: `content` becomes the file `target`, or `error` says why not and the old
// file stays.
bool replaceFileContent(const QString& target, const QByteArray& content, QString& error);

// Returns when the old contents of every replacement made so far are freed.
void waitForOldContentFreed();

// Deletes the temporary files of replacements of `target` (beside it, and beside the file it finally leads to
// when it is a link) that no live process is writing. Nothing else is touched, the target least of all.
void removeStaleReplacements(const QString& target);
