// The period planner through the window: "Рассчитать период" and "Далее" with their result lines, what they
// write to the journal, where they leave the start date, and what they refuse.
#include "WindowFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <widgets/DateEdit.h>

namespace {
// One click and what must hold after it. Steps of a run form a chain: the next value of one step
// is the recordDataX of the following step, as with 19.11.2009 in the boy run. pdata differs from
// next after btYes, which leaves the start date alone, while btForward moves it to the day after
// the period it found.
struct Step {
    const char* button;
    const char* line;
    const char* recordDataX; // the day the search started from
    const char* pdata;       // the start date shown afterwards
    const char* next;        // the start of the next search
};

// The steps share one window, so their order matters: a step continues from the search date its
// predecessor left.
struct PlanningRun {
    const char* name;
    int wish; // item of BebiName: 0 a boy, 1 a girl
    const char* from;
    std::vector<Step> steps;
};

// The two runs check each other, because boy and girl periods meet without a gap: the girl period
// ends on 04.02.2007 and the boy period begins on 05.02.2007, that one ends on 18.11.2009 and the
// next girl period begins on 19.11.2009. The girl run starts inside a girl period, so its first
// period begins on the start day itself.
const PlanningRun runs[] = {
    {"boy from 19.11.2006",
     0,
     "19.11.2006",
     {
         {"btYes", "мальчик - 05.02.2007 - 18.11.2009", "19.11.2006", "19.11.2006", "19.11.2009"},
         {"btForward", "мальчик - 24.10.2010 - 18.11.2012", "19.11.2009", "19.11.2012", "19.11.2012"},
         {"btForward", "мальчик - 24.10.2014 - 18.11.2015", "19.11.2012", "19.11.2015", "19.11.2015"},
     }},
    {"girl from 01.01.2007",
     1,
     "01.01.2007",
     {
         {"btYes", "девочка - 01.01.2007 - 04.02.2007", "01.01.2007", "01.01.2007", "05.02.2007"},
         {"btForward", "девочка - 19.11.2009 - 23.10.2010", "05.02.2007", "24.10.2010", "24.10.2010"},
     }},
};
} // namespace

// The helpers look their widget or file up at each call and keep no pointer, so they stay usable
// after a test closes one window and starts another.
class PlannerWindowTest : public WindowTest {
protected:
    // The wish chosen from the list, as a user chooses it (which restarts the planning).
    void chooseWish(int item) {
        QComboBox* wish = find<QComboBox>("BebiName");
        wish->setCurrentIndex(item);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit wish->activated(item);
    }
    QString pdata() const { return find<DateEdit>("PData")->text(); }
    // A new QFileInfo each time avoids a cached size; a missing journal counts as 0.
    qint64 journalSize() const { return QFileInfo(journalPath()).size(); }
};

