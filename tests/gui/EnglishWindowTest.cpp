// The main window in English (the translation installed as the program installs it at start): its tabs, the lower
// panel, the boxes it shows and the names assistive tools hear carry no Cyrillic except user data, the planner's
// wish list works with its English entries, and the alias prompt is shown in English but stored as before.
#include "WindowFixture.h"

#include "journal/StartNames.h"
#include "tests/support/InterfaceTexts.h"
#include "widgets/DateEdit.h"
#include "widgets/ScrollingPanel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>

namespace {
// The names catalogue stays Russian: its list of names is user data here.
bool showsCatalogueNames(const QWidget* widget) {
    // The walk starts at the widget itself and climbs to the top-level parent, so the viewport and
    // scroll bars inside "List" are left out along with the list. A null widget skips the loop and
    // answers false.
    for (const QWidget* part = widget; part; part = part->parentWidget())
        if (part->objectName() == QLatin1String("List"))
            return true;
    return false;
}

// Every text a user or an assistive tool can meet in the window's visible controls.
QStringList shownTexts(QWidget* root) {
    // The title is put in by hand because findChildren returns descendants, never the root it is
    // called on.
    QStringList texts{root->windowTitle()};
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        // Controls on a tab page that is not current count as hidden and are skipped, so a caller
        // has to make each page current in turn to have all of them read.
        if (!widget->isVisibleTo(root) || showsCatalogueNames(widget))
            continue;
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->text();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            texts << memo->toPlainText();
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        // The entries come from the model, so those never popped up or scrolled to are read as
        // well. The edit line of an editable box is a child widget of its own and is met
        // separately by the loop.
        if (auto* list = qobject_cast<QComboBox*>(widget))
            addModelTexts(list->model(), texts);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            addModelTexts(view->model(), texts);
        // What a screen reader hears can differ from the accessibleName property: when that is
        // empty, Qt may derive a name from the control's text or its buddy label. Hence both are
        // gathered.
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget))
            texts << face->text(QAccessible::Name) << face->text(QAccessible::Description);
    }
    // Actions are not widgets, so the loop above misses them. Their visibility is not asked, which
    // brings in the items of menus that are closed.
    for (const QAction* action : root->findChildren<QAction*>())
        texts << action->text();
    return texts;
}

// The offending texts are returned rather than a bool, so that comparing the result with an empty
// list prints them when a test fails.
QStringList cyrillicOf(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        if (hasCyrillic(text))
            found << text;
    return found;
}

class EnglishWindowTest : public WindowTest {
protected:
    // The alias is typed first because btOK is disabled while the prompt stands in the field. With
    // DateX 15.05.2007 the forecast names 05.02.2008, which is 266 days later.
    void checkWith(const QString& alias) {
        typeAlias(alias);
        setDate("DateFater", "24.10.1974");
        setDate("DateMutter", "19.11.1976");
        setDate("DateX", "15.05.2007");
        click("btOK");
    }
    QStringList boxTexts() const {
        QStringList texts;
        for (const FakeBoxes::Shown& box : boxes.shown)
            texts << box.caption << box.text;
        return texts;
    }
};

TEST_F(EnglishWindowTest, TabsPanelsAndWhatAssistiveToolsHearHaveNoCyrillic) {
    TfmNasc& w = startWindow();
    EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Enter an alias!");
    EXPECT_EQ(find<QWidget>("btOK")->toolTip(),
              "Enter the couple's alias: the forecast is written to the journal under it");
    checkWith("Smiths");
    ASSERT_EQ(text("Result"), "boy - est. birth: 05.02.2008   Aquarius");
    ASSERT_TRUE(w.isPanelOpen());
    auto* tabs = find<QTabWidget>("DateControl");
    QStringList texts;
    // Each page has to be current while it is read, since shownTexts skips hidden controls. The
    // lower panel stays open on the journal throughout, so its texts are gathered here too.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        texts << shownTexts(&w);
    }
    // The panel shows either the journal or the help. This press swaps the help in, and a second
    // walk reads it.
    click("btHelp");
    texts << shownTexts(&w);
    // An empty or partial list would pass the Cyrillic check unnoticed; these two texts prove that
    // the walk gathered real ones.
    EXPECT_TRUE(texts.contains("Records in total:  1")) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains("Calendar: Adam")) << texts.join('\n').toStdString();
    EXPECT_EQ(cyrillicOf(texts), QStringList());
}

TEST_F(EnglishWindowTest, TheBoxesOfTheWindowAreEnglish) {
    TfmNasc& w = startWindow();
    checkWith("Smiths");
    w.showAbout();
    // The alias field takes 20 characters and says so at the 21st.
    typeAlias("Smiths and Joneses 12");
    selectJournalRow(0);
    click("btDel");
    click("btDelall");
    click("btPrint");
    // btPrint is pressed once with the printer the fake shell starts with and once with none, so
    // the boxes of both situations are gathered.
    shell.printer.clear();
    boxes.setNextAnswer(true);
    click("btPrint");
    const QStringList texts = boxTexts();
    EXPECT_TRUE(texts.contains("About Plodvex")) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains("The limit of 20 characters has been reached!")) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.contains("Do you really want to delete record No. 1 \\ Smiths?"))
        << texts.join('\n').toStdString();
    // The count guards the check below it: a box that ceased to appear would take its texts out of
    // the list and still leave no Cyrillic in it.
    EXPECT_EQ(boxes.shown.size(), 7u) << texts.join('\n').toStdString();
    EXPECT_EQ(cyrillicOf(texts), QStringList());
}

