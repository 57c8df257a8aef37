// In English (the translation installed as the program installs it at start), the windows whose texts go through
// the translation show no Cyrillic: the year view with its cycle box and list of days for conception, its dialogs'
// captions, its picture as a PDF, the date editor with its drop-down calendar, and the program's own boxes. The
// only Russian left would be user data, and these windows are given none.
#include "app/QtModalBoxes.h"
#include "platform/Desktop.h"
#include "platform/Registry.h"
#include "tests/support/InterfaceTexts.h"
#include "widgets/DateEdit.h"
#include "yearview/YearData.h"
#include "yearview/YearOutput.h"
#include "yearview/YearWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

namespace {
// The result is unwrapped with no check, so pass only texts that are real dates, written
// day.month.year as in "15.12.2026".
DateValue dateOf(const char* text) {
    return parseDateText(QString::fromLatin1(text)).value();
}

// Walks the accessible tree depth first. A null node ends its branch, since a parent may answer
// null for a child number it has nothing for. The root is depth 0, so nodes down to depth 12 are
// read and anything deeper is dropped, which bounds the recursion.
void addAccessibleTexts(QAccessibleInterface* node, QStringList& texts, int depth = 0) {
    if (!node || depth > 12)
        return;
    texts << node->text(QAccessible::Name) << node->text(QAccessible::Description) << node->text(QAccessible::Value)
          << node->text(QAccessible::Help);
    for (int i = 0; i < node->childCount(); ++i)
        addAccessibleTexts(node->child(i), texts, depth + 1);
}

// Every text a user or an assistive tool can meet in `root` and the widgets inside it.
QStringList shownTexts(QWidget* root) {
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren returns descendants only, so the root is added by hand; otherwise its window
    // title would go unread.
    widgets.prepend(root);
    QStringList texts;
    for (QWidget* widget : widgets) {
        texts << widget->windowTitle() << widget->toolTip() << widget->accessibleName()
              << widget->accessibleDescription() << widget->whatsThis() << widget->statusTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->text() << edit->placeholderText();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            texts << spin->specialValueText() << spin->text();
        // The items of a closed list appear in no widget's text, so they are taken from its model.
        // The view inside the list may give the same items again, which does no harm because
        // duplicates don't matter to the check.
        if (auto* list = qobject_cast<QComboBox*>(widget))
            addModelTexts(list->model(), texts);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            addModelTexts(view->model(), texts);
    }
    // Accessible interfaces can compose names and values that no widget property holds, so the
    // tree is read in addition to the properties above.
    addAccessibleTexts(QAccessible::queryAccessibleInterface(root), texts);
    return texts;
}

void expectNoCyrillic(const QStringList& texts) {
    // Counts the texts that are not empty. Without it, a gathering that found nothing would pass
    // as free of Cyrillic.
    int checked = 0;
    for (const QString& text : texts) {
        EXPECT_FALSE(hasCyrillic(text)) << text.toStdString();
        checked += text.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(checked, 0);
}

// Supplies the window with inputs that a test controls. The pair's name is in Latin letters and
// the clock stands still at 1 December 2026, the same day the fixture sets as today.
class FakeHost : public YearViewHost {
public:
    YearInputs in;
    YearInputs inputs() const override { return in; }
    QString pairAlias() const override { return QStringLiteral("Smiths"); }
    QDateTime now() const override { return QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC); }
    // The edit comes before the signal, so a slot that calls inputs() sees the new values. Writing
    // to `in` directly tells nobody, which is enough only before the window exists.
    void change(const std::function<void(YearInputs&)>& edit) {
        edit(in);
        emit inputsChanged();
    }
};

// Keeps every text the window hands to a box or a file dialog; the dialogs answer "no file".
class RecordingBoxes : public ModalBoxes {
public:
    QStringList texts;
    void message(QWidget*, const QString& caption, const QString& text) override { texts << caption << text; }
    bool ConfirmBox(QWidget*, const QString& caption, const QString& text, DialogType, DefaultAnswer) override {
        texts << caption << text;
        return false;
    }
    void error(QWidget*, const QString& text) override { texts << text; }
    // Gives no recipient and keeps none of its arguments; the real box is read in the EnglishBoxes
    // test below.
    std::optional<QString> recipientBox(QWidget*, const QStringList&, const QString&, const Refusal&) override {
        return {};
    }
    QString askSaveFileName(QWidget*, const QString& caption, const QString& name, const QString& filter,
                            const QString&) override {
        texts << caption << name << filter;
        return {};
    }
};

// Each test gets its own window, host and registry folder, starting with a conception date but no
// birth dates of the parents.
class EnglishYearWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        store = std::make_unique<FileRegistryBackend>(folder.path());
        host.in.today = dateOf("01.12.2026");
        host.in.conception = dateOf("15.12.2026");
        window = std::make_unique<YearWindow>(host, boxes, *store, QStringLiteral("\\Software\\Temarko\\Plodvex"));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Members are destroyed in reverse order: the window goes before the boxes, host and store it
    // was built with, and the folder goes last. Keep `window` at the end.
    QTemporaryDir folder;
    std::unique_ptr<FileRegistryBackend> store;
    FakeHost host;
    RecordingBoxes boxes;
    std::unique_ptr<YearWindow> window;
};

