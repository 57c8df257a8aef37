// Preview and print through the window: which file goes to the shell, what is written beside the program, the
// printer question, Notepad's font size in the per-user store, and the failures.
#include "WindowFixture.h"

#include "platform/Cp1251.h"
#include "platform/QtTranslations.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>

namespace {
// The path names no root hive; the helpers below pick CurrentUser before they open it.
const QString NotepadKey = QStringLiteral("\\Software\\Microsoft\\Notepad");
// Asked before anything is printed, in journal mode and in help mode alike, so several tests
// compare against it.
const QString PrinterQuestion = QStringLiteral("Вы уверены что принтер готов к работе?");

// The texts are read as UTF-8, so the Cyrillic literals below reach the journal as written; the
// dates are given as day.month.year.
JournalRecord record(const char* alias, const char* result, const char* father, const char* mother, const char* dataX) {
    return {QString::fromUtf8(alias), QString::fromUtf8(result), dateOf(father), dateOf(mother), dateOf(dataX)};
}

// The rows are all alike because only their number matters: it makes the work long enough to show
// progress or fill many pages. A count of 0 gives an empty journal.
std::vector<JournalRecord> manyRecords(int count) {
    std::vector<JournalRecord> records;
    for (int n = 1; n <= count; ++n)
        records.push_back(
            record("Пара", "девочка - п.д.р: 26.08.2007   Дева", "01.02.1970", "03.04.1975", "19.11.2006"));
    return records;
}

// The "&" in the first alias shows whether the HTML page escapes it, as "&amp;". The second record
// must come out as row number 2 in the RTF table.
const std::vector<JournalRecord> TwoRecords = {
    record("Петя & Маша", "девочка - п.д.р: 26.08.2007   Дева", "01.02.1970", "03.04.1975", "19.11.2006"),
    record("Адам-Ева", "мальчик - п.д.р: 19.02.2008   Водолей", "24.10.1974", "19.11.1976", "15.05.2007"),
};
} // namespace

