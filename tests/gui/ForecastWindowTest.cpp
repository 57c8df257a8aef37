// The window driven as a user drives it: dates typed into the editors, buttons clicked.
#include "WindowFixture.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <widgets/DateEdit.h>

namespace {
// Each column is a text as the user types or reads it. `line` is the whole expected text of the
// Result label, for a forecast and for a refusal alike, so it is compared down to its spaces.
struct ForecastRow {
    const char* father;
    const char* mother;
    const char* conception;
    const char* line;
};

// The birth day in these rows is the conception day plus 266 days: 15.05.2007 is day 135 of its
// year, 135 + 266 = 401, and day 401 - 365 = 36 of 2008 is 05.02.2008. The rows 04.02.2007 and
// 05.02.2007 are neighbouring days between which the sex changes. A father born on 02.01.1917 is
// 89 on 01.01.2007 and passes; born one day earlier he is 90 and is refused. A mother born after
// the conception day is no refusal.
const ForecastRow forecastRows[] = {
    {"24.10.1974", "19.11.1976", "15.05.2007", "мальчик - п.д.р: 05.02.2008   Водолей"},
    {"24.10.1974", "19.11.1976", "04.02.2007", "девочка - п.д.р: 28.10.2007   Скорпион"},
    {"24.10.1974", "19.11.1976", "05.02.2007", "мальчик - п.д.р: 29.10.2007   Скорпион"},
    {"24.10.1974", "19.11.1976", "19.11.2006", "девочка - п.д.р: 12.08.2007   Лев"},
    {"24.10.1974", "19.11.1976", "20.10.2006", "мальчик - п.д.р: 13.07.2007   Рак"},
    {"24.10.1974", "19.11.1976", "18.11.2009", "мальчик - п.д.р: 11.08.2010   Лев"},
    {"24.10.1974", "19.11.1976", "19.11.2009", "девочка - п.д.р: 12.08.2010   Лев"},
    {"15.06.1970", "10.03.1978", "01.04.2006", "девочка - п.д.р: 23.12.2006   Козерог"},
    {"24.10.1974", "01.01.2010", "01.05.2008", "мальчик - п.д.р: 22.01.2009   Водолей"},
    {"02.01.1917", "19.11.1976", "01.01.2007", "девочка - п.д.р: 24.09.2007   Весы"},
    // Refusals: 16 full years; exactly 90 full years.
    {"24.10.1990", "19.11.1976", "15.05.2007", "Отцу еще нет 18 лет!"},
    {"01.01.1917", "19.11.1976", "01.01.2007", "Отцу больше 90 лет!"},
    // The last conception day whose birth the calendar holds, and the days after it.
    {"01.01.9970", "01.01.9975", "09.04.9999", "девочка - п.д.р: 31.12.9999   Козерог"},
    {"01.01.9970", "01.01.9975", "10.04.9999", "Дата родов выходит за 31.12.9999, конец календаря!"},
    {"01.01.9970", "01.01.9975", "31.12.9999", "Дата родов выходит за 31.12.9999, конец календаря!"},
};
} // namespace

// 14.12.2026 is the day the window takes for today; btNow puts the same day back in a later test.
// The ages are counted to it, so both birthdays of that year have passed: 2026 - 1974 = 52 and
// 2026 - 1976 = 50.
TEST_F(WindowTest, FirstRunShowsTheDefaults) {
    TfmNasc& w = startWindow();
    EXPECT_EQ(w.height(), TfmNasc::ClosedHeight);
    EXPECT_EQ(w.width(), TfmNasc::ClientWidth);
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_FALSE(w.isPanelOpen());
    EXPECT_EQ(w.windowTitle(), ApplicationTitle + AuthorshipNotice);
    EXPECT_TRUE(w.windowTitle().startsWith("Plodvex v.6 <"));
    EXPECT_EQ(find<QTabWidget>("DateControl")->currentIndex(), 0);
    EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Введите псевдоним!");
    EXPECT_EQ(find<DateEdit>("DateFater")->text(), "24.10.1974");
    EXPECT_EQ(find<DateEdit>("DateMutter")->text(), "19.11.1976");
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "14.12.2026");
    EXPECT_EQ(find<DateEdit>("PData")->text(), "14.12.2026");
    EXPECT_TRUE(find<QCheckBox>("SavLog")->isChecked());
    EXPECT_TRUE(find<QCheckBox>("Start")->isChecked());
    EXPECT_EQ(w.pictureNumber(), 0);
    EXPECT_EQ(w.logName(), "Default");
    EXPECT_EQ(find<QComboBox>("DefLog")->currentText(), "Default");
    // The label starts with its own name as its text. The drop tests of the journal compare with
    // this word to show that nothing was written into it.
    EXPECT_EQ(text("Result"), "Result");
    EXPECT_EQ(text("LAdam"), "Скорпион");
    EXPECT_EQ(text("FullAdam"), "Полных лет: 52");
    EXPECT_EQ(text("LEva"), "Скорпион");
    EXPECT_EQ(text("FullEva"), "Полных лет: 50");
    EXPECT_EQ(text("LNasco"), "Дева"); // 14.12.2026 + 266 days = 06.09.2027
    EXPECT_FALSE(find<QLabel>("ImageAdam")->pixmap().isNull());
    // The prompt is no alias, so a journalled forecast cannot start yet; planning can.
    EXPECT_FALSE(enabled("btOK"));
    EXPECT_TRUE(enabled("btYes"));
    EXPECT_TRUE(enabled("btForward"));
    EXPECT_TRUE(enabled("btLog"));
    EXPECT_TRUE(boxes.shown.empty());
}

