// The window for assistive tools and for the keyboard alone.
#include "AccessibleEvents.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <widgets/DateEdit.h>
#include <widgets/ScrollingPanel.h>

#include <cmath>
#include <functional>

namespace {

// Drives the application's main window with key presses and fixture helpers, then checks what an
// assistive tool would receive: names, roles, states and table headers from QAccessible, the
// widget that has the focus, and the accessible events an action sends. Tests of the keyboard
// begin with startForKeyboard(), which activates the window and puts the focus on the tab bar;
// press(), tabTo() and replaceText() then act on whatever has the focus, so their order matters.
// Tests of announcements create an AccessibleEvents recorder just before the action, mostly let
// queued work run with settle(), and compare the full list of texts, so a missing, doubled or
// stale one fails.
QString accessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

// What a screen reader says for a control: its name, or on Linux, for a list box whose name is its value, the
// label it is labelled by.
QString labelOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return {};
    // The first related label with a non-empty name wins. An empty result means that no label
    // speaks for the widget, and callers then fall back to its own name.
    for (const auto& [label, relation] : face->relations(QAccessible::Label))
        if (!label->text(QAccessible::Name).isEmpty())
            return label->text(QAccessible::Name);
    return {};
}

// Counts the mouse events the application sees, to prove a flow used none.
class MouseWatch : public QObject {
public:
    // A filter on the application object sees an event before the widget it is sent to does, so
    // the watch covers popups and child widgets without being installed on them.
    MouseWatch() { qApp->installEventFilter(this); }
    ~MouseWatch() override { qApp->removeEventFilter(this); }
    int events = 0;

protected:
    // Returns false so that the events still reach their widgets. One click may be counted several
    // times, as a press and a release are separate events and an unhandled one is offered to the
    // parents too; the tests therefore compare the count with zero. Moves and the wheel are not
    // counted.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++events;
            break;
        default:
            break;
        }
        return false;
    }
};

class AccessibilityWindowTest : public WindowTest {
protected:
    QWidget* focus() const { return QApplication::focusWidget(); }
    QString focusName() const {
        if (!focus())
            return QStringLiteral("(none)");
        // The tab widget hands its focus to its tab bar.
        if (focus() == find<QTabWidget>("DateControl")->tabBar())
            return QStringLiteral("DateControl");
        return focus()->objectName();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // A fatal assertion in a helper leaves the helper, not the test. Without a focus widget
        // the failure is recorded, no key is sent, and the calling test goes on.
        ASSERT_NE(focus(), nullptr);
        QTest::keyClick(focus(), key, modifiers);
    }
    // Tabs forward until the control has the focus; fails after a full round without it.
    void tabTo(const char* name) {
        // The name is checked before the key is sent, so a control that already has the focus
        // costs no Tab. The limit of 60 steps ends the search when the control is not in the
        // round; like press(), this fails without stopping the caller.
        for (int step = 0; step < 60; ++step) {
            if (focusName() == QLatin1String(name))
                return;
            press(Qt::Key_Tab);
        }
        FAIL() << "Tab never reaches " << name;
    }
    // Select all, delete, then type, all through the focus widget: the caller must have made sure
    // that the right editor has the focus, or another control loses its text.
    void replaceText(const QString& text) {
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Backspace);
        typeText(focus(), text);
    }
    // Common start of the keyboard tests. Qt reports a focus widget only while one of its windows
    // is active, so the window is made active from within the application too, without relying on
    // a window manager. The focus then goes to the tab widget, which gives the tests one known
    // place to count Tab presses from, and the pending events are handled before the first key.
    void startForKeyboard() {
        startWindow();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        find<QTabWidget>("DateControl")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // The keyboard on the conception date, which holds `date`; its calendar is still closed.
    DateEdit* keyboardOnConceptionDate(const QString& date) {
        startForKeyboard();
        tabTo("DateX");
        auto* editor = find<DateEdit>("DateX");
        // The text is set directly rather than typed, which keeps the focus on the editor and
        // leaves the key presses of a test to the calendar.
        editor->setText(date);
        return editor;
    }
};

// Runs one check over what is visible on each tab page, then with the journal panel and with the
// help open, and collects the offenders so that a failure lists them together. Fixed expectations
// for single controls follow.
TEST_F(AccessibilityWindowTest, EveryFocusableControlHasANameOnEveryTabAndPanel) {
    startWindow();
    auto* tabs = find<QTabWidget>("DateControl");
    QStringList unnamed;
    int checked = 0;
    QStringList sharedNames;
    const auto checkVisible = [&] {
        // Made anew for each view: two controls may share a name as long as they are not visible
        // together, since only then could a listener confuse them.
        QHash<QString, QString> owners;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // Operable: what takes the focus, and a button the mouse presses (a date field's drop-down button).
            const bool operable = (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(widget);
            // A popup's widgets belong to another window, and a widget with a focus proxy passes
            // the focus on, so it is not a stop of its own.
            if (!widget->isVisible() || widget->window() != window.get() || !operable || widget->focusProxy())
                continue;
            ++checked;
            const QString what = widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
            const QString name = accessibleText(widget, QAccessible::Name).trimmed();
            if (name.isEmpty() && labelOf(widget).trimmed().isEmpty())
                unnamed << what;
            // The label goes before the control's own name here, in the order a screen reader is
            // taken to use. A list box named by its value is thus compared by its label, and two
            // boxes with equal values do not clash.
            const QString heard = labelOf(widget).isEmpty() ? name : labelOf(widget);
            if (!heard.isEmpty() && owners.contains(heard) && owners[heard] != what)
                sharedNames << heard + QStringLiteral(": ") + owners[heard] + QStringLiteral(", ") + what;
            owners.insert(heard, what);
        }
    };
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        checkVisible();
    }
    click("btLog");
    checkVisible();
    click("btHelp");
    checkVisible();
    // Controls outside the tab pages are visited again with each view, so the same one can be
    // collected several times.
    unnamed.removeDuplicates();
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
    sharedNames.removeDuplicates();
    EXPECT_TRUE(sharedNames.isEmpty()) << sharedNames.join(QStringLiteral("; ")).toStdString();
    // Guards against an empty run: if the filter above let nothing through, both lists would be
    // empty and the test would pass. The count includes repeated visits.
    EXPECT_GT(checked, 30);

    // Names come from the labels beside the controls, hints from their tooltips.
    EXPECT_EQ(find<QWidget>("Alias")->accessibleName(), QStringLiteral("Псевдоним пары"));
    EXPECT_EQ(labelOf(find<QWidget>("Alias")), QStringLiteral("Псевдоним пары"));
    EXPECT_EQ(accessibleText(find<QWidget>("Alias"), QAccessible::Description),
              QStringLiteral("Внесите или выберите псевдоним для пары Адам-Ева. Не более 20 символов!"));
    EXPECT_EQ(accessibleText(find<QWidget>("DateFater"), QAccessible::Name), QStringLiteral("Адам"));
    EXPECT_EQ(accessibleText(find<QWidget>("PData"), QAccessible::Name), QStringLiteral("отсчитанный от"));
    EXPECT_EQ(accessibleText(find<QWidget>("btYes"), QAccessible::Name), QStringLiteral("Рассчитать период"));
    EXPECT_EQ(accessibleText(find<QWidget>("SavLog"), QAccessible::Name),
              QStringLiteral("Записывать результаты в логфайл"));
    // Checks just that a hint exists; its wording is not fixed here.
    EXPECT_FALSE(accessibleText(find<QWidget>("btNow"), QAccessible::Description).isEmpty());
}

