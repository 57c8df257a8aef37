/*
 * Checks the text of a forecast letter, the mailto address that carries it and the list file of
 * recipients. Letters are built with a bare CR as line end; the desktop conversion turns that into
 * LF and the address into an encoded CR LF, so the expected strings differ by stage. The sender
 * and recipient names in a letter follow the rule the first test pins down. Expected texts are
 * mostly written out as literals, and file contents are compared byte by byte. No state is shared:
 * tests that touch files work in their own temporary directory, so they can run in any order.
 */
#include "output/MailLetter.h"
#include "output/AddressList.h"

#include "journal/JournalFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cstring>
#include <gtest/gtest.h>

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the global
// namespace beside QString. Inside the unnamed namespace below it would not be found, and failures
// would no longer show the text as one quoted string.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Builds the six-column table used by most letter tests. Rows are passed on unchecked, so a test
// may hand in none at all.
ExportTable journalTable(const std::vector<QStringList>& rows) {
    ExportTable table;
    for (const char* caption : {"№", "Псевдоним", "Адам", "Ева", "ДатаХ", "Результат"})
        table.columns.push_back({QString::fromUtf8(caption), 80});
    for (const QStringList& row : rows)
        table.addRow(row);
    return table;
}

// The name starts after the first ":" or, without one, at the beginning, and ends before the "@".
// In "a:b:c@d" the colon at index 1 gives "b:c"; in "eva@x:y" the colon at 5 lies behind the "@"
// at 3, so nothing is left.
TEST(NameFromMail, TakesTheTextBetweenColonAndAt) {
    const struct {
        const char* address;
        const char* name;
    } rows[] = {
        {"eva@example.ru", "eva"}, {"mailto:eva@example.ru", "eva"},
        {"mailto:", ""},           {"eva.example.ru", ""}, // no "@"
        {"eva@x:y", ""},                                   // the ":" after the "@"
        {"a:b:c@d", "b:c"},                                // only the first ":" counts
        {"@example.ru", ""},       {"", ""},
        {"Ева@пример.рф", "Ева"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NameFromMail(QString::fromUtf8(row.address)), QString::fromUtf8(row.name)) << row.address;
}

TEST(LetterText, TableCaseListsNumberAliasDataXAndResult) {
    // The two dates in the third and fourth cells must not turn up in the letter, so they differ
    // from the date in the fifth.
    const ExportTable table = journalTable({
        {"1", "Адам-Ева", "24.10.1974", "19.11.1976", "14.12.2026", "Мальчик 21.09.2027 Дева"},
        {"2", "", "", "", "", ""},
    });
    // One space follows the number and three spaces stand before each of the last two fields.
    // Empty cells keep these separators, which is why the second row is "2" and seven spaces.
    EXPECT_EQ(letterText("adam@example.ru", "mailto:eva@example.ru", &table),
              QStringLiteral("Здравствуйте eva !\r"
                             "Посылаю прогноз Plodvex.\r"
                             "№ Псевдоним   ДатаХ   Результат\r"
                             "1 Адам-Ева   14.12.2026   Мальчик 21.09.2027 Дева\r"
                             "2       \r"
                             "С наилучшими пожеланиями ! Ваш : adam."));
}

TEST(LetterText, OtherCaseHasTwoEmptyLinesAndNoTrailingLineEnd) {
    // A null table selects the form without a table. The recipient has no "@", so the name is
    // empty and both spaces around it remain in the greeting.
    EXPECT_EQ(letterText("", "eva.example.ru", nullptr), QStringLiteral("Здравствуйте  !\r"
                                                                        "Посылаю прогноз Plodvex.\r"
                                                                        "\r"
                                                                        "\r"
                                                                        "С наилучшими пожеланиями !"));
}

TEST(LetterText, EmptyJournalAndShortRowsReadAsEmptyTexts) {
    // A table without rows still counts as a table: its caption line is printed, and no empty
    // lines take its place.
    const ExportTable empty = journalTable({});
    EXPECT_EQ(letterText("a@b", "c@d", &empty), QStringLiteral("Здравствуйте c !\rПосылаю прогноз Plodvex.\r"
                                                               "№ Псевдоним   ДатаХ   Результат\r"
                                                               "С наилучшими пожеланиями ! Ваш : a."));
    ExportTable shortTable;
    // One column but two cells: captions and cells are looked up separately. The missing captions
    // read as empty, while "Пара" is printed although its column has no caption.
    shortTable.columns = {{QStringLiteral("№"), 30}};
    shortTable.addRow({QStringLiteral("7"), QStringLiteral("Пара")});
    EXPECT_EQ(letterText("", "", &shortTable), QStringLiteral("Здравствуйте  !\rПосылаю прогноз Plodvex.\r"
                                                              "№       \r"
                                                              "7 Пара      \r"
                                                              "С наилучшими пожеланиями !"));
}

TEST(WithDesktopLineEnds, EveryLineEndBecomesLf) {
    // CR LF has to be taken as one line end before single CRs are replaced, or "b\r\nc" would gain
    // an empty line. Two CRs in a row are two line ends and keep their empty line.
    EXPECT_EQ(withDesktopLineEnds(QStringLiteral("a\rb\r\nc\nd\r\re")), QStringLiteral("a\nb\nc\nd\n\ne"));
}

TEST(MailtoAddress, EncodesEveryPartAsUtf8WithCrLfLineBreaks) {
    // The body holds "&", "#", "?" and "%", which would end or distort the query if left bare, and
    // single CRs that must grow into CR LF.
    const QString body = QStringLiteral("Здравствуйте eva !\rA & B # C? 100%\r\rend");
    const QString address = mailtoAddress(QStringLiteral("eva+x@example.ru"), QStringLiteral("Plodvex"), body);
    EXPECT_EQ(address, QStringLiteral("mailto:eva%2Bx@example.ru?subject=Plodvex&body="
                                      "%D0%97%D0%B4%D1%80%D0%B0%D0%B2%D1%81%D1%82%D0%B2%D1%83%D0%B9%D1%82%D0%B5"
                                      "%20eva%20%21%0D%0AA%20%26%20B%20%23%20C%3F%20100%25%0D%0A%0D%0Aend"));
    // Whatever the recipient holds stays inside the recipient.
    const QUrl url(mailtoAddress(QStringLiteral("eva@example.ru?cc=spy@example.org#x"), "Plodvex", "b"));
    // QUrl acts as an independent reader here. A bare "?" in the recipient would move the cc part
    // into the query, and a bare "#" would turn everything after it, subject and body included,
    // into the fragment.
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("eva@example.ru?cc=spy@example.org#x"));
    EXPECT_EQ(url.query(QUrl::FullyEncoded), QStringLiteral("subject=Plodvex&body=b"));
    EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(MailtoAddress, EncodedLengthIsTheLengthInTheAddress) {
    // With recipient and subject empty, what exceeds the fixed part is the encoded body alone. The
    // last sample is one character of two UTF-16 units but four UTF-8 bytes, so it takes 12
    // characters; counting per unit would go wrong there.
    for (const QString& text : {QStringLiteral(""), QStringLiteral("abc-._~"), QStringLiteral("a b\\c\rd\r\ne\nf"),
                                QStringLiteral("Пётр {\\rtf1} 100%"), QStringLiteral("\U0001F600")})
        EXPECT_EQ(mailtoEncodedLength(text),
                  mailtoAddress("", "", text).size() - QStringLiteral("mailto:?subject=&body=").size())
            << text.toStdString();
}

// Every line break, CR LF included, is one CR LF in the address: six characters, as written out here by hand.
TEST(MailtoAddress, EveryLineBreakIsOneCrLfOfSixCharacters) {
    // Only CR followed by LF forms a pair. "\n\r" is therefore two breaks, and "\r\r\n" is a
    // single CR followed by a pair, also two.
    const struct {
        const char* body;
        const char* encoded;
    } rows[] = {
        {"a\r\nb", "a%0D%0Ab"},         {"a\rb", "a%0D%0Ab"},
        {"a\nb", "a%0D%0Ab"},           {"\r\n", "%0D%0A"},
        {"a\n\rb", "a%0D%0A%0D%0Ab"},   {"a\r\n\r\nb", "a%0D%0A%0D%0Ab"},
        {"a\r\r\nb", "a%0D%0A%0D%0Ab"}, {"\r\n\n", "%0D%0A%0D%0A"},
    };
    for (const auto& row : rows) {
        const QString body = QString::fromLatin1(row.body);
        EXPECT_EQ(mailtoAddress("a@b.c", "Plodvex", body),
                  QStringLiteral("mailto:a@b.c?subject=Plodvex&body=") + QString::fromLatin1(row.encoded))
            << row.encoded;
        // The length is checked against the handwritten text, not against mailtoAddress, so a
        // mistake common to both functions cannot pass.
        EXPECT_EQ(mailtoEncodedLength(body), qsizetype(std::strlen(row.encoded))) << row.encoded;
    }
}

// A letter of CR LF line ends that fills the address exactly fits; one more character does not.
TEST(MailtoAddress, ALetterOfCrLfLinesFitsUpToTheLimit) {
    const qsizetype room = MailtoLimit - QStringLiteral("mailto:a@b.c?subject=Plodvex&body=").size();
    // Each "x" takes one character and each line break six, so the body fills the room exactly: a
    // room of 20 would give 2 letters and 3 breaks, 2 + 18. Counting CR and LF as separate breaks
    // would make this body too long.
    const QString body = QString(room % 6, QLatin1Char('x')) + QStringLiteral("\r\n").repeated(room / 6);
    EXPECT_TRUE(fitsMailto("a@b.c", "Plodvex", body));
    EXPECT_FALSE(fitsMailto("a@b.c", "Plodvex", body + QLatin1Char('x')));
}

TEST(LetterText, WithoutTheTableANoticeStandsBetweenTheEmptyLines) {
    // The notice takes the place of the table, with one empty line above and one below it. The
    // sender is empty, so the closing carries no name.
    EXPECT_EQ(letterWithNotice("", "eva@x.ru", tableAttachedNotice("Plodvex.rtf")),
              QStringLiteral("Здравствуйте eva !\rПосылаю прогноз Plodvex.\r\r"
                             "Таблица прогнозов слишком велика для текста письма и приложена файлом Plodvex.rtf.\r\r"
                             "С наилучшими пожеланиями !"));
}

TEST(LetterText, ALineBreakInsideACellDoesNotStartALineOfTheLetter) {
    // Each break in the cell becomes one space, and CR LF gives one space, not two. The CRs at
    // both ends of the searched text prove that the row is a whole line of its own.
    const ExportTable table = journalTable({{"1", "Пётр\r\nМария\nИ", "", "", "14.12.2026", "r"}});
    EXPECT_TRUE(letterText("", "", &table).contains(QStringLiteral("\r1 Пётр Мария И   14.12.2026   r\r")));
}

// Only a sender's name signs the letter; without one no empty signature is left.
TEST(LetterText, OnlyASenderNameSignsTheLetter) {
    const struct {
        const char* from;
        const char* closing;
    } rows[] = {
        {"adam@example.ru", "С наилучшими пожеланиями ! Ваш : adam."},
        {"", "С наилучшими пожеланиями !"},
        {"mailto:", "С наилучшими пожеланиями !"},
        {"adam.example.ru", "С наилучшими пожеланиями !"},
        {"@example.ru", "С наилучшими пожеланиями !"},
    };
    const ExportTable table = journalTable({{"1", "Пара", "", "", "14.12.2026", "r"}});
    // Every sender is tried with all three forms of the letter, with a table, without one and with
    // a notice, because each must close in the same way.
    for (const auto& row : rows)
        for (const QString& letter : {letterText(QString::fromUtf8(row.from), "eva@x.ru", &table),
                                      letterText(QString::fromUtf8(row.from), "eva@x.ru", nullptr),
                                      letterWithNotice(QString::fromUtf8(row.from), "eva@x.ru", "n")}) {
            // The CR in front shows that the closing starts its own line.
            EXPECT_TRUE(letter.endsWith(QStringLiteral("\r") + QString::fromUtf8(row.closing))) << letter.toStdString();
            EXPECT_FALSE(letter.contains(QStringLiteral("Ваш : ."))) << letter.toStdString();
        }
}

TEST(AddressList, NewEntriesGoFirstAndCaseInsensitiveDuplicatesAreNotAdded) {
    // The list already holds a duplicate, which must survive: adding an entry does not tidy up
    // older ones.
    QStringList entries = {QStringLiteral("mailto:Eva@Example.ru"), QStringLiteral("adam@x.ru"),
                           QStringLiteral("adam@x.ru")};
    // The comparison covers the whole entry, prefix included. A known entry keeps its spelling and
    // its place; it does not move to the front.
    rememberAddress(entries, QStringLiteral("MAILTO:eva@example.RU"));
    rememberAddress(entries, QStringLiteral("ADAM@X.RU"));
    EXPECT_EQ(entries, QStringList({"mailto:Eva@Example.ru", "adam@x.ru", "adam@x.ru"}));
    // Ignoring case has to work for Cyrillic too, so the second spelling adds nothing and three
    // entries become four.
    rememberAddress(entries, QStringLiteral("Ева@пример.рф"));
    rememberAddress(entries, QStringLiteral("ЕВА@ПРИМЕР.РФ"));
    EXPECT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.first(), QStringLiteral("Ева@пример.рф"));
}

