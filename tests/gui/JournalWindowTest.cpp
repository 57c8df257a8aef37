// The journal through the window: what a forecast writes, the lower panel's modes and buttons, removals,
// the help contents, choosing the journal and the pair, and dropping a journal row back onto the pages.
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QtEndian>
#include <cstring>
#include <journal/HeldJournal.h>
#include <journal/JournalFile.h>
#include <limits>
#include <widgets/DateEdit.h>

namespace {
// Both headers are compared with the whole text of the one label "Lab", runs of spaces included,
// so they must follow any change to the column spacing.
const QString JournalHeader =
    " №     Псевдоним        Адам               Ева                  ДатаХ              Результат";
const QString HelpHeader = "                         Справка по использованию программы Plodvex"
                           "                                              Содержание";

// These are the table's column numbers as cell() takes them, from Number = 0 to Result = 5. Moving
// a column in the model means moving it here.
enum Column { Number, Alias, Father, Mother, DataX, Result };

// The record is filled by position: alias, result text, then the dates of father and mother and
// DataX. A change to the order of JournalRecord's members would shift values here without an error
// wherever the types still fit.
JournalRecord record(const char* alias, const char* result, const char* father, const char* mother, const char* dataX) {
    return {QString::fromUtf8(alias), QString::fromUtf8(result), dateOf(father), dateOf(mother), dateOf(dataX)};
}

// A pair met twice, with other dates the second time, among others.
const std::vector<JournalRecord> FiveRecords = {
    record("Петя-Маша", "девочка - п.д.р: 26.08.2007   Дева", "01.02.1970", "03.04.1975", "19.11.2006"),
    record("Адам-Ева", "мальчик - п.д.р: 19.02.2008   Водолей", "24.10.1974", "19.11.1976", "15.05.2007"),
    record("Адам-Ева", "девочка - п.д.р: 11.11.2007   Скорпион", "25.10.1974", "20.11.1976", "04.02.2007"),
    record("Вася-Люба", "мальчик - 05.02.2007 - 19.11.2009", "05.06.1980", "07.08.1982", "19.11.2006"),
    record("адам-ева", "девочка - п.д.р: 26.08.2010   Дева", "11.11.1971", "12.12.1972", "19.11.2009"),
};

// The file holds its doubles as eight little-endian bytes. They are converted to the host's order
// as an integer and copied into the double, which avoids reading through a misaligned or wrongly
// typed pointer.
double doubleAt(const QByteArray& bytes, int offset) {
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QString firstVisibleLine(QPlainTextEdit* memo) {
    // The point lies just inside the top left corner of the view, so the cursor found there
    // belongs to the first line shown.
    const QTextCursor top = memo->cursorForPosition(QPoint(2, 2));
    // The top of the view must be the start of a line of the text, not the wrapped rest of one.
    return top.positionInBlock() == 0 ? top.block().text() : QStringLiteral("<inside: ") + top.block().text() + ">";
}
} // namespace

class JournalWindowTest : public WindowTest {
protected:
    // "Удалить все" puts the journal into the trash of a home of the test's own.
    void SetUp() override {
        // The base fixture is set up first, and the old values are saved before either variable is
        // changed, as TearDown puts them back. The desktop trash lies under XDG_DATA_HOME, or
        // under HOME when that is unset, so both have to point into the temporary home.
        WindowTest::SetUp();
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        savedData = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(trashFolder(".local/share")));
    }
    void TearDown() override {
        qputenv("HOME", savedHome);
        // A null array from qgetenv means the variable did not exist. It is then removed again
        // instead of being left behind as an empty one for the tests that follow.
        if (savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
        WindowTest::TearDown();
    }
    QString trashFolder(const char* part = ".local/share/Trash") const {
        return home.filePath(QString::fromUtf8(part));
    }
    QStringList trashedFiles() const {
        // A folder that does not exist lists as empty, so "nothing was trashed" and "no trash was
        // ever made" both give an empty list. Hidden and system entries are asked for so that no
        // leftover escapes the comparison.
        return QDir(trashFolder(".local/share/Trash/files")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Ctrl+Z as a user types it, with the focus on the table.
    void pressUndo() {
        // The offscreen platform has no window manager to activate the window, so the test does
        // it. Without an active window and a focused table the key press would not reach the
        // shortcut.
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        auto* table = find<QAbstractItemView>("LogView");
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    }
    // This answers null when the window has no such action, so the first test to use it asserts
    // the pointer before calling through it.
    QAction* undoItem() const { return window->findChild<QAction*>(QStringLiteral("UndoRemoval")); }

    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedData;

    QStringList pairList() const {
        QStringList entries;
        const QComboBox* box = find<QComboBox>("Alias");
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        return entries;
    }
    int rows() const { return journalTable()->rowCount(); }
    bool shown(const char* name) const { return find<QWidget>(name)->isVisibleTo(window.get()); }
    void chooseFromList(const char* comboName, const QString& entry) {
        QComboBox* box = find<QComboBox>(comboName);
        // The search is for the whole entry in its exact case, because the journals here hold both
        // "Адам-Ева" and "адам-ева". A missing entry ends this helper alone, not the test that
        // called it.
        const int index = box->findText(entry, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        ASSERT_GE(index, 0) << "no entry " << entry.toStdString();
        box->setCurrentIndex(index);
        // Setting the index emits no activated signal, so the test sends it to run the handler of
        // a user's choice.
        emit box->activated(index);
    }
    // Lets a sliced load run to its end: then all rows and pairs are there and the busy pointer is gone.
    void expectLoadEndsWith(const std::vector<JournalRecord>& records) {
        const int count = static_cast<int>(records.size());
        // Each processEvents call lets the loader read another slice. The limit of 1000 turns
        // makes a load that stalls fail at the row count instead of hanging the run.
        for (int turns = 0; rows() < count && turns < 1000; ++turns)
            QApplication::processEvents();
        ASSERT_EQ(rows(), count);
        EXPECT_EQ(text("Lb"), QStringLiteral("Всего записей:  %1").arg(count));
        EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
        EXPECT_EQ(pairList(), pairListOf(records));
    }
};

TEST_F(JournalWindowTest, ForecastIsWrittenAsOneRecordAndOpensTheJournal) {
    struct Row {
        const char* name;
        bool journalled;
        const char* father;
        const char* line;
    };
    // The second father, born on 24.10.1990, is 16 on 15.05.2007, so the forecast is refused; the
    // refusal is journalled like a result. In the third case the same forecast as in the first is
    // shown but leaves no file.
    const Row cases[] = {
        {"forecast", true, "24.10.1974", "мальчик - п.д.р: 05.02.2008   Водолей"},
        {"refusal", true, "24.10.1990", "Отцу еще нет 18 лет!"},
        {"not journalled", false, "24.10.1974", "мальчик - п.д.р: 05.02.2008   Водолей"},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        // The file goes before each window starts, so every case begins with an empty journal and
        // the counts below are those of one forecast.
        QFile::remove(journalPath());
        TfmNasc& w = startWindow();
        find<QCheckBox>("SavLog")->setChecked(row.journalled);
        typeAlias("Адам-Ева");
        setDate("DateFater", row.father);
        setDate("DateX", "15.05.2007");
        click("btOK");
        EXPECT_EQ(text("Result"), QString::fromUtf8(row.line));

        EXPECT_EQ(w.height(), TfmNasc::OpenHeight);
        EXPECT_TRUE(w.logShown());
        EXPECT_TRUE(shown("LogView"));
        EXPECT_EQ(text("Lab"), JournalHeader);
        // With SavLog unchecked the panel still opens on the journal, but it has no rows and the
        // file is not even created.
        if (!row.journalled) {
            EXPECT_FALSE(QFileInfo::exists(journalPath()));
            EXPECT_EQ(rows(), 0);
            continue;
        }
        const QByteArray bytes = journalBytes();
        // One record takes 96 bytes. Byte 0 holds the alias length, 8 for "Адам-Ева", and its
        // Windows-1251 letters follow from byte 1. Byte 21 holds the length of the result text,
        // and three doubles start at 72, 80 and 88, the last of them ending at 96.
        ASSERT_EQ(bytes.size(), 96);
        EXPECT_EQ(bytes.at(0), 8);
        EXPECT_EQ(bytes.mid(1, 8), QByteArray("\xC0\xE4\xE0\xEC\x2D\xC5\xE2\xE0"));
        EXPECT_EQ(static_cast<int>(bytes.at(21)), QString::fromUtf8(row.line).size());
        EXPECT_EQ(doubleAt(bytes, 72), dateOf(row.father));
        // The test never sets the mother's date, so this is the value the new window came with.
        EXPECT_EQ(doubleAt(bytes, 80), dateOf("19.11.1976"));
        EXPECT_EQ(doubleAt(bytes, 88), dateOf("15.05.2007"));
        ASSERT_EQ(rows(), 1);
        EXPECT_EQ(cell(0, Number), "1");
        EXPECT_EQ(cell(0, Alias), "Адам-Ева");
        EXPECT_EQ(cell(0, Father), row.father);
        EXPECT_EQ(cell(0, DataX), "15.05.2007");
        EXPECT_EQ(cell(0, Result), QString::fromUtf8(row.line));
        EXPECT_EQ(text("Lb"), "Всего записей:  1");
    }
}

TEST_F(JournalWindowTest, PanelButtonsSwitchBetweenClosedJournalAndHelp) {
    enum State { Closed, Journal, Help };
    struct Row {
        std::vector<const char*> clicks;
        State state;
        bool logShown;
    };
    // btLog and btHelp each open their own view, replace the other one, and close the panel when
    // their view is already showing. btHide closes it but keeps logShown, so after btLog and
    // btHide the next btLog opens the journal again; only one more press closes it and clears
    // logShown.
    const Row cases[] = {
        {{}, Closed, false},
        {{"btLog"}, Journal, true},
        {{"btLog", "btLog"}, Closed, false},
        {{"btLog", "btHelp"}, Help, false},
        {{"btLog", "btHide"}, Closed, true},
        {{"btLog", "btHide", "btLog"}, Journal, true},
        {{"btLog", "btHide", "btLog", "btLog"}, Closed, false},
        {{"btLog", "btHide", "btHelp"}, Help, false},
        {{"btHelp"}, Help, false},
        {{"btHelp", "btHelp"}, Closed, false},
        {{"btHelp", "btLog"}, Journal, true},
        {{"btHelp", "btHide"}, Closed, false},
        {{"btHelp", "btHide", "btHelp"}, Help, false},
        {{"btHide"}, Closed, false},
    };
    for (const Row& row : cases) {
        std::string trace;
        for (const char* name : row.clicks)
            trace += std::string(name) + " ";
        SCOPED_TRACE(trace);
        TfmNasc& w = startWindow();
        for (const char* name : row.clicks)
            click(name);
        EXPECT_EQ(w.height(), row.state == Closed ? TfmNasc::ClosedHeight : TfmNasc::OpenHeight);
        EXPECT_EQ(w.isPanelOpen(), row.state != Closed);
        EXPECT_EQ(w.logShown(), row.logShown);
        // With the panel closed there is no view to check, so the height, isPanelOpen and logShown
        // are the whole expectation.
        if (row.state == Closed)
            continue;
        // Exactly one of the two views is shown in an open panel. LinkBox goes with the help, Lb
        // with the journal, and the label "Lab" changes its text between them.
        EXPECT_EQ(shown("LogView"), row.state == Journal);
        EXPECT_EQ(shown("Memo"), row.state == Help);
        if (row.state == Help) {
            EXPECT_EQ(find<QWidget>("Memo")->font().pixelSize(), 12);
        }
        EXPECT_EQ(shown("LinkBox"), row.state == Help);
        EXPECT_EQ(shown("Lb"), row.state == Journal);
        EXPECT_EQ(text("Lab"), row.state == Journal ? JournalHeader : HelpHeader);
    }
}

TEST_F(JournalWindowTest, StripButtonsFollowTheModeTheRowsAndTheSelection) {
    struct Row {
        const char* name;
        int records;
        int selectedRow; // -1: none
        bool help;
        bool lbShown;
        const char* count;
        bool del, delAll, preview, print, mail;
    };
    // A selected row matters to btDel alone; the other four buttons need just that there are
    // records. In help btDel, btDelall and btMail are off even with a row still selected, while
    // preview and print stay on.
    const Row cases[] = {
        {"empty journal", 0, -1, false, true, "Всего записей:  0", false, false, false, false, false},
        {"journal, no row selected", 12, -1, false, true, "Всего записей:  12", false, true, true, true, true},
        {"journal, row 3 selected", 12, 2, false, true, "Всего записей:  12", true, true, true, true, true},
        {"help", 12, -1, true, false, nullptr, false, false, true, true, false},
        {"help after selecting a row", 12, 2, true, false, nullptr, false, false, true, true, false},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<JournalRecord> records;
        // The five sample records are repeated in turn: with 12 wanted, the last one is index 11,
        // which is sample 11 % 5 = 1.
        for (int i = 0; i < row.records; ++i)
            records.push_back(FiveRecords[static_cast<size_t>(i) % FiveRecords.size()]);
        writeJournal("Default", records);
        startWindow();
        click("btLog");
        if (row.selectedRow >= 0)
            selectJournalRow(row.selectedRow);
        // Help is opened after the row is selected, so that the last case shows a selection made
        // earlier not enabling btDel there.
        if (row.help)
            click("btHelp");
        EXPECT_EQ(shown("Lb"), row.lbShown);
        if (row.count) {
            EXPECT_EQ(text("Lb"), QString::fromUtf8(row.count));
        }
        EXPECT_EQ(enabled("btDel"), row.del);
        EXPECT_EQ(enabled("btDelall"), row.delAll);
        EXPECT_EQ(enabled("btPreview"), row.preview);
        EXPECT_EQ(enabled("btPrint"), row.print);
        EXPECT_EQ(enabled("btMail"), row.mail);
    }
}

TEST_F(JournalWindowTest, RemovingARecordAsksAndRenumbers) {
    writeJournal("Default", FiveRecords);
    const QByteArray before = journalBytes();
    startWindow();
    click("btLog");
    selectJournalRow(2);
    ASSERT_TRUE(enabled("btDel"));

    // Cancel is tried first in the same window. The file and the table must be untouched and the
    // row still selected, since the second press of btDel follows without selecting it again.
    boxes.setNextAnswer(false);
    click("btDel");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "confirm");
    EXPECT_EQ(boxes.shown[0].caption, "Plodvex v.6");
    EXPECT_EQ(boxes.shown[0].text, "Вы действительно хотите удалить запись №3 \\ Адам-Ева?");
    // Enter keeps the record.
    EXPECT_EQ(boxes.shown[0].defaultAnswer, ModalBoxes::DefaultAnswer::Cancel);
    EXPECT_EQ(journalBytes(), before);
    EXPECT_EQ(rows(), 5);

    boxes.setNextAnswer(true);
    click("btDel");
    EXPECT_EQ(boxes.shown.back().text, "Вы действительно хотите удалить запись №3 \\ Адам-Ева?");
    const std::vector<JournalRecord> expected = {FiveRecords[0], FiveRecords[1], FiveRecords[3], FiveRecords[4]};
    EXPECT_EQ(journalRecords(), expected);
    ASSERT_EQ(rows(), 4);
    // Numbers are positions, not part of a record: once the third record is gone, the one that was
    // No. 4 is shown as No. 3, and so on without a gap.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(cell(row, Number), QString::number(row + 1));
        EXPECT_EQ(cell(row, Alias), expected[static_cast<size_t>(row)].pairAlias);
    }
    EXPECT_EQ(cell(2, Result), FiveRecords[3].resultText);
    EXPECT_EQ(text("Lb"), "Всего записей:  4");
    EXPECT_FALSE(enabled("btDel")); // the reload ends the selection
    EXPECT_TRUE(enabled("btDelall"));
}

TEST_F(JournalWindowTest, DeletingAllRecordsAsksFirst) {
    // The journal is written anew for each answer, so the OK round starts from the same five
    // records as the Cancel round.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        writeJournal("Default", FiveRecords);
        const QByteArray before = journalBytes();
        startWindow();
        typeAlias("Адам-Ева");
        click("btLog");
        // Boxes shown while the window started or the alias was typed are dropped, so that the
        // count of one below is that of btDelall alone.
        boxes.shown.clear();
        boxes.setNextAnswer(ok);
        click("btDelall");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].kind, "confirm");
        EXPECT_EQ(boxes.shown[0].caption, "Plodvex v.6");
        EXPECT_EQ(boxes.shown[0].text,
                  "Вы действительно хотите удалить все записи в логфайле?\n"
                  "Логфайл (записей: 5) будет перемещён в корзину; вернуть записи можно клавишами Ctrl+Z. "
                  "Если до удаления логфайл изменит другая программа, он не будет удалён.");
        // Enter keeps the journal.
        EXPECT_EQ(boxes.shown[0].defaultAnswer, ModalBoxes::DefaultAnswer::Cancel);
        if (ok) {
            EXPECT_FALSE(QFileInfo::exists(journalPath()));
            EXPECT_EQ(trashedFiles(), QStringList{"Default.log"});
            EXPECT_EQ(rows(), 0);
            EXPECT_EQ(text("Lb"), "Всего записей:  0");
            EXPECT_TRUE(pairList().isEmpty());
            EXPECT_FALSE(enabled("btDelall"));
        } else {
            EXPECT_EQ(journalBytes(), before);
            EXPECT_TRUE(trashedFiles().isEmpty());
            EXPECT_EQ(rows(), 5);
            // Five records give three pairs: the second "Адам-Ева" and the small-letter "адам-ева"
            // fall together with the first, whose spelling and place the list keeps.
            EXPECT_EQ(pairList(), (QStringList{"Петя-Маша", "Адам-Ева", "Вася-Люба"}));
            EXPECT_TRUE(enabled("btDelall"));
        }
        // Emptying the list of pairs must not clear the edit line above it: the alias typed by the
        // user stays, and so does the chosen journal name.
        EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Адам-Ева");
        EXPECT_EQ(find<QComboBox>("DefLog")->currentText(), "Default");
        EXPECT_EQ(window->logName(), "Default");
        EXPECT_TRUE(window->isPanelOpen());
    }
}

