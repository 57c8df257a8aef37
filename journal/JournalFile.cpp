#include "journal/JournalFile.h"

#include "platform/Cp1251.h"
#include "platform/FileLock.h"
#include "platform/FileReplacement.h"
#include "platform/FileStatus.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct JournalFileText {
    Q_DECLARE_TR_FUNCTIONS(JournalFile)
};

JournalError::JournalError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString JournalError::message() const {
    return QString::fromStdString(what());
}

namespace {
// Records moved or read per block: large enough for few system calls, small enough to keep the memory flat
// for a damaged file of any size.
constexpr qint64 blockRecords = 8192;
// Long names are shortened in the middle, so that a message box stays readable.
constexpr qsizetype longestShownName = 120;

QString shownName(const QString& fileName) {
    QString name = fileName.contains(QChar(0)) ? fileName : QFileInfo(fileName).absoluteFilePath();
    name.replace(QChar(0), QChar(0x2400));
    name = QDir::toNativeSeparators(name);
    if (name.size() > longestShownName)
        name = name.left(longestShownName / 2) + QChar(0x2026) + name.right(longestShownName / 2);
    return name;
}

// `step` names the failed step with %1 standing for the quoted file name.
[[noreturn]] void fail(const QString& step, const QString& fileName, const QString& reason) {
    throw JournalError(step.arg(JournalFileText::tr("«%1»").arg(shownName(fileName))) + QStringLiteral(": ") + reason);
}

// The reason of the file step that has just failed, from the system's error number: Qt's texts are the system's
// English words. Callers clear errno before the step.
QString failedStepReason(int error = errno) {
    return error != 0 ? systemReason(error) : JournalFileText::tr("причина неизвестна");
}

// Qt's own texts only repeat the system's words; the cases a user can fix get a sentence of their own.
QString reasonOf(const QString& fileName, int error) {
    const QFileInfo info(fileName);
    if (info.isDir())
        return JournalFileText::tr("это папка, а не файл");
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return JournalFileText::tr("папки «%1» нет").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir())
        return JournalFileText::tr("«%1» — это файл, а не папка")
            .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    return failedStepReason(error);
}

QString openStep() {
    return JournalFileText::tr("Не удалось открыть логфайл %1");
}

// A name no file system takes would otherwise read as a missing journal.
void checkName(const QString& fileName) {
    const QString reason = unusableNameReason(fileName);
    if (!reason.isEmpty())
        fail(openStep(), fileName, reason);
}

// Whether the journal is there; a name that cannot be looked up is an error, not a missing journal.
bool journalExists(const QString& fileName) {
    checkName(fileName);
    const PathStatus status = statusOf(fileName);
    if (status.presence == Presence::Unreachable)
        fail(openStep(), fileName, systemReason(status.error));
    // Reading a FIFO waits for a writer, for ever; a device or socket is no journal either.
    if (status.presence == Presence::Present && !status.isRegularFile && !status.isFolder)
        fail(openStep(), fileName, notRegularFileReason(fileName));
    return status.presence == Presence::Present;
}

// Root may write anything, so a journal whose owner made it read-only is protected by its mode as well.
void checkChangeable(const QString& fileName, const QString& step) {
    if (!writableByMode(fileName))
        fail(step, fileName, JournalFileText::tr("логфайл защищён от записи"));
}