TEST_F(PlannerWindowTest, PeriodsFollowOneAnotherAndAreJournalled) {
    for (const PlanningRun& run : runs) {
        SCOPED_TRACE(run.name);
        // Both runs use the same journal path, and written starts again at 0 for each run, so
        // records of the previous run must go before the window starts.
        QFile::remove(journalPath());
        TfmNasc& w = startWindow();
        typeAlias("Адам-Ева");
        chooseWish(run.wish);
        setDate("PData", run.from);
        size_t written = 0;
        for (const Step& step : run.steps) {
            SCOPED_TRACE(std::string(step.button) + " " + step.line);
            click(step.button);
            EXPECT_EQ(text("Result"), QString::fromUtf8(step.line));
            EXPECT_EQ(pdata(), step.pdata);
            // After btYes the two dates part: the shown start stays at 19.11.2006 while the next
            // search will begin on 19.11.2009.
            EXPECT_EQ(w.searchDate(), dateOf(step.next));
            EXPECT_FALSE(enabled("btYes"));

            const std::vector<JournalRecord> records = journalRecords();
            // Each click adds exactly one record. The check must stop the test on failure, because
            // back() on an empty vector is undefined.
            ASSERT_EQ(records.size(), ++written);
            EXPECT_EQ(records.back().pairAlias, "Адам-Ева");
            EXPECT_EQ(records.back().resultText, QString::fromUtf8(step.line));
            EXPECT_EQ(records.back().dataX, dateOf(step.recordDataX));
            // The test never sets the birth dates; they are the ones the window starts with.
            EXPECT_EQ(records.back().faterBirth, dateOf("24.10.1974"));
            EXPECT_EQ(records.back().mutterBirth, dateOf("19.11.1976"));

            EXPECT_TRUE(w.isPanelOpen());
            EXPECT_TRUE(w.logShown());
            EXPECT_EQ(find<QAbstractItemView>("LogView")->model()->rowCount(), static_cast<int>(written));
        }
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// Without an alias nothing is planned or written: the result line says what is missing, and the alias field on
// "Данные" takes the focus.
TEST_F(PlannerWindowTest, WithoutAnAliasThePlannerAsksForOneWhereItIsTyped) {
    for (const char* button : {"btYes", "btForward"}) {
        SCOPED_TRACE(button);
        // The window closes first, because closing writes the store and would bring the removed
        // file back.
        closeWindow();
        QFile::remove(storePath()); // a first start, without the pair the previous window kept
        TfmNasc& w = startWindow();
        // Focus is checked further down, and Qt reports a focus widget just for the active window.
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        auto* tabs = find<QTabWidget>("DateControl");
        // The click has to come from the planner's tab, otherwise the later check for TabSheet1
        // would pass without any switch.
        tabs->setCurrentWidget(find<QWidget>("TabSheet2"));
        ASSERT_EQ(find<QComboBox>("Alias")->currentText(), "Введите псевдоним!");
        setDate("PData", "19.11.2006");
        ASSERT_TRUE(enabled(button));
        click(button);
        EXPECT_EQ(text("Result"), AliasFirstNotice);
        const QLabel* result = find<QLabel>("Result");
        EXPECT_LE(result->fontMetrics().horizontalAdvance(AliasFirstNotice), result->contentsRect().width());
        EXPECT_EQ(tabs->currentWidget(), find<QWidget>("TabSheet1"));
        QComboBox* alias = find<QComboBox>("Alias");
        // An editable combo box hands its focus to the line edit inside it, so either widget is
        // accepted.
        EXPECT_TRUE(QApplication::focusWidget() == alias || QApplication::focusWidget() == alias->lineEdit());
        EXPECT_EQ(alias->lineEdit()->selectedText(), "Введите псевдоним!"); // typing replaces the prompt
        // Zero means that no search has run yet; the refusal must not count as one.
        EXPECT_EQ(w.searchDate(), 0);
        EXPECT_EQ(pdata(), "19.11.2006");
        EXPECT_FALSE(QFileInfo::exists(journalPath()));
        EXPECT_FALSE(w.isPanelOpen());
        EXPECT_TRUE(boxes.shown.empty());

        // The alias goes to whichever widget has the focus, without clicking, which proves that
        // the user can type straight after the notice.
        typeText(QApplication::focusWidget(), QStringLiteral("Адам-Ева"));
        EXPECT_EQ(alias->currentText(), "Адам-Ева");
        tabs->setCurrentWidget(find<QWidget>("TabSheet2"));
        click(button);
        EXPECT_TRUE(text("Result").startsWith("мальчик - ")) << text("Result").toStdString();
        EXPECT_EQ(journalRecords().size(), 1u);
        // The second button must also begin without a journal, or its check that the notice wrote
        // nothing would fail.
        QFile::remove(journalPath());
    }
}

TEST_F(PlannerWindowTest, NextAfterARefusalOfTheFirstSearchSaysItAgainAndChangesNothing) {
    TfmNasc& w = startWindow();
    typeAlias("Адам-Ева");
    find<DateEdit>("PData")->clear(); // day 0: the father is not born yet
    click("btYes");
    EXPECT_EQ(text("Result"), "Отцу еще нет 18 лет!");
    EXPECT_EQ(messages(), QStringList{"Отцу еще нет 18 лет!"});
    const std::vector<JournalRecord> records = journalRecords();
    // A refusal met by the very first search is journalled like a period, with the start day it
    // was given, here 0.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].resultText, "Отцу еще нет 18 лет!");
    EXPECT_EQ(records[0].dataX, 0);
    EXPECT_TRUE(w.isPanelOpen());

    const QByteArray before = journalBytes();
    const DateValue searched = w.searchDate();
    // Boxes pile up across clicks, so the list is emptied to count just those of the second click.
    boxes.shown.clear();
    click("btForward");
    EXPECT_EQ(text("Result"), "Отцу еще нет 18 лет!");
    EXPECT_EQ(journalBytes(), before);
    EXPECT_EQ(w.searchDate(), searched);
    EXPECT_EQ(messages(), QStringList{"Отцу еще нет 18 лет!"});
}

// The refusal here comes from a search that follows a successful one. It reaches the result line
// and a box, but the journal keeps its single record and the start date stays put, unlike a
// refusal of the first search, which is stored.
TEST_F(PlannerWindowTest, RefusalFoundByNextIsShownButNotWritten) {
    TfmNasc& w = startWindow();
    typeAlias("Адам-Ева");
    setDate("PData", "19.11.2006");
    click("btYes");
    ASSERT_EQ(text("Result"), "мальчик - 05.02.2007 - 18.11.2009");
    const qint64 size = journalSize();
    ASSERT_EQ(size, 96);

    // A younger father is under age on 19.11.2009, where the next search starts.
    setDate("DateFater", "24.10.1995");
    // Born on 24.10.1995, the father is 14 on 19.11.2009 and turns 18 on 24.10.2013, so the search
    // is refused on its first day.
    click("btForward");
    EXPECT_EQ(messages(), QStringList{"Отцу еще нет 18 лет!"});
    EXPECT_EQ(boxes.shown.back().caption, "Plodvex v.6");
    EXPECT_EQ(text("Result"), "Отцу еще нет 18 лет!");
    EXPECT_EQ(journalSize(), size);
    EXPECT_EQ(pdata(), "19.11.2006");
    EXPECT_TRUE(w.isPanelOpen());
    EXPECT_EQ(find<QAbstractItemView>("LogView")->model()->rowCount(), 1);

    // And from then on "Далее" only says so again.
    boxes.shown.clear();
    click("btForward");
    EXPECT_EQ(messages(), QStringList{"Отцу еще нет 18 лет!"});
    EXPECT_EQ(text("Result"), "Отцу еще нет 18 лет!");
    EXPECT_EQ(journalSize(), size);
}

TEST_F(PlannerWindowTest, PlannedPeriodSwitchesAnOpenHelpPanelToTheJournal) {
    TfmNasc& w = startWindow();
    typeAlias("Адам-Ева");
    click("btHelp");
    ASSERT_FALSE(w.logShown());
    setDate("PData", "19.11.2006");
    click("btYes");
    EXPECT_TRUE(w.isPanelOpen());
    EXPECT_TRUE(w.logShown());
    // isVisibleTo asks whether the view would show inside the window, so the answer does not
    // depend on the window itself being on the screen.
    EXPECT_TRUE(find<QWidget>("LogView")->isVisibleTo(&w));
    EXPECT_EQ(find<QAbstractItemView>("LogView")->model()->rowCount(), 1);
}

// With no search behind it, btForward finds the same period as btYes would from 19.11.2006, and
// records that day. The difference is in the start date: btForward moves it to 19.11.2009, the day
// after the period.
TEST_F(PlannerWindowTest, NextBeforeAnySearchCountsFromTheShownStartDay) {
    startWindow();
    typeAlias("Адам-Ева");
    setDate("PData", "19.11.2006");
    ASSERT_EQ(window->searchDate(), 0.0);
    click("btForward");
    EXPECT_EQ(text("Result"), "мальчик - 05.02.2007 - 18.11.2009");
    ASSERT_EQ(journalRecords().size(), 1u);
    EXPECT_EQ(journalRecords()[0].dataX, dateOf("19.11.2006"));
    EXPECT_EQ(pdata(), "19.11.2009");
    EXPECT_TRUE(messages().isEmpty());
}

// The father turns 50 between the start day and the first boy day, so the search for the period's end refuses.
class PlannerEndRefusalTest : public PlannerWindowTest {
protected:
    // On 10.12.1964 the father is 49 and the mother 16, both inside the limits of 14 and 50 set
    // here. He turns 50 on 01.02.1965, so the start day itself is accepted and the limit is
    // crossed later in the search.
    void SetUp() override {
        PlannerWindowTest::SetUp();
        startWindow();
        typeAlias("Пара");
        find<QSpinBox>("MinYear")->setValue(14);
        find<QSpinBox>("MaxYear")->setValue(50);
        setDate("DateFater", "01.02.1915");
        setDate("DateMutter", "19.08.1948");
        setDate("PData", "10.12.1964");
    }
    // Common outcome for both buttons. The record carries the start day, and the start date does
    // not move, even after btForward, since there is no period to step past. A failed ASSERT
    // leaves this helper alone; the calling test runs on.
    void expectRefusalShownAndStored(size_t records) {
        EXPECT_EQ(text("Result"), "Отцу больше 50 лет!");
        EXPECT_EQ(messages(), QStringList{"Отцу больше 50 лет!"});
        const std::vector<JournalRecord> written = journalRecords();
        ASSERT_EQ(written.size(), records);
        EXPECT_EQ(written.back().resultText, "Отцу больше 50 лет!");
        EXPECT_EQ(written.back().dataX, dateOf("10.12.1964"));
        EXPECT_EQ(pdata(), "10.12.1964");
        EXPECT_TRUE(window->isPanelOpen());
    }
};

TEST_F(PlannerEndRefusalTest, CalculateShowsAndStoresTheRefusalOfTheEndSearch) {
    click("btYes");
    expectRefusalShownAndStored(1);
}

// As a first search, btForward stores the refusal just as btYes does. The second click repeats the
// message but must leave the journal bytes as they were.
TEST_F(PlannerEndRefusalTest, NextShowsAndStoresTheRefusalOfTheEndSearchAndStopsThere) {
    click("btForward");
    expectRefusalShownAndStored(1);

    boxes.shown.clear();
    const QByteArray before = journalBytes();
    click("btForward");
    EXPECT_EQ(messages(), QStringList{"Отцу больше 50 лет!"});
    EXPECT_EQ(text("Result"), "Отцу больше 50 лет!");
    EXPECT_EQ(journalBytes(), before);
}

// The chain of periods runs into the father's age limit; every further "Далее" says why it finds nothing.
TEST_F(PlannerWindowTest, NextAtTheEndOfTheChainTellsTheRefusalEachTime) {
    startWindow();
    typeAlias("Адам-Ева");
    find<QSpinBox>("MaxYear")->setValue(50); // the father is 50 on 24.10.2024
    setDate("PData", "19.11.2015");
    click("btYes");
    // The chain has to begin with a real period; with a refusal here the loop below would not run
    // at all.
    ASSERT_FALSE(isRefusalLine(text("Result"))) << text("Result").toStdString();
    // The bound of ten makes a chain that never meets the limit fail at the next check instead of
    // looping forever.
    for (int i = 0; i < 10 && !isRefusalLine(text("Result")); ++i)
        click("btForward");
    ASSERT_EQ(text("Result"), "Отцу больше 50 лет!");
    // One box in all: the periods found on the way showed none.
    ASSERT_EQ(messages(), QStringList{"Отцу больше 50 лет!"});
    const QByteArray journal = journalBytes();
    const QString start = pdata();
    for (int click = 0; click < 2; ++click) {
        boxes.shown.clear();
        // The loop counter hides the fixture's method of the same name, hence this->.
        this->click("btForward");
        ASSERT_EQ(messages(), QStringList{"Отцу больше 50 лет!"});
        EXPECT_EQ(boxes.shown.back().caption, "Plodvex v.6");
        EXPECT_EQ(text("Result"), "Отцу больше 50 лет!");
        EXPECT_EQ(journalBytes(), journal);
        EXPECT_EQ(pdata(), start);
    }
}

// At the end of the calendar the result says so; no journal row is left with a gap where a date should be.
TEST_F(PlannerWindowTest, TheEndOfTheCalendarIsToldAndEveryRecordHasItsDates) {
    startWindow();
    typeAlias("Пара");
    setDate("DateFater", "01.01.9970");
    setDate("DateMutter", "01.01.9975");
    setDate("DateX", "31.12.9999");
    click("btOK");
    const QString birthPast = QStringLiteral("Дата родов выходит за 31.12.9999, конец календаря!");
    EXPECT_EQ(text("Result"), birthPast);
    EXPECT_EQ(messages(), QStringList{birthPast});

    // The birth forecast above has already shown a box and written record 0; the planner's own box
    // and record 1 are checked separately.
    boxes.shown.clear();
    chooseWish(0);
    setDate("PData", "01.12.9999");
    click("btYes");
    const QString periodPast = QStringLiteral("Период выходит за 31.12.9999, конец календаря!");
    EXPECT_EQ(text("Result"), periodPast); // not the father's age: he is 29
    EXPECT_EQ(messages(), QStringList{periodPast});

    const std::vector<JournalRecord> records = journalRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].resultText, birthPast);
    EXPECT_EQ(records[1].resultText, periodPast);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(cell(row, 5), records[row].resultText);
        // Column 5 holds the result line. A date that could not be formed would leave blanks after
        // a colon, where a complete line has the date, as in "п.д.р: 26.08.2007".
        EXPECT_FALSE(cell(row, 5).contains(QStringLiteral(":    ")));
    }
}