// What was removed since the journal was shown comes back, the last removal first, in the places it had.
TEST_F(JournalWindowTest, RemovedRecordsComeBackWithCtrlZOrTheTablesMenu) {
    writeJournal("Default", FiveRecords);
    const QByteArray original = journalBytes();
    startWindow();
    click("btLog");
    ASSERT_NE(undoItem(), nullptr);
    EXPECT_FALSE(undoItem()->isEnabled());
    // Row 2 goes first and row 0 second, so undo has to bring back "Петя-Маша" as No. 1 and then
    // "Адам-Ева" as No. 3. Undone in the other order, the numbers would not match the places.
    for (const int row : {2, 0}) {
        selectJournalRow(row);
        boxes.setNextAnswer(true);
        click("btDel");
    }
    const std::vector<JournalRecord> twoRemoved = {FiveRecords[1], FiveRecords[3], FiveRecords[4]};
    ASSERT_EQ(journalRecords(), twoRemoved);
    ASSERT_TRUE(undoItem()->isEnabled());
    EXPECT_EQ(undoItem()->text(), "Вернуть удалённую запись №1 \\ Петя-Маша");

    pressUndo();
    const std::vector<JournalRecord> oneRemoved = {FiveRecords[0], FiveRecords[1], FiveRecords[3], FiveRecords[4]};
    EXPECT_EQ(journalRecords(), oneRemoved);
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(cell(0, Alias), "Петя-Маша");
    EXPECT_EQ(pairList(), pairListOf(oneRemoved));
    EXPECT_EQ(text("Lb"), "Всего записей:  4");
    EXPECT_EQ(undoItem()->text(), "Вернуть удалённую запись №3 \\ Адам-Ева");

    // The same from the table's menu.
    auto* view = find<QAbstractItemView>("LogView");
    // The view's request signal is emitted directly instead of sending a right click. The menu has
    // to be opened without blocking, or this emit would not return and the test could not look at
    // the menu.
    emit view->customContextMenuRequested(view->viewport()->rect().center());
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->actions().contains(undoItem()));
    menu->close();
    // The action is triggered after the menu is closed, and it is the same object that the
    // shortcut uses, so both ways share one list of removals.
    undoItem()->trigger();
    // The whole file is compared byte for byte: the records must return to their old places and in
    // their old encoding, not just show the same text.
    EXPECT_EQ(journalBytes(), original);
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(cell(2, Result), FiveRecords[2].resultText);
    EXPECT_EQ(text("Lb"), "Всего записей:  5");
    EXPECT_FALSE(undoItem()->isEnabled());
    // With nothing left to bring back, one more Ctrl+Z must leave the file alone and show no
    // error.
    pressUndo();
    EXPECT_EQ(journalBytes(), original);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(JournalWindowTest, DeletedJournalComesBackFromTheTrashWithCtrlZ) {
    writeJournal("Default", FiveRecords);
    const QByteArray original = journalBytes();
    startWindow();
    click("btLog");
    boxes.setNextAnswer(true);
    click("btDelall");
    ASSERT_FALSE(QFileInfo::exists(journalPath()));
    // The desktop trash keeps the file itself under "files" and a note under "info" whose Path
    // line tells where it came from. A file manager needs both to restore it.
    QFile trashed(trashFolder(".local/share/Trash/files/Default.log"));
    ASSERT_TRUE(trashed.open(QIODevice::ReadOnly));
    EXPECT_EQ(trashed.readAll(), original);
    trashed.close();
    QFile info(trashFolder(".local/share/Trash/info/Default.log.trashinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    EXPECT_TRUE(info.readAll().contains("\nPath=" + QFile::encodeName(journalPath()) + "\n"));
    info.close();
    EXPECT_EQ(undoItem()->text(), "Вернуть удалённые записи (5)");

    pressUndo();
    EXPECT_EQ(journalBytes(), original);
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(pairList(), (QStringList{"Петя-Маша", "Адам-Ева", "Вася-Люба"}));
    EXPECT_TRUE(enabled("btDelall"));
    // The trash gives up its copy, so that restoring it there too would not double the records.
    EXPECT_TRUE(trashedFiles().isEmpty());
    EXPECT_FALSE(info.exists());

    // A copy that left the trash meanwhile (restored or purged there) is not brought back a second time.
    boxes.setNextAnswer(true);
    click("btDelall");
    // The copy is removed behind the window's back, so the undo finds nothing to move back. It
    // must create no journal, say so in one message and drop the step, which leaves the action
    // disabled.
    ASSERT_TRUE(trashed.remove());
    boxes.shown.clear();
    pressUndo();
    EXPECT_FALSE(QFileInfo::exists(journalPath()));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Записи не возвращены")) << messages()[0].toStdString();
    EXPECT_FALSE(undoItem()->isEnabled());
}

// Without a trash nothing is lost unasked: a second question, Cancel again by default, before deleting for good.
TEST_F(JournalWindowTest, WithoutATrashDeletingAllAsksAgainAndKeepsTheRecordsForCtrlZ) {
    // A plain file named "data" stands where a folder would be needed, so "data/share" cannot be
    // created and no trash can be set up below it. TearDown restores the variable changed here.
    QFile blocker(home.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data/share")));
    writeJournal("Default", FiveRecords);
    const QByteArray original = journalBytes();
    startWindow();
    click("btLog");
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        boxes.shown.clear();
        // Two answers are queued in the order of the questions: yes to the usual one, then the
        // answer under test to the one about deleting for good.
        boxes.setNextAnswer(true);
        boxes.setNextAnswer(ok);
        click("btDelall");
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].kind, "confirm");
        EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Корзина недоступна: логфайл «%1» нельзя "
                                                                  "переместить в корзину.\nУдалить его безвозвратно?")
                                                       .arg(journalPath())))
            << boxes.shown[1].text.toStdString();
        EXPECT_EQ(boxes.shown[1].defaultAnswer, ModalBoxes::DefaultAnswer::Cancel);
        // Nothing went into the working folder in place of a trash.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  ok ? QStringList{} : QStringList{"Default.log"});
        // After Cancel at the second question the journal and its rows are as before, which lets
        // the OK round run on in the same window.
        if (!ok) {
            EXPECT_EQ(journalBytes(), original);
            EXPECT_EQ(rows(), 5);
        }
    }
    EXPECT_FALSE(QFileInfo::exists(journalPath()));
    EXPECT_EQ(rows(), 0);
    // No trash holds a copy this time, so the bytes that come back must be those the program kept
    // itself when it deleted the file.
    pressUndo();
    EXPECT_EQ(journalBytes(), original);
    EXPECT_EQ(rows(), 5);
}

