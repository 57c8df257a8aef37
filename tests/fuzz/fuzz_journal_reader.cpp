// Any bytes as a journal file: reading never fails on content, gives one record per whole 96 bytes, and every
// record written back reads as itself.
#include "journal/JournalFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

namespace {
// The directory is static, so all inputs of a run reuse one path and it is removed at normal exit.
QString journalPath() {
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("fuzz.log"));
}

void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = journalPath();
    {
        // The inner block closes the file, which flushes its buffer before readRecords opens the
        // same path; Truncate drops what a longer earlier input left.
        QFile file(path);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    std::vector<JournalRecord> records;
    readRecords(path, records);
    // The division drops an incomplete tail: 200 bytes give 2 records, and the last 8 bytes none.
    check(records.size() == size / JournalRecordSize);
    for (const JournalRecord& record : records) {
        check(record.pairAlias.size() <= PairAliasCapacity && record.resultText.size() <= ResultTextCapacity);
        const QByteArray bytes = encodeRecord(record);
        check(bytes.size() == JournalRecordSize);
        // Compared with the first encoding, not with the input bytes.
        check(encodeRecord(decodeRecord(bytes.constData())) == bytes);
    }
    const QStringList pairs = pairListOf(records);
    check(pairs.size() <= qsizetype(records.size()));
    // The front record is the first with its alias, so the search must return exactly that one.
    if (!records.empty() && !records.front().pairAlias.isEmpty()) {
        const std::optional<JournalRecord> found = findFirstRecordOf(path, records.front().pairAlias);
        check(found && encodeRecord(*found) == encodeRecord(records.front()));
    }
    return 0;
}