// Gives each test a program folder of its own, apart from the working folder, so that a file
// written to the wrong one is noticed. A test prepares files and settings first, then brings the
// window up on the journal or the help, since that choice decides what the preview and print
// buttons hand to the shell. The shell calls and message boxes are recorded and checked
// afterwards.
class PrintWindowTest : public WindowTest {
protected:
    // The base set-up runs first, and the folder is in place before a test starts its window.
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(programFolder.isValid());
        // The slash at the end is needed, as programFile() puts the name straight after it.
        programDir = programFolder.path() + QLatin1Char('/');
    }

    QString programFile(const char* name) const { return programDir + QString::fromLatin1(name); }
    // A file that cannot be opened gives empty bytes, the same as an empty file. The startsWith,
    // endsWith and contains checks then fail instead of the test stopping here.
    QByteArray programBytes(const char* name) const {
        QFile file(programFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded. The size comparison also catches a partial write.
    void putFile(const QString& path, const QByteArray& content) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    void setNotepadPointSize(qint32 value) const {
        Registry store(*registry);
        store.setRoot(RegistryRoot::CurrentUser);
        // Opened with true because a fresh test has no such key yet; notepadPointSize() passes
        // false, so that reading cannot create what it looks for.
        ASSERT_TRUE(store.openKey(NotepadKey, true));
        ASSERT_TRUE(store.writeInteger(QStringLiteral("iPointSize"), value));
    }
    // Empty both when the key is missing and when the key is there without the value.
    std::optional<qint32> notepadPointSize() const {
        Registry store(*registry);
        store.setRoot(RegistryRoot::CurrentUser);
        return store.openKey(NotepadKey, false) ? store.readInteger(QStringLiteral("iPointSize")) : std::nullopt;
    }
    // The whole per-user store as raw bytes, or nothing when there is none. Comparing it before
    // and after a click reveals any change, not only one to the font size.
    std::optional<QByteArray> userStore() const { return registry->load(RegistryRoot::CurrentUser); }

    void showJournal() {
        // The journal has to be on disk before the window starts and is asked to show it.
        writeJournal(QStringLiteral("Default"), TwoRecords);
        startWindow();
        click("btLog");
        ASSERT_TRUE(window->logShown());
    }
    void showHelp() {
        startWindow();
        click("btHelp");
        ASSERT_FALSE(window->logShown());
    }

    // Shows a journal of `records` rows; its long work shows progress at once.
    void showLongJournal(int records) {
        writeJournal(QStringLiteral("Default"), manyRecords(records));
        startWindow();
        // The delay belongs to the window, so it can be set only after the start; it comes before
        // the click so that it already holds for the work the click sets off.
        window->setProgressDelay(std::chrono::milliseconds(0));
        click("btLog");
        ASSERT_TRUE(window->logShown());
    }
    // "Отмена" is pressed as soon as the progress dialog lets the event loop run during `step` (any step when
    // empty); the label it showed is kept.
    void cancelWhenProgressShows(const QString& step = {}) {
        // The click that starts the work returns only when the work is over, so the press has to
        // come from a timer armed beforehand. It is a child of the window and goes away with it,
        // even if no dialog ever appears.
        auto* presser = new QTimer(window.get());
        presser->setInterval(0);
        QObject::connect(presser, &QTimer::timeout, presser, [this, presser, step] {
            for (QProgressDialog* dialog : window->findChildren<QProgressDialog*>()) {
                // A dialog may exist while hidden, or be at an earlier step; both are passed over
                // and looked at again on the next tick.
                if (dialog->isVisible() && (step.isEmpty() || dialog->labelText() == step)) {
                    // The label is read before the click, since cancelling may change or close the
                    // dialog. If nothing was ever pressed, cancelledStep stays empty and the
                    // comparison in the test fails.
                    cancelledStep = dialog->labelText();
                    dialog->findChild<QPushButton*>()->click();
                    presser->stop();
                }
            }
        });
        presser->start();
    }
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // seen. Folders are not listed.
    QStringList programFiles() const { return QDir(programDir).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir programFolder; // apart from the working folder
    QString cancelledStep;
};

TEST_F(PrintWindowTest, PreviewOfTheJournalWritesBothFilesAnewAndOpensTheDocument) {
    // The old contents are filler that must be gone entirely: the checks of how each file starts
    // and ends would find an "x" left at either end.
    putFile(programFile("Plodvex.rtf"), QByteArray(5000, 'x'));
    putFile(programFile("Log.html"), QByteArray(5000, 'x'));
    setNotepadPointSize(120);
    showJournal();

    click("btPreview");

    EXPECT_EQ(shell.calls, QStringList{"open " + programFile("Plodvex.rtf")});
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(notepadPointSize(), 80);

    const QByteArray rtf = programBytes("Plodvex.rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251")) << rtf.left(40).toStdString();
    // The expected text is encoded to Windows-1251 because the document declares that code page
    // and the comparison is made on bytes.
    EXPECT_TRUE(rtf.contains(cp1251::encode("Дата:  14.12.2026.   Время:  09:05:07.\r\n")));
    EXPECT_TRUE(rtf.contains(cp1251::encode("\\intbl 2\\cell \r\nАдам-Ева\\cell \r\n24.10.1974\\cell \r\n")));
    EXPECT_TRUE(rtf.endsWith("\\row\r\n\\pard\\nowidctlpar\\par}\r\n"));
    // The first boundary follows the width of the "№" column at the resolution of the window's screen.
    const double dpi = window->screen()->logicalDotsPerInch();
    // RTF measures in twips, 1440 to the inch. At 96 dpi the 30 pixels give 30 / 96 * 1440 = 450,
    // and with 108 added the document must hold \cellx558. The line break after the number keeps a
    // longer number with the same beginning from matching.
    EXPECT_TRUE(rtf.contains("\\cellx" + QByteArray::number(qRound64(30 / dpi * 1440 + 108)) + "\r\n")) << dpi;

    const QByteArray html = programBytes("Log.html");
    EXPECT_TRUE(html.contains(cp1251::encode("<td><b><center>Псевдоним</center></b></td>\r\n")));
    EXPECT_TRUE(html.contains(cp1251::encode("<td>Петя &amp; Маша</td>")));
    EXPECT_TRUE(html.endsWith("</tr></table>\r\n</html>\r\n"));
    // Nothing goes into the working folder.
    EXPECT_FALSE(QFile::exists(folder.filePath("Plodvex.rtf")));
    EXPECT_FALSE(QFile::exists(folder.filePath("Log.html")));
}

TEST_F(PrintWindowTest, PrintAnsweredCancelWritesAndPrintsNothing) {
    setNotepadPointSize(120);
    // Taken after the font size is set, so the 120 must survive a cancelled print byte for byte.
    const auto storeBefore = userStore();
    showJournal();

    // No answer has been queued, and the question then counts as cancelled.
    click("btPrint");

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "confirm");
    EXPECT_EQ(boxes.shown[0].caption, "Plodvex v.6");
    EXPECT_EQ(boxes.shown[0].text, PrinterQuestion);
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(programFile("Plodvex.rtf")));
    EXPECT_FALSE(QFile::exists(programFile("Log.html")));
    EXPECT_EQ(userStore(), storeBefore);
}