namespace {
// Runs the second program on the window's journal and waits for it.
void changeElsewhere(const QStringList& arguments) {
    // The change comes from a real second process, so nothing held in the test's own memory can
    // tell the window about it. A failed ASSERT here ends this function alone, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    QProcess editor;
    editor.start(QStringLiteral(JOURNAL_EDITOR), arguments);
    ASSERT_TRUE(editor.waitForFinished(10000));
    ASSERT_EQ(editor.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(editor.exitCode(), 0) << editor.readAllStandardError().toStdString();
}

// Six records of one pair that differ only in the date of conception.
std::vector<JournalRecord> sixOfOnePair() {
    std::vector<JournalRecord> six;
    for (int n = 1; n <= 6; ++n)
        six.push_back(record("A", "девочка", "24.10.1974", "19.11.1976", "01.01.2007"));
    // Dates are counted in days, so adding n gives 01.01.2007 to 06.01.2007. The records are
    // otherwise equal, so a removal that goes by alias or result text could take the wrong one
    // unseen.
    for (int n = 0; n < 6; ++n)
        six[static_cast<size_t>(n)].dataX += n;
    return six;
}
} // namespace

// Another Plodvex window (a process of its own) changes the journal while this one shows it: "Удалить" removes the
// record the row showed, or none and says so.
TEST_F(JournalWindowTest, ARemovalTakesTheChosenRecordWhateverAnotherWindowDidMeanwhile) {
    const std::vector<JournalRecord> six = sixOfOnePair();
    struct Row {
        const char* name;
        QStringList meanwhile;
        std::vector<int> left; // records (from 1, as first shown) the journal keeps
        bool refused;
    };
    // Row 3 is chosen in each case. When record 1 has gone elsewhere, record 3 stands second in
    // the file, yet it is the one to go, leaving 2, 4, 5, 6. Number 7 stands for the appended
    // record. In the last case the chosen record is already gone and its neighbour must not be
    // taken instead.
    const Row cases[] = {
        {"record 1 removed elsewhere", {"remove", "", "1"}, {2, 4, 5, 6}, false},
        {"a record appended elsewhere", {"append", "", "B"}, {1, 2, 4, 5, 6, 7}, false},
        {"the chosen record removed elsewhere", {"remove", "", "3"}, {1, 2, 4, 5, 6}, true},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        writeJournal("Default", six);
        startWindow();
        click("btLog");
        ASSERT_EQ(rows(), 6);
        QStringList arguments = row.meanwhile;
        // The empty second argument in the table is a place for the journal's path, filled in
        // here.
        arguments[1] = journalPath();
        ASSERT_NO_FATAL_FAILURE(changeElsewhere(arguments));
        // The journal is read after the other program has run, because the test knows the appended
        // record only from the file; changed.back() is then that record.
        const std::vector<JournalRecord> changed = journalRecords();

        // The table has not been refreshed at this point: the row is picked from the six first
        // shown, so index 2 is still the third of them and the question says No. 3.
        selectJournalRow(2);
        boxes.shown.clear();
        boxes.setNextAnswer(true);
        click("btDel");
        EXPECT_EQ(boxes.shown[0].text, "Вы действительно хотите удалить запись №3 \\ A?");
        std::vector<JournalRecord> expected;
        for (const int n : row.left)
            expected.push_back(n <= 6 ? six[static_cast<size_t>(n - 1)] : changed.back());
        EXPECT_EQ(journalRecords(), expected);
        // The table is the journal as it is now.
        ASSERT_EQ(rows(), static_cast<int>(expected.size()));
        // The DataX column is compared because it is what tells the six records apart.
        for (int r = 0; r < rows(); ++r)
            EXPECT_EQ(cell(r, DataX), dateText(expected[static_cast<size_t>(r)].dataX)) << "row " << r;
        if (row.refused) {
            ASSERT_EQ(messages().size(), 1);
            EXPECT_EQ(messages()[0], "Запись №3 \\ A не удалена: после показа журнала логфайл изменила другая "
                                     "программа или другое окно Plodvex. Журнал показан заново; проверьте его и "
                                     "повторите удаление.");
        } else {
            EXPECT_TRUE(messages().isEmpty());
        }
        EXPECT_TRUE(errors().isEmpty());
    }
}

// Records appended by another window after the journal was shown are not deleted unseen with the rest.
TEST_F(JournalWindowTest, DeletingAllRefusesAJournalAnotherWindowChanged) {
    writeJournal("Default", FiveRecords);
    startWindow();
    click("btLog");
    ASSERT_NO_FATAL_FAILURE(changeElsewhere({"append", journalPath(), "B"}));
    const QByteArray changed = journalBytes();
    boxes.setNextAnswer(true);
    click("btDelall");
    EXPECT_EQ(journalBytes(), changed);
    EXPECT_TRUE(trashedFiles().isEmpty());
    // The refusal also shows the journal again, so the record added elsewhere appears as the sixth
    // row, and there is nothing to undo.
    EXPECT_EQ(rows(), 6);
    EXPECT_EQ(text("Lb"), "Всего записей:  6");
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith("Записи не удалены: после показа журнала")) << messages()[0].toStdString();
    EXPECT_FALSE(undoItem()->isEnabled());
}

