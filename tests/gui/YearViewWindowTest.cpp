// The year view from the main window: nothing of it before it is opened, the button on "Периоды" reached by the
// keyboard, the entries it follows, and a chosen day taken as "ДатаХ" with the data-entry rules.
#include "AccessibleEvents.h"
#include "WindowFixture.h"

#include "app/YearViewLink.h"
#include "yearview/YearData.h"
#include "yearview/YearGrid.h"
#include "yearview/YearWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <widgets/DateEdit.h>

namespace {
YearWindow* openYearWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* year = qobject_cast<YearWindow*>(top); year && year->isVisible())
            return year;
    return nullptr;
}
} // namespace

class YearViewWindowTest : public WindowTest {
protected:
    YearWindow* openFromPeriodsPage() {
        find<QTabWidget>("DateControl")->setCurrentIndex(1);
        // From the start date by Tab, then Enter, as a keyboard user opens it.
        DateEdit* start = find<DateEdit>("PData");
        start->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), find<QWidget>("btYearView"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return openYearWindow();
    }
};

TEST_F(YearViewWindowTest, NothingOfTheViewIsMadeBeforeItOpens) {
    startWindow();
    EXPECT_EQ(window->findChild<YearViewLink*>(), nullptr);
    EXPECT_EQ(openYearWindow(), nullptr);
    EXPECT_EQ(find<QPushButton>("btYearView")->text().toStdString(), "&Календарь года");
}

TEST_F(YearViewWindowTest, OpensOnThePeriodsPageAndFollowsTheEntries) {
    startWindow();
    setDate("DateX", "15.05.2007");
    YearWindow* year = openFromPeriodsPage();
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->shownYear(), 2007);
    EXPECT_EQ(year->year().inputs().fatherBirth, dateOf("24.10.1974"));
    EXPECT_EQ(year->year().inputs().motherBirth, dateOf("19.11.1976"));
    EXPECT_TRUE(year->year().inputs().wishBoy);

    setDate("DateFater", "24.10.1990");
    EXPECT_EQ(year->year().inputs().fatherBirth, dateOf("24.10.1990"));
    find<QSpinBox>("MinYear")->setValue(16);
    EXPECT_EQ(year->year().inputs().limits.minYear, 16);
    // The mother's date erased: no day of the year has a verdict.
    setDate("DateMutter", "");
    EXPECT_EQ(year->year().inputs().motherBirth, 0);
    EXPECT_EQ(year->year().counts().refused, year->year().dayCount());
    setDate("DateMutter", "19.11.1976");
    EXPECT_EQ(year->year().counts().refused, 0);

    // A second press brings the same window forward.
    click("btYearView");
    EXPECT_EQ(openYearWindow(), year);

    // Closing the main window closes the view, which would otherwise keep the program running.
    window->close();
    EXPECT_FALSE(year->isVisible());
}