TEST_F(PrintWindowTest, PrintAnsweredOkPrintsTheDocument) {
    setNotepadPointSize(120);
    showJournal();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    boxes.setNextAnswer(true);

    click("btPrint");

    EXPECT_EQ(shell.calls, QStringList{"print " + programFile("Plodvex.pdf")});
    EXPECT_EQ(notepadPointSize(), 80);
    // Printing also renews both exports, although the shell is handed only the PDF.
    EXPECT_TRUE(programBytes("Plodvex.rtf").contains(cp1251::encode("Адам-Ева\\cell ")));
    EXPECT_TRUE(programBytes("Log.html").contains(cp1251::encode("<td>Адам-Ева</td>")));
}

TEST_F(PrintWindowTest, HelpModeOpensAndPrintsHelpTxtOfTheProgramFolder) {
    putFile(programFile("Help.txt"), "help");
    // A decoy: the shell calls carry full paths, so taking the help from the working folder would
    // show up.
    putFile(folder.filePath("Help.txt"), "other help in the working folder");
    // The help does not need the journal, but the same window is switched over to it at the end of
    // the test.
    writeJournal(QStringLiteral("Default"), TwoRecords);
    showHelp();

    click("btPreview");
    boxes.setNextAnswer(true);
    click("btPrint");

    EXPECT_EQ(shell.calls, (QStringList{"open " + programFile("Help.txt"), "print " + programFile("Help.txt")}));
    EXPECT_FALSE(QFile::exists(programFile("Plodvex.rtf")));

    // Back on the journal, the same button shows the journal again.
    click("btLog");
    click("btPreview");
    EXPECT_EQ(shell.calls.last(), "open " + programFile("Plodvex.rtf"));
}

TEST_F(PrintWindowTest, MissingHelpTxtShowsNothingButStillSetsNotepad) {
    setNotepadPointSize(120);
    showHelp();

    click("btPreview");
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(notepadPointSize(), 80);

    // The printer question comes even though there is no file to print. It stays the only box, so
    // the missing help is passed over without a message.
    boxes.setNextAnswer(true);
    click("btPrint");
    EXPECT_TRUE(shell.calls.isEmpty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, PrinterQuestion);
}

TEST_F(PrintWindowTest, WithoutNotepadsKeyTheUserStoreStaysUntouched) {
    showJournal();
    click("btPreview");
    EXPECT_EQ(shell.calls.size(), 1);
    // Preview changes the font size only where Notepad's key already exists; here it must not even
    // bring the store into being.
    EXPECT_EQ(userStore(), std::nullopt);
}

TEST_F(PrintWindowTest, ProgramFolderThatCannotBeWrittenEndsInTheErrorBox) {
    // A file where the folder should be: no one can write below it, root included.
    putFile(folder.filePath("plain-file"), "x");
    // Changed before showJournal(), so the window starts with the unusable folder.
    programDir = folder.filePath("plain-file") + QLatin1Char('/');
    showJournal();

    click("btPreview");

    EXPECT_TRUE(shell.calls.isEmpty());
    const QStringList shown = errors();
    // Neither export can be written here, yet one error is expected: the page's failure is
    // ignored, as the next test shows, and only the document's is reported.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Не удалось записать файл «"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Plodvex.rtf"))) << shown[0].toStdString();
    // The window goes on working.
    EXPECT_TRUE(enabled("btPreview"));
}