// Unlike the name rule, no "@" is needed here: without a colon the whole entry is the address, and
// later colons belong to it.
TEST(AddressList, AddressIsWhatFollowsTheFirstColon) {
    EXPECT_EQ(addressOf("mailto:eva@example.ru"), "eva@example.ru");
    EXPECT_EQ(addressOf("eva@example.ru"), "eva@example.ru");
    EXPECT_EQ(addressOf("mailto:"), "");
    EXPECT_EQ(addressOf("a:b:c"), "b:c");
}

TEST(AddressList, WrittenAsWindows1251WithCrLfAfterEveryEntry) {
    QTemporaryDir dir;
    const QString path = dir.filePath(AddressListFile);
    // The list file does not exist yet, so the first call has to create it. The third call repeats
    // the first in capitals and must leave the content alone.
    addToAddressList(path, QStringLiteral("adam@x.ru"));
    addToAddressList(path, QStringLiteral("mailto:Ева@пример.рф"));
    addToAddressList(path, QStringLiteral("ADAM@X.RU"));
    // Declared after the directory, so the file is closed before the directory is removed.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A hex escape takes in every hex digit that follows it, so a plain letter from a to f right
    // after one would change the byte.
    EXPECT_EQ(file.readAll(), QByteArray("mailto:\xC5\xE2\xE0@\xEF\xF0\xE8\xEC\xE5\xF0.\xF0\xF4\r\nadam@x.ru\r\n"));
}

