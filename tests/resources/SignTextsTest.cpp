// The sign texts "SODIAK": the famous people of each sign were born in its period, the embedded resource is exactly
// what tools/make_sodiak.sh makes of tools/sodiak.txt, and its lines have the keys and lengths the signs tab reads.

#include "engine/DateValue.h"
#include "engine/Zodiac.h"
#include "platform/TextLines.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVector>

namespace {

const QString sourceDir = QStringLiteral(PLODVEX_SOURCE_DIR);

struct Person {
    QString birth; // DD.MM.YYYY
    QString name;
};

// One heading with the people listed below it, up to the next heading.
struct SignSource {
    int sign = 0;
    QString name;
    QVector<Person> people;
};

// The "[n Name]" headings and the "* DD.MM.YYYY Name" lines of tools/sodiak.txt; the text lines are not needed here.
QVector<SignSource> readSource() {
    QFile file(sourceDir + QStringLiteral("/tools/sodiak.txt"));
    // A source that cannot be opened gives an empty list, which the tests that count the signs
    // report as 0 instead of 12.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The name in a heading is a single run without spaces: "[1 Name]" gives 1 and "Name".
    static const QRegularExpression heading(QStringLiteral(R"(^\[(\d+) (\S+)\]$)"));
    // The first run without spaces is the date and the rest of the line is the name, spaces
    // included.
    static const QRegularExpression person(QStringLiteral(R"(^\* (\S+) (.+)$)"));
    QVector<SignSource> signs;
    QTextStream in(&file);
    while (!in.atEnd()) {
        // A person line belongs to the last heading read; one before the first heading is passed
        // over.
        const QString line = in.readLine();
        if (const auto match = heading.match(line); match.hasMatch())
            signs.append({match.captured(1).toInt(), match.captured(2), {}});
        else if (const auto match = person.match(line); match.hasMatch() && !signs.isEmpty())
            signs.last().people.append({match.captured(1), match.captured(2)});
    }
    return signs;
}

QByteArray embeddedSodiak() {
    QFile file(QStringLiteral(":/data/SODIAK"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SignTextSource, HasTheTwelveSignsInOrder) {
    const QVector<SignSource> signs = readSource();
    ASSERT_EQ(signs.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(signs[i].sign, i + 1);
        // Compared as std::string so that a failure prints readable names.
        EXPECT_EQ(signs[i].name.toStdString(), signName(i + 1).toStdString());
    }
}

TEST(SignTextSource, ListsFamousPeopleUnderNineSigns) {
    int withPeople = 0;
    for (const SignSource& sign : readSource())
        withPeople += !sign.people.isEmpty();
    EXPECT_EQ(withPeople, 9);
}

TEST(SignTextSource, EveryFamousPersonWasBornUnderTheirSign) {
    for (const SignSource& sign : readSource()) {
        for (const Person& person : sign.people) {
            const std::optional<DateValue> birth = parseDateText(person.birth);
            // Has to hold before the date is dereferenced below; a date that cannot be parsed is
            // reported with its person.
            ASSERT_TRUE(birth.has_value()) << person.name.toStdString() << " " << person.birth.toStdString();
            EXPECT_EQ(signName(signOfDate(*birth)).toStdString(), sign.name.toStdString())
                << person.name.toStdString() << " " << person.birth.toStdString();
        }
    }
}

TEST(SignTextResource, IsWhatTheGeneratorMakesOfTheSource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString made = dir.filePath(QStringLiteral("SODIAK"));
    QProcess generator;
    // The script gets the output path as its argument, so this run writes into the temporary
    // folder and leaves the embedded text as it was.
    generator.start(QStringLiteral("sh"), {sourceDir + QStringLiteral("/tools/make_sodiak.sh"), made});
    ASSERT_TRUE(generator.waitForFinished(30000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared inside EXPECT_TRUE, so a mismatch prints the message and not two whole texts.
    EXPECT_TRUE(file.readAll() == embeddedSodiak()) << "resources/data/SODIAK is out of date: run tools/make_sodiak.sh";
}

TEST(SignTextResource, EndsEveryLineWithCrLfAndTheTextWithAZeroByte) {
    const QByteArray bytes = embeddedSodiak();
    // The length is given because the zero byte belongs to the expected ending.
    ASSERT_TRUE(bytes.endsWith(QByteArray("\r\n\0", 3)));
    // The first zero byte must also be the last byte, so none can cut the text short.
    EXPECT_EQ(bytes.indexOf('\0'), bytes.size() - 1);
    // Equal counts mean that no LF stands without its CR: "a\r\nb\n" has two LF but one CR LF. The
    // next line checks lone CRs the same way.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
}

TEST(SignTextResource, GivesEachSignOneKeyedLineOfTheRightLength) {
    const std::optional<QStringList> lines = LoadResourceLines(QStringLiteral("SODIAK"));
    ASSERT_TRUE(lines.has_value());
    const QVector<SignSource> signs = readSource();
    // Both sizes are asserted before the loop, which indexes the two lists with sign - 1.
    ASSERT_EQ(lines->size(), 12);
    ASSERT_EQ(signs.size(), 12);
    for (int sign = 1; sign <= 12; ++sign) {
        const QString& line = lines->at(sign - 1);
        // The key varies in length, "9=" being two characters and "10=" three, so the text is cut
        // at key.size().
        const QString key = QString::number(sign) + u'=';
        ASSERT_TRUE(line.startsWith(key)) << sign;
        const QString text = line.mid(key.size());
        // The lower bound is for the text alone, the upper one for the whole line with its key:
        // for sign 10, a line of 1468 characters holds 1465 of text.
        EXPECT_GE(text.size(), 581) << sign;
        EXPECT_LE(line.size(), 1468) << sign;
        for (const Person& person : signs[sign - 1].people)
            EXPECT_TRUE(text.contains(person.name)) << sign << " " << person.name.toStdString();
    }
}

} // namespace