TEST_F(AccessibilityWindowTest, JournalTableAnnouncesItsColumnHeaders) {
    // The journal gets its record before the window starts, and the table is then expected to show
    // exactly that one row.
    writeJournal(QStringLiteral("Default"),
                 {{QStringLiteral("Адам-Ева"), QStringLiteral("мальчик - 05.02.2007 - 19.11.2009"),
                   dateOf("24.10.1974"), dateOf("19.11.1976"), dateOf("19.11.2006")}});
    startWindow();
    click("btLog");
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(find<QWidget>("LogView"));
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    // Fatal, because the cells of row 0 are read below.
    ASSERT_EQ(table->tableInterface()->rowCount(), 1);
    const QStringList expected = {QStringLiteral("№"),   QStringLiteral("Псевдоним"), QStringLiteral("Адам"),
                                  QStringLiteral("Ева"), QStringLiteral("ДатаХ"),     QStringLiteral("Результат")};
    // A screen reader gets a column's header through the cell it stands on, so the headers are
    // asked of the cells and not of the header view. Exactly one header per cell is expected, in
    // the order of the list above.
    for (int column = 0; column < expected.size(); ++column) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(0, column);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->tableCellInterface(), nullptr);
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        ASSERT_EQ(headers.size(), 1) << column;
        EXPECT_EQ(headers.first()->text(QAccessible::Name), expected[column]);
    }
    EXPECT_EQ(table->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Адам-Ева"));
}

TEST_F(AccessibilityWindowTest, TheResultLineIsNamedByItsText) {
    // A label without a name of its own is named by its text, and Qt announces each new text as a name change
    // (QAccessible::NameChanged). The offscreen platform has no assistive bridge to watch that event, so the
    // condition for it is checked here.
    startWindow();
    typeAlias(QStringLiteral("Пара"));
    setDate("DateX", "15.05.2007");
    click("btOK");
    QLabel* result = find<QLabel>("Result");
    EXPECT_TRUE(result->accessibleName().isEmpty());
    EXPECT_EQ(accessibleText(result, QAccessible::Name), QStringLiteral("мальчик - п.д.р: 05.02.2008   Водолей"));
    // The name is taken up by the changing result, so the fixed word that says what the line is
    // goes into the description.
    EXPECT_EQ(accessibleText(result, QAccessible::Description), QStringLiteral("Результат"));
}

TEST_F(AccessibilityWindowTest, EachNewResultLineIsAnnounced) {
    startWindow();
    typeAlias(QStringLiteral("Пара"));
    QLabel* result = find<QLabel>("Result");
    // Keeps the name changes of the result label and drops its other events, in the order they
    // were recorded.
    const auto announced = [result](const AccessibleEvents& events) {
        QStringList names;
        for (const AccessibleEvents::Event& event : events.of(result))
            if (event.type == QAccessible::NameChanged)
                names << event.name;
        return names;
    };
    // Recording starts after the alias has been typed, so what that step may send is not part of
    // the comparison.
    AccessibleEvents events;
    setDate("DateX", "15.05.2007");
    click("btOK");
    // The whole list is compared: one text, sent once. The expected birth lies 266 days after the
    // conception date, 15.05.2007 to 05.02.2008, and so does the one below, 04.02.2007 to
    // 28.10.2007.
    EXPECT_EQ(announced(events), QStringList{QStringLiteral("мальчик - п.д.р: 05.02.2008   Водолей")});
    events.clear();
    // The last day of the girl's period that the planner test expects, 01.01.2007 - 04.02.2007;
    // the boy's period below begins on the next day.
    setDate("DateX", "04.02.2007");
    click("btOK");
    EXPECT_EQ(announced(events), QStringList{QStringLiteral("девочка - п.д.р: 28.10.2007   Скорпион")});
    // The planner's result line is the same line.
    events.clear();
    find<QTabWidget>("DateControl")->setCurrentIndex(1);
    setDate("PData", "01.01.2007");
    click("btYes");
    EXPECT_EQ(announced(events), QStringList{QStringLiteral("мальчик - 05.02.2007 - 18.11.2009")});
}