TEST_F(PrintWindowTest, PageThatCannotBeWrittenIsIgnored) {
    // A folder that already bears the page's name keeps a file from being created there, while the
    // document beside it can still be written.
    ASSERT_TRUE(QDir(programFolder.path()).mkdir(QStringLiteral("Log.html")));
    showJournal();

    click("btPreview");

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(shell.calls, QStringList{"open " + programFile("Plodvex.rtf")});
}

TEST_F(PrintWindowTest, EmptyJournalStillGivesBothFilesAndTheShellCall) {
    startWindow();
    click("btLog");
    ASSERT_EQ(journalTable()->rowCount(), 0);

    // Called directly instead of through a button; with these arguments it ends in the same "open"
    // call as a preview.
    window->OpenPrintLog(true, false);

    EXPECT_EQ(shell.calls, QStringList{"open " + programFile("Plodvex.rtf")});
    EXPECT_TRUE(programBytes("Plodvex.rtf").endsWith("\\row\r\n\\pard\\nowidctlpar\\par}\r\n"));
    // With no records the table closes straight after the heading row, with a line break between
    // the two tags. After data rows the ending is "</tr></table>" without one, as the first
    // preview test expects.
    EXPECT_TRUE(programBytes("Log.html").endsWith("</tr>\r\n</table>\r\n</html>\r\n"));
}

TEST_F(PrintWindowTest, ExportWithoutShellOnlyWritesTheFiles) {
    showJournal();
    window->OpenPrintLog(false, true);
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_TRUE(programBytes("Plodvex.rtf").contains(cp1251::encode("Адам-Ева\\cell ")));
    EXPECT_TRUE(programBytes("Log.html").contains(cp1251::encode("<td>Адам-Ева</td>")));
}

