// The habits a desktop user brings: tooltips on the icon buttons, Alt+letter on every tab and button with no letter
// twice on a page, F1 for the help, Shift+F1 for "О программе", and Ctrl+Tab from any control.
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {
// Returns the Alt letter of a label in lower case, so that "&A" and "&a" count as the same key, or
// a null QChar when there is none. QKeySequence decides whether the text has a mnemonic at all;
// the letter is then the one after the first '&', so "По&мощь" gives "м".
QChar mnemonicOf(const QString& text) {
    const qsizetype at = QKeySequence::mnemonic(text).isEmpty() ? -1 : text.indexOf(QLatin1Char('&'));
    return at < 0 || at + 1 >= text.size() ? QChar() : text.at(at + 1).toLower();
}
} // namespace

class DesktopHabitsWindowTest : public WindowTest {
protected:
    QTabWidget* tabs() const { return find<QTabWidget>("DateControl"); }
    void pressOn(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key(key), modifiers);
    }
};

TEST_F(DesktopHabitsWindowTest, TheIconButtonsSayWhatTheyDo) {
    startWindow();
    for (const char* name : {"btNow", "btLog", "btHelp"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(find<QToolButton>(name)->toolTip().isEmpty());
    }
}

// Every page with the panel open: the tabs, the page's buttons and the panel's buttons each have a letter, and no
// letter is used twice among what can be reached at once.
TEST_F(DesktopHabitsWindowTest, EveryTabAndButtonHasALetterOfItsOwn) {
    startWindow();
    // The panel is opened first, so that its buttons take part in the comparison on each page.
    click("btLog");
    for (int page = 0; page < tabs()->count(); ++page) {
        tabs()->setCurrentIndex(page);
        QCoreApplication::processEvents();
        SCOPED_TRACE(tabs()->tabText(page).toStdString());
        // Starts empty for each page: two pages may use the same letter, since they are not in
        // view together.
        QMap<QChar, QString> taken;
        // Records the letter of one label and fails if it is missing or taken. A missing letter
        // returns early, or the next label without one would also be reported as a clash.
        auto take = [&](const QString& text) {
            const QChar letter = mnemonicOf(text);
            EXPECT_FALSE(letter.isNull()) << "no letter: " << text.toStdString();
            if (letter.isNull())
                return;
            EXPECT_FALSE(taken.contains(letter))
                << "\"" << text.toStdString() << "\" and \"" << taken.value(letter).toStdString() << "\"";
            taken.insert(letter, text);
        };
        // The tabs can be reached from any page, so their letters are taken before those of the
        // page's buttons.
        for (int tab = 0; tab < tabs()->count(); ++tab)
            take(tabs()->tabText(tab));
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            // isVisibleTo follows the parents up to the window, which leaves out the buttons of
            // the pages not shown. Tool buttons, labels of fewer than two characters, check boxes
            // and radio buttons are not held to the rule.
            if (!button->isVisibleTo(window.get()) || button->text().trimmed().isEmpty() ||
                qobject_cast<QToolButton*>(button) || button->text().size() < 2 || button->inherits("QCheckBox") ||
                button->inherits("QRadioButton"))
                continue;
            take(button->text());
        }
    }
}

TEST_F(DesktopHabitsWindowTest, F1OpensTheHelpFromAnyPageAndLeavesItOpen) {
    startWindow();
    tabs()->setCurrentIndex(3);
    // focusWidget() is null when nothing has the focus; the key then goes to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_F1);
    ASSERT_TRUE(window->isPanelOpen());
    // An open panel could show the journal instead, so this makes sure it is the help.
    EXPECT_FALSE(window->logShown());
    // The second press goes to whatever has the focus once the help is open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_TRUE(window->isPanelOpen()) << "a second F1 closed the help";
}

TEST_F(DesktopHabitsWindowTest, ShiftF1ShowsTheProgramItsVersionAndItsFolders) {
    startWindow();
    QTest::keyClick(window.get(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, QStringLiteral("О программе"));
    const QString text = boxes.shown[0].text;
    // The box has to name the current folder, the program's folder (`folder` when programDir is
    // empty) and the settings file. They are compared in the platform's spelling of paths.
    for (const QString& part :
         {QStringLiteral("Plodvex"), QStringLiteral("версия 6.0"), QStringLiteral("Лицензия"), window->homePage(),
          QDir::currentPath(), programDir.isEmpty() ? folder.path() : programDir,
          registry->fileOf(RegistryRoot::LocalMachine)})
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(part)))
            << part.toStdString() << " not in " << text.toStdString();
}

// Ctrl+Tab and Ctrl+Shift+Tab change the page whatever has the focus, the controls that take Tab themselves
// included.
TEST_F(DesktopHabitsWindowTest, CtrlTabChangesThePageFromEveryControl) {
    // The journal and the help are each opened once to get hold of their controls. The row
    // functions then bring a control into view again just before it is used.
    startWindow();
    click("btLog");
    QWidget* journal = find<QWidget>("LogView");
    click("btHelp");
    QWidget* help = find<QWidget>("Memo");
    tabs()->setCurrentIndex(2);
    QCoreApplication::processEvents();
    QWidget* names = find<QWidget>("List");
    const struct {
        const char* what;
        std::function<QWidget*()> control;
    } rows[] = {
        {"the date editor", [&] { return static_cast<QWidget*>(find<QWidget>("DateX")); }},
        {"the journal table",
         [&] {
             click("btLog");
             return journal;
         }},
        {"the help text",
         [&] {
             click("btHelp");
             return help;
         }},
        {"the list of names",
         [&] {
             tabs()->setCurrentIndex(2);
             return names;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget* control = row.control();
        // Showing the control may have changed the page, so each row starts again from page 2,
        // from which Ctrl+Tab must lead to 3 and Ctrl+Shift+Tab back to 2.
        tabs()->setCurrentIndex(2);
        QCoreApplication::processEvents();
        control->setFocus();
        QCoreApplication::processEvents();
        // A hidden control cannot take the focus, so the focus is checked for visible ones alone;
        // the key goes to the focused widget in either case.
        if (control->isVisible()) {
            ASSERT_EQ(QApplication::focusWidget(), control);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs()->currentIndex(), 3);
        // Qt reports Tab with Shift held as Key_Backtab, so a plain Key_Tab would not be what a
        // keyboard sends.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs()->currentIndex(), 2);
    }
}
