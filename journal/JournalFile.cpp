#include "journal/JournalFile.h"

#include "platform/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

JournalError::JournalError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString JournalError::message() const {
    return QString::fromStdString(what());
}

namespace {
// Records moved or read per block: large enough for few system calls, small enough to keep the memory flat
// for a damaged file of any size.
constexpr qint64 blockRecords = 8192;

QString shownName(const QString& fileName) {
    QString name = fileName.contains(QChar(0)) ? fileName : QFileInfo(fileName).absoluteFilePath();
    name.replace(QChar(0), QChar(0x2400));
    return QDir::toNativeSeparators(name);
}

// `step` names the failed step with %1 standing for the quoted file name.
[[noreturn]] void fail(const QString& step, const QString& fileName, const QString& reason) {
    throw JournalError(step.arg(QStringLiteral("«%1»").arg(shownName(fileName))) + QStringLiteral(": ") + reason);
}

// Qt's own texts only repeat the system's words; the cases a user can fix get a sentence of their own.
QString reasonOf(const QString& fileName, const QFileDevice& file) {
    const QFileInfo info(fileName);
    if (info.isDir())
        return QStringLiteral("это папка, а не файл");
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        return QStringLiteral("папки «%1» нет").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isDir())
        return QStringLiteral("«%1» — это файл, а не папка").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("причина неизвестна") : text;
}

// A zero character would cut the name short in the system call and reach another file.
void checkName(const QString& fileName) {
    if (fileName.contains(QChar(0)))
        fail(QStringLiteral("Не удалось открыть логфайл %1"), fileName,
             QStringLiteral("имя содержит недопустимый нулевой символ"));
}

// Opens an existing journal; false when there is none.
bool openExisting(QFile& file, QIODevice::OpenMode mode) {
    checkName(file.fileName());
    if (!file.exists())
        return false;
    if (!file.open(mode | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        fail(QStringLiteral("Не удалось открыть логфайл %1"), file.fileName(), reasonOf(file.fileName(), file));
    return true;
}

void seekTo(QFile& file, qint64 position) {
    if (!file.seek(position))
        fail(QStringLiteral("Не удалось перейти к записи №") + QString::number(position / JournalRecordSize + 1) +
                 QStringLiteral(" в логфайле %1"),
             file.fileName(), file.errorString());
}

void readExactly(QFile& file, char* data, qint64 size) {
    const qint64 got = file.read(data, size);
    if (got < 0)
        fail(QStringLiteral("Не удалось прочитать логфайл %1"), file.fileName(), file.errorString());
    if (got != size)
        fail(QStringLiteral("Не удалось прочитать логфайл %1"), file.fileName(),
             QStringLiteral("файл оказался короче, чем ожидалось (прочитано %1 байт из %2)").arg(got).arg(size));
}

void writeExactly(QFile& file, const char* data, qint64 size) {
    const qint64 put = file.write(data, size);
    if (put < 0)
        fail(QStringLiteral("Не удалось записать в логфайл %1"), file.fileName(), file.errorString());
    if (put != size)
        fail(QStringLiteral("Не удалось записать в логфайл %1"), file.fileName(),
             QStringLiteral("записано только %1 байт из %2").arg(put).arg(size));
}

void closeChecked(QFile& file) {
    file.close();
    if (file.error() != QFileDevice::NoError)
        fail(QStringLiteral("Не удалось закрыть логфайл %1"), file.fileName(), file.errorString());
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
    const int length = std::min(static_cast<int>(static_cast<unsigned char>(bytes[0])), PairAliasCapacity);
    return cp1251::decode(bytes + 1, length);
}
} // namespace

void throwFileError(const QString& step, const QString& fileName, const QString& reason) {
    fail(step, fileName, reason);
}

QString fileFailureReason(const QString& fileName, const QFileDevice& file) {
    return reasonOf(fileName, file);
}

void appendRecord(const QString& fileName, const JournalRecord& record) {
    checkName(fileName);
    QFile file(fileName);
    const bool existed = file.exists();
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        fail(existed ? QStringLiteral("Не удалось открыть логфайл %1")
                     : QStringLiteral("Не удалось создать логфайл %1"),
             fileName, reasonOf(fileName, file));
    seekTo(file, recordCount(file) * JournalRecordSize);
    const QByteArray bytes = encodeRecord(record);
    writeExactly(file, bytes.constData(), bytes.size());
    closeChecked(file);
}

void readRecords(const QString& fileName, std::vector<JournalRecord>& records) {
    // Read-only, so that a journal one may not change can still be viewed.
    QFile file(fileName);
    if (!openExisting(file, QIODevice::ReadOnly))
        return;
    records.reserve(records.size() + static_cast<size_t>(recordCount(file)));
    forEachRecord(file, [&](const char* bytes) {
        records.push_back(decodeRecord(bytes));
        return true;
    });
    closeChecked(file);
}

std::optional<JournalRecord> findFirstRecordOf(const QString& fileName, const QString& alias) {
    QFile file(fileName);
    if (alias.isEmpty()) {
        checkName(fileName);
        return std::nullopt;
    }
    if (!openExisting(file, QIODevice::ReadOnly))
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

void deleteRecord(const QString& fileName, const QString& alias, qint32 number) {
    QFile file(fileName);
    if (!openExisting(file, QIODevice::ReadWrite))
        return;
    const qint64 count = recordCount(file);
    if (number < 1 || number > count) {
        closeChecked(file);
        return;
    }
    char record[JournalRecordSize];
    seekTo(file, qint64(number - 1) * JournalRecordSize);
    readExactly(file, record, JournalRecordSize);
    if (aliasOf(record) != alias) {
        closeChecked(file);
        return;
    }
    // Blocks move front to back, so a failure midway leaves at most one record doubled, never one lost.
    const qint64 end = count * JournalRecordSize;
    QByteArray block;
    for (qint64 from = qint64(number) * JournalRecordSize; from < end; from += blockRecords * JournalRecordSize) {
        block.resize(std::min(blockRecords * JournalRecordSize, end - from));
        seekTo(file, from);
        readExactly(file, block.data(), block.size());
        seekTo(file, from - JournalRecordSize);
        writeExactly(file, block.constData(), block.size());
    }
    if (!file.resize(end - JournalRecordSize))
        fail(QStringLiteral("Не удалось укоротить логфайл %1"), fileName, file.errorString());
    closeChecked(file);
}

void deleteJournal(const QString& fileName) {
    checkName(fileName);
    QFile file(fileName);
    if (!QFileInfo(fileName).exists() && !QFileInfo(fileName).isSymLink())
        fail(QStringLiteral("Не удалось удалить логфайл %1"), fileName, QStringLiteral("такого файла нет"));
    if (QFileInfo(fileName).isDir() || !file.remove())
        fail(QStringLiteral("Не удалось удалить логфайл %1"), fileName, reasonOf(fileName, file));
}

QStringList journalNames(const QString& folder) {
    // Case-sensitive: "X.LOG" is no journal here, since the journal "X" would be the file "X.log".
    const QStringList entries = QDir(folder).entryList(
        {QStringLiteral("*.log")},
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::NoSort);
    QStringList names;
    names.reserve(entries.size());
    for (const QString& entry : entries)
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