// The printing system has no RTF filter, and an office suite's printing from the command line cannot be relied
// on: the printer gets the table drawn as PDF, while preview still opens the RTF document.
TEST_F(PrintWindowTest, TheJournalIsPrintedAsPdf) {
    showJournal();
    click("btPreview");
    // Queued after the preview, which asks nothing; the answer is meant for the print click.
    boxes.setNextAnswer(true);
    click("btPrint");
    EXPECT_EQ(shell.calls, (QStringList{"open " + programFile("Plodvex.rtf"), "print " + programFile("Plodvex.pdf")}));
    EXPECT_TRUE(programBytes("Plodvex.pdf").startsWith("%PDF-"));
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // What follows needs an outside tool. The checks above have already run by then, so the order
    // of calls and the PDF's signature are tested on every machine.
    if (pdfToText.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF's text is not read back";
    QProcess reader;
    // The "-" as output name makes the tool write to standard output, where the test reads it;
    // -layout keeps the cells of a row side by side.
    reader.start(pdfToText, {QStringLiteral("-layout"), programFile("Plodvex.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("ПРОГНОЗ."))) << text.toStdString();
    // Each cell is looked for on its own, because the spacing between columns in the extracted
    // text is not fixed. The list takes in a heading and cells of both records.
    for (const char* cell : {"Псевдоним", "Петя & Маша", "01.02.1970", "03.04.1975", "19.11.2006", "Адам-Ева",
                             "24.10.1974", "15.05.2007", "Водолей"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(cell))) << cell << "\n" << text.toStdString();
}

TEST_F(PrintWindowTest, WithoutAPrinterTheUserIsToldAndNothingIsPrinted) {
    shell.printer.clear();
    showJournal();
    // The printer question is answered with yes, so it is the missing printer and not a refusal
    // that stops the job.
    boxes.setNextAnswer(true);
    click("btPrint");
    EXPECT_TRUE(shell.calls.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("Принтер не настроен"))) << messages()[0].toStdString();
    EXPECT_TRUE(messages()[0].endsWith(QStringLiteral("Ничего не напечатано."))) << messages()[0].toStdString();
}

// In English the help handed over is Help.en.txt; the Russian Help.txt beside it is for the Russian interface.
TEST_F(PrintWindowTest, EnglishHelpModeOpensAndPrintsHelpEnTxt) {
    // The destructor brings Russian back even when an ASSERT leaves the test early; otherwise the
    // tests that follow would meet English texts. It is created before showHelp() so that the
    // window starts in English.
    struct English {
        English() { installInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::English); }
        ~English() { installInterfaceLanguage(*QCoreApplication::instance(), InterfaceLanguage::Russian); }
    } english;
    putFile(programFile("Help.txt"), "справка");
    putFile(programFile("Help.en.txt"), "help");
    showHelp();

    click("btPreview");
    boxes.setNextAnswer(true);
    click("btPrint");

    EXPECT_EQ(shell.calls, (QStringList{"open " + programFile("Help.en.txt"), "print " + programFile("Help.en.txt")}));
}

// Text viewers and the printing system read UTF-8: a Help.txt of the user's own in Windows-1251 goes out as a
// UTF-8 copy; the installed one, already UTF-8, goes out as it is.
TEST_F(PrintWindowTest, TheHelpHandedOverIsUtf8) {
    const QString heading = QStringLiteral("ОБЩИЕ сведения");
    const QString text = heading + QStringLiteral("\r\n   1. Программа Plodvex v.6 для будущих родителей.\r\n");
    // The same text in two encodings: the first row must lead to a converted copy, the second to
    // the file itself.
    const struct {
        const char* what;
        QByteArray bytes;
        QString handedOver;
    } rows[] = {
        {"Windows-1251", cp1251::encode(text), programFile("Help.utf8.txt")},
        {"UTF-8", text.toUtf8(), programFile("Help.txt")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The rows share one folder, so the copy made for the first row is removed and cannot be
        // mistaken for a new one in the second.
        QFile::remove(programFile("Help.utf8.txt"));
        shell.calls.clear();
        putFile(programFile("Help.txt"), row.bytes);
        showHelp();
        click("btPreview");
        ASSERT_EQ(shell.calls, QStringList{"open " + row.handedOver});
        QFile file(row.handedOver);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(file.readAll());
        // Cyrillic text left in Windows-1251 is not valid UTF-8 and would set this error, so the
        // check tells a real conversion from a plain copy of the bytes.
        EXPECT_FALSE(utf8.hasError());
        EXPECT_EQ(decoded.section(QStringLiteral("\r\n"), 0, 0), heading);
        // The file is opened without text mode, so the comparison also covers the CR LF line ends.
        EXPECT_EQ(decoded, text);
    }
}

// A journal of thousands of rows shows the work's progress; "Отмена" stops it: nothing is opened or printed, and
// no half file is left, the old export staying as it was.
TEST_F(PrintWindowTest, CancelledPreviewLeavesTheOldPageAndNoHalfFile) {
    putFile(programFile("Log.html"), "old page");
    showLongJournal(10000);
    // Armed only after the journal is shown: the timer needs the window, and an earlier one could
    // have cancelled the loading of the rows instead.
    cancelWhenProgressShows();

    click("btPreview");

    EXPECT_EQ(cancelledStep, QStringLiteral("Запись страницы журнала Log.html и документа Plodvex.rtf…"));
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_TRUE(boxes.shown.empty());
    // The exact list shows two things: no Plodvex.rtf has appeared, and no temporary file lies
    // beside the old page.
    EXPECT_EQ(programFiles(), QStringList{"Log.html"});
    EXPECT_EQ(programBytes("Log.html"), "old page");
    EXPECT_TRUE(enabled("btPreview"));
}

TEST_F(PrintWindowTest, CancelledPrintLeavesNoPrintoutAndPrintsNothing) {
    showLongJournal(250);
    boxes.setNextAnswer(true);
    // The step is named so that the writing of the page and document runs through and the cancel
    // falls on the PDF.
    cancelWhenProgressShows(QStringLiteral("Подготовка журнала к печати…"));

    click("btPrint");

    EXPECT_EQ(cancelledStep, QStringLiteral("Подготовка журнала к печати…"));
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_EQ(boxes.shown.size(), 1u); // the printer question only
    EXPECT_FALSE(programFiles().contains(QStringLiteral("Plodvex.pdf")));
    // Compares the beginning of the name, so a half-drawn file such as Plodvex.pdf.part is caught
    // as well.
    for (const QString& name : programFiles())
        EXPECT_FALSE(name.startsWith(QStringLiteral("Plodvex.pdf"))) << name.toStdString();
}

TEST_F(PrintWindowTest, APrintoutOfHundredsOfPagesIsAskedAbout) {
    showLongJournal(20000);
    // The refusal has to come first: it expects no Plodvex.pdf, and the accepted round leaves one
    // in the folder.
    for (const bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        shell.calls.clear();
        boxes.shown.clear();
        // Two answers in the order of the questions: yes to the printer question, then the one
        // under test for the page count.
        boxes.setNextAnswer(true);
        boxes.setNextAnswer(answer);

        click("btPrint");

        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].kind, "confirm");
        EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Журнал займёт при печати ")))
            << boxes.shown[1].text.toStdString();
        // Fields are counted from 0, so in "Журнал займёт при печати N" the number is field 4. A
        // word that is not a number gives 0 and fails the next check.
        const int pages = boxes.shown[1].text.section(' ', 4, 4).toInt();
        EXPECT_GT(pages, 300);
        EXPECT_EQ(QFile::exists(programFile("Plodvex.pdf")), answer);
        EXPECT_EQ(shell.calls, answer ? QStringList{"print " + programFile("Plodvex.pdf")} : QStringList());
    }
}

// The printer's document and the help's UTF-8 copy are the program's own intermediate files, made anew each time:
// a link planted under their names (or under the name a document is drawn aside in) is replaced, never written
// through. The exports a user reads, the journal's page and document, follow a link on purpose, like a journal
// kept elsewhere.
TEST_F(PrintWindowTest, APlantedLinkIsReplacedExceptForTheExportsAUserKeepsElsewhere) {
    const struct {
        const char* planted;
        bool help;
        bool followed;
    } rows[] = {
        {"Plodvex.pdf.part", false, false}, {"Plodvex.pdf", false, false}, {"Help.utf8.txt", true, false},
        {"Log.html", false, true},          {"Plodvex.rtf", false, true},
    };
    const QByteArray kept = "the file a link leads to";
    // Stored in Windows-1251 on purpose: only then is the UTF-8 copy made, whose name one of the
    // links takes.
    putFile(programFile("Help.txt"), cp1251::encode(QStringLiteral("Справка\r\n")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.planted);
        const QString victim = folder.filePath(QStringLiteral("victim-") + QString::fromLatin1(row.planted));
        putFile(victim, kept);
        const QString planted = programFile(row.planted);
        // Earlier rounds leave real files under these names, and QFile::link does not replace an
        // existing one. The first round already prints a Plodvex.pdf, for instance, before the
        // second plants its link there.
        QFile::remove(planted);
        ASSERT_TRUE(QFile::link(victim, planted));
        if (row.help)
            showHelp();
        else
            showJournal();
        boxes.setNextAnswer(true);
        click("btPrint");
        EXPECT_TRUE(errors().isEmpty()) << errors().join('\n').toStdString();
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (row.followed) {
            // For a followed name both must hold: the new export arrived in the file the link
            // leads to, and the link itself is still there.
            EXPECT_NE(file.readAll(), kept);
            EXPECT_TRUE(QFileInfo(planted).isSymLink());
        } else {
            EXPECT_EQ(file.readAll(), kept);
            if (!planted.endsWith(QStringLiteral(".part"))) { // a name the program no longer draws in
                EXPECT_FALSE(QFileInfo(planted).isSymLink());
            }
        }
        // The next round rewrites the journal and starts a window of its own.
        closeWindow();
    }
    // The victims left untouched do not prove that anything was produced, so the replaced files
    // are checked for real content at the end.
    EXPECT_FALSE(QFileInfo(programFile("Help.utf8.txt")).isSymLink());
    EXPECT_TRUE(programBytes("Help.utf8.txt").startsWith(QStringLiteral("Справка").toUtf8()));
    EXPECT_TRUE(programBytes("Plodvex.pdf").startsWith("%PDF-"));
}