TEST_F(AccessibilityWindowTest, ForecastWithTheKeyboardAlone) {
    // Created before the window starts, so that the whole flow is watched.
    MouseWatch mouse;
    startForKeyboard();
    ASSERT_EQ(focusName(), QStringLiteral("DateControl"));
    // The data tab from top to bottom.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("DefLog"));
    press(Qt::Key_Tab);
    // Fatal, unlike the check of the stop before it, because replaceText() would otherwise wipe
    // and overwrite a different control.
    ASSERT_EQ(focusName(), QStringLiteral("Alias"));
    replaceText(QStringLiteral("Пара"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("DateFater"));
    replaceText(QStringLiteral("24.10.1974"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("DateMutter"));
    replaceText(QStringLiteral("19.11.1976"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("DateX"));
    replaceText(QStringLiteral("15.5.2007")); // the editor takes the short form too
    press(Qt::Key_Return);                    // the tab's default button, "Проверить"
    EXPECT_EQ(text("Result"), QStringLiteral("мальчик - п.д.р: 05.02.2008   Водолей"));
    // Checking a date also opens the panel, which starts out closed.
    EXPECT_TRUE(window->isPanelOpen());
    // Fatal, as the first record is read next. One press of Return must leave one record, not two.
    ASSERT_EQ(journalRecords().size(), 1u);
    EXPECT_EQ(journalRecords()[0].pairAlias, QStringLiteral("Пара"));
    EXPECT_EQ(mouse.events, 0);
}

TEST_F(AccessibilityWindowTest, PlannerWithTheKeyboardAlone) {
    MouseWatch mouse;
    startForKeyboard();
    // Typing the alias may move the focus, so it is put back on the tab widget before the arrow
    // key, which has to reach the tab bar. The alias itself is not what this test is about; the
    // forecast test enters it by keyboard.
    typeAlias(QStringLiteral("Пара"));
    find<QTabWidget>("DateControl")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right); // the tab bar steps to "Периоды"
    ASSERT_EQ(find<QTabWidget>("DateControl")->currentIndex(), 1);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("BebiName"));
    press(Qt::Key_Down); // "девочки"
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("PData"));
    replaceText(QStringLiteral("01.01.2007"));
    // Key_Enter is the key of the number pad and Key_Return the main one. The test uses both, as
    // Qt sends them as different keys.
    press(Qt::Key_Enter); // "Рассчитать период"
    EXPECT_EQ(text("Result"), QStringLiteral("девочка - 01.01.2007 - 04.02.2007"));
    // Beside the start date "Календарь года"; "Рассчитать период" is now disabled, so the next stop is "Далее";
    // Enter presses the focused button.
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("btYearView"));
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("btForward"));
    press(Qt::Key_Return);
    EXPECT_EQ(text("Result"), QStringLiteral("девочка - 19.11.2009 - 23.10.2010"));
    // Works only if the focus is still on btForward after the Return above, so this also checks
    // that a calculation does not move it.
    press(Qt::Key_Space);
    EXPECT_EQ(text("Result"), QStringLiteral("девочка - 19.11.2012 - 23.10.2014"));
    // One record for each calculated period: the first one and the two steps forward.
    EXPECT_EQ(journalRecords().size(), 3u);
    EXPECT_EQ(mouse.events, 0);
}

// A button that disables itself after its run would hand the focus on to the next control, "Сегодня" or "Далее",
// whose next key resets the dates or runs a search. The focus goes to the date the run read instead.
TEST_F(AccessibilityWindowTest, AButtonThatDisablesItselfLeavesTheFocusOnTheDateItRead) {
    struct Row {
        int tab;
        const char* button;
        Qt::Key key;
        const char* date;
        const char* focusAfter;
    };
    const Row rows[] = {
        {0, "btOK", Qt::Key_Return, "15.05.2007", "DateX"},
        {0, "btOK", Qt::Key_Space, "04.02.2007", "DateX"},
        {1, "btYes", Qt::Key_Return, "01.01.2007", "PData"},
        {1, "btYes", Qt::Key_Space, "01.06.2010", "PData"},
        // "Далее" stays available, so it keeps the focus while it disables "Рассчитать период".
        {1, "btForward", Qt::Key_Return, "01.01.2012", "btForward"},
    };
    startForKeyboard();
    typeAlias(QStringLiteral("Пара"));
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.button) + (row.key == Qt::Key_Space ? " by Space" : " by Enter"));
        find<QTabWidget>("DateControl")->setCurrentIndex(row.tab);
        setDate(row.tab == 0 ? "DateX" : "PData", row.date); // a new date makes the button available again
        find<QTabWidget>("DateControl")->setFocus(Qt::TabFocusReason);
        tabTo(row.button);
        const QString before = find<QLabel>("Result")->text();
        press(row.key);
        ASSERT_NE(find<QLabel>("Result")->text(), before);
        EXPECT_EQ(focusName(), QLatin1String(row.focusAfter));
    }
    // The rested focus is harmless: Enter on the date runs nothing while its button is unavailable.
    const QString shown = find<QLabel>("Result")->text();
    const size_t records = journalRecords().size();
    tabTo("PData");
    press(Qt::Key_Return);
    EXPECT_EQ(find<QLabel>("Result")->text(), shown);
    EXPECT_EQ(journalRecords().size(), records);
}

// The controls of the pages out of view and of the panel are made after the first frame; the focus chain must
// still be one ring through every control that Tab can reach, not two.
TEST_F(AccessibilityWindowTest, EveryControlThatTakesTabIsInTheWindowsOneFocusRing) {
    startWindow();
    QSet<QWidget*> ring;
    // The walk normally ends back at the window. The test for a widget already seen ends it too
    // when the chain closes into a ring that leaves the window out; without it such a chain would
    // loop for ever.
    for (QWidget* step = window->nextInFocusChain(); step != window.get() && !ring.contains(step);
         step = step->nextInFocusChain())
        ring.insert(step);
    QStringList outside;
    for (QWidget* control : window->findChildren<QWidget*>())
        // A list box's popup list is a window of its own.
        if ((control->focusPolicy() & Qt::TabFocus) && control->window() == window.get() && !ring.contains(control))
            outside << (control->objectName().isEmpty() ? control->parentWidget()->objectName()
                                                        : control->objectName());
    // Controls without an object name appear under their parent's name, so that a failure still
    // says where to look.
    EXPECT_EQ(outside, QStringList());
}

TEST_F(AccessibilityWindowTest, TabOrderOfEachTabAndSpaceOnCheckBoxes) {
    startForKeyboard();
    auto* tabs = find<QTabWidget>("DateControl");
    // A tab page and the stops expected after its tab bar. The length of the list sets how many
    // times Tab is pressed, so a list may end before the round does.
    struct Page {
        int index;
        QStringList order;
    };
    // On page 1 btYes is a stop, as no period has been calculated yet; the planner test, which has
    // calculated one, finds it skipped.
    const Page pages[] = {
        {1, {"BebiName", "PData", "btYearView", "btYes", "btForward", "btNow", "btLog", "btHelp"}},
        {4, {"Start", "SavLog", "RandImage", "Attach", "MinYear", "MaxYear", "btNow", "btLog"}},
    };
    for (const Page& page : pages) {
        tabs->setCurrentIndex(page.index);
        // Back to the tab bar for each page; otherwise the count would go on from where the
        // previous page ended.
        tabs->setFocus(Qt::TabFocusReason);
        QStringList seen;
        for (int i = 0; i < page.order.size(); ++i) {
            press(Qt::Key_Tab);
            // A spin box hands its focus to its line edit.
            QWidget* at = focus();
            seen << (at && at->parentWidget() && at->objectName().isEmpty() ? at->parentWidget()->objectName()
                                                                            : focusName());
        }
        EXPECT_EQ(seen, page.order) << page.index;
    }
    tabs->setCurrentIndex(4);
    tabs->setFocus(Qt::TabFocusReason);
    tabTo("SavLog");
    auto* savLog = find<QCheckBox>("SavLog");
    // The state is compared with the one before the key, so the test does not depend on how the
    // box starts.
    const bool before = savLog->isChecked();
    press(Qt::Key_Space);
    EXPECT_NE(savLog->isChecked(), before);
    press(Qt::Key_Return); // no default button on this tab: Enter changes nothing
    EXPECT_NE(savLog->isChecked(), before);
}