TEST_F(JournalWindowTest, ClickingBelowTheRowsUnselects) {
    writeJournal("Default", {FiveRecords[0], FiveRecords[1], FiveRecords[2]});
    startWindow();
    click("btLog");
    selectJournalRow(1);
    ASSERT_TRUE(enabled("btDel"));
    QAbstractItemView* view = find<QAbstractItemView>("LogView");
    // Three rows leave part of the view blank, and the point lies 3 pixels above its lower edge.
    // The ASSERT after it makes sure that no row reaches that far, or the click would select
    // instead.
    const QPoint empty(20, view->viewport()->height() - 3);
    ASSERT_FALSE(view->indexAt(empty).isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, empty);
    EXPECT_FALSE(enabled("btDel"));
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    EXPECT_EQ(text("Lb"), "Всего записей:  3");
    EXPECT_TRUE(enabled("btDelall"));
}

TEST_F(JournalWindowTest, ContentsEntryBringsItsHeadingToTheTopLine) {
    // Each contents entry stands beside the line expected at the top, compared in its exact case.
    // The order jumps about, ending with the first section, so the view has to scroll up as well
    // as down.
    const char* const entries[][2] = {
        {"Настройки", "НАСТРОЙКИ"},
        {"Установка и удаление", "УСТАНОВКА и УДАЛЕНИЕ"},
        {"Управление логфайлом", "УПРАВЛЕНИЕ логфайлом"},
        {"Общие сведения", "ОБЩИЕ сведения"},
    };
    startWindow();
    click("btHelp");
    auto* memo = find<QPlainTextEdit>("Memo");
    auto* contents = find<QListWidget>("LinkBox");
    ASSERT_EQ(firstVisibleLine(memo), "ОБЩИЕ сведения");
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry[0]);
        const QList<QListWidgetItem*> items = contents->findItems(QString::fromUtf8(entry[0]), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, Qt::NoModifier,
                          contents->visualItemRect(items[0]).center());
        EXPECT_EQ(firstVisibleLine(memo), QString::fromUtf8(entry[1]));
    }

    // Leaving help and entering it again starts at the beginning of the text.
    const QList<QListWidgetItem*> settings = contents->findItems("Настройки", Qt::MatchExactly);
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, Qt::NoModifier,
                      contents->visualItemRect(settings[0]).center());
    ASSERT_EQ(firstVisibleLine(memo), "НАСТРОЙКИ");
    // Help is left in two ways, by switching to the journal and, further down, by closing the
    // panel with its own button. Both must forget the place scrolled to.
    click("btLog");
    click("btHelp");
    EXPECT_EQ(firstVisibleLine(memo), "ОБЩИЕ сведения");
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
    click("btHelp");
    click("btHelp");
    EXPECT_EQ(firstVisibleLine(memo), "ОБЩИЕ сведения");
}