TEST_F(EnglishYearWindow, ShowsNoCyrillicWithoutParentsWithThemAndWithTheCycle) {
    expectNoCyrillic(shownTexts(window.get()));

    host.change([](YearInputs& in) {
        in.fatherBirth = dateOf("24.10.1974");
        in.motherBirth = dateOf("19.11.1976");
    });
    expectNoCyrillic(shownTexts(window.get()));

    auto* considered = window->findChild<QCheckBox*>(QStringLiteral("CycleConsidered"));
    ASSERT_NE(considered, nullptr);
    considered->click(); // no last period yet: the cycle box refuses
    expectNoCyrillic(shownTexts(window.get()));
    auto* lastPeriod = window->findChild<DateEdit*>(QStringLiteral("CycleLastPeriod"));
    ASSERT_NE(lastPeriod, nullptr);
    lastPeriod->setDate(dateOf("20.11.2026"));
    const QStringList withCycle = shownTexts(window.get());
    expectNoCyrillic(withCycle);
    // Shows that the cycle really was taken into account; if it were not, the Cyrillic check would
    // merely have read the earlier state again.
    EXPECT_TRUE(withCycle.join('\n').contains(QStringLiteral("cycle day"))) << withCycle.join('\n').toStdString();
}

TEST_F(EnglishYearWindow, HandsItsDialogsEnglishCaptionsNamesAndFilters) {
    window->findChild<QPushButton*>(QStringLiteral("btYearSave"))->click();
    host.change([](YearInputs& in) {
        in.fatherBirth = dateOf("24.10.1974");
        in.motherBirth = dateOf("19.11.1976");
    });
    window->findChild<QCheckBox*>(QStringLiteral("CycleConsidered"))->click();
    window->findChild<DateEdit*>(QStringLiteral("CycleLastPeriod"))->setDate(dateOf("20.11.2026"));
    auto* calendar = window->findChild<QPushButton*>(QStringLiteral("btConceptionCalendar"));
    // click() does nothing on a disabled button, so this stops the test here with a clear cause.
    ASSERT_TRUE(calendar->isEnabled());
    calendar->click();
    // A file dialog records three texts (caption, name and filter), so the picture's dialog and
    // the calendar's make at least six.
    ASSERT_GE(boxes.texts.size(), 6);
    expectNoCyrillic(boxes.texts);
    EXPECT_TRUE(boxes.texts.join('\n').contains(QStringLiteral("Days for conception.ics")))
        << boxes.texts.join('\n').toStdString();
}