TEST_F(AccessibilityWindowTest, DateEditorsOpenTheirCalendarFromTheKeyboard) {
    DateEdit* editor = keyboardOnConceptionDate(QStringLiteral("15.05.2007"));
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->isCalendarShown());
    EXPECT_EQ(accessibleText(editor->calendar(), QAccessible::Name), QStringLiteral("Календарь"));
    // The open calendar takes the focus, so this is now a widget of the popup and no longer the
    // editor. The next keys go to it directly, as it may be gone once Return has closed the
    // calendar.
    QWidget* days = QApplication::focusWidget();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(editor->isCalendarShown());
    // Right moved the choice by one day, from the 15th to the 16th, and Return wrote it into the
    // editor.
    EXPECT_EQ(editor->text(), QStringLiteral("16.05.2007"));
}

} // namespace

// Closed, the panel is out of sight, and Tab goes round the window without ever landing on its controls.
TEST_F(AccessibilityWindowTest, TabNeverLandsInTheClosedPanel) {
    startForKeyboard();
    // Looked up while still closed: the panel object exists then and is merely invisible.
    const QWidget* panel = find<QWidget>("LogHelpPnl");
    EXPECT_FALSE(panel->isVisible());
    // The same number of steps that tabTo() allows for finding a control, checked after every
    // single Tab.
    for (int step = 0; step < 60; ++step) {
        press(Qt::Key_Tab);
        ASSERT_FALSE(panel->isAncestorOf(focus())) << "Tab landed on " << focusName().toStdString();
    }
    // Opening the panel shows that its controls were there to be missed: the round above did not
    // pass just because the panel was empty.
    click("btLog");
    EXPECT_TRUE(find<QWidget>("LogView")->isVisible());
}

