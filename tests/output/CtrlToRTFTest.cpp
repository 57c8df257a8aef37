/*
 * Checks the writers that turn a table of journal rows into an HTML page and an RTF document, one
 * at a time or both in a single pass. Tables are built either from rows of text or from a row
 * source that hands over encoded bytes a block at a time, then written to a temporary folder or to
 * memory. The results are compared byte for byte with fixtures, with documents assembled by hand
 * or with each other. That works only because the locale and the moment in the title are fixed.
 * The failure tests put a file where a folder is needed, or the reverse, and look at what is
 * reported and what is left on disk.
 */
#include "output/CtrlToRTF.h"
#include "journal/JournalFile.h"
#include "platform/Cp1251.h"
#include "platform/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Given explicitly, so the dates and times in the title do not depend on the settings of the
// machine that runs the tests.
const QLocale Russian(QLocale::Russian, QLocale::Russia);

// The moment comes from a function that a writer calls when it runs. Here it always gives the same
// time, so two exports of one table can be compared byte for byte.
DocumentTitle fixedTitle(const QLocale& locale = Russian) {
    return {QStringLiteral("Plodvex v.6"), [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); }, locale};
}

// The widths are in pixels and feed the cell boundaries expected below: at 96 dpi a pixel is 1440
// / 96 = 15 twips, at 120 dpi it is 12. Changing a width changes those numbers and the fixtures.
ExportTable journalColumns() {
    ExportTable table;
    table.columns = {{QStringLiteral("№"), 30},     {QStringLiteral("Псевдоним"), 100},
                     {QStringLiteral("Адам"), 80},  {QStringLiteral("Ева"), 80},
                     {QStringLiteral("ДатаХ"), 80}, {QStringLiteral("Результат"), 200}};
    return table;
}

// The stored fixtures were made for exactly these two rows, the second with an empty date, so a
// change here needs new fixture files.
ExportTable smallJournal() {
    ExportTable table = journalColumns();
    table.addRow({QStringLiteral("1"), QStringLiteral("Адам-Ева"), QStringLiteral("24.10.1974"),
                  QStringLiteral("19.11.1976"), QStringLiteral("14.12.2026"),
                  QStringLiteral("Вероятнее всего мальчик, роды 20.09.2027, Дева")});
    table.addRow({QStringLiteral("2"), QStringLiteral("Иван"), QStringLiteral("01.02.1980"),
                  QStringLiteral("03.04.1982"), QString(),
                  QStringLiteral("Период для девочки: 05.06.2026 - 07.06.2026")});
    return table;
}

// A file that cannot be opened gives an empty array instead of failing the test by itself.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The exports are Windows-1251, so expected Russian text has to be encoded before it is compared
// with them.
QByteArray bytes(const QString& text) {
    return cp1251::encode(text);
}

// With an empty file name the document is made in memory only, which spares these tests a folder.
QByteArray rtfOf(const ExportTable& table, double dpi = 96) {
    QByteArray text;
    ListViewToRTF(table, QString(), text, fixedTitle(), dpi);
    return text;
}

class Writers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // The page exists only as a file, so it is written and read back, and every call replaces the
    // same page.html. The check inside is an EXPECT because GoogleTest's ASSERT cannot be used in
    // a function that returns a value.
    QByteArray htmlOf(const ExportTable& table, bool centerCaptions = true) {
        EXPECT_TRUE(ListViewToHTML(table, path("page.html"), centerCaptions, fixedTitle()));
        return readAll(path("page.html"));
    }
    QTemporaryDir folder;
};

// Collects the numbers behind \cellx in the order they stand in the document. Splitting at the
// line feed leaves a carriage return on each line: "\cellx558\r" loses its first six characters
// and its last one, which gives "558".
QList<QByteArray> cellBoundaries(const QByteArray& rtf) {
    QList<QByteArray> found;
    for (const QByteArray& line : rtf.split('\n'))
        if (line.startsWith("\\cellx"))
            found << line.mid(6).chopped(1);
    return found;
}
} // namespace

TEST_F(Writers, SmallJournalIsWrittenByteForByte) {
    EXPECT_TRUE(ListViewToHTML(smallJournal(), path("Log.html"), true, fixedTitle()));
    QByteArray text;
    // One call both writes the file and fills the array; the last check of this test holds the two
    // to the same bytes.
    ListViewToRTF(smallJournal(), path("Plodvex.rtf"), text, fixedTitle(), 96);

    // The macro has to be a string literal set by the build, since QStringLiteral accepts nothing
    // else.
    const QString expected = QStringLiteral(PLODVEX_OUTPUT_FIXTURES);
    // Compared as std::string so that GoogleTest can print a readable difference when the texts do
    // not match.
    EXPECT_EQ(readAll(path("Log.html")).toStdString(), readAll(expected + "/journal.html").toStdString());
    EXPECT_EQ(readAll(path("Plodvex.rtf")).toStdString(), readAll(expected + "/journal.rtf").toStdString());
    EXPECT_EQ(text, readAll(path("Plodvex.rtf")));
}