TEST_F(JournalWindowTest, TypingAJournalNameReloadsTheOpenTableAtEveryKey) {
    writeJournal("Default", FiveRecords);
    writeJournal("Abcd", {FiveRecords[3], FiveRecords[0]});
    startWindow();
    click("btLog");
    ASSERT_EQ(rows(), 5);
    QLineEdit* line = find<QComboBox>("DefLog")->lineEdit();
    // Deleting the selected name is an edit too: the journal name becomes empty and the table must
    // drop its five rows rather than keep those of the old name.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(window->logName(), "");
    EXPECT_EQ(rows(), 0);
    const struct {
        const char* key;
        const char* name;
        int rows;
    } keys[] = {{"A", "A", 0}, {"b", "Ab", 0}, {"c", "Abc", 0}, {"d", "Abcd", 2}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        QTest::keyClicks(line, key.key);
        EXPECT_EQ(line->text(), key.name);
        EXPECT_EQ(window->logName(), key.name);
        EXPECT_EQ(rows(), key.rows);
    }
    EXPECT_EQ(cell(0, Alias), "Вася-Люба");
    EXPECT_EQ(pairList(), (QStringList{"Вася-Люба", "Петя-Маша"}));
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(JournalWindowTest, ChoosingAJournalWithThePanelClosedWaitsForThePanel) {
    writeJournal("Default", FiveRecords);
    writeJournal("Other", {FiveRecords[3]});
    startWindow();
    ASSERT_FALSE(window->isPanelOpen());
    ASSERT_EQ(rows(), 5);
    chooseFromList("DefLog", "Other");
    // The name changes at the choice, but the table and the pairs stay those of "Default" until
    // btLog opens the panel; the new journal is read then.
    EXPECT_EQ(window->logName(), "Other");
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(pairList(), (QStringList{"Петя-Маша", "Адам-Ева", "Вася-Люба"}));
    click("btLog");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(0, Alias), "Вася-Люба");
    EXPECT_EQ(pairList(), QStringList{"Вася-Люба"});
}

TEST_F(JournalWindowTest, AliasLongerThanTwentyIsCutOneCharacterPerEdit) {
    const QString twenty = "Александр-Екатерина_";
    // The filler underscore makes the name exactly 20 characters long. The size is asserted
    // because one letter fewer would let the next key pass without reaching the limit.
    ASSERT_EQ(twenty.size(), 20);
    startWindow();
    typeAlias(twenty);
    EXPECT_TRUE(messages().isEmpty());
    QLineEdit* line = find<QComboBox>("Alias")->lineEdit();
    typeText(line, "Ж");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "message");
    EXPECT_EQ(boxes.shown[0].caption, "Plodvex v.6");
    EXPECT_EQ(boxes.shown[0].text, "Введено предельное количество(20) символов!");
    EXPECT_EQ(find<QComboBox>("Alias")->currentText(), twenty);

    // Pasting 25 characters at once is one edit: no message, and one character goes.
    boxes.shown.clear();
    const QString pasted = "Абвгдеёжзийклмнопрстуфхцч";
    ASSERT_EQ(pasted.size(), 25);
    line->clear();
    QApplication::clipboard()->setText(pasted);
    line->paste();
    EXPECT_TRUE(boxes.shown.empty());
    // The first 24 characters remain, so the cut is one from the end and not down to 20.
    EXPECT_EQ(find<QComboBox>("Alias")->currentText(), pasted.left(24));
}

TEST_F(JournalWindowTest, KnownPairFillsTheDatesOfItsOldestRecord) {
    struct Row {
        const char* name;
        bool fromList;
        const char* alias;
        bool filled;
    };
    // The dates are filled when the alias matches a record letter for letter. The list may ignore
    // case, but "адам-ева" and "АДАМ-ЕВА" leave the three dates as they were.
    const Row cases[] = {
        {"chosen from the list", true, "Адам-Ева", true},
        {"typed", false, "Адам-Ева", true},
        {"typed in small letters: listed, but no exact record", false, "адам-ева", false},
        {"typed in capitals", false, "АДАМ-ЕВА", false},
        {"not in the journal", false, "Вася-Маша", false},
    };
    // The fifth sample, the real "адам-ева", is left out on purpose: with it in the journal the
    // small-letter case would have an exact record.
    writeJournal("Default", {FiveRecords[0], FiveRecords[1], FiveRecords[2], FiveRecords[3]});
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        startWindow();
        // These dates occur in none of the records, so an editor that keeps them was not touched,
        // and one that was filled cannot look untouched.
        setDate("DateFater", "01.01.1960");
        setDate("DateMutter", "02.02.1962");
        setDate("DateX", "03.03.2003");
        if (row.fromList)
            chooseFromList("Alias", QString::fromUtf8(row.alias));
        else
            typeAlias(QString::fromUtf8(row.alias));
        EXPECT_EQ(find<QComboBox>("Alias")->currentText(), QString::fromUtf8(row.alias));
        // "Адам-Ева" has two records here. The first one in the file gives 24.10.1974; the later
        // one would give 25.10.1974. The father is 32 on 15.05.2007, as his birthday is in
        // October.
        EXPECT_EQ(find<DateEdit>("DateFater")->text(), row.filled ? "24.10.1974" : "01.01.1960");
        EXPECT_EQ(find<DateEdit>("DateMutter")->text(), row.filled ? "19.11.1976" : "02.02.1962");
        EXPECT_EQ(find<DateEdit>("DateX")->text(), row.filled ? "15.05.2007" : "03.03.2003");
        if (row.filled) {
            EXPECT_EQ(text("LAdam"), "Скорпион");
            EXPECT_EQ(text("FullAdam"), "Полных лет: 32");
        }
        EXPECT_TRUE(boxes.shown.empty());
    }
}

