/*
 * Pins the 96-byte layout of a journal record by encoding and decoding it and comparing raw bytes.
 * The alias takes a length byte at 0 and 20 bytes after it, the result a length byte at 21 and 50
 * bytes from 22, and three doubles lie at 72, 80 and 88. Some tests look at the bytes encodeRecord
 * makes, others give decodeRecord bytes put together by hand, and the rest send a record through
 * both. Damaged lengths, NaN and huge dates are covered as well.
 */
#include "journal/JournalRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {
// fromHex skips characters that are not hex digits, so a byte string may hold spaces to set groups
// apart, as in "00000000 80AFDA40".
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

DateValue date(int year, int month, int day) {
    return encodeDate(year, month, day).value();
}

struct TextCase {
    const char* name;
    QString text;
    QByteArray expectedField; // length byte and the character bytes, zeros not included
};

class AliasField : public testing::TestWithParam<TextCase> {};

TEST_P(AliasField, IsLengthByteThenWindows1251ThenZeros) {
    JournalRecord record;
    record.pairAlias = GetParam().text;
    const QByteArray bytes = encodeRecord(record);
    ASSERT_EQ(bytes.size(), JournalRecordSize);
    QByteArray expected = GetParam().expectedField;
    // Zeros fill the field up to 1 + 20 bytes: the 9 bytes of "Адам-Ева" get 12 more, the 21 bytes
    // of "CutTo20" get none.
    expected.append(QByteArray(1 + PairAliasCapacity - expected.size(), '\0'));
    EXPECT_EQ(bytes.left(1 + PairAliasCapacity).toHex(' '), expected.toHex(' '));
}