TEST(RtfCellBoundaries, FollowTheFirstColumnAndTheScreenResolution) {
    struct Case {
        double dpi;
        QList<QByteArray> boundaries;
    };
    // The first column of 30 px gives 30 * 15 + 108 = 558 at 96 dpi and 30 * 12 + 108 = 468 at 120
    // dpi. The second boundary lies 1950 twips further at 96 dpi, which is 130 px: the second
    // column's 100 and the first column's 30 again. The three date columns add 80 px each, 1200
    // twips at 96 dpi and 960 at 120.
    for (const Case& c : {Case{96, {"558", "2508", "3708", "4908", "6108", "9828"}},
                          Case{120, {"468", "2028", "2988", "3948", "4908", "7884"}}})
        EXPECT_EQ(cellBoundaries(rtfOf(smallJournal(), c.dpi)), c.boundaries) << c.dpi;
}

// The first column holds the running number: from three digits on, its cell grows so that the number stays on
// one line, whatever width the window's column has.
TEST(RtfCellBoundaries, TheFirstCellMakesRoomForTheLongestRowNumber) {
    // All the expected values fit one rule: the larger of the column's own boundary and 360 + 100
    // twips per digit of the row count. For 99 rows that is 560 against 558, so the digits just
    // win; for 9 rows the column's 558 stands. At 120 dpi 2500 rows need the same 760, because the
    // room for digits does not depend on the resolution.
    const struct {
        int rows;
        double dpi;
        const char* first;
    } cases[] = {{9, 96, "558"},     {99, 96, "560"},    {100, 96, "660"}, {2500, 96, "760"},
                 {10000, 96, "860"}, {2500, 120, "760"}, {3, 120, "468"}};
    for (const auto& c : cases) {
        ExportTable table = journalColumns();
        for (int row = 1; row <= c.rows; ++row)
            table.addRow({QString::number(row), "a", "", "", "", ""});
        const QList<QByteArray> boundaries = cellBoundaries(rtfOf(table, c.dpi));
        ASSERT_EQ(boundaries.size(), 6);
        EXPECT_EQ(boundaries[0], c.first) << c.rows << " rows at " << c.dpi;
        // The wider first cell takes its room from the second one: the second boundary is the same
        // for 3 rows as for 2500, so the rest of the table does not move.
        EXPECT_EQ(boundaries[1], c.dpi == 96 ? "2508" : "2028");
    }
}

TEST(RtfCellBoundaries, HalvesRoundToTheEvenNeighbour) {
    // 30 px at 64 dpi is 675 twips, plus 108: no half. 1 px at 2880 dpi is half a twip: 108.5 goes to 108,
    // 3 px is 1.5 twips: 109.5 goes to 110.
    EXPECT_EQ(rtfCellBoundary(0, 1, 2880), 108);
    // Rounding halves up would also give 110 here but 109 in the check above, and cutting the half
    // off would give 108 above but 109 here. Only rounding to the even neighbour passes both.
    EXPECT_EQ(rtfCellBoundary(0, 3, 2880), 110);
    EXPECT_EQ(rtfCellBoundary(0, 30, 64), 783);
}

TEST_F(Writers, EmptyJournalHoldsTheCaptionRowOnly) {
    // The caption row is followed at once by the end of the table, with no empty row between them.
    EXPECT_TRUE(htmlOf(journalColumns())
                    .endsWith(bytes(QStringLiteral("<td><b><center>Результат</center></b></td>\r\n"
                                                   "</tr>\r\n</table>\r\n</html>\r\n"))));
    const QByteArray rtf = rtfOf(journalColumns());
    EXPECT_TRUE(rtf.endsWith(bytes(QStringLiteral("Результат\\cell \r\n\\row\r\n\\pard\\nowidctlpar\\par}\r\n"))));
    // Counts row ends only: a row start, \trowd, does not match because its backslash is followed
    // by a t.
    EXPECT_EQ(rtf.count("\\row"), 1);
}

