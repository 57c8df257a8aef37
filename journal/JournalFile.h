#pragma once
// Journal files: records back to back; the record count is the size divided by 96, a shorter remainder
// is no record and the next append writes over it. Names are used unchanged (a bare name is in the working
// folder); a name no file system takes is an error, not a missing journal, and so is anything but a regular file
// (or a link to one), which could block the window (a FIFO waits for a writer). Every failing file step throws
// JournalError with a message for the user and leaves the journal as it was; files are closed on every path.

#include "journal/JournalRecord.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class RegularFile;

class JournalError : public std::runtime_error {
public:
    explicit JournalError(const QString& message);
    QString message() const;
};

// Throws the error of a failed file step: `step` names it with %1 standing for the quoted file name.
[[noreturn]] void throwFileError(const QString& step, const QString& fileName, const QString& reason);
// How long an operation waits for another process to finish with the journal (advisory locks: shared for
// reading, exclusive for changing) before it fails.
extern std::chrono::milliseconds journalLockWait;

inline QString journalFileName(const QString& logName) {
    return logName + QStringLiteral(".log");
}

// One state of a journal file. Any program's change alters its size or its modification time, and a removal
// replaces the file, which gives it another identity; so a copy of the records read in this state is still the
// journal while the version is the same.
struct JournalVersion {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const JournalVersion&) const = default;
};
// The journal's version now; nothing when the name cannot be looked up (the read that follows reports why).
std::optional<JournalVersion> journalVersion(const QString& fileName);

// The versions just before and just after a change, both taken under the change's lock: a copy of the records
// that was of version `before` becomes one of version `after` by the same change.
struct JournalChange {
    JournalVersion before;
    JournalVersion after;
    bool changed = false;
};

// Writes the record after the last whole record, creating the file when there is none.
JournalChange appendRecord(const QString& fileName, const JournalRecord& record);

// Appends the records of the file to `records` (nothing for a missing file). On a failure the records read
// so far stay appended.
void readRecords(const QString& fileName, std::vector<JournalRecord>& records);

// Appends the bytes of the file's whole records to `bytes`, as stored (nothing for a missing file). On a failure
// the bytes read so far stay appended.
void readJournalBytes(const QString& fileName, QByteArray& bytes);

// A journal read in parts: its whole records at the moment of opening, block by block. The lock is held only while
// opening: writers append after those records or replace the file, and never change a record read here.
class JournalReading {
public:
    // Throws JournalError when the journal cannot be opened; a missing journal has no records.
    explicit JournalReading(const QString& fileName);
    ~JournalReading();
    JournalReading(const JournalReading&) = delete;
    JournalReading& operator=(const JournalReading&) = delete;

    const JournalVersion& version() const { return version_; }
    qint64 recordCount() const { return count_; }
    qint64 recordsRead() const { return read_; }
    bool atEnd() const { return read_ >= count_; }
    // Appends up to `records` further records to `bytes`; on a failure what was read of them is dropped.
    void readNext(QByteArray& bytes, qint64 records);

private:
    std::unique_ptr<RegularFile> file_;
    JournalVersion version_;
    qint64 count_ = 0;
    qint64 read_ = 0;
};

// The oldest record whose alias equals `alias` exactly; nothing when there is none or no file. An empty alias
// is never found: an empty alias is how a look-up tells "not found".
std::optional<JournalRecord> findFirstRecordOf(const QString& fileName, const QString& alias);

// Removes record `number` (from 1) when it exists and carries exactly `alias`: the journal without it replaces
// the old file as a whole. Otherwise the file is left byte for byte unchanged. A missing file is no error.
JournalChange deleteRecord(const QString& fileName, const QString& alias, qint32 number);

// The rows a window shows: whole records as read from the journal, and the version they were read from (nothing
// when they are not all of one version, as after a load that failed).
struct ShownJournal {
    std::optional<JournalVersion> version;
    QByteArrayView rows;
};

// A change that took records out of the journal or put them back, and at which record (from 0); -1 for none.
struct JournalSplice {
    JournalChange change;
    qint64 position = -1;
};

// Removes the record shown in row `row` (from 0), the very record the user chose. While the journal is the version
// shown that is the record at the row's place. After a change by another program it is the record with the same 96
// bytes, provided the journal holds exactly as many records with those bytes as the rows do (which one of equal
// records goes makes no difference); otherwise nothing is removed and `changed` is false.
JournalSplice deleteShownRecord(const QString& fileName, const ShownJournal& shown, qint64 row);

// Puts whole records back into the journal before its record `position` (from 0), or after its last record when it
// has no more than `position` now, creating the journal when there is none. The journal with them replaces the old
// file as a whole.
JournalSplice restoreRecords(const QString& fileName, QByteArrayView records, qint64 position);

// Deletes the file; throws when it does not exist, is protected (no write permission) or cannot be deleted. With
// `shown`, only while the file holds exactly the rows shown; false when it does not (nothing is deleted).
bool deleteJournal(const QString& fileName, const ShownJournal* shown = nullptr);

// Moves the journal into the desktop's trash (freedesktop.org), under the same checks as deleteJournal with `shown`.
struct TrashedJournal {
    enum Outcome { Trashed, Changed, NoTrash } outcome = NoTrash;
    QString pathInTrash; // of the file, when Trashed
};
TrashedJournal trashJournal(const QString& fileName, const ShownJournal& shown);
// Whether the trash still keeps the journal at `pathInTrash` with exactly `records` (nobody restored or purged it).
bool trashHolds(const QString& pathInTrash, QByteArrayView records);
// Takes a journal out of the trash for good: the file and its information file.
void dropTrashedCopy(const QString& pathInTrash);

// Names (without ".log") of the regular files of `folder` (or links to one) matching "*.log", listing order.
QStringList journalNames(const QString& folder);

// Aliases of the records, each once without regard to letter case, in the order of their first record.
QStringList pairListOf(const std::vector<JournalRecord>& records);
// The same for the whole records of a journal file's bytes, decoding only the aliases.
QStringList pairListOfJournal(QByteArrayView journal);
// The same read from a journal file without holding its records; `pairs` keeps what was read before a failure.
void readPairList(const QString& fileName, QStringList& pairs);

// The pair list as it grows record by record, in time linear in the records whatever the number of distinct
// aliases. It keeps its own copy of each alias met, so the records may come from a buffer that is reused.
class JournalPairs {
public:
    JournalPairs();
    ~JournalPairs();
    JournalPairs(JournalPairs&&) noexcept;
    JournalPairs& operator=(JournalPairs&&) noexcept;
    // True when the record's alias is new to the list: then it is the last pair.
    bool add(const char* record);
    void addJournal(QByteArrayView journal);
    const QStringList& pairs() const { return pairs_; }

private:
    struct Seen;
    std::unique_ptr<Seen> seen_;
    QStringList pairs_;
};
