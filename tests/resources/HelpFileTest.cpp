// The Help.txt the build lays out for preview and print: the built-in help text, whole, in UTF-8.
#include "platform/TextLines.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

TEST(HelpFile, IsTheBuiltInHelpInUtf8) {
    QFile file(QStringLiteral(PLODVEX_BUILT_HELP));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << PLODVEX_BUILT_HELP;
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // The decoder records errors while decoding, so this has to follow decode().
    ASSERT_FALSE(utf8.hasError()) << "Help.txt is not UTF-8";
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_TRUE(text.startsWith(QStringLiteral("ОБЩИЕ сведения\r\n"))) << text.left(80).toStdString();

    const std::optional<QStringList> builtIn = LoadResourceLines(QStringLiteral("HELP"));
    ASSERT_TRUE(builtIn.has_value());
    // Splitting at CR LF alone leaves a lone CR or LF inside its line, where the comparison below
    // shows it.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // A final CR LF leaves an empty last piece ("a\r\n" gives "a" and ""), so blank ends are
    // dropped on both sides before comparing.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList expected = *builtIn;
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    EXPECT_EQ(lines, expected);
}