namespace {
// Relative luminance as defined by WCAG, from 0 for black to 1 for white: the weights add up to 1,
// with green counting most and blue least.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        // Turns an sRGB channel in the range 0 to 1 into linear light. Very dark values use the
        // straight part of the curve; a value of 0.5 takes the power branch and gives about 0.21,
        // far less than half the light.
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

// The WCAG contrast ratio. The order of the two colours does not matter, since the lighter one is
// put on top. Black on white gives 1.05 / 0.05 = 21 and equal colours give 1; the added 0.05 also
// keeps black from causing a division by zero.
double contrast(const QColor& a, const QColor& b) {
    const double lighter = std::max(luminance(a), luminance(b));
    const double darker = std::min(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Lets the deferred announcements of the last action out.
void settle() {
    // Several rounds, because an event handled in one round can queue work for the next.
    // processEvents() does not wait, so an announcement that hung on a longer timer would not be
    // caught.
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

// The texts spoken through one announcement object. The show event is the one that carries a
// message here, with the text as its name; other events of the object are left out.
QStringList announced(const AccessibleEvents& events, const QObject* announcement) {
    QStringList said;
    for (const AccessibleEvents::Event& event : events.of(announcement))
        if (event.type == QAccessible::ObjectShow)
            said << event.name;
    return said;
}
} // namespace

// Orca takes the nearest frame above a control for its window and drops the focus events of a frame that is not
// active: the window must be the one frame, active, and no container may pose as a window.
TEST_F(AccessibilityWindowTest, TheWindowIsAnActiveWindowAndNoContainerPosesAsOne) {
    startForKeyboard();
    click("btLog");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_TRUE(face->state().active);
    EXPECT_EQ(face->text(QAccessible::Name), ApplicationTitle);
    QStringList posing;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Popups and other real windows may have a window's role, so they are passed over, as is a
        // widget without an accessible interface.
        QAccessibleInterface* part = widget->isWindow() ? nullptr : QAccessible::queryAccessibleInterface(widget);
        if (!part)
            continue;
        // A border is a frame to AT-SPI, as a window is; a layered pane was said again at every step inside a tab.
        switch (part->role()) {
        case QAccessible::Window:
        case QAccessible::Border:
        case QAccessible::Dialog:
        case QAccessible::LayeredPane:
            posing << widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(posing, QStringList());
}

TEST_F(AccessibilityWindowTest, TabAndShiftTabLeaveEachTable) {
    // Two records, because the Down key at the end needs a second row to go to.
    writeJournal(QStringLiteral("Default"),
                 {{QStringLiteral("Адам-Ева"), QStringLiteral("мальчик - 05.02.2007 - 19.11.2009"),
                   dateOf("24.10.1974"), dateOf("19.11.1976"), dateOf("19.11.2006")},
                  {QStringLiteral("Адам-Ева"), QStringLiteral("девочка - 01.01.2007 - 05.02.2007"),
                   dateOf("24.10.1974"), dateOf("19.11.1976"), dateOf("01.01.2007")}});
    startForKeyboard();
    click("btLog");
    auto* tabs = find<QTabWidget>("DateControl");
    tabs->setCurrentWidget(find<QWidget>("TabSheet5"));
    // The choice brings up the second table, sovmest. The journal table stays visible in the panel
    // beside it, so one loop can test both.
    find<QListWidget>("SodBox")->setCurrentRow(12); // "Совместимость знаков"
    for (const char* name : {"LogView", "sovmest"}) {
        auto* table = find<QAbstractItemView>(name);
        ASSERT_TRUE(table->isVisible()) << name;
        // Focus and current cell are set again for each direction, since the key before has just
        // left the table.
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            table->setFocus(Qt::TabFocusReason);
            // Column 1 has a neighbour on both sides. A table that used Tab to move between cells
            // would have somewhere to go in either direction, and would keep the focus.
            table->setCurrentIndex(table->model()->index(0, 1));
            ASSERT_EQ(focus(), table);
            press(Qt::Key_Tab, modifiers);
            EXPECT_NE(focus(), table) << name << (modifiers ? " Shift+Tab" : " Tab");
        }
        // The arrows still move inside.
        table->setFocus(Qt::TabFocusReason);
        table->setCurrentIndex(table->model()->index(0, 1));
        press(Qt::Key_Down);
        EXPECT_EQ(focus(), table);
        EXPECT_EQ(table->currentIndex().row(), 1) << name;
    }
}

TEST_F(AccessibilityWindowTest, TheDeleteKeyOnAChosenJournalRowAsksAsDeleteDoes) {
    writeJournal(QStringLiteral("Default"),
                 {{QStringLiteral("Адам-Ева"), QStringLiteral("мальчик - 05.02.2007 - 19.11.2009"),
                   dateOf("24.10.1974"), dateOf("19.11.1976"), dateOf("19.11.2006")},
                  {QStringLiteral("Пара"), QStringLiteral("девочка - 01.01.2007 - 05.02.2007"), dateOf("24.10.1974"),
                   dateOf("19.11.1976"), dateOf("01.01.2007")}});
    startForKeyboard();
    click("btLog");
    auto* table = find<QAbstractItemView>("LogView");
    table->setFocus(Qt::TabFocusReason);
    // The start is the first row, so the Down key that follows is what makes the choice, as it
    // would for a user.
    table->setCurrentIndex(table->model()->index(0, 0));
    press(Qt::Key_Down); // chooses the second row
    // "Удалить" is the next stop after the table.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), QStringLiteral("btDel"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), table);
    // The answer has to be ready before the key: the question is asked, answered and acted on
    // while press() is still running.
    boxes.setNextAnswer(true);
    press(Qt::Key_Delete);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, QStringLiteral("confirm"));
    // The question counts rows from 1, so the row with index 1 is record 2.
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Вы действительно хотите удалить запись №2 \\ Пара?"));
    // The record that was not chosen must be the one left.
    ASSERT_EQ(journalRecords().size(), 1u);
    EXPECT_EQ(journalRecords()[0].pairAlias, QStringLiteral("Адам-Ева"));
}

TEST_F(AccessibilityWindowTest, EachActionAnnouncesItsResultLine) {
    startWindow();
    typeAlias(QStringLiteral("Пара"));
    const QObject* announcement = window->findChild<QObject*>(QStringLiteral("Announcement"));
    ASSERT_NE(announcement, nullptr);
    // The cast is needed because the query takes a non-const object; nothing is changed through
    // it.
    ASSERT_EQ(QAccessible::queryAccessibleInterface(const_cast<QObject*>(announcement))->role(),
              QAccessible::Notification);
    auto* tabs = find<QTabWidget>("DateControl");
    struct Step {
        const char* what;
        std::function<void()> action;
        QString said; // empty: the result line as shown
    };
    // The steps build on each other and must keep their order: "Далее" needs the period calculated
    // before it, and the last step takes the alias away so that the same button gives a notice
    // instead of a period.
    const Step steps[] = {
        {"Проверить",
         [&] {
             setDate("DateX", "15.05.2007");
             click("btOK");
         },
         QStringLiteral("мальчик - п.д.р: 05.02.2008   Водолей")},
        {"Рассчитать период",
         [&] {
             tabs->setCurrentWidget(find<QWidget>("TabSheet2"));
             setDate("PData", "01.01.2007");
             click("btYes");
         },
         QStringLiteral("мальчик - 05.02.2007 - 18.11.2009")},
        {"Далее", [&] { click("btForward"); }, QString()},
        {"Случайное имя",
         [&] {
             tabs->setCurrentWidget(find<QWidget>("TabSheet4"));
             click("RandomName");
         },
         QString()},
        {"Далее без псевдонима",
         [&] {
             // The prompt text in the alias field counts as having no alias.
             typeAlias(AliasPrompt);
             tabs->setCurrentWidget(find<QWidget>("TabSheet2"));
             click("btForward");
         },
         AliasFirstNotice},
    };
    for (const Step& step : steps) {
        AccessibleEvents events;
        step.action();
        settle();
        // Read after the action, because the text of a step without a fixed expectation is known
        // only from the label it has just filled.
        const QString expected = step.said.isEmpty() ? text("Result") : step.said;
        // Without this, an empty label and an empty announcement would match each other and the
        // step would pass.
        EXPECT_FALSE(expected.isEmpty()) << step.what;
        EXPECT_EQ(announced(events, announcement), QStringList{expected}) << step.what;
    }
}

TEST_F(AccessibilityWindowTest, TheSignTextIsReadAsShownAndTheKeyboardStopsAndScrollsIt) {
    startForKeyboard();
    find<QTabWidget>("DateControl")->setCurrentWidget(find<QWidget>("TabSheet5"));
    auto* list = find<QListWidget>("SodBox");
    auto* panel = find<ScrollingPanel>("SodText");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(panel);
    ASSERT_NE(face, nullptr);
    QString previous;
    // Two signs, so that the name is seen to change with the choice. The first comparison is with
    // an empty string and just shows that there is a text.
    for (int sign : {0, 5}) {
        list->setCurrentRow(sign);
        ASSERT_TRUE(panel->isActive());
        ASSERT_FALSE(panel->lines().isEmpty());
        EXPECT_EQ(face->role(), QAccessible::StaticText);
        // The accessible name is the whole text with its line breaks as laid out in the panel, not
        // just the part in view.
        EXPECT_EQ(face->text(QAccessible::Name), panel->lines().join(QLatin1Char('\n'))) << sign;
        EXPECT_NE(face->text(QAccessible::Name), previous);
        previous = face->text(QAccessible::Name);
    }
    // Takes the scrolling off the timer, so that between two readings of the position the text
    // moves by key presses alone.
    panel->setTimerDriven(false);
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), panel);
    press(Qt::Key_Space);
    EXPECT_TRUE(panel->isPaused());
    // Taken while paused, as the base for the key steps. Down reads on, so the text moves up and
    // its top gets smaller: two presses give top - 2 lines, and one Up then leaves top - 1 line.
    const int top = panel->textTop();
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(panel->textTop(), top - 2 * panel->lineHeight());
    press(Qt::Key_Up);
    EXPECT_EQ(panel->textTop(), top - panel->lineHeight());
    press(Qt::Key_Space);
    EXPECT_FALSE(panel->isPaused());
    // Closed, the panel is a container again; the focus stays until the user moves it.
    list->setCurrentRow(13);
    // The same interface object as before now reports another role: the role follows the panel's
    // state and need not be queried anew.
    EXPECT_EQ(face->role(), QAccessible::Pane);
    EXPECT_EQ(focus(), panel);
    press(Qt::Key_Tab);
    EXPECT_NE(focus(), panel);
    // The panel stops taking the focus only after the focus has left it. Dropping the policy while
    // it still had the focus would push the user on to some other control.
    EXPECT_EQ(panel->focusPolicy(), Qt::NoFocus);
}