// Opens the journal and locks it, shared for reading, exclusive for changing. A removal renames a new journal
// over the old one and "Удалить все" deletes it, so the file that was locked after a wait may no longer be
// the journal: then the name is opened again. False when there is no journal (and `mode` does not create one).
bool openLocked(RegularFile& file, QIODevice::OpenMode mode, LockKind kind) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + journalLockWait;
    const bool creates = !(mode & QIODevice::ExistingOnly);
    for (;;) {
        if (!creates && !journalExists(file.fileName()))
            return false;
        const bool existed = !creates || QFileInfo::exists(file.fileName());
        RegularFileFailure failure;
        if (!file.openRegular(mode | QIODevice::Unbuffered, &failure)) {
            if (failure.error == 0)
                fail(openStep(), file.fileName(), failure.reason);
            if (!creates && failure.missing)
                return false;
            fail(existed ? openStep() : JournalFileText::tr("Не удалось создать логфайл %1"), file.fileName(),
                 reasonOf(file.fileName(), failure.error));
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (!lockWithin(file.handle(), kind, std::max(left, std::chrono::milliseconds(0)))) {
            file.close();
            fail(JournalFileText::tr("Логфайл %1 занят"), file.fileName(),
                 JournalFileText::tr("с ним работает другая программа или другое окно Plodvex. "
                                     "Повторите действие немного позже"));
        }
        if (namesFile(file.fileName(), file.handle()))
            return true;
        file.close();
    }
}

void seekTo(QFile& file, qint64 position) {
    errno = 0;
    if (!file.seek(position))
        fail(JournalFileText::tr("Не удалось перейти к записи №%1 в логфайле %2").arg(position / JournalRecordSize + 1),
             file.fileName(), failedStepReason());
}

void readExactly(QFile& file, char* data, qint64 size) {
    errno = 0;
    const qint64 got = file.read(data, size);
    if (got < 0)
        fail(JournalFileText::tr("Не удалось прочитать логфайл %1"), file.fileName(), failedStepReason());
    if (got != size)
        fail(JournalFileText::tr("Не удалось прочитать логфайл %1"), file.fileName(),
             JournalFileText::tr("файл оказался короче, чем ожидалось (прочитано %1 байт из %2)").arg(got).arg(size));
}

void closeChecked(QFile& file) {
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(JournalFileText::tr("Не удалось закрыть логфайл %1"), file.fileName(), failedStepReason());
}

qint64 recordCount(const QFile& file) {
    return file.size() / JournalRecordSize;
}

// Calls `visit` with each whole record's bytes until it answers false.
template <typename Visit> void forEachRecord(QFile& file, Visit visit) {
    const qint64 count = recordCount(file);
    QByteArray block;
    for (qint64 first = 0; first < count; first += blockRecords) {
        const qint64 n = std::min(blockRecords, count - first);
        block.resize(n * JournalRecordSize);
        readExactly(file, block.data(), block.size());
        for (qint64 i = 0; i < n; ++i)
            if (!visit(block.constData() + i * JournalRecordSize))
                return;
    }
}

QString aliasOf(const char* bytes) {
    return cp1251::decode(storedAlias(bytes));
}

