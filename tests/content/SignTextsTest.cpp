#include "content/SignTexts.h"

#include <gtest/gtest.h>

namespace {

const QStringList texts = {
    QStringLiteral("Знаки зодиака"),
    QStringLiteral("10=десятый"),
    QStringLiteral("11=одиннадцатый"),
    QStringLiteral("1=первый, a=b"),
    QStringLiteral("продолжение без ключа"),
    QStringLiteral("12=двенадцатый"),
    QStringLiteral("1=второй первый"),
    QStringLiteral(" 2=с пробелом"),
    QStringLiteral("3="),
    QString(),
    QString(),
};

struct KeyRow {
    ZodiacSign sign;
    QString text;
};

// "1" must not take the lines of "10" to "12"; the keyless line after sign 1 is not part of it; the first line
// of a key wins; a key with a blank before it is another key; keys 2 and 4 are missing.
const KeyRow keyRows[] = {
    {1, QStringLiteral("первый, a=b")},
    {10, QStringLiteral("десятый")},
    {11, QStringLiteral("одиннадцатый")},
    {12, QStringLiteral("двенадцатый")},
    {2, QString()},
    {3, QString()},
    {4, QString()},
};

TEST(SignText, FindsTheLineOfItsKey) {
    for (const KeyRow& row : keyRows)
        EXPECT_EQ(signText(texts, row.sign), row.text) << "sign " << row.sign;
}

TEST(SignText, NothingInNoLines) {
    EXPECT_EQ(signText({}, 1), QString());
}

TEST(SignPictureName, NumberedFromOne) {
    EXPECT_EQ(signPictureName(1), "BIT1");
    EXPECT_EQ(signPictureName(12), "BIT12");
}

} // namespace
