// The window driven as a user drives it: dates typed into the editors, buttons clicked.
#include "WindowFixture.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <widgets/DateEdit.h>

namespace {
struct ForecastRow {
    const char* father;
    const char* mother;
    const char* conception;
    const char* line;
};

const ForecastRow forecastRows[] = {
    {"24.10.1974", "19.11.1976", "15.05.2007", "мальчик - п.д.р: 19.02.2008   Водолей"},
    {"24.10.1974", "19.11.1976", "04.02.2007", "девочка - п.д.р: 11.11.2007   Скорпион"},
    {"24.10.1974", "19.11.1976", "05.02.2007", "мальчик - п.д.р: 12.11.2007   Скорпион"},
    {"24.10.1974", "19.11.1976", "19.11.2006", "девочка - п.д.р: 26.08.2007   Дева"},
    {"24.10.1974", "19.11.1976", "20.10.2006", "мальчик - п.д.р: 27.07.2007   Лев"},
    {"24.10.1974", "19.11.1976", "18.11.2009", "мальчик - п.д.р: 25.08.2010   Дева"},
    {"24.10.1974", "19.11.1976", "19.11.2009", "девочка - п.д.р: 26.08.2010   Дева"},
    {"15.06.1970", "10.03.1978", "01.04.2006", "девочка - п.д.р: 06.01.2007   Козерог"},
    {"24.10.1974", "01.01.2010", "01.05.2008", "мальчик - п.д.р: 05.02.2009   Водолей"},
    {"02.01.1917", "19.11.1976", "01.01.2007", "девочка - п.д.р: 08.10.2007   Весы"},
    // Refusals: 16 full years; exactly 90 full years.
    {"24.10.1990", "19.11.1976", "15.05.2007", "Отцу еще нет 18 лет!"},
    {"01.01.1917", "19.11.1976", "01.01.2007", "Отцу больше 90 лет!"},
    // The last conception day whose birth the calendar holds, and the days after it.
    {"01.01.9970", "01.01.9975", "26.03.9999", "девочка - п.д.р: 31.12.9999   Козерог"},
    {"01.01.9970", "01.01.9975", "27.03.9999", "Дата родов выходит за 31.12.9999, конец календаря!"},
    {"01.01.9970", "01.01.9975", "31.12.9999", "Дата родов выходит за 31.12.9999, конец календаря!"},
};
} // namespace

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
    EXPECT_EQ(text("Result"), "Result");
    EXPECT_EQ(text("LAdam"), "Скорпион");
    EXPECT_EQ(text("FullAdam"), "Полных лет: 52");
    EXPECT_EQ(text("LEva"), "Скорпион");
    EXPECT_EQ(text("FullEva"), "Полных лет: 50");
    EXPECT_EQ(text("LNasco"), "Дева"); // 14.12.2026 + 280 days = 20.09.2027
    EXPECT_FALSE(find<QLabel>("ImageAdam")->pixmap().isNull());
    // The prompt is no alias, so a journalled forecast cannot start yet; planning can.
    EXPECT_FALSE(enabled("btOK"));
    EXPECT_TRUE(enabled("btYes"));
    EXPECT_TRUE(enabled("btForward"));
    EXPECT_TRUE(enabled("btLog"));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(WindowTest, ForecastsEnteredThroughTheEditorsGiveTheirResultLines) {
    startWindow();
    for (const ForecastRow& row : forecastRows) {
        SCOPED_TRACE(row.conception);
        boxes.shown.clear();
        typeAlias("Адам-Ева");
        setDate("DateFater", row.father);
        setDate("DateMutter", row.mother);
        setDate("DateX", row.conception);
        click("btOK");
        EXPECT_EQ(text("Result"), QString::fromUtf8(row.line));
        EXPECT_FALSE(enabled("btOK"));
        EXPECT_EQ(window->searchDate(), dateOf(row.conception));
        const bool refusal = isRefusalLine(QString::fromUtf8(row.line));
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
    find<QSpinBox>("MinYear")->setValue(20);
    typeAlias("Адам-Ева");
    setDate("DateFater", "24.10.1988"); // 18 full years on DataX
    setDate("DateX", "15.05.2007");
    click("btOK");
    EXPECT_EQ(text("Result"), "Отцу еще нет 20 лет!");
    EXPECT_EQ(messages(), QStringList{"Отцу еще нет 20 лет!"});
}

TEST_F(WindowTest, ButtonsFollowTheEnteredData) {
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

TEST_F(WindowTest, EmptyDatesStillShowSignsAndAges) {
    startWindow();
    setDate("DateX", "01.01.2008");
    find<DateEdit>("DateFater")->clear();
    EXPECT_EQ(text("LAdam"), "Козерог"); // day 0, 30.12.1899
    EXPECT_EQ(text("FullAdam"), "Полных лет: 108");
    setDate("DateFater", "24.10.1974");
    find<DateEdit>("DateX")->clear();
    EXPECT_EQ(text("LNasco"), "Весы"); // 06.10.1900
    EXPECT_EQ(text("FullAdam"), "Полных лет: -75");
    setDate("DateX", "20.03.2007");
    EXPECT_EQ(text("LNasco"), "Козерог");
    setDate("DateX", "23.10.2007");
    EXPECT_EQ(text("FullAdam"), "Полных лет: 32");
    setDate("DateX", "24.10.2007");
    EXPECT_EQ(text("FullAdam"), "Полных лет: 33");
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
    EXPECT_TRUE(enabled("btForward"));
}

TEST_F(WindowTest, TodayButtonRestartsThePlanning) {
    startWindow();
    typeAlias("Адам-Ева");
    setDate("DateX", "15.05.2007");
    setDate("PData", "01.01.2007");
    click("btOK");
    ASSERT_FALSE(text("Result").isEmpty());
    click("btNow");
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "14.12.2026");
    EXPECT_EQ(find<DateEdit>("PData")->text(), "14.12.2026");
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
    emit wish->activated(1); // a choice from the list
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "14.12.2026");
    EXPECT_EQ(text("Result"), "");
    EXPECT_FALSE(enabled("btForward"));

    setDate("DateX", "15.05.2007");
    setDate("PData", "01.01.2007");
    QTest::keyClicks(wish->lineEdit(), "x"); // typing counts as well
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "14.12.2026");
    EXPECT_EQ(find<DateEdit>("PData")->text(), "14.12.2026");
}

TEST_F(WindowTest, SettingTheWishedSexFromCodeRestartsNothing) {
    startWindow();
    setDate("DateX", "15.05.2007");
    find<QComboBox>("BebiName")->setCurrentIndex(1);
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "15.05.2007");
}
