// The sign texts "SODIAK" and "SODIAK_EN": the famous people of each sign were born in its period, the embedded
// resources are exactly what tools/make_sodiak.sh makes of tools/sodiak.txt and tools/sodiak_en.txt, and their lines
// have the keys and lengths the signs tab reads.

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

// Parses the sign sources in tools/ and uses the result to check the embedded texts and the birth
// dates against the engine's sign periods. readSource gives the signs with their people, embedded
// the raw bytes of a resource, and LoadResourceLines its lines as the program gets them. The
// parameterised suite runs once for each SignLanguage, which ties a source to its resource and its
// sign names. Signs count from 1 to 12 while the lists count from 0, so entry i belongs to sign i
// + 1.
const QString sourceDir = QStringLiteral(PLODVEX_SOURCE_DIR);

// Both parts stay as text from the source; the date is parsed only in the test that needs it,
// where a malformed one can be reported with its name.
struct Person {
    QString birth; // DD.MM.YYYY
    QString name;
};

struct SignSource {
    int sign = 0;
    QString name;
    QVector<Person> people;
};

struct SignLanguage {
    const char* source;   // in tools/
    const char* resource; // in :/data/
    QStringList signNames;
};

void PrintTo(const SignLanguage& language, std::ostream* out) {
    *out << language.resource;
}

// The place in the list is the sign number less one: Capricorn is sign 1, Sagittarius sign 12.
const QStringList englishSignNames = {
    QStringLiteral("Capricorn"), QStringLiteral("Aquarius"), QStringLiteral("Pisces"),  QStringLiteral("Aries"),
    QStringLiteral("Taurus"),    QStringLiteral("Gemini"),   QStringLiteral("Cancer"),  QStringLiteral("Leo"),
    QStringLiteral("Virgo"),     QStringLiteral("Libra"),    QStringLiteral("Scorpio"), QStringLiteral("Sagittarius")};

// The names come from the engine, so the headings of the Russian source must agree with what
// signName answers.
QStringList russianSignNames() {
    QStringList names;
    for (int sign = 1; sign <= 12; ++sign)
        names << signName(sign);
    return names;
}

// The "[n Name]" headings and the "* DD.MM.YYYY Name" lines of a source in tools/; the text lines are not needed here.
QVector<SignSource> readSource(const char* source) {
    QFile file(sourceDir + QStringLiteral("/tools/") + QLatin1String(source));
    // An unreadable source gives an empty list, which the tests catch by asking for twelve signs
    // before they index.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // A heading has to fill its whole line, and its name is one word: "[3 Pisces]" gives 3 and
    // "Pisces". In a person line the date runs to the first space and the name is all the rest,
    // spaces included.
    static const QRegularExpression heading(QStringLiteral(R"(^\[(\d+) (\S+)\]$)"));
    static const QRegularExpression person(QStringLiteral(R"(^\* (\S+) (.+)$)"));
    QVector<SignSource> signs;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The heading is tried first and opens a new sign; people then go to the sign opened last.
        // A person line before the first heading has no sign to go to and is dropped.
        if (const auto match = heading.match(line); match.hasMatch())
            signs.append({match.captured(1).toInt(), match.captured(2), {}});
        else if (const auto match = person.match(line); match.hasMatch() && !signs.isEmpty())
            signs.last().people.append({match.captured(1), match.captured(2)});
    }
    return signs;
}