// One window serves all the rows, so a row begins with the journal, dates and button states the
// row before it left.
TEST_F(WindowTest, ForecastsEnteredThroughTheEditorsGiveTheirResultLines) {
    startWindow();
    for (const ForecastRow& row : forecastRows) {
        SCOPED_TRACE(row.conception);
        boxes.shown.clear();
        // The alias has to come before the dates. From the second row on the journal holds this
        // pair, and typing a known pair fills the editors with the dates of its oldest record,
        // which would overwrite dates entered earlier.
        typeAlias("Адам-Ева");
        setDate("DateFater", row.father);
        setDate("DateMutter", row.mother);
        setDate("DateX", row.conception);
        click("btOK");
        EXPECT_EQ(text("Result"), QString::fromUtf8(row.line));
        // A finished forecast greys the button out until an input changes. Neighbouring rows
        // differ in at least one date, so entering the next row makes the button usable again.
        EXPECT_FALSE(enabled("btOK"));
        // The conception day becomes the searched day even when the forecast is refused.
        EXPECT_EQ(window->searchDate(), dateOf(row.conception));
        const bool refusal = isRefusalLine(QString::fromUtf8(row.line));
        // A refusal shows up twice, in the result line and in one message box with the same text;
        // a forecast opens no box. The assertion also guards the access to the first box below.
        ASSERT_EQ(boxes.shown.size(), refusal ? 1u : 0u);
        if (refusal) {
            EXPECT_EQ(boxes.shown[0].kind, "message");
            EXPECT_EQ(boxes.shown[0].caption, "Plodvex v.6");
            EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(row.line));
        }
    }
}

TEST_F(WindowTest, RefusalUsesTheCurrentAgeLimits) {
    startWindow();
    // With a limit of 18 a father of 18 full years would pass. Raising it to 20 refuses him, and
    // the text must quote the new number.
    find<QSpinBox>("MinYear")->setValue(20);
    typeAlias("Адам-Ева");
    setDate("DateFater", "24.10.1988"); // 18 full years on DataX
    setDate("DateX", "15.05.2007");
    click("btOK");
    EXPECT_EQ(text("Result"), "Отцу еще нет 20 лет!");
    EXPECT_EQ(messages(), QStringList{"Отцу еще нет 20 лет!"});
}

TEST_F(WindowTest, ButtonsFollowTheEnteredData) {
    // The last three fields are the expected states of btOK, btYes and btForward. btOK needs three
    // valid dates and, while journalling is on, a real alias. btYes needs just the two birth
    // dates. btForward needs the birth dates and a valid DataX that differs from the searched day.
    struct Row {
        const char* father;
        const char* mother;
        const char* conception;
        bool journalled;
        const char* alias;
        bool ok, yes, forward;
    };
    const Row rows[] = {
        {"24.10.1974", "19.11.1976", "15.05.2007", true, "Адам-Ева", true, true, true},
        {"", "19.11.1976", "15.05.2007", true, "Адам-Ева", false, false, false},
        {"24.10.1974", "", "15.05.2007", true, "Адам-Ева", false, false, false},
        // An empty DataX is day 0, which is also the searched day before any search: no "Далее" either.
        {"24.10.1974", "19.11.1976", "", true, "Адам-Ева", false, true, false},
        {"24.10.1974", "19.11.1976", "15.05.2007", true, "Введите псевдоним!", false, true, true},
        {"24.10.1974", "19.11.1976", "15.05.2007", true, "", false, true, true},
        {"24.10.1974", "19.11.1976", "15.05.2007", false, "Введите псевдоним!", true, true, true},
        {"24.10.1974", "19.11.1976", "15.05.2007", false, "", true, true, true},
        {"24.10.1974", "19.11.1976", "31.02.2007", true, "Адам-Ева", false, true, false},
    };
    startWindow();
    // No row clicks btOK, so the searched day stays what it was at the start and btForward depends
    // on the typed texts alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.father) + "|" + row.mother + "|" + row.conception + "|" + row.alias);
        find<QCheckBox>("SavLog")->setChecked(row.journalled);
        typeAlias(QString::fromUtf8(row.alias));
        find<DateEdit>("DateFater")->setText(QString::fromUtf8(row.father));
        find<DateEdit>("DateMutter")->setText(QString::fromUtf8(row.mother));
        find<DateEdit>("DateX")->setText(QString::fromUtf8(row.conception));
        EXPECT_EQ(enabled("btOK"), row.ok);
        EXPECT_EQ(enabled("btYes"), row.yes);
        EXPECT_EQ(enabled("btForward"), row.forward);
    }
}