TEST_F(Writers, EmptyCellsAndCaptions) {
    ExportTable table = journalColumns();
    table.addRow({QString(), QStringLiteral("Пара"), QString(), QString(), QString(), QString()});
    // In the page an empty first cell stays empty while the other empty cells show a dash. Also, a
    // data row ends with </tr> and no line end, unlike the caption row.
    EXPECT_TRUE(htmlOf(table).endsWith(
        bytes(QStringLiteral("<tr>\r\n<td></td>\r\n<td>Пара</td><td>-</td><td>-</td><td>-</td><td>-</td></tr>"
                             "</table>\r\n</html>\r\n"))));
    // The document has no dashes: each empty cell is just its \cell mark, and the row still has
    // all six of them.
    EXPECT_TRUE(rtfOf(table).endsWith(bytes(QStringLiteral("\\row\r\n\\intbl \\cell \r\nПара\\cell \r\n\\cell \r\n"
                                                           "\\cell \r\n\\cell \r\n\\cell \r\n\\row\r\n"
                                                           "\\pard\\nowidctlpar\\par}\r\n"))));
}

TEST_F(Writers, CaptionsWithoutCentringChangeOnlyTheCaptionLines) {
    // The line feeds are removed by the split but the carriage returns stay, which is why the last
    // check of this test looks for a line ending in \r.
    const QList<QByteArray> centred = htmlOf(smallJournal(), true).split('\n');
    const QList<QByteArray> plain = htmlOf(smallJournal(), false).split('\n');
    ASSERT_EQ(centred.size(), plain.size());
    int changed = 0;
    for (qsizetype i = 0; i < centred.size(); ++i) {
        if (centred[i] == plain[i])
            continue;
        ++changed;
        // The expected plain line is derived from the centred one, so anything else that differs
        // between the two pages fails the comparison.
        QByteArray expected = centred[i];
        expected.replace("<center>", "").replace("</center>", "");
        EXPECT_EQ(plain[i], expected);
    }
    // One line for each of the six columns; with fewer, some caption would have kept its centring.
    EXPECT_EQ(changed, 6);
    EXPECT_TRUE(plain.contains(bytes(QStringLiteral("<td><b>№</b></td>\r"))));
}