QByteArray embedded(const char* resource) {
    QFile file(QStringLiteral(":/data/") + QLatin1String(resource));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SignTexts : public testing::TestWithParam<SignLanguage> {};

TEST_P(SignTexts, SourceHasTheTwelveSignsInOrder) {
    const QVector<SignSource> signs = readSource(GetParam().source);
    ASSERT_EQ(signs.size(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(signs[i].sign, i + 1);
        EXPECT_EQ(signs[i].name.toStdString(), GetParam().signNames[i].toStdString());
    }
}

// Nine of the twelve texts close with famous people, the same nine in every language.
TEST_P(SignTexts, SourceListsFamousPeopleUnderTheNineSignsOfTheRussianTexts) {
    const QVector<SignSource> signs = readSource(GetParam().source);
    // The Russian source is the yardstick for the others. When it is itself the parameter, the
    // comparison is with its own copy and only the count of nine tells something.
    const QVector<SignSource> russian = readSource("sodiak.txt");
    ASSERT_EQ(signs.size(), 12);
    ASSERT_EQ(russian.size(), 12);
    int withPeople = 0;
    for (int i = 0; i < 12; ++i) {
        withPeople += !signs[i].people.isEmpty();
        EXPECT_EQ(signs[i].people.isEmpty(), russian[i].people.isEmpty()) << i + 1;
    }
    EXPECT_EQ(withPeople, 9);
}

TEST_P(SignTexts, EveryFamousPersonWasBornUnderTheirSign) {
    const QVector<SignSource> signs = readSource(GetParam().source);
    ASSERT_EQ(signs.size(), 12);
    for (const SignSource& sign : signs) {
        for (const Person& person : sign.people) {
            const std::optional<DateValue> birth = parseDateText(person.birth);
            // This must stop the test on an unreadable date, because the next line uses the value.
            ASSERT_TRUE(birth.has_value()) << person.name.toStdString() << " " << person.birth.toStdString();
            EXPECT_EQ(signOfDate(*birth), sign.sign) << person.name.toStdString() << " " << person.birth.toStdString();
        }
    }
}

TEST_P(SignTexts, ResourceIsWhatTheGeneratorMakesOfTheSource) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess generator;
    // The script gets an empty directory to write to, so the source tree stays untouched; the
    // directory goes when the test ends.
    generator.start(QStringLiteral("sh"), {sourceDir + QStringLiteral("/tools/make_sodiak.sh"), dir.path()});
    ASSERT_TRUE(generator.waitForFinished(30000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    QFile file(dir.filePath(QLatin1String(GetParam().resource)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are compared inside EXPECT_TRUE so that a difference prints the advice below and
    // not two whole texts.
    EXPECT_TRUE(file.readAll() == embedded(GetParam().resource))
        << "resources/data/" << GetParam().resource << " is out of date: run tools/make_sodiak.sh";
}

TEST_P(SignTexts, ResourceEndsEveryLineWithCrLfAndTheTextWithAZeroByte) {
    const QByteArray bytes = embedded(GetParam().resource);
    // The length keeps the zero in the pattern. Unlike the help, this text has a line end after
    // its last line too, directly before the zero.
    ASSERT_TRUE(bytes.endsWith(QByteArray("\r\n\0", 3)));
    // The first zero must be the last byte, so there is exactly one.
    EXPECT_EQ(bytes.indexOf('\0'), bytes.size() - 1);
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
}

TEST_P(SignTexts, ResourceGivesEachSignOneKeyedLineOfTheRightLength) {
    const std::optional<QStringList> lines = LoadResourceLines(QLatin1String(GetParam().resource));
    ASSERT_TRUE(lines.has_value());
    const QVector<SignSource> signs = readSource(GetParam().source);
    ASSERT_EQ(lines->size(), 12);
    ASSERT_EQ(signs.size(), 12);
    for (int sign = 1; sign <= 12; ++sign) {
        const QString& line = lines->at(sign - 1);
        // The equals sign is part of the key, so a line that starts with "10=" is not taken for
        // that of sign 1.
        const QString key = QString::number(sign) + u'=';
        ASSERT_TRUE(line.startsWith(key)) << sign;
        const QString text = line.mid(key.size());
        // The lower bound is for the text alone, the upper one for the whole line with its key.
        EXPECT_GE(text.size(), 581) << sign;
        EXPECT_LE(line.size(), 1468) << sign;
        // Each name has to be in the text just as the source spells it, under the same sign.
        for (const Person& person : signs[sign - 1].people)
            EXPECT_TRUE(text.contains(person.name)) << sign << " " << person.name.toStdString();
    }
}

// The Russian names are asked of the engine, the English ones are the fixed list above; both must
// hold twelve names, as the tests index them by sign.
INSTANTIATE_TEST_SUITE_P(Languages, SignTexts,
                         testing::Values(SignLanguage{"sodiak.txt", "SODIAK", russianSignNames()},
                                         SignLanguage{"sodiak_en.txt", "SODIAK_EN", englishSignNames}),
                         [](const testing::TestParamInfo<SignLanguage>& info) {
                             return std::string(info.param.resource);
                         });

TEST(SignTextsInEnglish, HaveNoCyrillicLetter) {
    const std::optional<QStringList> lines = LoadResourceLines(QStringLiteral("SODIAK_EN"));
    ASSERT_TRUE(lines.has_value());
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    // The message shows only the first 40 characters, as a line can run to well over a thousand.
    for (const QString& line : *lines)
        EXPECT_FALSE(line.contains(cyrillic)) << line.left(40).toStdString();
}

} // namespace