// Greyed out, "Проверить" tells in its tooltip, which is also its description to a screen reader, what it waits for.
TEST_F(WindowTest, CheckSaysInItsTooltipWhyItIsNotAvailable) {
    const QString noAlias = QStringLiteral("Введите псевдоним пары: прогноз записывается в логфайл под ним");
    const QString noDates = QStringLiteral("Введите даты рождения Адама и Евы и дату зачатия");
    // Missing dates are named before a missing alias: the last row below lacks both and expects
    // this text.
    const struct {
        bool journalled;
        const char* alias;
        const char* conception;
        // The reference binds to the two strings above or to a temporary QString(). Brace
        // initialisation of an aggregate keeps such a temporary alive as long as the array; giving
        // the struct a constructor would end that.
        const QString& why;
    } rows[] = {
        {true, "Введите псевдоним!", "15.05.2007", noAlias}, {true, "", "15.05.2007", noAlias},
        {true, "Адам-Ева", "15.05.2007", QString()},         {false, "Введите псевдоним!", "15.05.2007", QString()},
        {true, "Адам-Ева", "31.02.2007", noDates},           {true, "Введите псевдоним!", "", noDates},
    };
    startWindow();
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.alias) + "|" + row.conception);
        find<QCheckBox>("SavLog")->setChecked(row.journalled);
        typeAlias(QString::fromUtf8(row.alias));
        find<DateEdit>("DateX")->setText(QString::fromLatin1(row.conception));
        const QWidget* check = find<QWidget>("btOK");
        // An empty reason and an enabled button go together, so one column states both.
        EXPECT_EQ(check->isEnabled(), row.why.isEmpty());
        EXPECT_EQ(check->toolTip(), row.why);
        EXPECT_EQ(check->accessibleDescription(), row.why);
    }
}

// A text that names no day is marked in its field and gives no sign, icon or age; no age is ever negative.
TEST_F(WindowTest, DatesThatAreNoneShowNoSignIconOrAge) {
    struct Row {
        const char* father;
        const char* mother;
        const char* conception;
        const char* signs[3]; // LAdam, LEva, LNasco; "" with no icon beside it
        const char* fullAdam;
        const char* fullEva;
    };
    // The first two rows stand on either side of a birthday: on 24.10.2007 the father is 33, on
    // 23.10.2007 still 32. Without a valid conception day both ages are empty while the signs of
    // the parents stay. A conception on 01.01.0001 plus 266 days is 24.09.0001, hence Весы.
    const Row rows[] = {
        {"24.10.1974", "19.11.1976", "24.10.2007", {"Скорпион", "Скорпион", "Рак"}, "Полных лет: 33", "Полных лет: 30"},
        {"24.10.1974", "19.11.1976", "23.10.2007", {"Скорпион", "Скорпион", "Рак"}, "Полных лет: 32", "Полных лет: 30"},
        {"31.02.2001", "19.11.1976", "24.10.2007", {"", "Скорпион", "Рак"}, "", "Полных лет: 30"},
        {"24.10.1974", "29.02.2023", "24.10.2007", {"Скорпион", "", "Рак"}, "Полных лет: 33", ""},
        {"24.10.1974", "19.11.1976", "31.02.2001", {"Скорпион", "Скорпион", ""}, "", ""},
        {"24.10.1974", "19.11.1976", "", {"Скорпион", "Скорпион", ""}, "", ""},
        {"", "19.11.1976", "24.10.2007", {"", "Скорпион", "Рак"}, "", "Полных лет: 30"},
        // Both parents born after the conception date.
        {"24.10.1974",
         "19.11.1976",
         "01.01.0001",
         {"Скорпион", "Скорпион", "Весы"},
         "Еще не родился",
         "Еще не родилась"},
        {"24.10.1974", "19.11.1976", "20.11.1975", {"Скорпион", "Скорпион", "Лев"}, "Полных лет: 1", "Еще не родилась"},
        {"01.01.0001",
         "19.11.1976",
         "24.10.2007",
         {"Козерог", "Скорпион", "Рак"},
         "Полных лет: 2006",
         "Полных лет: 30"},
    };
    // These three arrays and `texts` below run in parallel: index 0 is the father, 1 the mother, 2
    // the child.
    const char* const editors[] = {"DateFater", "DateMutter", "DateX"};
    const char* const signLabels[] = {"LAdam", "LEva", "LNasco"};
    const char* const icons[] = {"ImageAdam", "ImageEva", "ImageNasco"};
    startWindow();
    for (const Row& row : rows) {
        const char* const texts[] = {row.father, row.mother, row.conception};
        SCOPED_TRACE(std::string(row.father) + "|" + row.mother + "|" + row.conception);
        for (int i = 0; i < 3; ++i) {
            DateEdit* editor = find<DateEdit>(editors[i]);
            editor->clear();
            // The text arrives key by key, so the field passes through incomplete dates; the
            // checks look at the state after the last key.
            QTest::keyClicks(editor, QString::fromLatin1(texts[i]));
        }
        // The checks wait until all three fields are filled, because an age depends on a birth
        // date and on the conception date together.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(editors[i]);
            const DateEdit* editor = find<DateEdit>(editors[i]);
            // An empty field is not marked, although it gives no sign either; the mark is for a
            // text that is there and names no day.
            const bool noDate = *texts[i] != '\0' && !parseDateText(QString::fromLatin1(texts[i]));
            EXPECT_EQ(editor->isMarkedNoDate(), noDate);
            EXPECT_EQ(editor->accessibleDescription().startsWith("Такой даты нет. "), noDate);
            EXPECT_EQ(text(signLabels[i]), QString::fromUtf8(row.signs[i]));
            EXPECT_EQ(find<QLabel>(icons[i])->pixmap().isNull(), *row.signs[i] == '\0');
        }
        EXPECT_EQ(text("FullAdam"), QString::fromUtf8(row.fullAdam));
        EXPECT_EQ(text("FullEva"), QString::fromUtf8(row.fullEva));
    }
}