// The focus jumped to "Сегодня" when a sign's text had scrolled away, and the next Space reset the dates.
TEST_F(AccessibilityWindowTest, TheFocusStaysWhereItIsWhenASignStopsScrolling) {
    startForKeyboard();
    find<QTabWidget>("DateControl")->setCurrentWidget(find<QWidget>("TabSheet5"));
    auto* list = find<QListWidget>("SodBox");
    auto* panel = find<ScrollingPanel>("SodText");
    panel->setTimerDriven(false);
    const auto scrollAway = [panel] {
        // Runs the text to its end by hand instead of waiting for the timer. The limit keeps a
        // panel that does not stop from hanging the test; the assertion after each call then
        // reports it.
        for (int step = 0; step < 100000 && panel->isActive(); ++step)
            panel->step();
    };
    list->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    ASSERT_TRUE(panel->isActive());
    scrollAway();
    ASSERT_FALSE(panel->isActive());
    // First case: the user is still in the list when the text ends.
    EXPECT_EQ(focus(), list);

    press(Qt::Key_Down);
    ASSERT_TRUE(panel->isActive());
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), panel);
    // Second case: the user is on the panel itself, which becomes inactive under the focus and
    // still has to keep it.
    scrollAway();
    ASSERT_FALSE(panel->isActive());
    EXPECT_EQ(focus(), panel);
}

TEST_F(AccessibilityWindowTest, PausingAndResumingASignIsAnnounced) {
    startForKeyboard();
    find<QTabWidget>("DateControl")->setCurrentWidget(find<QWidget>("TabSheet5"));
    find<QListWidget>("SodBox")->setCurrentRow(2);
    auto* panel = find<ScrollingPanel>("SodText");
    panel->setTimerDriven(false);
    panel->setFocus(Qt::TabFocusReason);
    const QObject* announcement = window->findChild<QObject*>(QStringLiteral("Announcement"));
    // The order matters, as the same key does both: the first Space stops the running text and the
    // second starts it again. A new recorder for each press keeps the two messages apart.
    for (const char* said : {"Прокрутка остановлена", "Прокрутка продолжена"}) {
        AccessibleEvents events;
        press(Qt::Key_Space);
        settle();
        EXPECT_EQ(announced(events, announcement), QStringList{QString::fromUtf8(said)});
    }
}

TEST_F(AccessibilityWindowTest, OpeningAndClosingThePanelIsAnnounced) {
    startForKeyboard();
    const QObject* announcement = window->findChild<QObject*>(QStringLiteral("Announcement"));
    const struct {
        const char* button;
        const char* said;
    } steps[] = {
        {"btLog", "Открыт логфайл"},   {"btHelp", "Открыта справка"}, {"btHelp", "Панель закрыта"},
        {"btHelp", "Открыта справка"}, {"btHide", "Панель закрыта"},
    };
    for (const auto& step : steps) {
        AccessibleEvents events;
        find<QAbstractButton>(step.button)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        settle();
        EXPECT_EQ(announced(events, announcement), QStringList{QString::fromUtf8(step.said)}) << step.button;
    }
    // F1 opens the help from anywhere; the panel showing the journal turns to the help.
    const struct {
        const char* before;
        const char* said;
    } helpKeys[] = {{"btHide", "Открыта справка"}, {"btLog", "Открыта справка"}};
    for (const auto& step : helpKeys) {
        find<QAbstractButton>(step.before)->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Return);
        find<QWidget>("DateControl")->setFocus(Qt::TabFocusReason);
        settle();
        AccessibleEvents events;
        press(Qt::Key_F1);
        settle();
        ASSERT_TRUE(window->isPanelOpen()) << step.before;
        EXPECT_EQ(announced(events, announcement), QStringList{QString::fromUtf8(step.said)}) << step.before;
    }
}

// Choosing a heading of the contents scrolled the help, but a screen reader went on from the text cursor.
TEST_F(AccessibilityWindowTest, AHeadingOfTheContentsMovesTheHelpsTextCursor) {
    startForKeyboard();
    click("btHelp");
    auto* contents = find<QListWidget>("LinkBox");
    auto* memo = find<QPlainTextEdit>("Memo");
    ASSERT_GT(contents->count(), 2);
    // Down the text, on to its last heading and back up, so that the cursor is moved in both
    // directions. The assertion above makes sure that row 2 exists.
    for (int row : {2, contents->count() - 1, 1}) {
        contents->setCurrentRow(row);
        const QTextCursor cursor = memo->textCursor();
        // From the cursor to the end of its line: the cursor must stand before the heading itself,
        // not merely somewhere in its line. Case is ignored, as the text and the contents may
        // write a heading differently.
        const QString line = cursor.block().text().mid(cursor.positionInBlock());
        EXPECT_EQ(line.trimmed().toLower(), contents->item(row)->text().toLower()) << row;
        // The point lies just inside the top left corner of the view, so the heading must also be
        // the line shown at the top.
        EXPECT_EQ(memo->cursorForPosition(QPoint(4, 4)).blockNumber(), cursor.blockNumber()) << row;
    }
}

TEST_F(AccessibilityWindowTest, TheTabBarShowsItsFocusMarkAtStart) {
    startWindow();
    QApplication::setActiveWindow(window.get());
    settle();
    QTabBar* tabs = find<QTabWidget>("DateControl")->tabBar();
    // No focus is set by the test here: the window has to put it on the tab bar by itself.
    ASSERT_EQ(focus(), tabs);
    ASSERT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange));
    const QImage marked = tabs->grab().toImage();
    // With this attribute off, Qt's styles may leave out the focus mark. If the two pictures were
    // equal, the mark would not have been visible in the first one, even though the focus was
    // there.
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    EXPECT_NE(tabs->grab().toImage(), marked);
}

TEST_F(AccessibilityWindowTest, TheHomeLinkIsALinkThatEnterOpens) {
    startForKeyboard();
    tabTo("lbHome");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(focus());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Link);
    // The name is the address as shown, while the call below is checked against the full URL that
    // is opened.
    EXPECT_EQ(face->text(QAccessible::Name), window->homePage());
    press(Qt::Key_Return);
    // The fixture's shell records the request, and the list holds it once, so one Return opens the
    // page one time.
    EXPECT_EQ(shell.calls, QStringList{QStringLiteral("open ") + window->homePageUrl().toString()});
}

TEST_F(AccessibilityWindowTest, ChosenRowsAndEntriesHaveAContrastOfAtLeastFourAndAHalf) {
    startWindow();
    click("btLog");
    int views = 0;
    // The search goes through the whole widget tree and does not ask for visibility, so views that
    // are not on screen are checked as well.
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        // Both groups, because a chosen row is still drawn as chosen when the window is not
        // active, with colours of its own. The limit of 4.5 is the WCAG minimum for text of normal
        // size.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QPalette palette = view->palette();
            EXPECT_GE(
                contrast(palette.color(group, QPalette::Highlight), palette.color(group, QPalette::HighlightedText)),
                4.5)
                << view->objectName().toStdString() << " " << group;
        }
        ++views;
    }
    // Makes sure that the loop had views to check.
    EXPECT_GT(views, 3);
}