qint64 nanosecondsOf(const struct timespec& time) {
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

JournalVersion versionOf(const struct stat& status) {
    return {true,
            static_cast<quint64>(status.st_dev),
            static_cast<quint64>(status.st_ino),
            static_cast<qint64>(status.st_size),
            nanosecondsOf(status.st_mtim),
            nanosecondsOf(status.st_ctim)};
}

// The version of the file open in `file`, which the caller has locked.
JournalVersion versionOf(const QFile& file) {
    struct stat status {};
    if (::fstat(file.handle(), &status) != 0)
        fail(openStep(), file.fileName(), systemReason(errno));
    return versionOf(status);
}

// Copies the bytes [from, to) of `file` into the replacement.
void copyRange(QFile& file, FileReplacement& replacement, qint64 from, qint64 to) {
    QByteArray block;
    for (qint64 at = from; at < to; at += block.size()) {
        block.resize(std::min(blockRecords * JournalRecordSize, to - at));
        seekTo(file, at);
        readExactly(file, block.data(), block.size());
        if (!replacement.write(block.constData(), block.size()))
            fail(JournalFileText::tr("Не удалось записать новый логфайл рядом с %1"), file.fileName(),
                 replacement.errorString());
    }
}

// Replaces the locked journal of `count` records by one where `inserted` stands in place of the `cut` records from
// `position` on. The new journal is written beside the old one and renamed over it, so a failure or a kill leaves
// either the whole old journal or the whole new one. The lock on the old file is held until the new one is in
// place; a process waiting for it then finds the new file under the name. Syncing a large journal to the disk
// would cost several copies of it; a kill is what the replacement guards against. Answers the version after.
JournalVersion splice(QFile& file, const QString& step, qint64 count, qint64 position, qint64 cut,
                      QByteArrayView inserted) {
    FileReplacement replacement(file.fileName(), systemFileSteps(), FileReplacement::Durability::AtomicOnly);
    replacement.freeOldContentLater();
    if (!replacement.open())
        fail(step, file.fileName(), replacement.errorString());
    copyRange(file, replacement, 0, position * JournalRecordSize);
    if (!replacement.write(inserted.data(), inserted.size()))
        fail(JournalFileText::tr("Не удалось записать новый логфайл рядом с %1"), file.fileName(),
             replacement.errorString());
    copyRange(file, replacement, (position + cut) * JournalRecordSize, count * JournalRecordSize);
    if (!replacement.commit())
        fail(step, file.fileName(), replacement.errorString());
    // Still under the old file's lock: a process that waited for it finds the new file under the name after this.
    return journalVersion(file.fileName()).value_or(JournalVersion{});
}

// Writes whole records after the last whole record of the locked journal; a failed write leaves no part of them.
void appendBytes(QFile& file, const QString& step, QByteArrayView bytes) {
    const qint64 end = recordCount(file) * JournalRecordSize;
    seekTo(file, end);
    errno = 0;
    const qint64 put = file.write(bytes.data(), bytes.size());
    if (put != bytes.size()) {
        const QString reason = put < 0
                                   ? failedStepReason()
                                   : JournalFileText::tr("записано только %1 байт из %2").arg(put).arg(bytes.size());
        // A part of a record would stay as a remainder; the journal goes back to its whole records.
        file.resize(end);
        fail(step, file.fileName(), reason);
    }
}

bool sameRecord(const char* a, const char* b) {
    return std::memcmp(a, b, JournalRecordSize) == 0;
}

// Where the locked journal now keeps the record shown in `row`: the `k`th of the records with its bytes, k counted
// among the rows; -1 when the journal does not hold exactly as many records with those bytes as the rows.
qint64 placeOfShownRecord(QFile& file, QByteArrayView rows, qint64 row) {
    const char* chosen = rows.data() + row * JournalRecordSize;
    qint64 before = 0;
    qint64 shown = 0;
    for (qint64 at = 0; at + JournalRecordSize <= rows.size(); at += JournalRecordSize)
        if (sameRecord(rows.data() + at, chosen))
            (at < row * JournalRecordSize ? before : shown) += 1;
    shown += before;
    qint64 seen = 0;
    qint64 index = 0;
    qint64 place = -1;
    seekTo(file, 0);
    forEachRecord(file, [&](const char* bytes) {
        if (sameRecord(bytes, chosen) && seen++ == before)
            place = index;
        ++index;
        return seen <= shown;
    });
    return seen == shown ? place : -1;
}

// Whether the locked journal holds exactly the rows shown: it is still their version, or its records are theirs.
bool holdsShownRows(QFile& file, const ShownJournal& shown) {
    if (shown.version && *shown.version == versionOf(file))
        return true;
    const qint64 count = recordCount(file);
    if (count * JournalRecordSize != shown.rows.size() - shown.rows.size() % JournalRecordSize)
        return false;
    qint64 at = 0;
    bool same = true;
    seekTo(file, 0);
    forEachRecord(file, [&](const char* bytes) {
        same = sameRecord(bytes, shown.rows.data() + at);
        at += JournalRecordSize;
        return same;
    });
    return same;
}
} // namespace

void throwFileError(const QString& step, const QString& fileName, const QString& reason) {
    fail(step, fileName, reason);
}

std::chrono::milliseconds journalLockWait = std::chrono::seconds(3);

std::optional<JournalVersion> journalVersion(const QString& fileName) {
    if (!unusableNameReason(fileName).isEmpty())
        return std::nullopt;
    struct stat status {};
    if (::stat(QFile::encodeName(fileName).constData(), &status) == 0)
        return versionOf(status);
    if (errno == ENOENT || errno == ENOTDIR)
        return JournalVersion{};
    return std::nullopt;
}