TEST_F(Writers, TextsAreEscapedAsEachFormatNeeds) {
    struct Case {
        const char* text;
        const char* html;
        const char* rtf;
    };
    // The texts are taken as plain text, never as markup already escaped: the input &amp; has its
    // ampersand escaped again and comes out as &amp;amp;. The page escapes angle brackets,
    // ampersands and quotes, the document braces and backslashes, and the cases show that neither
    // touches the other's characters.
    const Case cases[] = {
        {"a<b>c", "a&lt;b&gt;c", "a<b>c"},
        {"Tom & Jerry", "Tom &amp; Jerry", "Tom & Jerry"},
        {"\"quoted\"", "&quot;quoted&quot;", "\"quoted\""},
        {"{group}", "{group}", "\\{group\\}"},
        {"back\\slash", "back\\slash", "back\\\\slash"},
        {"&amp;", "&amp;amp;", "&amp;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;", "<script>alert(1)</script>"},
        // A line break in an alias stays a line break in the cell; CR LF is one.
        {"line1\r\nline2", "line1<br>line2", "line1\\line line2"},
        {"a\nb\rc\n\nd", "a<br>b<br>c<br><br>d", "a\\line b\\line c\\line \\line d"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        ExportTable table = journalColumns();
        // The same text stands in a caption and in every cell of the row, so the caption, the
        // first cell and the later cells are all checked for the same escaping.
        table.columns[1].caption = text;
        table.addRow({text, text, text, text, text, text});
        const QByteArray html = htmlOf(table);
        const QByteArray rtf = rtfOf(table);
        const QByteArray html_ = c.html, rtf_ = c.rtf;
        EXPECT_TRUE(html.contains("<td><b><center>" + html_ + "</center></b></td>\r\n")) << c.text;
        EXPECT_TRUE(html.contains("<td>" + html_ + "</td>\r\n<td>" + html_ + "</td><td>")) << c.text;
        EXPECT_TRUE(rtf.contains("\\intbl " + rtf_ + "\\cell \r\n" + rtf_ + "\\cell \r\n")) << c.text;
        EXPECT_EQ(rtf.count(rtf_ + "\\cell "), 7) << c.text; // caption, row caption, five sub-items
    }
}

// Rows made a block at a time are checked for escapes each on its own: every special byte is found wherever it
// stands in a row, short or long, in the first block or a later one, and the plain rows around it stay as they are.
TEST_F(Writers, EachRowOfARowSourceIsEscapedWhereverItsSpecialByteStands) {
    struct Escape {
        char byte;
        const char* html;
        const char* rtf;
    };
    // The bar is the control: neither format escapes it, so it must come through unchanged at
    // every place.
    const Escape escapes[] = {{'<', "&lt;", "<"},    {'>', "&gt;", ">"},        {'&', "&amp;", "&"},
                              {'"', "&quot;", "\""}, {'{', "{", "\\{"},         {'}', "}", "\\}"},
                              {'\\', "\\", "\\\\"},  {'\r', "<br>", "\\line "}, {'\n', "<br>", "\\line "},
                              {'|', "|", "|"}};
    // Three rows more than a block, so the rows need a second block. The special row is the second
    // row of either block, which leaves a plain row before it and, even in the second block, one
    // after it.
    const int rows = ExportTable::RowsPerBlock + 3;
    for (const int specialRow : {1, ExportTable::RowsPerBlock + 1}) {
        for (const int length : {5, 40}) {
            for (const Escape& escape : escapes) {
                for (int at = 0; at < length; ++at) {
                    std::string special(static_cast<size_t>(length), 'a');
                    special[static_cast<size_t>(at)] = escape.byte;
                    const std::string plain(static_cast<size_t>(length), 'a');
                    // The long rows have long cells around the special one.
                    const std::string other = length > 16 ? "14.12.2026" : "";
                    ExportTable table = journalColumns();
                    // The source reads the special and plain texts by reference, so the table must
                    // be written while they still exist, as happens within this turn of the loop.
                    // For each cell it asks for room, copies the bytes there and passes on the
                    // position behind the last one, which is how the block learns the cell's
                    // length.
                    table.setRowSource(rows, 6, [&](int first, int count, ExportTable::RowBlock& block) {
                        for (int row = first; row < first + count; ++row)
                            for (const std::string& cell :
                                 {std::to_string(row + 1), row == specialRow ? special : plain, other, other, other,
                                  other}) {
                                char* out = block.room(cell.size());
                                block.endCell(std::copy(cell.begin(), cell.end(), out));
                            }
                    });
                    // Runs for every byte at every position: 2 rows * (5 + 40) positions * 10
                    // bytes make 900 exports, so longer rows here cost time quickly.
                    writeJournalExport(table, path("Log.html"), true, path("Plodvex.rtf"), fixedTitle(), 96);
                    const QByteArray html = readAll(path("Log.html"));
                    const QByteArray rtf = readAll(path("Plodvex.rtf"));
                    const QByteArray before = QByteArray::fromStdString(plain.substr(0, size_t(at)));
                    const QByteArray after = QByteArray::fromStdString(plain.substr(size_t(at) + 1));
                    const QByteArray plainCell = QByteArray::fromStdString(plain);
                    // Rows count from 0 but show their number from 1: the row after special row 1
                    // has index 2 and shows 3.
                    const QByteArray neighbour = QByteArray::number(specialRow + 2);
                    SCOPED_TRACE(testing::Message() << "byte " << int(escape.byte) << " at " << at << " of " << length
                                                    << " in row " << specialRow + 1);
                    EXPECT_TRUE(html.contains("<td>" + before + escape.html + after + "</td>"));
                    EXPECT_TRUE(rtf.contains(before + escape.rtf + after + "\\cell "));
                    EXPECT_TRUE(html.contains("<td>" + neighbour + "</td>\r\n<td>" + plainCell + "</td>"));
                    EXPECT_TRUE(rtf.contains("\\intbl " + neighbour + "\\cell \r\n" + plainCell + "\\cell "));
                    // The first row is never the special one, so it has to stay plain in every
                    // case.
                    EXPECT_TRUE(html.contains("<td>1</td>\r\n<td>" + plainCell + "</td>"));
                }
            }
        }
    }
}

TEST_F(Writers, ProgramTitleIsEscapedToo) {
    DocumentTitle title = fixedTitle();
    // Holds characters that both formats treat differently: the page must escape the brackets and
    // the ampersand, the document the braces.
    title.program = QStringLiteral("<{P&V}>");
    ASSERT_TRUE(ListViewToHTML(journalColumns(), path("page.html"), true, title));
    // Only the program's name is escaped. The outer angle brackets belong to the title line itself
    // and are written as they are.
    EXPECT_TRUE(readAll(path("page.html")).contains("< &lt;{P&amp;V}&gt; >"));
    QByteArray rtf;
    ListViewToRTF(journalColumns(), QString(), rtf, title, 96);
    EXPECT_TRUE(rtf.contains("< <\\{P&V\\}> >"));
}

TEST(TitleLine, DateInTheShortFormAndTimeInTheLongFormWithoutZone) {
    const QDateTime moment(QDate(2026, 12, 14), QTime(9, 5, 7));
    EXPECT_EQ(titleLine(fixedTitle(), moment),
              QStringLiteral("ПРОГНОЗ.   Программа:  < Plodvex v.6 >.   Дата:  14.12.2026.   Время:  09:05:07"));
    // A second locale shows that the forms come from the title's locale: the American short date
    // has a two-digit year and the time is on the twelve-hour clock.
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    EXPECT_TRUE(
        titleLine(fixedTitle(american), moment).endsWith(QStringLiteral("Дата:  12/14/26.   Время:  9:05:07 AM")));
}

TEST_F(Writers, EachWriterTakesTheMomentWhenItRuns) {
    int calls = 0;
    DocumentTitle title = fixedTitle();
    // The seconds count the calls. The page shows 00 and the document 01, so the page's writer
    // asked for the time exactly once; a second call there would push the document to 02.
    title.now = [&calls] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0, calls++)); };
    ASSERT_TRUE(ListViewToHTML(journalColumns(), path("page.html"), true, title));
    QByteArray rtf;
    ListViewToRTF(journalColumns(), QString(), rtf, title, 96);
    EXPECT_TRUE(readAll(path("page.html")).contains("10:00:00.</title>\r\n"));
    EXPECT_TRUE(rtf.contains("10:00:01.\r\n\\par\\par\r\n"));
}