TEST_F(EnglishWindowTest, ThePlannerReadsTheWishFromTheEnglishList) {
    const struct {
        int wish;
        const char* from;
        const char* line;
    } plans[] = {
        {0, "19.11.2006", "boy - 05.02.2007 - 18.11.2009"},
        {1, "01.01.2007", "girl - 01.01.2007 - 04.02.2007"},
    };
    for (const auto& plan : plans) {
        SCOPED_TRACE(plan.line);
        startWindow();
        typeAlias("Smiths");
        find<QTabWidget>("DateControl")->setCurrentIndex(1);
        QApplication::processEvents();
        QComboBox* wish = find<QComboBox>("BebiName");
        wish->setCurrentIndex(plan.wish);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the test emits it to reach the handler as a real choice would.
        emit wish->activated(plan.wish);
        setDate("PData", plan.from);
        click("btYes");
        EXPECT_EQ(text("Result"), plan.line);
    }
}

// The contents of the help find their headings in the English help text.
TEST_F(EnglishWindowTest, EachContentsEntryFindsItsHeading) {
    startWindow();
    click("btHelp");
    auto* contents = find<QListWidget>("LinkBox");
    auto* memo = find<QPlainTextEdit>("Memo");
    ASSERT_GT(contents->count(), 0);
    // Going from the last entry to the first makes every step after the first one a change of row,
    // row 0 included; setCurrentRow on the row already current would signal nothing.
    for (int entry = contents->count() - 1; entry >= 0; --entry) {
        SCOPED_TRACE(contents->item(entry)->text().toStdString());
        // Back at the start, the cursor cannot pass by still standing on the heading of the
        // previous entry.
        memo->moveCursor(QTextCursor::Start);
        contents->setCurrentRow(entry);
        QApplication::processEvents();
        EXPECT_EQ(memo->textCursor().block().text().trimmed().toLower(), contents->item(entry)->text().toLower());
    }
}

// The store keeps the prompt of the Russian interface, so that a start in either language knows it for the prompt.
// The pixels of `original` other than its surround (which the panel draws transparent) that `shown` lacks.
int missingPixels(const QImage& shown, const QString& original) {
    // Both images are brought to one format so that equal colours compare as equal QRgb values.
    const QImage picture = QImage(original).convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = shown.convertToFormat(QImage::Format_ARGB32);
    // A picture that did not load or has another size gives -1, which fails both the comparison
    // with 0 and the greater-than check of the test below.
    if (picture.isNull() || drawn.size() != picture.size())
        return -1;
    // The bottom left pixel stands for the surround colour, and every pixel of that colour is left
    // out of the count.
    const QRgb surround = picture.pixel(0, picture.height() - 1);
    int missing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            missing += picture.pixel(x, y) != surround && drawn.pixel(x, y) != picture.pixel(x, y);
    return missing;
}

// The sign's card carries its name: the English card beside the English text.
TEST_F(EnglishWindowTest, TheSignCardCarriesTheEnglishName) {
    startWindow();
    auto* tabs = find<QTabWidget>("DateControl");
    tabs->setCurrentIndex(tabs->indexOf(find<QWidget>("TabSheet5")));
    QApplication::processEvents();
    auto* box = find<QListWidget>("SodBox");
    const QList<QListWidgetItem*> items = box->findItems(QStringLiteral("Capricorn"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, box->visualItemRect(items[0]).center());
    QApplication::processEvents();
    const QImage shown = find<ScrollingPanel>("SodText")->picture();
    EXPECT_EQ(missingPixels(shown, QStringLiteral(":/data/BIT1_EN")), 0);
    // The Russian card must miss some pixels. Without this, two identical cards, or a comparison
    // that finds no differences, would let the check above pass.
    EXPECT_GT(missingPixels(shown, QStringLiteral(":/data/BIT1")), 0);
}

TEST_F(EnglishWindowTest, TheAliasPromptIsEnglishOnScreenAndRussianInTheStore) {
    startWindow();
    ASSERT_EQ(find<QComboBox>("Alias")->currentText(), "Enter an alias!");
    EXPECT_FALSE(enabled("btOK"));
    closeWindow();
    {
        // The inner block ends the life of this store object before the next window starts on the
        // same registry.
        Registry store(*registry);
        store.setRoot(RegistryRoot::LocalMachine);
        ASSERT_TRUE(store.openKey(SettingsKey, false));
        EXPECT_EQ(store.readString(QStringLiteral("Alias")).value_or(QString()), AliasPrompt);
    }
    startWindow();
    EXPECT_EQ(find<QComboBox>("Alias")->currentText(), "Enter an alias!");
    find<QTabWidget>("DateControl")->setCurrentIndex(1);
    QApplication::processEvents();
    click("btYes");
    EXPECT_EQ(text("Result"), "No period calculated: enter the couple's alias");
    const QLabel* result = find<QLabel>("Result");
    // The message is measured in the label's own font against its inner width, because a label
    // without word wrap cuts off a line that is too long.
    EXPECT_LE(result->fontMetrics().horizontalAdvance(result->text()), result->contentsRect().width());
}
} // namespace