class JournalDropTest : public JournalWindowTest {
protected:
    // The editors get dates and an alias that no record holds, so a drop that changes something
    // shows at once. They are set before the panel opens and the row is selected.
    void SetUp() override {
        JournalWindowTest::SetUp();
        writeJournal("Default", FiveRecords);
        startWindow();
        setDate("DateFater", "01.01.1960");
        setDate("DateMutter", "02.02.1962");
        setDate("DateX", "03.03.2003");
        typeAlias("Прежняя пара");
        click("btLog");
        selectJournalRow(2); // the second record of Адам-Ева, other dates than its first
    }

    // Drags the selected journal row over `page` to `position` and drops it there, as the window's drag
    // would: the table's own drag data, whose source is the journal table. Answers whether the page took it.
    bool dropOn(QWidget* page, QPoint position, QMimeData* data = nullptr) {
        auto* view = find<QAbstractItemView>("LogView");
        // The pointer owns the data in either case: data passed in is deleted here too, and
        // mimeData() hands its new object to the caller.
        std::unique_ptr<QMimeData> mime(data ? data
                                             : view->model()->mimeData(view->selectionModel()->selectedIndexes()));
        EXPECT_NE(mime, nullptr);
        // A function that returns a value cannot use ASSERT, so the failure is noted by EXPECT and
        // the null case left by hand.
        if (!mime)
            return false;
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(position, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        QDragMoveEvent move(position, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &move);
        // As in a real drag, a page that refuses the entry or the move gets a leave event and no
        // drop.
        if (!enter.isAccepted() || !move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(page, &leave);
            return false;
        }
        QDropEvent drop(position, actions, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &drop);
        return drop.isAccepted();
    }

    void expectUnchanged() {
        EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Прежняя пара");
        EXPECT_EQ(find<DateEdit>("DateFater")->text(), "01.01.1960");
        EXPECT_EQ(find<DateEdit>("DateMutter")->text(), "02.02.1962");
        EXPECT_EQ(find<DateEdit>("DateX")->text(), "03.03.2003");
        EXPECT_EQ(text("Result"), "Result");
    }
    // These are the values of the third record, not of the first one of the same pair, so a page
    // that looked the pair up by its alias would fail at the first date.
    void expectRowThree() {
        EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Адам-Ева");
        EXPECT_EQ(find<DateEdit>("DateFater")->text(), "25.10.1974");
        EXPECT_EQ(find<DateEdit>("DateMutter")->text(), "20.11.1976");
        EXPECT_EQ(find<DateEdit>("DateX")->text(), "04.02.2007");
        EXPECT_EQ(text("Result"), "девочка - п.д.р: 11.11.2007   Скорпион");
        EXPECT_EQ(text("LAdam"), "Скорпион");
        EXPECT_EQ(text("FullAdam"), "Полных лет: 32");
        EXPECT_EQ(text("LNasco"), "Скорпион"); // 04.02.2007 + 280 days = 11.11.2007
    }
    QPoint freePoint(QWidget* page, QPoint point) {
        // A child widget at the point would be the one to get a real drag, so the events sent
        // straight to the page would test something no user can do.
        EXPECT_EQ(page->childAt(point), nullptr) << "not a free point of the page";
        return point;
    }
};

TEST_F(JournalDropTest, RowDroppedOnTheFreeAreaOfTheDataPageFillsIt) {
    // The table starts a drag of the row pressed on; the drag data is what the model gives it.
    auto* view = find<QAbstractItemView>("LogView");
    EXPECT_TRUE(view->dragEnabled());
    // Row 2 is the one the fixture selected; any of its cells will do for the flag, and 1 is the
    // alias column.
    EXPECT_TRUE(view->model()->flags(view->model()->index(2, 1)) & Qt::ItemIsDragEnabled);

    auto* pages = find<QTabWidget>("DateControl");
    QWidget* data = find<QWidget>("TabSheet1");
    ASSERT_EQ(pages->currentWidget(), data);
    EXPECT_TRUE(dropOn(data, freePoint(data, QPoint(200, 155))));
    expectRowThree();
    EXPECT_EQ(pages->currentWidget(), data);
    EXPECT_EQ(window->logName(), "Default");
    // Dropping a row back reads it; the journal must neither lose the record, although a move was
    // among the offered actions, nor gain one.
    EXPECT_EQ(journalRecords(), FiveRecords);
}

TEST_F(JournalDropTest, RowDroppedOnTheSettingsPageFillsTheDataPage) {
    auto* pages = find<QTabWidget>("DateControl");
    QWidget* settings = find<QWidget>("TabSheet3");
    pages->setCurrentWidget(settings);
    EXPECT_TRUE(dropOn(settings, freePoint(settings, QPoint(370, 120))));
    expectRowThree();
    // The values land on the data page while the settings page stays in front, so the drop does
    // not switch tabs.
    EXPECT_EQ(pages->currentWidget(), settings);
}

// A record whose dates are damaged shows empty date cells; choosing its pair or dropping its row must not put
// day 0 ("30.12.1899") or nothing into the editors: they keep their dates and the result line says why.
TEST_F(JournalDropTest, RecordWithDamagedDatesLeavesTheDatesAsTheyAre) {
    JournalRecord damaged = FiveRecords[0];
    damaged.pairAlias = QStringLiteral("Сломанная");
    // Two kinds of damage are used: a value that is no number, and one far beyond any date. The
    // mother's date stays valid, yet it must not be filled in either: the three dates are taken
    // together or not at all.
    damaged.faterBirth = std::numeric_limits<double>::quiet_NaN();
    damaged.dataX = 1e12;
    appendRecord(journalPath(), damaged);
    click("btLog");
    click("btLog"); // the table read again
    ASSERT_EQ(rows(), 6);
    ASSERT_EQ(cell(5, 2), "");
    const QString why = QStringLiteral("Даты пары «Сломанная» в логфайле повреждены; поля дат не изменены.");

    chooseFromList("Alias", QStringLiteral("Сломанная"));
    EXPECT_EQ(find<DateEdit>("DateFater")->text(), "01.01.1960");
    EXPECT_EQ(find<DateEdit>("DateMutter")->text(), "02.02.1962");
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "03.03.2003");
    EXPECT_EQ(text("Result"), why);

    // The alias and the result line are put back first, so that the second half shows the effect
    // of the drop and not what the choice from the list left behind.
    typeAlias("Прежняя пара");
    find<QLabel>("Result")->setText(QStringLiteral("Result"));
    selectJournalRow(5);
    QWidget* data = find<QWidget>("TabSheet1");
    // The page accepts the drop, so the user gets an answer in the result line, but the alias and
    // the three dates remain.
    EXPECT_TRUE(dropOn(data, freePoint(data, QPoint(200, 155))));
    EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Прежняя пара");
    EXPECT_EQ(find<DateEdit>("DateFater")->text(), "01.01.1960");
    EXPECT_EQ(find<DateEdit>("DateMutter")->text(), "02.02.1962");
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "03.03.2003");
    EXPECT_EQ(text("Result"), why);
}