JournalChange appendRecord(const QString& fileName, const JournalRecord& record) {
    const QString step = JournalFileText::tr("Не удалось записать в логфайл %1");
    if (!journalExists(fileName)) {
        const QString folder = QFileInfo(fileName).absolutePath();
        if (statusOf(folder).isFolder && !writableByMode(folder))
            fail(JournalFileText::tr("Не удалось создать логфайл %1"), fileName,
                 JournalFileText::tr("папка «%1» защищена от записи").arg(QDir::toNativeSeparators(folder)));
    } else if (!QFileInfo(fileName).isDir()) {
        checkChangeable(fileName, step);
    }
    RegularFile file(fileName);
    openLocked(file, QIODevice::ReadWrite, LockKind::Exclusive);
    checkChangeable(fileName, step);
    JournalChange change{versionOf(file), {}, true};
    appendBytes(file, step, encodeRecord(record));
    change.after = versionOf(file);
    closeChecked(file);
    return change;
}

void readRecords(const QString& fileName, std::vector<JournalRecord>& records) {
    // Read-only, so that a journal one may not change can still be viewed.
    RegularFile file(fileName);
    if (!openLocked(file, QIODevice::ReadOnly | QIODevice::ExistingOnly, LockKind::Shared))
        return;
    records.reserve(records.size() + static_cast<size_t>(recordCount(file)));
    forEachRecord(file, [&](const char* bytes) {
        records.push_back(decodeRecord(bytes));
        return true;
    });
    closeChecked(file);
}

void readJournalBytes(const QString& fileName, QByteArray& bytes) {
    JournalReading reading(fileName);
    bytes.reserve(bytes.size() + reading.recordCount() * JournalRecordSize);
    while (!reading.atEnd())
        reading.readNext(bytes, blockRecords);
}

JournalReading::JournalReading(const QString& fileName) : file_(std::make_unique<RegularFile>(fileName)) {
    if (!openLocked(*file_, QIODevice::ReadOnly | QIODevice::ExistingOnly, LockKind::Shared))
        return;
    version_ = versionOf(*file_);
    count_ = version_.size / JournalRecordSize;
    ::flock(file_->handle(), LOCK_UN);
}

JournalReading::~JournalReading() = default;

void JournalReading::readNext(QByteArray& bytes, qint64 records) {
    const qint64 n = std::min(records, count_ - read_);
    if (n <= 0)
        return;
    const qint64 start = bytes.size();
    bytes.resize(start + n * JournalRecordSize);
    try {
        seekTo(*file_, read_ * JournalRecordSize);
        readExactly(*file_, bytes.data() + start, n * JournalRecordSize);
    } catch (const JournalError&) {
        bytes.resize(start);
        throw;
    }
    read_ += n;
    if (atEnd())
        closeChecked(*file_);
}

std::optional<JournalRecord> findFirstRecordOf(const QString& fileName, const QString& alias) {
    RegularFile file(fileName);
    if (alias.isEmpty()) {
        checkName(fileName);
        return std::nullopt;
    }
    if (!openLocked(file, QIODevice::ReadOnly | QIODevice::ExistingOnly, LockKind::Shared))
        return std::nullopt;
    std::optional<JournalRecord> found;
    forEachRecord(file, [&](const char* bytes) {
        if (aliasOf(bytes) != alias)
            return true;
        found = decodeRecord(bytes);
        return false;
    });
    closeChecked(file);
    return found;
}

