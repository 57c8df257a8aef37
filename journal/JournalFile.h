#pragma once
// Journal files: records back to back; the record count is the size divided by 96, a shorter remainder
// is no record and the next append writes over it. Names are used unchanged (a bare name is in the working
// folder); a name no file system takes is an error, not a missing journal, and so is anything but a regular file
// (or a link to one), which could block the window (a FIFO waits for a writer). Every failing file step throws
// JournalError with a message for the user and leaves the journal as it was; files are closed on every path.

#include "journal/JournalRecord.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

class JournalError : public std::runtime_error {
public:
    explicit JournalError(const QString& message);
    QString message() const;
};

// Throws the error of a failed file step: `step` names it with %1 standing for the quoted file name.
[[noreturn]] void throwFileError(const QString& step, const QString& fileName, const QString& reason);
// Why the file could not be opened or written (`error` is the system's error number), in Russian words a user can
// act on.
QString fileFailureReason(const QString& fileName, int error);
// How long an operation waits for another process to finish with the journal (advisory locks: shared for
// reading, exclusive for changing) before it fails.
extern std::chrono::milliseconds journalLockWait;

inline QString journalFileName(const QString& logName) {
    return logName + QStringLiteral(".log");
}

// Writes the record after the last whole record, creating the file when there is none.
void appendRecord(const QString& fileName, const JournalRecord& record);

// Appends the records of the file to `records` (nothing for a missing file). On a failure the records read
// so far stay appended.
void readRecords(const QString& fileName, std::vector<JournalRecord>& records);

// Appends the bytes of the file's whole records to `bytes`, as stored (nothing for a missing file). On a failure
// the bytes read so far stay appended.
void readJournalBytes(const QString& fileName, QByteArray& bytes);

// The oldest record whose alias equals `alias` exactly; nothing when there is none or no file. An empty alias
// is never found: an empty alias is how a look-up tells "not found".
std::optional<JournalRecord> findFirstRecordOf(const QString& fileName, const QString& alias);

// Removes record `number` (from 1) when it exists and carries exactly `alias`: the journal without it replaces
// the old file as a whole. Otherwise the file is left byte for byte unchanged. A missing file is no error.
void deleteRecord(const QString& fileName, const QString& alias, qint32 number);

// Deletes the file; throws when it does not exist, is protected (no write permission) or cannot be deleted.
void deleteJournal(const QString& fileName);

// Names (without ".log") of the regular files of `folder` (or links to one) matching "*.log", listing order.
QStringList journalNames(const QString& folder);

// Aliases of the records, each once without regard to letter case, in the order of their first record.
QStringList pairListOf(const std::vector<JournalRecord>& records);
// The same for the whole records of a journal file's bytes, decoding only the aliases.
QStringList pairListOfJournal(QByteArrayView journal);
// The same read from a journal file without holding its records; `pairs` keeps what was read before a failure.
void readPairList(const QString& fileName, QStringList& pairs);