TEST_F(JournalWindowTest, DropsElsewhereAreRefused) {
    // Built here rather than in the drop fixture so that each refusal starts from the same window.
    struct Row {
        const char* name;
        const char* page;
        QPoint position;
        bool journalRow;
    };
    // The positions on the data page tell a label and a date editor from the free area at (200,
    // 155). The last case uses that free point, so its refusal can be due to the data alone.
    const Row cases[] = {
        {"on a label of the data page", "TabSheet1", QPoint(20, 48), true},
        {"on a date editor", "TabSheet1", QPoint(60, 90), true},
        {"on the names page", "TabSheet4", QPoint(380, 180), true},
        {"on the signs page", "TabSheet5", QPoint(200, 100), true},
        {"a text, not a journal row", "TabSheet1", QPoint(200, 155), false},
    };
    writeJournal("Default", FiveRecords);
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        startWindow();
        setDate("DateX", "03.03.2003");
        typeAlias("Прежняя пара");
        click("btLog");
        selectJournalRow(2);
        auto* view = find<QAbstractItemView>("LogView");
        QWidget* page = find<QWidget>(row.page);
        std::unique_ptr<QMimeData> mime;
        if (row.journalRow) {
            mime.reset(view->model()->mimeData(view->selectionModel()->selectedIndexes()));
        } else {
            mime = std::make_unique<QMimeData>();
            // The text is the name of a pair in the journal, which shows that the page goes by the
            // kind of data and not by a matching alias.
            mime->setText("Адам-Ева");
        }
        ASSERT_NE(mime, nullptr);
        QDragEnterEvent enter(row.position, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(page, &enter);
        // The drop is sent even though the entry was refused, so that the drop handler is shown to
        // refuse by itself and not to lean on the earlier check.
        QDropEvent drop(row.position, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(page, &drop);
        EXPECT_FALSE(enter.isAccepted());
        EXPECT_FALSE(drop.isAccepted());
        EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Прежняя пара");
        EXPECT_EQ(find<DateEdit>("DateX")->text(), "03.03.2003");
        EXPECT_EQ(text("Result"), "Result");
    }
}

TEST_F(JournalWindowTest, JournalNameThatIsAFolderGivesTheErrorBoxAndWritesNothing) {
    // A folder of that name makes opening the journal for writing fail on any system and for any
    // user, which file permissions would not.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Bad.log"));
    startWindow();
    typeAlias("Адам-Ева");
    retype("DefLog", "Bad");
    ASSERT_EQ(window->logName(), "Bad");
    setDate("DateX", "15.05.2007");
    click("btOK");
    const QStringList shownErrors = errors();
    ASSERT_EQ(shownErrors.size(), 1);
    EXPECT_TRUE(shownErrors[0].contains("Bad.log")) << shownErrors[0].toStdString();
    EXPECT_TRUE(QFileInfo(journalPath("Bad")).isDir());
    EXPECT_TRUE(QDir(journalPath("Bad")).isEmpty());
    // The record must not go to the default journal instead when the chosen one cannot be written.
    EXPECT_FALSE(QFileInfo::exists(journalPath()));
    EXPECT_FALSE(window->isPanelOpen()); // the action ended at the failed write

    // The window goes on working with a usable name.
    boxes.shown.clear();
    retype("DefLog", "Good");
    setDate("DateX", "05.02.2007");
    click("btOK");
    EXPECT_TRUE(boxes.shown.empty());
    // The date is 266 days after 05.02.2007. The 96 bytes below are one record, so the forecast
    // that failed before was not written later.
    EXPECT_EQ(text("Result"), "мальчик - п.д.р: 29.10.2007   Скорпион");
    EXPECT_EQ(journalBytes("Good").size(), 96);
    EXPECT_TRUE(window->isPanelOpen());
    EXPECT_EQ(rows(), 1);
}

TEST_F(JournalWindowTest, TypingIntoTheListsCompletesNothing) {
    // A typed prefix of a known name stays that prefix: the handlers see what the user typed, not a name the
    // list box guessed.
    writeJournal("Default", {FiveRecords[0]});
    writeJournal("Abcd", {FiveRecords[3]});
    startWindow();
    // Focus can be given to a line only in an active window, and a box completes text in its line
    // while that has the focus. Without this the test could pass for the wrong reason.
    QApplication::setActiveWindow(window.get());
    const struct {
        const char* box;
        const char* typed;
    } rows[] = {{"DefLog", "Ab"}, {"Alias", "Ad"}};
    find<QComboBox>("Alias")->addItem("Adam"); // an ASCII entry, so that QTest can type its prefix
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box);
        QLineEdit* line = find<QComboBox>(row.box)->lineEdit();
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, row.typed);
        // "Ab" begins "Abcd" and "Ad" begins "Adam". Inline completion would have put the whole
        // name into the line, and the check of logName below would then see a journal nobody asked
        // for.
        EXPECT_EQ(line->text(), row.typed);
    }
    EXPECT_EQ(window->logName(), "Ab");
}

TEST_F(JournalWindowTest, DeletingAllOfAReadOnlyJournalGivesTheErrorBoxAndKeepsTheFile) {
    writeJournal("Default", FiveRecords);
    const QByteArray before = journalBytes();
    // On Unix, moving a file needs write permission for its folder and not for the file. The
    // folder stays writable, so the refusal has to come from looking at the journal's own
    // permissions.
    QFile::setPermissions(journalPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    startWindow();
    click("btLog");
    boxes.setNextAnswer(true);
    click("btDelall");
    const QStringList shownErrors = errors();
    ASSERT_EQ(shownErrors.size(), 1);
    EXPECT_EQ(shownErrors[0], QStringLiteral("Не удалось переместить логфайл «%1» в корзину: логфайл защищён от записи")
                                  .arg(QDir::toNativeSeparators(journalPath())));
    EXPECT_EQ(journalBytes(), before);
    EXPECT_EQ(rows(), 5);
    EXPECT_TRUE(enabled("btDelall"));
}

TEST_F(JournalWindowTest, ATooLongJournalNameGivesTheErrorBoxNamingTheFile) {
    startWindow();
    // The letter takes two bytes in UTF-8, so 300 of them make 600 bytes before the extension,
    // well over the 255 named in the message, although 300 characters may look close to it.
    retype("DefLog", QString(300, QChar(u'ж')));
    // What was shown while the name was being entered is dropped, so the one error expected below
    // is that of opening the panel.
    boxes.shown.clear();
    click("btLog");
    const QStringList shownErrors = errors();
    ASSERT_EQ(shownErrors.size(), 1);
    EXPECT_TRUE(shownErrors[0].startsWith(QStringLiteral("Не удалось открыть логфайл «") +
                                          QDir::toNativeSeparators(folder.path())))
        << shownErrors[0].toStdString();
    EXPECT_TRUE(shownErrors[0].contains(QStringLiteral("имя длиннее 255 байт"))) << shownErrors[0].toStdString();
}

// Help replaces the journal while its table has the focus: the focus goes to what is shown, so that Tab and the
// menu key act on the help, never on the hidden table; and back again.
TEST_F(JournalWindowTest, FocusGoesWithThePanelFromJournalToHelpAndBack) {
    writeJournal("Default", FiveRecords);
    startWindow();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    click("btLog");
    selectJournalRow(1);
    auto* table = find<QAbstractItemView>("LogView");
    // The test needs the focus on the table before the help replaces it; otherwise it would not
    // show the focus being moved away.
    ASSERT_EQ(QApplication::focusWidget(), table);

    const auto expectFocusOnAShownControl = [this] {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->isVisibleTo(window.get())) << focus->objectName().toStdString();
    };
    click("btHelp");
    ASSERT_FALSE(shown("LogView"));
    expectFocusOnAShownControl();
    // Thirty presses lead the focus through the tab order, with a check after each, so a hidden
    // control anywhere on that way is caught and not just the first one.
    for (int step = 0; step < 30; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        expectFocusOnAShownControl();
    }
    // The menu key opens the menu of the control with the focus: never the journal's.
    QWidget* focus = QApplication::focusWidget();
    const QPoint at = focus->rect().center();
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &menuKey);
    // A control without a menu of its own opens none, and that passes too. The journal's menu is
    // recognised by its SaveToCalendar action.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        EXPECT_EQ(popup->findChild<QAction*>(QStringLiteral("SaveToCalendar")), nullptr);
        popup->close();
    }

    auto* contents = find<QListWidget>("LinkBox");
    contents->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), contents);
    click("btLog");
    ASSERT_TRUE(shown("LogView"));
    expectFocusOnAShownControl();
}