JournalChange deleteRecord(const QString& fileName, const QString& alias, qint32 number) {
    RegularFile file(fileName);
    if (!openLocked(file, QIODevice::ReadOnly | QIODevice::ExistingOnly, LockKind::Exclusive))
        return {};
    JournalChange change{versionOf(file), {}, false};
    change.after = change.before;
    const qint64 count = recordCount(file);
    if (number < 1 || number > count) {
        closeChecked(file);
        return change;
    }
    char record[JournalRecordSize];
    const qint64 removed = qint64(number - 1) * JournalRecordSize;
    seekTo(file, removed);
    readExactly(file, record, JournalRecordSize);
    if (aliasOf(record) != alias) {
        closeChecked(file);
        return change;
    }
    const QString step = JournalFileText::tr("Не удалось удалить запись из логфайла %1");
    checkChangeable(fileName, step);
    change.after = splice(file, step, count, number - 1, 1, {});
    change.changed = true;
    closeChecked(file);
    return change;
}

JournalSplice deleteShownRecord(const QString& fileName, const ShownJournal& shown, qint64 row) {
    RegularFile file(fileName);
    if (!openLocked(file, QIODevice::ReadOnly | QIODevice::ExistingOnly, LockKind::Exclusive))
        return {};
    JournalSplice removal{{versionOf(file), {}, false}};
    removal.change.after = removal.change.before;
    const qint64 count = recordCount(file);
    if (row >= 0 && row < shown.rows.size() / JournalRecordSize) {
        const bool sameVersion = shown.version && *shown.version == removal.change.before;
        const qint64 place = sameVersion ? row : placeOfShownRecord(file, shown.rows, row);
        char record[JournalRecordSize];
        if (place >= 0 && place < count) {
            seekTo(file, place * JournalRecordSize);
            readExactly(file, record, JournalRecordSize);
            if (sameRecord(record, shown.rows.data() + row * JournalRecordSize))
                removal.position = place;
        }
    }
    if (removal.position >= 0) {
        const QString step = JournalFileText::tr("Не удалось удалить запись из логфайла %1");
        checkChangeable(fileName, step);
        removal.change.after = splice(file, step, count, removal.position, 1, {});
        removal.change.changed = true;
    }
    closeChecked(file);
    return removal;
}

JournalSplice restoreRecords(const QString& fileName, QByteArrayView records, qint64 position) {
    const QString step = JournalFileText::tr("Не удалось вернуть записи в логфайл %1");
    records = records.first(records.size() - records.size() % JournalRecordSize);
    RegularFile file(fileName);
    if (journalExists(fileName) && !QFileInfo(fileName).isDir())
        checkChangeable(fileName, step);
    openLocked(file, QIODevice::ReadWrite, LockKind::Exclusive);
    checkChangeable(fileName, step);
    JournalSplice restoral{{versionOf(file), {}, true}};
    const qint64 count = recordCount(file);
    restoral.position = std::clamp<qint64>(position, 0, count);
    if (restoral.position == count) {
        appendBytes(file, step, records);
        restoral.change.after = versionOf(file);
    } else {
        restoral.change.after = splice(file, step, count, restoral.position, 0, records);
    }
    closeChecked(file);
    return restoral;
}

namespace {
// The checks of every removal of the whole journal, then its lock. False for a dangling link, which has nothing to
// lock (removing it removes only the link).
bool lockForRemoval(RegularFile& file, const QString& step) {
    const QString fileName = file.fileName();
    checkName(fileName);
    const PathStatus status = statusOf(fileName);
    if (status.presence == Presence::Missing && !QFileInfo(fileName).isSymLink())
        fail(step, fileName, JournalFileText::tr("такого файла нет"));
    if (status.presence == Presence::Unreachable)
        fail(step, fileName, systemReason(status.error));
    if (status.isFolder)
        fail(step, fileName, JournalFileText::tr("это папка, а не файл"));
    const bool locked = status.presence == Presence::Present &&
                        openLocked(file, QIODevice::ReadOnly | QIODevice::ExistingOnly, LockKind::Exclusive);
    if (locked)
        checkChangeable(fileName, step);
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!writableByMode(folder))
        fail(step, fileName,
             JournalFileText::tr("папка «%1» защищена от записи").arg(QDir::toNativeSeparators(folder)));
    return locked;
}

bool holdsShownRows(QFile& file, bool locked, const ShownJournal& shown) {
    return locked ? holdsShownRows(file, shown) : shown.rows.size() < JournalRecordSize;
}

