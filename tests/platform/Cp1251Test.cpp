/*
 * Checks the Windows-1251 conversion in both directions. Decoding is first compared with the
 * system's iconv, and the decoded characters then serve as the measure for encoding, by a round
 * trip over the 256 bytes and by a pass over the 16-bit range. The last test covers the list of
 * characters that have no byte and its wording for the user.
 */
#include "platform/Cp1251.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// QCoreApplication keeps referring to argc and argv, so they are static and outlive this call. An
// existing instance is reused, since Qt allows only one.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "test_text";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

QByteArray allBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// The system's own converter as a second source; it knows no character for 0x98.
QString decodedByIconv(const QByteArray& bytes) {
    ensureApplication();
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"),
                {QStringLiteral("-f"), QStringLiteral("CP1251"), QStringLiteral("-t"), QStringLiteral("UTF-8")});
    if (!iconv.waitForStarted())
        return {};
    iconv.write(bytes);
    // Closing the input tells iconv that the text is complete; otherwise it would keep waiting for
    // more and waitForFinished would time out.
    iconv.closeWriteChannel();
    if (!iconv.waitForFinished() || iconv.exitStatus() != QProcess::NormalExit || iconv.exitCode() != 0)
        return {};
    return QString::fromUtf8(iconv.readAllStandardOutput());
}

TEST(Cp1251, EveryByteDecodesAsIconvDecodesIt) {
    QByteArray bytes = allBytes();
    // With 0x98 gone, 255 bytes remain and position i means the same character in both texts. From
    // there on i is no longer the byte's value, so the loop reads the value from bytes[i].
    bytes.remove(0x98, 1);
    const QString expected = decodedByIconv(bytes);
    ASSERT_EQ(expected.size(), 255) << "iconv -f CP1251 -t UTF-8 gave no usable answer";
    for (int i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        EXPECT_EQ(cp1251::decodeByte(byte), expected[i]) << std::hex << int(byte);
    }
    EXPECT_EQ(cp1251::decode(bytes), expected);
    EXPECT_EQ(cp1251::decodeByte(0x98), QChar(0x0098));
}

TEST(Cp1251, DecodeKeepsZeroBytesAndLength) {
    const QByteArray bytes = allBytes();
    const QString text = cp1251::decode(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0], QChar(0));
    // The bytes stand at the index of their own value, so offset 0xC0 gives C0 C1 C2.
    EXPECT_EQ(cp1251::decode(bytes.constData() + 0xC0, 3), QStringLiteral("АБВ"));
}

TEST(Cp1251, EveryByteSurvivesDecodeAndEncode) {
    const QByteArray bytes = allBytes();
    EXPECT_EQ(cp1251::encode(cp1251::decode(bytes)), bytes);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(cp1251::encodeChar(cp1251::decodeByte(b))), b) << std::hex << b;
}

// Every UTF-16 unit either is one of the 256 decoded characters and gets its byte back, or becomes '?'.
TEST(Cp1251, CharactersWithoutAByteBecomeQuestionMarks) {
    QSet<char16_t> known;
    for (int b = 0; b < 256; ++b)
        known.insert(cp1251::decodeByte(b).unicode());
    for (int u = 0; u < 0x10000; ++u) {
        const QChar c(static_cast<char16_t>(u));
        const char byte = cp1251::encodeChar(c);
        if (known.contains(c.unicode()))
            ASSERT_EQ(cp1251::decodeByte(static_cast<unsigned char>(byte)), c) << std::hex << u;
        else
            ASSERT_EQ(byte, '?') << std::hex << u;
    }
}

TEST(Cp1251, EncodesMixedText) {
    // The literal is split after \xB9 because the hex escape would otherwise take the following 1
    // as a further digit.
    EXPECT_EQ(cp1251::encode(QStringLiteral("Ева é №1 €")), QByteArray("\xC5\xE2\xE0 ? \xB9"
                                                                       "1 \x88"));
    // Encoding works per UTF-16 unit: one for the first character and two for the emoji's
    // surrogate pair make three question marks.
    EXPECT_EQ(cp1251::encode(QStringLiteral("中😀")), QByteArray("???"));
    EXPECT_EQ(cp1251::encode(QString()), QByteArray());
}

// What a user is told cannot be written: each character once, a question mark of the text itself never.
TEST(Cp1251, NamesTheCharactersItHasNoByteFor) {
    // Unlike encode, this list treats a surrogate pair as one character. The order is that of
    // first appearance, so "Ñandú Ñ" names Ñ once, before ú.
    const struct {
        QString text;
        QStringList characters;
        QString described;
    } rows[] = {
        {QStringLiteral("Адам-Ева №1 € ?"), {}, QString()},
        {QStringLiteral("Zoë"), {QStringLiteral("ë")}, QStringLiteral("\"ë\" (U+00EB)")},
        {QStringLiteral("Ñandú Ñ"),
         {QStringLiteral("Ñ"), QStringLiteral("ú")},
         QStringLiteral("\"Ñ\" (U+00D1), \"ú\" (U+00FA)")},
        {QStringLiteral("Ёж😀中"),
         {QStringLiteral("😀"), QStringLiteral("中")},
         QStringLiteral("\"😀\" (U+1F600), \"中\" (U+4E2D)")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(cp1251::unencodable(row.text), row.characters) << row.text.toStdString();
        EXPECT_EQ(cp1251::described(row.characters), row.described) << row.text.toStdString();
    }
}

} // namespace