// An entry Windows-1251 cannot carry would come back from the list as question marks: it is left out of such a
// list, and kept in a list whose encoding carries it.
TEST(AddressList, AnEntryOutsideWindows1251GoesOnlyIntoAListThatCanCarryIt) {
    const QString entry = QStringLiteral("李@example.cn");
    // The mark at the start of a file tells its encoding. It must stay in front when an entry is
    // added, so the new entry goes behind the mark and before the older ones.
    const QByteArray utf8Mark = "\xEF\xBB\xBF";
    const QByteArray utf16Mark = "\xFF\xFE";
    // The size is passed explicitly because the zero bytes in this data would otherwise end the
    // array early. The units come in the machine's byte order, which agrees with the mark above on
    // little-endian machines.
    const auto utf16 = [](const QString& text) {
        return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    const struct {
        const char* what;
        QByteArray before;
        QByteArray after;
    } rows[] = {
        {"Windows-1251", "b@x.ru\r\n", "b@x.ru\r\n"},
        {"UTF-8", utf8Mark + "b@x.ru\r\n", utf8Mark + entry.toUtf8() + "\r\nb@x.ru\r\n"},
        {"UTF-16", utf16Mark + utf16("b@x.ru\r\n"), utf16Mark + utf16(entry + "\r\nb@x.ru\r\n")},
    };
    for (const auto& row : rows) {
        // A new directory for each row keeps one list from leaking into the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(AddressListFile);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.before);
        // Closing flushes the bytes, so the call below reads the complete list, and lets the same
        // object be opened again for reading.
        file.close();
        addToAddressList(path, entry);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), row.after) << row.what;
    }
}

TEST(AddressList, AFailedWriteSaysWhichFile) {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    // Opening for writing is enough to create the file, even with nothing written.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent is a file, which fails for root too.
    try {
        addToAddressList(dir.filePath("file/Emails.txt"), QStringLiteral("a@b"));
        FAIL() << "no error";
    } catch (const JournalError& error) {
        // The error must reach the caller as a JournalError whose message names the file;
        // returning quietly or throwing another type fails the test.
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не удалось записать список адресов"))) << error.what();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Emails.txt")));
    }
}

} // namespace