TEST_F(AccessibilityWindowTest, TheCalendarNamesItsPartsAndSaysTheMonthAndTheDay) {
    DateEdit* editor = keyboardOnConceptionDate(QStringLiteral("15.05.2007"));
    const QObject* news = nullptr;
    // Recording starts before the calendar opens, as opening it is the first thing announced. The
    // object that speaks is looked up afterwards; the recorder can still give its earlier events.
    AccessibleEvents events;
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->isCalendarShown());
    QWidget* popup = editor->calendar()->window();
    QStringList unnamed;
    for (QWidget* part : popup->findChildren<QWidget*>()) {
        const bool operable = (part->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(part);
        if (part->isVisible() && operable && !part->focusProxy() &&
            accessibleText(part, QAccessible::Name).trimmed().isEmpty())
            unnamed << part->metaObject()->className() + QStringLiteral(" ") + part->objectName();
        // The announcement object of the calendar has no object name, so it is found by its role
        // among the popup's widgets.
        if (part->objectName().isEmpty() &&
            QAccessible::queryAccessibleInterface(part)->role() == QAccessible::Notification)
            news = part;
    }
    EXPECT_EQ(unnamed, QStringList());
    ASSERT_NE(news, nullptr);
    settle();
    // Opening says the month and the day in one message, so that neither cuts the other off.
    EXPECT_EQ(announced(events, news), QStringList{QStringLiteral("май 2007. вторник, 15 мая 2007")});
    events.clear();
    QWidget* days = QApplication::focusWidget();
    QTest::keyClick(days, Qt::Key_Right);
    settle();
    // Within the same month the day alone is said; the month would only be repeated.
    EXPECT_EQ(announced(events, news), QStringList{QStringLiteral("среда, 16 мая 2007")});
    events.clear();
    QTest::keyClick(days, Qt::Key_PageDown);
    settle();
    // Page Down goes to the same day of the next month, from 16 May to 16 June, and as the month
    // has changed it is said again before the day.
    EXPECT_EQ(announced(events, news), QStringList{QStringLiteral("июнь 2007. суббота, 16 июня 2007")});
    // Closes the calendar, so that no popup is left open when the test ends.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// Qt's day grid headed its columns 1 to 7, and Orca said "5 column header 15" for a Friday.
TEST_F(AccessibilityWindowTest, TheCalendarsColumnsAreHeadedByTheirWeekdays) {
    DateEdit* editor = keyboardOnConceptionDate(QStringLiteral("15.05.2007"));
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(editor->isCalendarShown());
    QWidget* days = QApplication::focusWidget();
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(days);
    ASSERT_NE(grid, nullptr);
    QAccessibleTableInterface* table = grid->tableInterface();
    ASSERT_NE(table, nullptr);
    // The bridge to the screen reader asks the first row of a column for the column's header.
    QStringList headers, descriptions;
    for (int column = 0; column < table->columnCount(); ++column) {
        QAccessibleInterface* top = table->cellAt(0, column);
        ASSERT_NE(top, nullptr);
        const QList<QAccessibleInterface*> header = top->tableCellInterface()->columnHeaderCells();
        // A column without a header adds an empty string, so the lists keep one entry per column
        // and a failure shows which one is missing.
        headers << (header.isEmpty() ? QString() : header.first()->text(QAccessible::Name));
        descriptions << table->columnDescription(column);
    }
    // The week begins with Monday, so Wednesday is column 2.
    const QStringList week = {"понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"};
    EXPECT_EQ(headers, week);
    EXPECT_EQ(descriptions, week);

    QTest::keyClick(days, Qt::Key_Right);
    settle();
    QAbstractItemModel* model = static_cast<QTableView*>(days)->model();
    // Row 0 is left out, being the one asked for the headers above. The other cells must still
    // read exactly as the model has them.
    for (int row = 1; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            EXPECT_EQ(table->cellAt(row, column)->text(QAccessible::Name), model->index(row, column).data().toString())
                << row << " " << column;
    // Right has moved from the 15th to the 16th, and the grid must give that very cell as the one
    // with the focus.
    QAccessibleInterface* day = grid->focusChild();
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->text(QAccessible::Name), "16");
    EXPECT_EQ(day->role(), QAccessible::Cell);
    EXPECT_TRUE(day->state().focused);
    // A table view's focus event names its cell as (row + 1) * (columns + 1) + column + 1, counting places for its
    // header row and column even when they are hidden, as the calendar's are: Orca read other days before.
    const QModelIndex current = static_cast<QTableView*>(days)->currentIndex();
    // With 7 columns, a cell in row 3 and column 2 is entry (3 + 1) * 8 + 2 + 1 = 35. Leaving out
    // the hidden header places would give 3 * 7 + 2 = 23, which is a different day.
    const int entry = (current.row() + 1) * (table->columnCount() + 1) + current.column() + 1;
    // Both directions have to agree with the number in the event: from the number to the cell, and
    // from the cell back to the number.
    EXPECT_EQ(grid->child(entry), day);
    EXPECT_EQ(grid->indexOfChild(day), entry);
    EXPECT_EQ(day->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), "среда");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

// In a list box's drop-down, Orca said "List with 53 items" and no entry until an arrow moved; an entry chosen there
// was said twice, as the box's value when it took the focus back and again as an announcement.
TEST_F(AccessibilityWindowTest, AListBoxsDropDownNamesItsEntryOnOpeningAndAChoiceIsSaidOnce) {
    startForKeyboard();
    find<QTabWidget>("DateControl")->setCurrentWidget(find<QWidget>("TabSheet4"));
    const QObject* announcement = window->findChild<QObject*>(QStringLiteral("Announcement"));
    auto* box = find<QComboBox>("List");
    ASSERT_GT(box->count(), 3);
    box->setCurrentIndex(3);
    box->setFocus(Qt::TabFocusReason);
    AccessibleEvents events;
    press(Qt::Key_Down, Qt::AltModifier);
    settle();
    ASSERT_TRUE(box->view()->isVisible());
    QStringList focused;
    for (const AccessibleEvents::Event& event : events.of(box->view()))
        if (event.type == QAccessible::Focus)
            focused << event.name;
    EXPECT_EQ(focused.value(focused.size() - 1), box->itemText(3));
    QTest::keyClick(box->view(), Qt::Key_Up);
    QTest::keyClick(box->view(), Qt::Key_Return);
    settle();
    ASSERT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->currentIndex(), 2);
    EXPECT_EQ(announced(events, announcement), QStringList());
}