// Qt puts a file into the trash of its own disk, else into the home trash, and without a home trash into the working
// folder. The home trash is made first, as a desktop makes it, so that the last never happens.
bool homeTrashReady() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data))
        return false;
    const QString trash = QDir(data).filePath(QStringLiteral("Trash"));
    if (QDir(data).mkdir(QStringLiteral("Trash")))
        QFile::setPermissions(trash, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo(trash).isDir();
}

// The trash keeps "<trash>/files/<name>" with its information in "<trash>/info/<name>.trashinfo".
QString trashInfoOf(const QString& pathInTrash) {
    const QFileInfo file(pathInTrash);
    return QDir::cleanPath(file.absolutePath() + QStringLiteral("/../info/") + file.fileName() +
                           QStringLiteral(".trashinfo"));
}
} // namespace

bool deleteJournal(const QString& fileName, const ShownJournal* shown) {
    const QString step = JournalFileText::tr("Не удалось удалить логфайл %1");
    RegularFile file(fileName);
    const bool locked = lockForRemoval(file, step);
    if (shown && !holdsShownRows(file, locked, *shown))
        return false;
    // The old content of removed records that a killed program left beside the journal goes with it.
    removeStaleReplacements(fileName);
    // The static remove leaves `file` open, so the lock holds until the name is gone.
    if (::unlink(QFile::encodeName(fileName).constData()) != 0)
        fail(step, fileName, systemReason(errno));
    file.close();
    return true;
}

TrashedJournal trashJournal(const QString& fileName, const ShownJournal& shown) {
    const QString step = JournalFileText::tr("Не удалось переместить логфайл %1 в корзину");
    RegularFile file(fileName);
    const bool locked = lockForRemoval(file, step);
    if (!holdsShownRows(file, locked, shown))
        return {TrashedJournal::Changed, {}};
    if (!homeTrashReady())
        return {};
    removeStaleReplacements(fileName);
    // The lock on `file` holds while the name moves.
    QFile moved(fileName);
    if (!moved.moveToTrash())
        return {};
    if (QFileInfo(moved.fileName()).isRelative()) {
        // Not a trash: the journal goes back.
        QFile::remove(trashInfoOf(moved.fileName()));
        if (::rename(QFile::encodeName(moved.fileName()).constData(), QFile::encodeName(fileName).constData()) != 0)
            fail(step, fileName, systemReason(errno));
        return {};
    }
    return {TrashedJournal::Trashed, moved.fileName()};
}

bool trashHolds(const QString& pathInTrash, QByteArrayView records) {
    QFile copy(pathInTrash);
    if (!statusOf(pathInTrash).isRegularFile || copy.size() != records.size() || !copy.open(QIODevice::ReadOnly))
        return false;
    QByteArray block;
    for (qint64 at = 0; at < records.size(); at += block.size()) {
        block = copy.read(std::min(blockRecords * JournalRecordSize, records.size() - at));
        if (block.isEmpty() || block != records.sliced(at, block.size()))
            return false;
    }
    return true;
}

void dropTrashedCopy(const QString& pathInTrash) {
    QFile::remove(pathInTrash);
    QFile::remove(trashInfoOf(pathInTrash));
}