TEST_F(JournalWindowTest, TheJournalIsReadAgainOnlyWhenItChangedOnDisk) {
    writeJournal("Default", FiveRecords);
    startWindow();
    click("btLog");
    ASSERT_EQ(rows(), 5);
    // A full read of the journal shows as a model reset, while single rows can be added and
    // removed without one. The count of resets therefore tells the two apart.
    QSignalSpy resets(journalTable(), &QAbstractItemModel::modelReset);
    // Closing and opening the panel, a forecast and a removal: the table follows without reading the file anew.
    click("btLog");
    click("btLog");
    EXPECT_EQ(resets.count(), 0);
    typeAlias("Новая-Пара");
    setDate("DateFater", "24.10.1974");
    setDate("DateX", "15.05.2007");
    click("btOK");
    ASSERT_EQ(rows(), 6);
    EXPECT_EQ(cell(5, Alias), "Новая-Пара");
    EXPECT_EQ(pairList(), pairListOf(journalRecords()));
    EXPECT_EQ(pairList().last(), "Новая-Пара");
    selectJournalRow(0);
    boxes.setNextAnswer(true);
    click("btDel");
    // Six rows less the first leave five, and "Адам-Ева" moves up to No. 1. The pairs are compared
    // with the file each time, so the list has to follow both the new record and the removal
    // without a full read.
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(cell(0, Alias), "Адам-Ева");
    EXPECT_EQ(cell(0, Number), "1");
    EXPECT_EQ(pairList(), pairListOf(journalRecords()));
    EXPECT_FALSE(pairList().contains("Петя-Маша"));
    EXPECT_EQ(text("Lb"), "Всего записей:  5");
    EXPECT_FALSE(enabled("btDel"));
    EXPECT_EQ(resets.count(), 0);

    // Another program's change is seen at the next look.
    appendRecord(journalPath(), FiveRecords[0]);
    // The panel is closed and opened again; opening it is the moment when the window looks whether
    // the file changed. The reset is then expected, unlike before.
    click("btLog");
    click("btLog");
    ASSERT_EQ(rows(), 6);
    EXPECT_EQ(cell(5, Alias), "Петя-Маша");
    EXPECT_EQ(pairList(), pairListOf(journalRecords()));
    EXPECT_GE(resets.count(), 1);
    EXPECT_TRUE(errors().isEmpty());
}

namespace {
// Records of fifty pairs, written straight to the file (appending each would take long).
std::vector<JournalRecord> writeManyRecords(const QString& path, int count) {
    std::vector<JournalRecord> many;
    QByteArray bytes;
    for (int n = 0; n < count; ++n) {
        JournalRecord one = FiveRecords[static_cast<size_t>(n % 5)];
        // Names run from "Пара-0" to "Пара-49" and start again. As 50 is a multiple of 5, each
        // name goes with the same one of the five sample records throughout.
        one.pairAlias = QStringLiteral("Пара-%1").arg(n % 50);
        many.push_back(one);
        bytes += encodeRecord(one);
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return many;
}
} // namespace

TEST_F(JournalWindowTest, AJournalLoadsAfterTheFirstFrameWhileTheWindowAnswers) {
    const std::vector<JournalRecord> many = writeManyRecords(journalPath(), 30000);

    // The window is made without being shown, so that the slice time can be set before loading
    // begins. With a slice of 0 the loader hands control back as soon as it can, and the
    // half-loaded state is seen however quick the machine.
    window = makeWindow();
    window->findChild<HeldJournal*>()->setSliceTime(std::chrono::milliseconds(0));
    showAsAUserFindsIt(*window);
    // Some rows but not all: the first slice is in the table by the first frame, and the rest
    // waits for later turns of the event loop.
    ASSERT_GT(rows(), 0);
    ASSERT_LT(rows(), 30000);
    EXPECT_TRUE(text("Lb").contains("загружено")) << text("Lb").toStdString();
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);

    // A key typed now is answered before the rest of the journal is read.
    QLineEdit* alias = find<QComboBox>("Alias")->lineEdit();
    alias->clear();
    // The key is posted and not sent, so it waits in the event queue like a real one and has to
    // get its turn between two slices.
    QApplication::postEvent(alias, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Я")));
    QApplication::processEvents();
    EXPECT_EQ(alias->text(), "Я");
    EXPECT_LT(rows(), 30000);

    ASSERT_NO_FATAL_FAILURE(expectLoadEndsWith(many));
    EXPECT_EQ(alias->text(), "Я");
    // The last row is number 29999, and 29999 % 50 is 49.
    EXPECT_EQ(cell(29999, Alias), "Пара-49");
    EXPECT_TRUE(errors().isEmpty());
}

// Not only start-up: a big journal chosen while the panel shows the journal loads behind the busy pointer too.
TEST_F(JournalWindowTest, ChoosingABigJournalLoadsItWhileTheWindowAnswers) {
    writeJournal("Default", FiveRecords);
    const std::vector<JournalRecord> many = writeManyRecords(journalPath("Big"), 30000);
    startWindow();
    // The small journal has already been loaded by startWindow, so the slice time set here affects
    // the load of the big one that is chosen next.
    window->findChild<HeldJournal*>()->setSliceTime(std::chrono::milliseconds(0));
    click("btLog");
    ASSERT_EQ(rows(), 5);

    chooseFromList("DefLog", "Big");
    // The loading starts with the choice itself, without another press or turn of the event loop:
    // the table already holds a part, and the label and the pointer say that more is coming.
    ASSERT_GT(rows(), 0);
    ASSERT_LT(rows(), 30000);
    EXPECT_TRUE(text("Lb").contains("загружено")) << text("Lb").toStdString();
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);

    ASSERT_NO_FATAL_FAILURE(expectLoadEndsWith(many));
    EXPECT_TRUE(errors().isEmpty());
}

// Another journal chosen while a big one still loads: what is left of the big one must never come in under the
// new name, whether the panel shows the journal at the choice or opens after it.
TEST_F(JournalWindowTest, AJournalChosenDuringALoadShowsOnlyItsOwnRows) {
    for (const bool panelOpen : {true, false}) {
        SCOPED_TRACE(panelOpen ? "panel open" : "panel opened after the choice");
        writeJournal("Small", FiveRecords);
        writeManyRecords(journalPath(), 30000);
        window = makeWindow();
        window->findChild<HeldJournal*>()->setSliceTime(std::chrono::milliseconds(0));
        showAsAUserFindsIt(*window);
        // Opening the panel must not finish the load either: the ASSERTs after it check that rows
        // are still outstanding when the other journal is chosen.
        if (panelOpen)
            click("btLog");
        ASSERT_GT(rows(), 0);
        ASSERT_LT(rows(), 30000);

        chooseFromList("DefLog", "Small");
        if (!panelOpen)
            click("btLog");
        // A fixed number of turns is run instead of stopping at five rows, since five could be
        // right for a moment before a slice left over from the big journal arrives.
        for (int turns = 0; turns < 100; ++turns)
            QApplication::processEvents();
        ASSERT_EQ(rows(), 5);
        for (int row = 0; row < 5; ++row)
            EXPECT_EQ(cell(row, Alias), FiveRecords[static_cast<size_t>(row)].pairAlias) << row;
        EXPECT_EQ(text("Lb"), QStringLiteral("Всего записей:  5"));
        EXPECT_EQ(pairList(), pairListOf(FiveRecords));
        EXPECT_NE(window->cursor().shape(), Qt::BusyCursor);
        EXPECT_TRUE(errors().isEmpty());
        // The window is closed before the next round writes both journals again, so that no window
        // is still loading from them.
        closeWindow();
    }
}