TEST_F(EnglishYearWindow, SaysTheDayWithEnglishMonthAndWeekdayNames) {
    host.change([](YearInputs& in) {
        in.fatherBirth = dateOf("24.10.1974");
        in.motherBirth = dateOf("19.11.1976");
    });
    // Indexes count from zero: 334 days precede December 2026, so the 15th is index 334 + 14 =
    // 348.
    const std::optional<int> index = window->year().indexOf(dateOf("15.12.2026"));
    ASSERT_TRUE(index);
    const QString spoken = window->year().spokenName(*index);
    // Only the date part is compared; the verdict after the colon is left open.
    EXPECT_TRUE(spoken.startsWith(QStringLiteral("Tuesday, 15 December 2026: "))) << spoken.toStdString();
    const QString sentence = window->year().sentence(*index);
    EXPECT_TRUE(sentence.contains(QStringLiteral("est. birth"))) << sentence.toStdString();
    EXPECT_FALSE(hasCyrillic(sentence)) << sentence.toStdString();
}

TEST_F(EnglishYearWindow, DrawsAPictureWithoutCyrillic) {
    host.change([](YearInputs& in) {
        in.fatherBirth = dateOf("24.10.1974");
        in.motherBirth = dateOf("19.11.1976");
    });
    const QString path = folder.filePath(QStringLiteral("year.pdf"));
    ASSERT_TRUE(writeYearPdf(path, window->year()));
    QProcess reader;
    // The last argument "-" sends the extracted text to standard output, where it is read below.
    // PDFTOTEXT must be defined as a string literal for QStringLiteral to accept it.
    reader.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // The two expected texts prove that the PDF yielded something to read, as an empty result
    // would hold no Cyrillic either.
    EXPECT_TRUE(text.contains(QStringLiteral("Year calendar 2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("December"))) << text.toStdString();
    EXPECT_FALSE(hasCyrillic(text)) << text.toStdString();
}

TEST(EnglishDateEdit, ItsCalendarAndItsRefusalOfANonDateSpeakEnglish) {
    QWidget window;
    auto* edit = new DateEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // February has no 31st, so the edit holds a text that is no date when its calendar opens.
    edit->setText(QStringLiteral("31.02.2027"));
    edit->showCalendar();
    ASSERT_TRUE(edit->isCalendarShown());
    QCoreApplication::processEvents();
    QStringList texts = shownTexts(&window);
    texts << shownTexts(edit->calendar()->window());
    expectNoCyrillic(texts);
    // The absence of Cyrillic does not prove English, so the language itself is compared.
    EXPECT_EQ(edit->calendar()->locale().language(), QLocale::English);
}

// Answers the box that opens next with Cancel, after keeping its texts.
void cancelNextBox(QStringList& texts) {
    // Call this before opening the box: the call that opens it blocks, and the zero timer fires
    // inside the box's own event loop. `texts` is captured by reference and must live until then.
    QTimer::singleShot(0, [&texts] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        texts << shownTexts(box);
        // Rejecting ends the box's loop and lets the blocked call return, so the texts have to be
        // gathered first.
        qobject_cast<QDialog*>(box)->reject();
    });
}

TEST(EnglishBoxes, TheQuestionAndTheRecipientBoxSpeakEnglish) {
    QtModalBoxes boxes;
    QStringList texts;
    cancelNextBox(texts);
    boxes.ConfirmBox(nullptr, QStringLiteral("Plodvex v.6"), QStringLiteral("Delete?"),
                     ModalBoxes::DialogType::Confirmation);
    // Each call serves a single box, so it is armed again for the second one.
    cancelNextBox(texts);
    boxes.recipientBox(nullptr, {QStringLiteral("adam@example.org")}, QString(), {});
    expectNoCyrillic(texts);
    // The list is searched for a whole entry, so a button must read exactly "Cancel"; a longer
    // text containing the word does not count.
    EXPECT_TRUE(texts.contains(QStringLiteral("Cancel"))) << texts.join('\n').toStdString();
}
} // namespace