TEST_F(Writers, RtfWithoutFileNameTouchesNoFile) {
    const QString previous = QDir::currentPath();
    // A file written under a relative name would land in this empty folder and be found. The old
    // folder is set back before the checks, so a failing check cannot leave the process in one
    // that is about to be deleted.
    QDir::setCurrent(folder.path());
    QByteArray text;
    ListViewToRTF(smallJournal(), QString(), text, fixedTitle(), 96);
    QDir::setCurrent(previous);
    EXPECT_TRUE(text.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST_F(Writers, BothFilesEndWithTheirLastLineAndLineEnd) {
    ASSERT_TRUE(ListViewToHTML(smallJournal(), path("page.html"), true, fixedTitle()));
    QByteArray text;
    ListViewToRTF(smallJournal(), path("doc.rtf"), text, fixedTitle(), 96);
    EXPECT_TRUE(readAll(path("page.html")).endsWith("</tr></table>\r\n</html>\r\n"));
    EXPECT_TRUE(readAll(path("doc.rtf")).endsWith("\\row\r\n\\pard\\nowidctlpar\\par}\r\n"));
    // No bare line feed anywhere: every line ends with CR LF.
    for (const char* name : {"page.html", "doc.rtf"}) {
        const QByteArray content = readAll(path(name));
        EXPECT_EQ(content.count('\n'), content.count("\r\n")) << name;
    }
}

TEST_F(Writers, ExistingFilesAreReplacedAndMissingFoldersCreated) {
    QFile old(path("doc.rtf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Far longer than the new document, so if the old file were only written over from its start,
    // a tail of x would remain and the comparison would fail.
    old.write(QByteArray(100000, 'x'));
    old.close();
    QByteArray text;
    ListViewToRTF(journalColumns(), path("doc.rtf"), text, fixedTitle(), 96);
    EXPECT_EQ(readAll(path("doc.rtf")), text);

    const QString nested = folder.filePath(QStringLiteral("a/b/page.html"));
    // The first export has to create both folders, a and b; the second finds them there and
    // replaces the page.
    ASSERT_TRUE(ListViewToHTML(journalColumns(), nested, true, fixedTitle()));
    ASSERT_TRUE(ListViewToHTML(smallJournal(), nested, true, fixedTitle()));
    EXPECT_EQ(readAll(nested), htmlOf(smallJournal()));
}

// A viewer still showing the last export reads the old file to its end, and no temporary file stays behind.
TEST_F(Writers, ExportsTakeThePlaceOfTheOldFilesWhole) {
    const QByteArray old(100000, 'x');
    // Held by pointer because a QFile can be neither copied nor moved, which a growing vector
    // would need.
    std::vector<std::unique_ptr<QFile>> readers;
    for (const char* name : {"doc.rtf", "page.html"}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
        file.close();
        readers.push_back(std::make_unique<QFile>(path(name)));
        // Opened before the exports, so each reader holds the old file and not merely its name.
        ASSERT_TRUE(readers.back()->open(QIODevice::ReadOnly));
    }
    QByteArray text;
    ListViewToRTF(smallJournal(), path("doc.rtf"), text, fixedTitle(), 96);
    ASSERT_TRUE(ListViewToHTML(smallJournal(), path("page.html"), true, fixedTitle()));
    waitForOldContentFreed();

    for (const auto& reader : readers)
        EXPECT_EQ(reader->readAll(), old) << reader->fileName().toStdString();
    EXPECT_EQ(readAll(path("doc.rtf")), text);
    EXPECT_TRUE(readAll(path("page.html")).startsWith("<html>"));
    // Hidden files are listed too, so a temporary file with a leading dot would show up as a third
    // name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("doc.rtf"), QStringLiteral("page.html")}));
}

TEST_F(Writers, HtmlAnswersFalseOnEveryFailure) {
    // A plain file standing where the path needs a folder: nothing can be created beneath it,
    // neither a page nor a subfolder.
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportTable shortRow = journalColumns();
    shortRow.addRow({QStringLiteral("1"), QStringLiteral("Адам-Ева"), {}, {}, {}, {}});
    shortRow.addRow({QStringLiteral("2"), QStringLiteral("Иван"), {}, {}, {}}); // one cell short

    // The ways a page can fail, one after another: a file in place of its folder, a missing folder
    // below that file, an empty name, a folder as the target and a row with too few cells. Each
    // has to come back as false, not as an exception.
    EXPECT_FALSE(ListViewToHTML(smallJournal(), path("file") + "/page.html", true, fixedTitle()));
    EXPECT_FALSE(ListViewToHTML(smallJournal(), path("file") + "/sub/page.html", true, fixedTitle()));
    EXPECT_FALSE(ListViewToHTML(smallJournal(), QString(), true, fixedTitle()));
    EXPECT_FALSE(ListViewToHTML(smallJournal(), folder.path(), true, fixedTitle()));
    EXPECT_FALSE(ListViewToHTML(shortRow, path("short.html"), true, fixedTitle()));
    // What came before the short row stays in the file.
    EXPECT_TRUE(readAll(path("short.html")).endsWith("</tr>"));
}

TEST_F(Writers, RtfSaveFailureThrowsWithTheFileName) {
    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QByteArray text;
    try {
        // Unlike the page's writer, this one reports failure by throwing, and the message must
        // name the file so that the user can tell which one failed.
        ListViewToRTF(smallJournal(), path("file") + "/Plodvex.rtf", text, fixedTitle(), 96);
        FAIL() << "no error";
    } catch (const JournalError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Plodvex.rtf"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не удалось записать файл")))
            << error.message().toStdString();
    }
    ExportTable shortRow = journalColumns();
    // One cell instead of six. The error comes even though no file is named, so it arises while
    // the text is made and not when it is saved.
    shortRow.addRow({QStringLiteral("1")});
    EXPECT_THROW(ListViewToRTF(shortRow, QString(), text, fixedTitle(), 96), JournalError);
}

TEST_F(Writers, CharactersWithoutAWindows1251ByteBecomeQuestionMarks) {
    ExportTable table = journalColumns();
    table.addRow({QStringLiteral("1"), QStringLiteral("Ёлка€"), QStringLiteral("★"), {}, {}, {}});
    // The euro sign and the letter Ё have bytes of their own in this code page, 88 and A8, but the
    // star has none. A hex escape in a literal runs on as long as hex digits follow; here each
    // last one is ended by a bracket or a backslash.
    EXPECT_TRUE(htmlOf(table).contains("<td>\xA8\xEB\xEA\xE0\x88</td><td>?</td>"));
    EXPECT_TRUE(rtfOf(table).contains("\xA8\xEB\xEA\xE0\x88\\cell \r\n?\\cell \r\n"));
}

// Documents many times the size of the writers' buffer: every row whole and in order across the buffer's refills,
// the streamed RTF file the same bytes as the document in memory, and a failure naming the file.
TEST_F(Writers, DocumentsLargerThanTheBufferAreWrittenWhole) {
    ExportTable table = journalColumns();
    QByteArray rows, rtfRows;
    for (int n = 1; n <= 3000; ++n) {
        // Every seventh result holds characters that one format or the other must escape, so
        // escaped and plain rows alternate across the whole document.
        const QString result = n % 7 == 0 ? QStringLiteral("мальчик <{\\}> & \"%1\"").arg(n)
                                          : QStringLiteral("Вероятнее всего девочка, роды %1").arg(n);
        table.addRow({QString::number(n), QStringLiteral("Пара-%1").arg(n), QStringLiteral("24.10.1974"),
                      n % 5 == 0 ? QString() : QStringLiteral("19.11.1976"), QStringLiteral("14.12.2026"), result});
        // The expected rows are put together by hand, without the writers. The ampersand is
        // replaced first; done later, it would also hit the ones in &lt; and &gt; and turn them
        // into &amp;lt; and &amp;gt;.
        rows += "<tr>\r\n<td>" + QByteArray::number(n) + "</td>\r\n<td>" + bytes(QStringLiteral("Пара-%1").arg(n)) +
                "</td><td>24.10.1974</td>" + (n % 5 == 0 ? QByteArray("<td>-</td>") : "<td>19.11.1976</td>") +
                "<td>14.12.2026</td><td>" +
                bytes(result).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\"", "&quot;") +
                "</td></tr>";
        QByteArray rtfResult = bytes(result);
        // The backslash goes first for the same reason: a brace already written as \{ would
        // otherwise become \\{.
        rtfResult.replace("\\", "\\\\").replace("{", "\\{").replace("}", "\\}");
        rtfRows += "\\intbl " + QByteArray::number(n) + "\\cell \r\n" + bytes(QStringLiteral("Пара-%1").arg(n)) +
                   "\\cell \r\n24.10.1974\\cell \r\n" + (n % 5 == 0 ? QByteArray() : "19.11.1976") +
                   "\\cell \r\n14.12.2026\\cell \r\n" + rtfResult + "\\cell \r\n\\row\r\n";
    }
    const QByteArray page = htmlOf(table);
    // Over 262144 bytes. The check guards the test itself: with fewer or shorter rows it might no
    // longer reach the refills it is meant for.
    ASSERT_GT(page.size(), 4 * 64 * 1024);
    EXPECT_TRUE(page.endsWith(rows + "</table>\r\n</html>\r\n"));

    writeJournalExport(table, path("page.html"), true, path("doc.rtf"), fixedTitle(), 96);
    const QByteArray document = rtfOf(table);
    EXPECT_EQ(readAll(path("doc.rtf")), document);
    EXPECT_TRUE(document.endsWith(rtfRows + "\\pard\\nowidctlpar\\par}\r\n"));

    QFile blocker(path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        // The page can be written here and only the document cannot, so the name in the message
        // must be the document's.
        writeJournalExport(table, path("page.html"), true, path("file") + "/Plodvex.rtf", fixedTitle(), 96);
        FAIL() << "no error";
    } catch (const JournalError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Не удалось записать файл")))
            << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(QStringLiteral("Plodvex.rtf"))) << error.message().toStdString();
    }
}