// The cut counts characters: of 25 letters the first 20 stay, E0 to F3, with 14 hex as the length.
// U+4E2D has no Windows-1251 byte and becomes 3F, a question mark, so it still counts and the
// length stays 3.
INSTANTIATE_TEST_SUITE_P(Journal, AliasField,
                         testing::Values(TextCase{"Cyrillic", QStringLiteral("Адам-Ева"), hex("08C0E4E0EC2DC5E2E0")},
                                         TextCase{"Empty", QString(), hex("00")},
                                         TextCase{"CutTo20", QStringLiteral("абвгдежзийклмнопрстуфхцчш"),
                                                  hex("14E0E1E2E3E4E5E6E7E8E9EAEBECEDEEEFF0F1F2F3")},
                                         TextCase{"Exactly20", QString(20, QLatin1Char('z')),
                                                  QByteArray(1, 20) + QByteArray(20, 'z')},
                                         TextCase{"NoWindows1251Byte", QStringLiteral("a\u4e2db"), hex("03613F62")},
                                         TextCase{"YoAndSigns", QStringLiteral("Ёё№"), hex("03A8B8B9")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JournalRecord, ResultTextIsCutTo50CharactersAndFollowedByZeros) {
    JournalRecord record;
    QString sixty;
    for (int i = 0; i < 60; ++i)
        sixty.append(QChar(char16_t(u'А' + i % 32)));
    record.resultText = sixty;
    const QByteArray bytes = encodeRecord(record);
    EXPECT_EQ(static_cast<unsigned char>(bytes[21]), 50);
    EXPECT_EQ(decodeRecord(bytes.constData()).resultText, sixty.left(50));

    record.resultText = QStringLiteral("Мальчик");
    const QByteArray shorter = encodeRecord(record);
    EXPECT_EQ(static_cast<unsigned char>(shorter[21]), 7);
    EXPECT_EQ(shorter.mid(22 + 7, 50 - 7), QByteArray(50 - 7, '\0'));
}

TEST(JournalRecord, DatesAreLittleEndianDoublesAtTheirOffsets) {
    JournalRecord record;
    record.faterBirth = date(1974, 10, 24);
    record.mutterBirth = 1;
    record.dataX = -2.5;
    const QByteArray bytes = encodeRecord(record);
    // 24.10.1974 is day 27326 counted from 30.12.1899. As a double that is 40DAAF8000000000, seen
    // here with its low byte first.
    EXPECT_EQ(bytes.mid(72, 8).toHex(' '), hex("00000000 80AFDA40").toHex(' '));
    EXPECT_EQ(bytes.mid(80, 8).toHex(' '), hex("000000000000F03F").toHex(' '));
    EXPECT_EQ(bytes.mid(88, 8).toHex(' '), hex("00000000000004C0").toHex(' '));
}

// The bytes are written by hand, not by encodeRecord, so a mistake made alike in both directions
// would still show. Bytes 80 to 87 stay zero and must read as 0.0.
TEST(JournalRecord, DecodesAHandMadeRecord) {
    QByteArray bytes(JournalRecordSize, '\0');
    bytes.replace(0, 9, hex("08C0E4E0EC2DC5E2E0"));
    bytes.replace(21, 4, hex("03CCE0EB"));
    bytes.replace(72, 8, hex("0000000080AFDA40"));
    bytes.replace(88, 8, hex("000000000000F03F"));
    const JournalRecord record = decodeRecord(bytes.constData());
    EXPECT_EQ(record.pairAlias, QStringLiteral("Адам-Ева"));
    EXPECT_EQ(record.resultText, QStringLiteral("Мал"));
    EXPECT_EQ(dateText(record.faterBirth), QStringLiteral("24.10.1974"));
    EXPECT_EQ(record.mutterBirth, 0.0);
    EXPECT_EQ(record.dataX, 1.0);
}

TEST(JournalRecord, BytesAfterTheLengthAreIgnored) {
    QByteArray bytes = encodeRecord({QStringLiteral("Ева"), QStringLiteral("Девочка"), 1, 2, 3});
    // After a text of three letters the first unused byte is 1 + 3. Five bytes replace five, so
    // the size and the later offsets hold.
    bytes.replace(1 + 3, 5, "XXXXX");
    bytes.replace(22 + 7, 5, "YYYYY");
    const JournalRecord record = decodeRecord(bytes.constData());
    EXPECT_EQ(record.pairAlias, QStringLiteral("Ева"));
    EXPECT_EQ(record.resultText, QStringLiteral("Девочка"));
}

TEST(JournalRecord, RoundTripKeepsEveryField) {
    const JournalRecord record{QStringLiteral("Пара №1 «тест»"), QStringLiteral("Вероятнее всего: мальчик, 01.02.2025"),
                               date(1974, 10, 24), date(1980, 2, 29), date(2024, 5, 1)};
    EXPECT_EQ(decodeRecord(encodeRecord(record).constData()), record);
}

// A damaged file may hold any byte: the record must still decode from its own 96 bytes only. The buffer is a
// heap block of exactly 96 bytes, so a sanitizer build catches any read beyond it.
TEST(JournalRecord, DamagedLengthBytesReadAsTheCapacity) {
    for (unsigned char length : {21, 51, 200, 255}) {
        // E0 is the letter а in Windows-1251, so the number of letters read shows which length was
        // used. With 21 the alias is held to 20, while the result, which has room for 50, gives
        // all 21.
        std::vector<char> bytes(JournalRecordSize, static_cast<char>(0xE0));
        bytes[0] = static_cast<char>(length);
        bytes[21] = static_cast<char>(length);
        const JournalRecord record = decodeRecord(bytes.data());
        EXPECT_EQ(record.pairAlias, QString(length > 20 ? 20 : length, QChar(u'а'))) << int(length);
        EXPECT_EQ(record.resultText, QString(length > 50 ? 50 : length, QChar(u'а'))) << int(length);
    }
}

TEST(JournalRecord, NonsenseDatesStayAsStoredAndShowNoText) {
    // With all bits set the three doubles are NaN. NaN is not equal to itself, so the test asks
    // isnan instead of comparing.
    std::vector<char> bytes(JournalRecordSize, static_cast<char>(0xFF));
    const JournalRecord nan = decodeRecord(bytes.data());
    EXPECT_TRUE(std::isnan(nan.faterBirth));
    EXPECT_EQ(dateText(nan.faterBirth), QString());

    const double huge = 1e300;
    const QByteArray encoded =
        encodeRecord({QString(), QString(), huge, -huge, std::numeric_limits<double>::infinity()});
    const JournalRecord decoded = decodeRecord(encoded.constData());
    EXPECT_EQ(decoded.faterBirth, huge);
    EXPECT_EQ(decoded.mutterBirth, -huge);
    EXPECT_EQ(dateText(decoded.faterBirth), QString());
    EXPECT_EQ(dateText(decoded.dataX), QString());
    // NaN's bits survive a round trip unchanged.
    EXPECT_EQ(encodeRecord(nan).mid(72), QByteArray(24, static_cast<char>(0xFF)));
}
} // namespace