// A list box makes its drop-down when first needed, so the drop-down's watch begins only as the box is used. One
// opened first by the mouse, on a box that never had the focus, or by a screen reader's action, names its entry too.
TEST_F(AccessibilityWindowTest, ADropDownOpenedFirstByTheMouseOrAScreenReaderNamesItsEntry) {
    startForKeyboard();
    find<QTabWidget>("DateControl")->setCurrentWidget(find<QWidget>("TabSheet4"));
    const auto lastFocused = [](const AccessibleEvents& events, QComboBox* box) {
        QStringList focused;
        for (const AccessibleEvents::Event& event : events.of(box->view()))
            if (event.type == QAccessible::Focus)
                focused << event.name;
        return focused.value(focused.size() - 1);
    };
    auto* byMouse = find<QComboBox>("Pol");
    auto* byReader = find<QComboBox>("Tip");
    for (QComboBox* box : {byMouse, byReader}) {
        ASSERT_FALSE(box->hasFocus());
        box->setCurrentIndex(box->count() - 1);
    }
    {
        AccessibleEvents events;
        QTest::mousePress(byMouse, Qt::LeftButton);
        settle();
        ASSERT_TRUE(byMouse->view()->isVisible());
        EXPECT_EQ(lastFocused(events, byMouse), byMouse->currentText());
        QTest::keyClick(byMouse->view(), Qt::Key_Escape);
        settle();
    }
    {
        AccessibleEvents events;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(byReader);
        ASSERT_NE(face, nullptr);
        ASSERT_NE(face->actionInterface(), nullptr);
        face->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        settle();
        ASSERT_TRUE(byReader->view()->isVisible());
        EXPECT_EQ(lastFocused(events, byReader), byReader->currentText());
        QTest::keyClick(byReader->view(), Qt::Key_Escape);
        settle();
    }
}

// Orca 43 speaks a text field's line as its text-attribute runs cover it; Qt 6.4's runs of a line edit end where
// they start, and Orca said "15.05.200" for "15.05.2007". A line edit's text is one run, and the rest of its text
// interface still reads and edits the field.
TEST_F(AccessibilityWindowTest, ADateFieldsTextIsOneAttributeRunAndStaysReadableAndEditable) {
    startWindow();
    setDate("DateX", "15.05.2007");
    auto* editor = find<DateEdit>("DateX");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(editor);
    ASSERT_NE(face, nullptr);
    QAccessibleTextInterface* text = face->textInterface();
    ASSERT_NE(text, nullptr);
    for (int offset : {0, 4, 9}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << offset;
        EXPECT_EQ(end, 10) << offset;
    }
    EXPECT_EQ(face->role(), QAccessible::EditableText);
    EXPECT_TRUE(face->state().editable);
    EXPECT_EQ(face->text(QAccessible::Value), "15.05.2007");
    EXPECT_EQ(text->text(0, text->characterCount()), "15.05.2007");
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), "15.05.2007");
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 10));
    editor->selectAll();
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 10));
    text->setCursorPosition(3);
    EXPECT_EQ(text->cursorPosition(), 3);
    EXPECT_EQ(text->selectionCount(), 0);
    QAccessibleEditableTextInterface* editing = face->editableTextInterface();
    ASSERT_NE(editing, nullptr);
    editing->replaceText(0, 5, QStringLiteral("16.08"));
    EXPECT_EQ(editor->text(), "16.08.2007");
    EXPECT_EQ(find<QLabel>("LNasco")->text(), "Телец"); // the program took the new date: birth 09.05.2008

    // Every other line edit too: Qt's file dialog said "Календарь 2027.pn" for "Календарь 2027.png".
    QLineEdit plain(window.get());
    plain.setText(QStringLiteral("Календарь 2027.png"));
    QAccessibleTextInterface* plainText = QAccessible::queryAccessibleInterface(&plain)->textInterface();
    ASSERT_NE(plainText, nullptr);
    plainText->attributes(5, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 18));
}

// Qt 6.4 gives Orca no way to read a list box's entry: it said "Пол combo box" and nothing when an arrow changed it.
TEST_F(AccessibilityWindowTest, AListBoxShowsItsEntryAsTextAndSaysANewOne) {
    startForKeyboard();
    find<QTabWidget>("DateControl")->setCurrentWidget(find<QWidget>("TabSheet4"));
    const QObject* announcement = window->findChild<QObject*>(QStringLiteral("Announcement"));
    for (const char* name : {"Pol", "Tip"}) {
        auto* box = find<QComboBox>(name);
        ASSERT_FALSE(box->isEditable()) << name;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::ComboBox);
        ASSERT_NE(face->textInterface(), nullptr) << name;
        EXPECT_EQ(face->textInterface()->text(0, face->textInterface()->characterCount()), box->currentText());
        box->setFocus(Qt::TabFocusReason);
        AccessibleEvents events;
        press(box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
        settle();
        // Orca 43 finds no position in a closed box (Qt 6.4 gives it no selection to count from): the news says it.
        EXPECT_EQ(
            announced(events, announcement),
            QStringList{
                QStringLiteral("%1, %2 из %3").arg(box->currentText()).arg(box->currentIndex() + 1).arg(box->count())})
            << name;
        EXPECT_EQ(face->textInterface()->text(0, face->textInterface()->characterCount()), box->currentText());
    } // Those with a line edit keep Qt's own, which gives Orca the line edit to read.
    // The entries are the box's child list, as in Qt's own list box.
    for (const char* name : {"Pol", "Tip", "List"}) {
        auto* box = find<QComboBox>(name);
        ASSERT_FALSE(box->isEditable()) << name;
        box->setCurrentIndex(box->count() - 1);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        ASSERT_EQ(face->childCount(), 1) << name;
        QAccessibleInterface* entries = face->child(0);
        ASSERT_NE(entries, nullptr) << name;
        EXPECT_EQ(entries->role(), QAccessible::List) << name;
        EXPECT_EQ(entries->parent(), face) << name;
        EXPECT_EQ(face->indexOfChild(entries), 0) << name;
        EXPECT_EQ(entries->childCount(), box->count()) << name;
        QStringList names;
        for (int i = 0; i < entries->childCount(); ++i)
            names << entries->child(i)->text(QAccessible::Name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(names, items) << name;
        EXPECT_EQ(face->text(QAccessible::Value), box->currentText()) << name;
    }
    find<QTabWidget>("DateControl")->setCurrentWidget(find<QWidget>("TabSheet2"));
    for (const char* name : {"Alias", "DefLog", "BebiName"}) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(find<QComboBox>(name));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->textInterface(), nullptr) << name;
        EXPECT_GE(face->childCount(), 1) << name;
    }
}