namespace {
// Rows made a block at a time, as the window's journal gives them, and more than a writer's buffer holds; every
// thirteenth row holds bytes both formats escape.
ExportTable largeRowSource(int rows) {
    ExportTable table = journalColumns();
    // Captures nothing, so the source stays valid in the table after this function has returned.
    table.setRowSource(rows, 6, [](int first, int count, ExportTable::RowBlock& block) {
        const auto cell = [&](const std::string& bytes) {
            char* out = block.room(bytes.size());
            block.endCell(std::copy(bytes.begin(), bytes.end(), out));
        };
        for (int row = first; row < first + count; ++row) {
            cell(std::to_string(row + 1));
            // A row source hands over finished Windows-1251 bytes, not text to be encoded, so the
            // Russian words are spelled out as bytes.
            cell("\xCF\xE0\xF0\xE0-" + std::to_string(row % 200));
            cell("24.10.1974");
            cell(row % 5 == 0 ? std::string() : "19.11.1976");
            cell("14.12.2026");
            // Rows 0, 13, 26 and so on hold brackets, braces, a backslash, an ampersand, quotes
            // and a CR LF pair, which counts as a single line break.
            cell(row % 13 == 0 ? "a<b>{c}\\d & \"e\"\r\nf"
                               : "\xC2\xE5\xF0\xEE\xFF\xF2\xED\xE5\xE5 \xE2\xF1\xE5\xE3\xEE");
        }
    });
    return table;
}

struct OnePassCase {
    const char* what;
    std::function<ExportTable()> table;
    bool centerCaptions;
};
} // namespace

