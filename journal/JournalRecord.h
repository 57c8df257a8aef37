#pragma once
// One journal record: 96 bytes, no header, no padding.
//   0  length of PairAlias (0..20)   1  20 bytes Windows-1251
//  21  length of ResultText (0..50) 22  50 bytes Windows-1251
//  72  FaterBirth  80  MutterBirth  88  DataX: little-endian IEEE 754 doubles (DateValue)

#include "engine/DateValue.h"

#include <QByteArray>
#include <QString>
#include <string_view>

inline constexpr int JournalRecordSize = 96;
inline constexpr int PairAliasCapacity = 20;
inline constexpr int ResultTextCapacity = 50;

struct JournalRecord {
    QString pairAlias;
    QString resultText;
    DateValue faterBirth = 0;
    DateValue mutterBirth = 0;
    DateValue dataX = 0;
    bool operator==(const JournalRecord&) const = default;
};

// Whether each of the three dates names a calendar day, so that it can be shown; a damaged record's may not.
bool hasShowableDates(const JournalRecord& record);

// Why `alias` cannot be a pair's alias in a journal record, as the user is told: the characters Windows-1251 has no
// byte for, which the record would hold as "?"; empty when it can.
QString aliasRefusal(const QString& alias);

// Texts are cut to their capacities; the bytes after a text are zeros.
QByteArray encodeRecord(const JournalRecord& record);
// Reads exactly JournalRecordSize bytes; a length byte above its capacity reads as the capacity.
JournalRecord decodeRecord(const char* bytes);

// A stored record's fields as they are in its bytes: the texts still in Windows-1251, cut to their capacities
// as decodeRecord reads them. For readers that only pass the texts on.
struct StoredRecordFields {
    std::string_view pairAlias;
    std::string_view resultText;
    DateValue faterBirth = 0;
    DateValue mutterBirth = 0;
    DateValue dataX = 0;
};
StoredRecordFields storedFields(const char* bytes);
// The pair alias alone, for readers that go through many records for it.
std::string_view storedAlias(const char* bytes);