QStringList journalNames(const QString& folder) {
    // Case-sensitive: "X.LOG" is no journal here, since the journal "X" would be the file "X.log".
    const QStringList entries = QDir(folder).entryList(
        {QStringLiteral("*.log")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::NoSort);
    QStringList names;
    names.reserve(entries.size());
    const QDir dir(folder);
    for (const QString& entry : entries)
        if (statusOf(dir.filePath(entry)).isRegularFile)
            names.append(entry.chopped(4));
    return names;
}

QStringList pairListOf(const std::vector<JournalRecord>& records) {
    QStringList pairs;
    QSet<QString> seen;
    for (const JournalRecord& record : records) {
        QString folded = record.pairAlias.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(std::move(folded));
        pairs.append(record.pairAlias);
    }
    return pairs;
}

QStringList pairListOfJournal(QByteArrayView journal) {
    JournalPairs pairs;
    pairs.addJournal(journal);
    return pairs.pairs();
}

void readPairList(const QString& fileName, QStringList& pairs) {
    JournalPairs collector;
    RegularFile file(fileName);
    if (openLocked(file, QIODevice::ReadOnly | QIODevice::ExistingOnly, LockKind::Shared)) {
        try {
            forEachRecord(file, [&](const char* bytes) {
                collector.add(bytes);
                return true;
            });
            closeChecked(file);
        } catch (const JournalError&) {
            pairs = collector.pairs();
            throw;
        }
    }
    pairs = collector.pairs();
}

namespace {
// Two aliases are one pair when their texts fold to the same letters. Every Windows-1251 character folds to a
// single character, so folding each byte to the least byte of its class gives equal bytes exactly for equal folds.
const std::array<char, 256>& foldedBytes() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> folded{};
        for (int byte = 0; byte < 256; ++byte) {
            folded[byte] = static_cast<char>(byte);
            const QChar fold = cp1251::decodeByte(static_cast<unsigned char>(byte)).toCaseFolded();
            for (int other = 0; other < byte; ++other)
                if (cp1251::decodeByte(static_cast<unsigned char>(other)).toCaseFolded() == fold) {
                    folded[byte] = static_cast<char>(other);
                    break;
                }
        }
        return folded;
    }();
    return table;
}

} // namespace

// The folded aliases met, in one block of bytes, found through an open-addressing table of their places: no
// allocation per alias, as a journal of distinct pairs has one per record.
struct JournalPairs::Seen {
    struct Entry {
        quint32 start;
        quint32 length;
    };
    std::string bytes;
    std::vector<Entry> entries;
    std::vector<quint32> places = std::vector<quint32>(64, 0); // an entry's index + 1; 0 is free

    // True when `key` was not there and is now.
    bool insert(std::string_view key) {
        if ((entries.size() + 1) * 2 > places.size())
            grow();
        const size_t mask = places.size() - 1;
        for (size_t slot = std::hash<std::string_view>()(key) & mask;; slot = (slot + 1) & mask) {
            if (places[slot] == 0) {
                entries.push_back({static_cast<quint32>(bytes.size()), static_cast<quint32>(key.size())});
                bytes.append(key);
                places[slot] = static_cast<quint32>(entries.size());
                return true;
            }
            if (textOf(entries[places[slot] - 1]) == key)
                return false;
        }
    }

private:
    std::string_view textOf(const Entry& entry) const {
        return std::string_view(bytes).substr(entry.start, entry.length);
    }
    void grow() {
        std::vector<quint32> larger(places.size() * 2, 0);
        const size_t mask = larger.size() - 1;
        for (quint32 index = 0; index < entries.size(); ++index) {
            size_t slot = std::hash<std::string_view>()(textOf(entries[index])) & mask;
            while (larger[slot] != 0)
                slot = (slot + 1) & mask;
            larger[slot] = index + 1;
        }
        places = std::move(larger);
    }
};

JournalPairs::JournalPairs() : seen_(std::make_unique<Seen>()) {}
JournalPairs::~JournalPairs() = default;
JournalPairs::JournalPairs(JournalPairs&&) noexcept = default;
JournalPairs& JournalPairs::operator=(JournalPairs&&) noexcept = default;

bool JournalPairs::add(const char* record) {
    const std::string_view alias = storedAlias(record);
    const std::array<char, 256>& fold = foldedBytes();
    char key[PairAliasCapacity];
    for (size_t i = 0; i < alias.size(); ++i)
        key[i] = fold[static_cast<unsigned char>(alias[i])];
    if (!seen_->insert(std::string_view(key, alias.size())))
        return false;
    pairs_.append(cp1251::decode(alias));
    return true;
}

void JournalPairs::addJournal(QByteArrayView journal) {
    for (qsizetype at = 0; at + JournalRecordSize <= journal.size(); at += JournalRecordSize)
        add(journal.data() + at);
}