// The one pass that writes both files gives each the bytes its own writer gives.
TEST_F(Writers, OnePassWritesTheSameBytesAsEachWriter) {
    const OnePassCase cases[] = {
        {"small", smallJournal, true},
        {"captions not centred", smallJournal, false},
        {"no rows", journalColumns, true},
        {"row source larger than the buffer", [] { return largeRowSource(30000); }, true},
    };
    for (const OnePassCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ExportTable table = c.table();
        ASSERT_TRUE(
            writeJournalExport(table, path("Log.html"), c.centerCaptions, path("Plodvex.rtf"), fixedTitle(), 96));
        // Written under another name, because the page from the single pass is still needed for
        // the comparison.
        ASSERT_TRUE(ListViewToHTML(table, path("page.html"), c.centerCaptions, fixedTitle()));
        EXPECT_EQ(readAll(path("Log.html")), readAll(path("page.html")));
        const QByteArray document = rtfOf(table);
        EXPECT_EQ(readAll(path("Plodvex.rtf")), document);
        // Only the generated table is this long. Its document must exceed 3 MB, so that the
        // comparison really covers output of that size.
        if (table.rowCount() > 1000) {
            EXPECT_GT(document.size(), 3 * 1024 * 1024);
        }
    }
}

TEST_F(Writers, OnePassWithoutAPageStillWritesTheDocument) {
    // A folder under the page's name makes the page impossible to write. That is reported only by
    // the answer false, and the document is still completed.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Log.html")));
    EXPECT_FALSE(writeJournalExport(smallJournal(), path("Log.html"), true, path("Plodvex.rtf"), fixedTitle(), 96));
    EXPECT_EQ(readAll(path("Plodvex.rtf")), rtfOf(smallJournal()));
}