TEST_F(YearViewWindowTest, AChosenDayBecomesTheConceptionDate) {
    startWindow();
    typeAlias("Адам-Ева");
    YearWindow* year = openFromPeriodsPage();
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->shownYear(), 2026); // today, the conception date of a first run
    year->goTo(dateOf("15.05.2007"));
    auto* grid = year->findChild<YearGrid*>(QStringLiteral("YearGrid"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(find<DateEdit>("DateX")->text().toStdString(), "15.05.2007");
    // The new date is shown where it is typed.
    EXPECT_EQ(find<QTabWidget>("DateControl")->currentWidget(), find<QWidget>("TabSheet1"));
    // The data-entry rules ran: the sign of the birth date 05.02.2008 and the ages on the day.
    EXPECT_EQ(text("LNasco").toStdString(), "Водолей");
    EXPECT_EQ(text("FullAdam").toStdString(), "Полных лет: 32");
    EXPECT_TRUE(enabled("btOK"));
    click("btOK");
    EXPECT_EQ(text("Result").toStdString(), "мальчик - п.д.р: 05.02.2008   Водолей");
}

// A place and size stored at another scale, or on a screen that is gone, never leaves the view partly off the
// screen's available area, as it is opened and as it is opened again.
TEST_F(YearViewWindowTest, TheViewIsFittedIntoTheScreenWhenItOpens) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        QRect stored;
    } rows[] = {
        {"twice the screen", QRect(area.topLeft(), area.size() * 2)},
        {"partly right and below", QRect(area.right() - 100, area.bottom() - 100, 700, 500)},
        {"taller than the screen", QRect(area.left() + 10, area.top() + 10, 700, area.height() + 300)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        {
            Registry store(*registry);
            store.setRoot(RegistryRoot::LocalMachine);
            ASSERT_TRUE(store.openKey(SettingsKey, true));
            store.writeInteger(QStringLiteral("YearViewLeft"), row.stored.left());
            store.writeInteger(QStringLiteral("YearViewTop"), row.stored.top());
            store.writeInteger(QStringLiteral("YearViewWidth"), row.stored.width());
            store.writeInteger(QStringLiteral("YearViewHeight"), row.stored.height());
        }
        startWindow();
        YearWindow* year = openFromPeriodsPage();
        ASSERT_NE(year, nullptr);
        EXPECT_TRUE(area.contains(year->frameGeometry()))
            << year->frameGeometry().x() << "," << year->frameGeometry().y() << " " << year->frameGeometry().width()
            << "x" << year->frameGeometry().height();
        // Moved off the screen while open, then opened again from the button.
        year->move(area.right() - 50, area.bottom() - 50);
        find<QPushButton>("btYearView")->click();
        EXPECT_TRUE(area.contains(year->frameGeometry()));
        closeWindow();
    }
}

// Choosing a day brings the main window forward with the focus on the conception date, wherever it was before: the
// field says the new date as the screen reader meets it, and nothing says it a second time.
TEST_F(YearViewWindowTest, AChosenDayLeavesTheFocusOnTheConceptionDateWhichSaysIt) {
    startWindow();
    YearWindow* year = openFromPeriodsPage();
    ASSERT_NE(year, nullptr);
    year->goTo(dateOf("15.05.2007"));
    auto* grid = year->findChild<YearGrid*>(QStringLiteral("YearGrid"));
    grid->setFocus();
    const QObject* announcement = window->findChild<QObject*>(QStringLiteral("Announcement"));
    AccessibleEvents events;
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "15.05.2007");
    EXPECT_EQ(find<QTabWidget>("DateControl")->currentWidget(), find<QWidget>("TabSheet1"));
    EXPECT_EQ(window->focusWidget(), find<QWidget>("DateX"));
    // The news of a main window that is not yet in front comes a second later.
    QTest::qWait(1200);
    QStringList said;
    for (const AccessibleEvents::Event& event : events.of(announcement))
        if (event.type == QAccessible::ObjectShow)
            said << event.name;
    EXPECT_EQ(said, QStringList());
}

TEST_F(YearViewWindowTest, ADayForConceptionFromTheListBecomesTheConceptionDateAndGoesToACalendar) {
    startWindow();
    typeAlias("Адам-Ева");
    YearWindow* year = openFromPeriodsPage();
    ASSERT_NE(year, nullptr);
    year->findChild<QCheckBox*>(QStringLiteral("CycleConsidered"))->setChecked(true);
    year->findChild<DateEdit*>(QStringLiteral("CycleLastPeriod"))->setDate(dateOf("01.12.2026"));
    auto* list = year->findChild<QListWidget*>(QStringLiteral("ConceptionDays"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 6);
    // The window under way from today, then the next one in the next year.
    EXPECT_EQ(list->item(0)->text().toStdString(), "14.12.2026 – 15.12.2026: 2 дня, мальчик");
    const QString line = list->item(1)->text();
    ASSERT_EQ(line.toStdString(), "07.01.2027 – 12.01.2027: 6 дней, мальчик");
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(find<DateEdit>("DateX")->text(), line.left(10));
    EXPECT_FALSE(text("LNasco").isEmpty());

    const QString path = folder.filePath(QStringLiteral("дни.ics"));
    boxes.nextFileNames = {path};
    year->findChild<QPushButton*>(QStringLiteral("btConceptionCalendar"))->click();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray calendar = written.readAll();
    EXPECT_TRUE(calendar.contains("(Адам-Ева)\r\n")) << calendar.left(600).toStdString();
    EXPECT_TRUE(calendar.contains("DTSTAMP:" +
                                  clock.nowValue.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1()));
}