TEST_F(WindowTest, AForecastBlocksNextUntilDataXChanges) {
    startWindow();
    typeAlias("Адам-Ева");
    setDate("DateX", "15.05.2007");
    click("btOK");
    // Input changes re-enable "Проверить", but "Далее" stays off while DataX is the searched day.
    setDate("DateMutter", "20.11.1976");
    EXPECT_TRUE(enabled("btOK"));
    EXPECT_FALSE(enabled("btForward"));
    setDate("DateX", "16.05.2007");
    // 16.05.2007 is no longer the searched 15.05.2007, so the search can go on from it.
    EXPECT_TRUE(enabled("btForward"));
}

TEST_F(WindowTest, TodayButtonRestartsThePlanning) {
    startWindow();
    typeAlias("Адам-Ева");
    setDate("DateX", "15.05.2007");
    setDate("PData", "01.01.2007");
    click("btOK");
    // Without a result at this point the check for an empty label further down would prove
    // nothing.
    ASSERT_FALSE(text("Result").isEmpty());
    click("btNow");
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "14.12.2026");
    EXPECT_EQ(find<DateEdit>("PData")->text(), "14.12.2026");
    // Today becomes the searched day as well as DataX. The two are equal, and that is why
    // btForward is off below while btOK is on.
    EXPECT_EQ(window->searchDate(), dateOf("14.12.2026"));
    EXPECT_EQ(text("Result"), "");
    EXPECT_TRUE(enabled("btOK"));
    EXPECT_FALSE(enabled("btForward"));
}

TEST_F(WindowTest, ChangingTheWishedSexRestartsThePlanning) {
    startWindow();
    typeAlias("Адам-Ева");
    setDate("DateX", "15.05.2007");
    click("btOK");
    QComboBox* wish = find<QComboBox>("BebiName");
    wish->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice by the user, so
    // the test emits it itself.
    emit wish->activated(1); // a choice from the list
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "14.12.2026");
    EXPECT_EQ(text("Result"), "");
    EXPECT_FALSE(enabled("btForward"));

    // The first restart left today's date in the field. Both dates are moved away from it again,
    // or the second restart could not be told from no restart.
    setDate("DateX", "15.05.2007");
    setDate("PData", "01.01.2007");
    QTest::keyClicks(wish->lineEdit(), "x"); // typing counts as well
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "14.12.2026");
    EXPECT_EQ(find<DateEdit>("PData")->text(), "14.12.2026");
}

TEST_F(WindowTest, SettingTheWishedSexFromCodeRestartsNothing) {
    startWindow();
    setDate("DateX", "15.05.2007");
    // The index changes without activated() or a typed key, so DataX must keep its date.
    // Restarting on a mere index change would break this.
    find<QComboBox>("BebiName")->setCurrentIndex(1);
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "15.05.2007");
}
