// The printed journal read back by real PDF readers: pages as laid out, every row once and in order, a page's
// header on every page, and a stopped or failed printout leaves no file behind.
#include "output/JournalPdf.h"

#include "journal/JournalFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The title line made from this begins with ПРОГНОЗ., the mark by which a test finds it on a page.
DocumentTitle testTitle() {
    return {QStringLiteral("Plodvex v.6"), [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); },
            QLocale(QLocale::Russian, QLocale::Russia)};
}

// Row n gets the alias Пара-n, which pairNumbers later finds in the printed text. A longAlias
// replaces that of row 2, so this row then has no number to find, and with fewer than two rows it
// has no effect.
ExportTable journalTable(int rows, const QString& longAlias = {}) {
    ExportTable table;
    for (const char* caption : {"№", "Псевдоним", "Адам", "Ева", "ДатаХ", "Результат"})
        table.columns.push_back({QString::fromUtf8(caption), 80});
    for (int row = 1; row <= rows; ++row)
        table.addRow({QString::number(row),
                      row == 2 && !longAlias.isEmpty() ? longAlias : QStringLiteral("Пара-%1").arg(row),
                      QStringLiteral("01.02.1970"), QStringLiteral("03.04.1975"), QStringLiteral("19.11.2006"),
                      QStringLiteral("девочка - п.д.р: 26.08.2007   Дева")});
    return table;
}

// Runs an external program and gives its output. A program that is missing, takes over a minute or
// ends with an error gives a text with its error output instead, so the caller's check fails and
// shows the reason. The tests need pdfinfo and pdftotext on the search path.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("<failed: %1>").arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Finds the line such as "Pages:   3" among the others, for which ^ and $ have to match at each
// line. Without it the result is -1, which equals no real page count.
int pdfPages(const QString& file) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(run(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Equal first and last page numbers limit the output to one page, -layout keeps the cells of a row
// side by side, and the final "-" sends the text to standard output.
QString pageText(const QString& file, int page) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-layout"), file, QStringLiteral("-")});
}

// Keeps the order of the text and any repeats, so a row printed twice or in the wrong place shows
// up in the comparison.
std::vector<int> pairNumbers(const QString& text) {
    static const QRegularExpression pair(QStringLiteral("Пара-(\\d+)"));
    std::vector<int> numbers;
    for (const QRegularExpressionMatch& match : pair.globalMatch(text))
        numbers.push_back(match.captured(1).toInt());
    return numbers;
}

class JournalPdfTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
    // Includes hidden files, so a temporary file left by a printout is seen as well.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir folder;
};
} // namespace

TEST_F(JournalPdfTest, PagesHoldEveryRowOnceInOrderUnderTheHeader) {
    // No row, one row, and enough rows for several pages. All three write to the same path, so the
    // later ones also replace an existing file.
    for (const int rows : {0, 1, 250}) {
        SCOPED_TRACE(rows);
        const ExportTable table = journalTable(rows);
        const JournalPrintout printout(table, testTitle());
        printout.write(path("Plodvex.pdf"));

        const int pages = pdfPages(path("Plodvex.pdf"));
        EXPECT_EQ(pages, printout.pageCount());
        EXPECT_EQ(pages > 1, rows == 250);
        std::vector<int> seen;
        for (int page = 1; page <= pages; ++page) {
            const QString text = pageText(path("Plodvex.pdf"), page);
            EXPECT_TRUE(text.contains(QStringLiteral("Псевдоним")) && text.contains(QStringLiteral("Результат")))
                << page;
            // The title line stands on the first page alone, the captions on each page.
            EXPECT_EQ(text.contains(QStringLiteral("ПРОГНОЗ.")), page == 1) << page;
            const std::vector<int> numbers = pairNumbers(text);
            // An empty journal still prints one page with the captions; with rows, a page without
            // any of them would mean a wrong page break.
            EXPECT_TRUE(rows == 0 || !numbers.empty()) << "page " << page << " has no row";
            seen.insert(seen.end(), numbers.begin(), numbers.end());
        }
        std::vector<int> expected(static_cast<size_t>(rows));
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(files(), QStringList{"Plodvex.pdf"});
    }
}

TEST_F(JournalPdfTest, TextWiderThanThePageWrapsInItsCellAndKeepsEveryCharacter) {
    // Sixty letters without a space leave no place to break between words, so the cell has to
    // break inside the word. The letter occurs nowhere else in the table, so the count shows
    // whether one was cut off.
    const QString alias = QString(60, QChar(u'Ж')) + QStringLiteral(" конец");
    const ExportTable table = journalTable(3, alias);
    const JournalPrintout printout(table, testTitle());
    printout.write(path("Plodvex.pdf"));

    QString text = pageText(path("Plodvex.pdf"), 1);
    EXPECT_EQ(text.count(QChar(u'Ж')), 60);
    EXPECT_TRUE(text.contains(QStringLiteral("конец")));
    EXPECT_EQ(pairNumbers(text), (std::vector<int>{1, 3}));
}

TEST_F(JournalPdfTest, AStoppedPrintoutLeavesNoFileAndTheOldOneAsItWas) {
    {
        // The block closes the file, which brings its content to the disk before the printout
        // starts.
        QFile old(path("Plodvex.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old printout");
    }
    const ExportTable table = journalTable(250);
    const JournalPrintout printout(table, testTitle());
    // With two pages or fewer, stopping at the second would not interrupt anything.
    ASSERT_GT(printout.pageCount(), 2);
    std::vector<qint64> heard;
    // The answer false asks for a stop: page 1 gives true, page 2 gives false. The list heard then
    // shows that the callback is not called again after that.
    const WorkProgress stopAtSecondPage = [&heard](qint64 done, qint64) {
        heard.push_back(done);
        return done < 2;
    };

    EXPECT_THROW(printout.write(path("Plodvex.pdf"), stopAtSecondPage), WorkCancelled);

    EXPECT_EQ(heard, (std::vector<qint64>{1, 2}));
    EXPECT_EQ(files(), QStringList{"Plodvex.pdf"});
    QFile old(path("Plodvex.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old printout");
}

// The layout is done in the constructor, which has its own progress callback and throws from
// there, so no printout object exists that could be written.
TEST_F(JournalPdfTest, AStoppedLayoutThrowsBeforeAnythingIsWritten) {
    const ExportTable table = journalTable(10);
    EXPECT_THROW(JournalPrintout(table, testTitle(), [](qint64, qint64) { return false; }), WorkCancelled);
    EXPECT_TRUE(files().isEmpty());
}

// The parent of the path is a file, so nothing can be created there. The list at the end shows
// that the failure leaves no temporary file next to it either.
TEST_F(JournalPdfTest, AFileThatCannotBeWrittenIsAnErrorForTheUser) {
    {
        QFile blocker(path("file"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const ExportTable table = journalTable(3);
    try {
        writeJournalPdf(table, testTitle(), path("file") + QStringLiteral("/Plodvex.pdf"));
        FAIL() << "no error";
    } catch (const JournalError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Не удалось записать файл")))
            << error.message().toStdString();
    }
    EXPECT_EQ(files(), QStringList{"file"});
}
