/*
 * Turns a journal record into its fixed block of bytes and back. encodeRecord starts from zeros
 * and puts each field at its offset. Reading takes two steps: storedFields finds the texts as
 * views into the caller's bytes, valid only while those bytes stay in place, and decodeRecord
 * makes QStrings of them.
 */
#include "journal/JournalRecord.h"

#include "platform/Cp1251.h"

#include <QCoreApplication>
#include <QtEndian>
#include <algorithm>
#include <cstring>

struct JournalRecordText {
    Q_DECLARE_TR_FUNCTIONS(JournalRecord)
};

namespace {
constexpr int aliasOffset = 0;
constexpr int resultOffset = 21;
constexpr int faterOffset = 72;
constexpr int mutterOffset = 80;
constexpr int dataXOffset = 88;

// A text field is one length byte plus its capacity: 0 + 1 + 20 = 21 and 21 + 1 + 50 = 72.
// Changing a capacity without moving the offsets stops the build.
static_assert(resultOffset == aliasOffset + 1 + PairAliasCapacity);
static_assert(faterOffset == resultOffset + 1 + ResultTextCapacity);
static_assert(dataXOffset + 8 == JournalRecordSize);

// The buffer is zero-filled beforehand, so nothing of an earlier record can follow the text.
void putText(char* field, const QString& text, int capacity) {
    // The first cut spares encoding what cannot fit; the bound below keeps the copy inside the
    // field however many bytes come back.
    const QByteArray bytes = cp1251::encode(text.left(capacity));
    const int length = static_cast<int>(std::min<qsizetype>(bytes.size(), capacity));
    field[0] = static_cast<char>(length);
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(length));
}

std::string_view storedText(const char* field, int capacity) {
    // Read as unsigned, a length byte 0xC8 is 200 and is cut to the capacity; as a signed char it
    // would be -56 and become a huge size.
    const int length = std::min(static_cast<int>(static_cast<unsigned char>(field[0])), capacity);
    return {field + 1, static_cast<size_t>(length)};
}

void putDate(char* field, DateValue value) {
    quint64 bits;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian(bits, field);
}

DateValue takeDate(const char* field) {
    const quint64 bits = qFromLittleEndian<quint64>(field);
    DateValue value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

QByteArray encodeRecord(const JournalRecord& record) {
    QByteArray bytes(JournalRecordSize, '\0');
    char* data = bytes.data();
    putText(data + aliasOffset, record.pairAlias, PairAliasCapacity);
    putText(data + resultOffset, record.resultText, ResultTextCapacity);
    putDate(data + faterOffset, record.faterBirth);
    putDate(data + mutterOffset, record.mutterBirth);
    putDate(data + dataXOffset, record.dataX);
    return bytes;
}

std::string_view storedAlias(const char* bytes) {
    return storedText(bytes + aliasOffset, PairAliasCapacity);
}

StoredRecordFields storedFields(const char* bytes) {
    return {storedAlias(bytes), storedText(bytes + resultOffset, ResultTextCapacity), takeDate(bytes + faterOffset),
            takeDate(bytes + mutterOffset), takeDate(bytes + dataXOffset)};
}

JournalRecord decodeRecord(const char* bytes) {
    const StoredRecordFields fields = storedFields(bytes);
    return {cp1251::decode(fields.pairAlias), cp1251::decode(fields.resultText), fields.faterBirth, fields.mutterBirth,
            fields.dataX};
}

bool hasShowableDates(const JournalRecord& record) {
    return isCalendarDate(record.faterBirth) && isCalendarDate(record.mutterBirth) && isCalendarDate(record.dataX);
}

QString aliasRefusal(const QString& alias) {
    const QStringList characters = cp1251::unencodable(alias);
    if (characters.isEmpty())
        return {};
    // One arg call with both texts fills the places in a single pass, so an alias that itself
    // contains "%2" is shown as typed.
    return JournalRecordText::tr("В псевдониме \"%1\" есть знаки, которых нет в кодировке Windows-1251 логфайла: %2. "
                                 "Замените их другими буквами.")
        .arg(alias, cp1251::described(characters));
}