// A document that cannot be written, a short row or a cancel: the error reaches the caller and both old files
// stay as they were, with nothing left beside them.
TEST_F(Writers, OnePassThatFailsLeavesBothOldFiles) {
    ExportTable shortRow = journalColumns();
    shortRow.addRow({QStringLiteral("1"), QStringLiteral("Адам-Ева"), {}, {}, {}, {}});
    shortRow.addRow({QStringLiteral("2")});
    // Says go on while nothing is done yet and stop at the first report after that, so the cancel
    // falls in the middle of the work and not before it.
    const WorkProgress cancelLater = [](qint64 done, qint64) { return done == 0; };
    const struct {
        const char* what;
        ExportTable table;
        WorkProgress progress;
        bool documentBlocked;
    } cases[] = {
        {"document cannot be written", smallJournal(), {}, true},
        {"short row", shortRow, {}, false},
        {"cancelled", largeRowSource(20000), cancelLater, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case has a folder of its own, so the listing at its end shows only what that case
        // left behind.
        QTemporaryDir place;
        const QString page = place.filePath(QStringLiteral("Log.html"));
        const QString document = place.filePath(QStringLiteral("Plodvex.rtf"));
        QFile old(page);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old page");
        old.close();
        if (c.documentBlocked) {
            // A folder under the document's name, so that the document cannot take its place.
            ASSERT_TRUE(QDir(place.path()).mkdir(QStringLiteral("Plodvex.rtf")));
        } else {
            // Lives only in this block: its end closes the file, which puts the old text on disk
            // before the export starts.
            QFile oldDocument(document);
            ASSERT_TRUE(oldDocument.open(QIODevice::WriteOnly));
            oldDocument.write("old document");
        }
        bool stopped = false;
        try {
            writeJournalExport(c.table, page, true, document, fixedTitle(), 96, c.progress);
        } catch (const JournalError& error) {
            // Only the cancelled case passes a progress function. An ordinary error there leaves
            // the flag false and fails the test, just as a cancel would in the cases without one.
            stopped = !c.progress;
            if (c.documentBlocked) {
                EXPECT_TRUE(error.message().contains(QStringLiteral("Plodvex.rtf"))) << error.message().toStdString();
            }
        } catch (const WorkCancelled&) {
            stopped = bool(c.progress);
        }
        waitForOldContentFreed();
        EXPECT_TRUE(stopped);
        // In the blocked case a folder stands under this name, so there is no old text to compare.
        if (!c.documentBlocked) {
            EXPECT_EQ(readAll(document), "old document");
        }
        // A short row ends the page there, as the page's own writer does.
        if (c.table.rowCount() == shortRow.rowCount() && c.table.cellCount(1) == 1) {
            // The small journal has two rows as well, so the single cell in the second row is what
            // tells the short table apart.
            EXPECT_TRUE(readAll(page).endsWith("</tr>"));
        } else {
            EXPECT_EQ(readAll(page), "old page");
        }
        // Lists folders too, because in the blocked case the document's name belongs to one.
        EXPECT_EQ(QDir(place.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                  (QStringList{"Log.html", "Plodvex.rtf"}));
    }
}
