// The RTF document as LibreOffice, the usual RTF reader on Linux, lays it out: converted to PDF by LibreOffice
// itself and read back as laid-out text, each journal row stands on one line, dates and numbers unbroken.
#include "output/CtrlToRTF.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A start failure, a timeout, a crash or a nonzero exit code is recorded without ending the test,
// so the caller goes on and must check what it needs. On failure the output read so far goes into
// the message, not into the returned text.
QString run(const QString& program, const QStringList& arguments, int waitMilliseconds) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(waitMilliseconds) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << process.readAll().toStdString();
    return QString::fromUtf8(process.readAll());
}

struct Row {
    const char* number;
    const char* alias;
    const char* fater;
    const char* mutter;
    const char* dataX;
    const char* result;
};

// Numbers of one to five digits; the four- and five-digit ones are what a long journal reaches.
const Row Rows[] = {
    {"1", "Адам-Ева", "24.10.1974", "19.11.1976", "14.12.2026", "мальчик - п.д.р: 20.09.2027   Дева"},
    {"10", "Пётр", "01.02.1980", "03.04.1982", "05.06.2026", "девочка - 05.06.2026 - 07.06.2026"},
    {"999", "Иван", "28.02.1979", "31.12.1985", "29.02.2028", "мальчик - п.д.р: 05.12.2028   Стрелец"},
    {"2500", "Мария", "11.11.1981", "22.12.1983", "30.01.2027", "девочка - п.д.р: 06.11.2027   Скорпион"},
    {"10000", "Ёлка", "09.09.1999", "08.08.1998", "07.07.2027", "мальчик - 07.07.2027 - 01.10.2027"},
};

TEST(RtfInLibreOffice, EveryRowAndItsDatesStandOnOneLine) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Both programs are needed, one to make the PDF and one to read it, so the lack of either
    // skips the test instead of failing it.
    if (office.isEmpty() || pdfToText.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice, Debian libreoffice-writer-nogui) or pdftotext (poppler-utils) is "
                        "not installed: the RTF table is not checked in LibreOffice";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    ExportTable table;
    table.columns = {{QStringLiteral("№"), 30},     {QStringLiteral("Псевдоним"), 100},
                     {QStringLiteral("Адам"), 80},  {QStringLiteral("Ева"), 80},
                     {QStringLiteral("ДатаХ"), 80}, {QStringLiteral("Результат"), 200}};
    for (const Row& row : Rows)
        table.addRow({QString::fromUtf8(row.number), QString::fromUtf8(row.alias), QString::fromUtf8(row.fater),
                      QString::fromUtf8(row.mutter), QString::fromUtf8(row.dataX), QString::fromUtf8(row.result)});
    // The clock and the locale are fixed, so a title built from them does not change with the day
    // or the machine.
    const DocumentTitle title{QStringLiteral("Plodvex v.6"),
                              [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); },
                              QLocale(QLocale::Russian, QLocale::Russia)};
    QByteArray text;
    ListViewToRTF(table, folder.filePath(QStringLiteral("Plodvex.rtf")), text, title, 96);

    // A profile of its own, so that no user's LibreOffice settings or running instance take part.
    run(office,
        {QStringLiteral("-env:UserInstallation=") +
             QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
         QStringLiteral("--outdir"), folder.path(), folder.filePath(QStringLiteral("Plodvex.rtf"))},
        300000);
    // This has to be fatal: run only records a failure, and without the PDF the text below would
    // be empty and every row would be reported as broken.
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Plodvex.pdf")))) << "LibreOffice made no PDF";
    // With -layout, pdftotext keeps the placement on the page, so cells printed side by side come
    // out next to each other. The final "-" sends the text to standard output, which run returns.
    const QString laidOut =
        run(pdfToText, {QStringLiteral("-layout"), folder.filePath(QStringLiteral("Plodvex.pdf")), QStringLiteral("-")},
            60000);

    // Looks for the cells in order with nothing but whitespace between them, beginning at a line
    // start and ending at a line end. The cells are escaped because the dots in 14.12.2026 would
    // otherwise match any character. A date split into "14.12." and "2026" does not match, and the
    // anchor at the start keeps row 10 from being found inside a longer number.
    const auto oneLine = [&laidOut](const QStringList& cells) {
        QStringList escaped;
        for (const QString& cell : cells)
            escaped << QRegularExpression::escape(cell);
        return QRegularExpression(QStringLiteral("(^|\\n)\\s*") + escaped.join(QStringLiteral("\\s+")) +
                                  QStringLiteral("\\s*(\\n|$)"))
            .match(laidOut)
            .hasMatch();
    };
    EXPECT_TRUE(oneLine({"№", "Псевдоним", "Адам", "Ева", "ДатаХ", "Результат"})) << laidOut.toStdString();
    for (const Row& row : Rows) {
        QStringList cells = {QString::fromUtf8(row.number), QString::fromUtf8(row.alias), QString::fromUtf8(row.fater),
                             QString::fromUtf8(row.mutter), QString::fromUtf8(row.dataX)};
        // The result is matched word by word, because the layout need not keep its run of three
        // spaces. "мальчик - п.д.р: 20.09.2027   Дева" gives five pieces, which makes ten cells
        // with the five before them; without SkipEmptyParts the empty pieces would demand extra
        // whitespace.
        cells += QString::fromUtf8(row.result).split(' ', Qt::SkipEmptyParts);
        EXPECT_TRUE(oneLine(cells)) << row.number << " is broken:\n" << laidOut.toStdString();
    }
}

} // namespace
