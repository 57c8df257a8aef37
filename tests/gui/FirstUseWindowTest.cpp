// What a new user meets first: drop-down lists opened and closed without a choice, the journal table and its
// header, the home address over the pictures, where a journal row can be dropped, the help contents, and
// dates at the ends of the calendar.
#include "WindowFixture.h"

#include "platform/TextLines.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QListWidget>
#include <QMimeData>
#include <QMovie>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <widgets/DateEdit.h>

namespace {
JournalRecord record(const char* alias, const QString& result, const char* father, const char* mother,
                     const char* dataX) {
    // The values follow the order of the fields in JournalRecord; dates are given as
    // day.month.year.
    return {QString::fromUtf8(alias), result, dateOf(father), dateOf(mother), dateOf(dataX)};
}

int luminance(QRgb pixel) {
    // The weights add up to 1000, so the result stays between 0 for black and 255 for white. Pure
    // green gives 255 * 587 / 1000 = 149.
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114) / 1000;
}

// The start of each run of inked columns that lies more than `gap` columns after the previous ink.
QList<int> wordStarts(const QImage& image, int gap) {
    // The lower left pixel stands for the background, so it must be free of ink.
    const QRgb background = image.pixel(0, image.height() - 1);
    QList<int> starts;
    // Far enough to the left that the first inked column always starts a word.
    int lastInk = -1000;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y)
            ink = std::abs(luminance(image.pixel(x, y)) - luminance(background)) > 60;
        if (!ink)
            continue;
        // With a gap of 6, ink at columns 10, 11, 15 and 30 gives the starts 10 and 30: 15 is 4
        // after the previous ink, 30 is 15 after it.
        if (x - lastInk > gap)
            starts.append(x);
        lastInk = x;
    }
    return starts;
}

// True when the square of `radius` around `point` is the same in both pictures.
bool sameAround(const QImage& a, const QImage& b, QPoint point, int radius) {
    // The square has to lie inside both pictures, so callers keep `point` at least `radius` pixels
    // away from the edges.
    for (int y = point.y() - radius; y <= point.y() + radius; ++y)
        for (int x = point.x() - radius; x <= point.x() + radius; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}
} // namespace

// Adds ways to use the drop-down lists as a user would, with the keyboard or the mouse. openList
// hands its open view to hoverAndEscape, or to a test that makes a choice in it.
class FirstUseWindowTest : public WindowTest {
protected:
    QComboBox* box(const char* name) const { return find<QComboBox>(name); }

    // Opens the drop-down of `name` as a user does: F4 on its line, or a click on its arrow.
    QAbstractItemView* openList(const char* name, bool byMouse) {
        QComboBox* list = box(name);
        list->lineEdit()->setFocus();
        if (byMouse)
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, QPoint(list->width() - 6, list->height() / 2));
        else
            QTest::keyClick(list->lineEdit(), Qt::Key_F4);
        QAbstractItemView* view = list->view();
        EXPECT_TRUE(view->isVisible()) << name << " did not open";
        return view;
    }
    // Moves the mouse over each entry of an open list, then closes it with Esc.
    void hoverAndEscape(QAbstractItemView* view) {
        // Hovering moves the highlight through the entries; Esc must then drop the highlighted
        // entry instead of applying it.
        for (int row = 0; row < view->model()->rowCount(); ++row)
            QTest::mouseMove(view->viewport(), view->visualRect(view->model()->index(row, 0)).center());
        QTest::keyClick(view, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(view->isVisible());
    }
};

TEST_F(FirstUseWindowTest, OpeningAndClosingAListWithoutAChoiceChangesNothing) {
    writeJournal(
        "Default",
        {record("Адам-Ева", "девочка - п.д.р: 26.08.2007   Дева", "24.10.1974", "19.11.1976", "19.11.2006"),
         record("Петя-Маша", "мальчик - п.д.р: 19.02.2008   Водолей", "01.02.1970", "03.04.1975", "15.05.2007")});
    // Gives the DefLog list a second journal, so that hovering there passes an entry other than
    // the current one.
    writeJournal("Other", {});
    startWindow();
    QApplication::setActiveWindow(window.get());
    typeAlias("Адам-Ева");
    // Neither journal row has this date, so dates taken over from one of them would be noticed.
    setDate("DateX", "05.02.2007");
    click("btOK");
    const QString forecast = text("Result");
    ASSERT_EQ(forecast, "мальчик - п.д.р: 29.10.2007   Скорпион");
    // After btOK the button stays disabled until an input changes. Finding it still disabled after
    // each list shows that nothing was taken as a change.
    ASSERT_FALSE(enabled("btOK"));

    for (const char* name : {"Alias", "DefLog"}) {
        for (bool byMouse : {false, true}) {
            SCOPED_TRACE(std::string(name) + (byMouse ? " by mouse" : " by F4"));
            hoverAndEscape(openList(name, byMouse));
            EXPECT_EQ(find<DateEdit>("DateX")->text(), "05.02.2007");
            EXPECT_EQ(box("Alias")->currentText(), "Адам-Ева");
            EXPECT_EQ(box("DefLog")->currentText(), "Default");
            EXPECT_EQ(window->logName(), "Default");
            EXPECT_FALSE(enabled("btOK"));
            EXPECT_EQ(text("Result"), forecast);
        }
    }
    // Two records were written at the start and the click on btOK added the third; opening the
    // lists added none.
    EXPECT_EQ(journalRecords().size(), 3u);

    // A real choice is still a change: clicking the other pair takes its dates.
    QAbstractItemView* view = openList("Alias", true);
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a release right after the opening press is no choice
    // The entry is looked up by its text, and the pair must be listed exactly once.
    const QModelIndexList other = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, "Петя-Маша");
    ASSERT_EQ(other.size(), 1);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(other[0]).center());
    QApplication::processEvents();
    EXPECT_EQ(box("Alias")->currentText(), "Петя-Маша");
    EXPECT_EQ(find<DateEdit>("DateX")->text(), "15.05.2007");
    EXPECT_TRUE(enabled("btOK"));
}

TEST_F(FirstUseWindowTest, JournalColumnsShowAFullResultAndTheHeaderStandsOverThem) {
    const QString fifty = QStringLiteral("девочка - п.д.р: 11.11.2007   Скорпион, Стрелец!!!");
    // The length is checked because the test depends on a result that fills fifty characters.
    ASSERT_EQ(fifty.size(), 50);
    writeJournal("Default", {record("Адам-Ева", fifty, "24.10.1974", "19.11.1976", "04.02.2007")});
    startWindow();
    click("btLog");
    auto* view = find<QTableView>("LogView");
    const int last = view->model()->columnCount() - 1;
    // The right edge of the last column meets the edge of the viewport, with neither a gap nor a
    // part to scroll to.
    EXPECT_EQ(view->columnViewportPosition(last) + view->columnWidth(last), view->viewport()->width());
    // QTableView makes sizeHintForColumn protected, while the base class has it public, hence the
    // cast.
    EXPECT_LE(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(last), view->columnWidth(last))
        << "the result is cut";
    EXPECT_EQ(view->columnWidth(0), 30); // the exports take the first column's width

    QLabel* header = find<QLabel>("Lab");
    EXPECT_EQ(header->text(),
              " №     Псевдоним        Адам               Ева                  ДатаХ              Результат");
    // The header is one label with spaces between the words, so the place of each word can be
    // found only in its picture. Blanks between letters that are too narrow to pass the gap of 6
    // do not split a word.
    const QList<int> starts = wordStarts(header->grab().toImage(), 6);
    ASSERT_EQ(starts.size(), 6) << "one word per column";
    for (int column = 0; column <= last; ++column) {
        SCOPED_TRACE(column);
        // The header and the table have different parents, so both positions are taken to window
        // coordinates before they are subtracted. A word may start up to 6 pixels right of its
        // column's edge, but not left of it.
        const int left = view->viewport()->mapTo(window.get(), QPoint(view->columnViewportPosition(column), 0)).x() -
                         header->mapTo(window.get(), QPoint(0, 0)).x();
        EXPECT_GE(starts[column], left);
        EXPECT_LE(starts[column], left + 6);
    }
}

TEST_F(FirstUseWindowTest, HomeAddressHasADarkEdgeOnEveryFrameOfEveryPicture) {
    startWindow();
    auto* picture = find<QLabel>("BebiGIF");
    QLabel* home = find<QLabel>("lbHome");
    // The area is read once, before the text is emptied, so both grabs below cover the same
    // rectangle.
    const QRect area = home->geometry();
    for (int number = 0; number < 25; ++number) {
        QMovie movie(rawResourcePath(QStringLiteral("BEBI%1").arg(number)));
        ASSERT_TRUE(movie.isValid()) << number;
        for (int frame = 0; frame < movie.frameCount(); ++frame) {
            SCOPED_TRACE(testing::Message() << "BEBI" << number << " frame " << frame);
            ASSERT_TRUE(movie.jumpToFrame(frame));
            picture->setPixmap(movie.currentPixmap());
            // The same area is taken without and with the address. Whatever differs was drawn by
            // the text, which keeps white parts of the picture from being counted as letters.
            home->setText(QString());
            const QImage bare = window->grab(area).toImage();
            home->setText(window->homePage());
            const QImage shown = window->grab(area).toImage();
            // The address adds white letters and dark edges; every letter pixel has an edge pixel close by.
            int letters = 0, edged = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    // A letter pixel is one that the text changed and that is nearly white, 235 or
                    // more.
                    if (shown.pixel(x, y) == bare.pixel(x, y) || luminance(shown.pixel(x, y)) < 235)
                        continue;
                    ++letters;
                    bool dark = false;
                    // Looks for a dark pixel, below 90, in the 5 by 5 square around the letter
                    // pixel and stops at the first one.
                    for (int dy = -2; dy <= 2 && !dark; ++dy)
                        for (int dx = -2; dx <= 2 && !dark; ++dx) {
                            const QPoint near(x + dx, y + dy);
                            // Letters may touch the edge of the area, so neighbours outside the
                            // picture are left out.
                            dark = shown.rect().contains(near) && luminance(shown.pixel(near)) < 90;
                        }
                    edged += dark;
                }
            // Makes sure the address was drawn at all; with no letters the comparison below would
            // hold as 0 >= 0.
            EXPECT_GT(letters, 100);
            // Nine letter pixels in ten need an edge: of 200 at least 180.
            EXPECT_GE(edged, letters * 9 / 10);
        }
    }
}

TEST_F(FirstUseWindowTest, EveryEmptySpotOfTheDropPagesTakesAJournalRow) {
    writeJournal("Default", {record("Адам-Ева", "мальчик", "24.10.1974", "19.11.1976", "04.02.2007")});
    startWindow();
    click("btLog");
    auto* view = find<QTableView>("LogView");
    view->selectRow(0);
    // mimeData() hands over a new object, and the drag events only point to it, so it has to live
    // until the last of them is sent.
    std::unique_ptr<QMimeData> mime(view->model()->mimeData({view->model()->index(0, 1)}));
    ASSERT_NE(mime, nullptr);
    auto* pages = find<QTabWidget>("DateControl");
    for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3"}) {
        SCOPED_TRACE(name);
        auto* page = find<QWidget>(name);
        pages->setCurrentWidget(page);
        // The page is pictured with its children and without them. Where the two pictures agree, a
        // user sees bare page, even if a label's empty part lies there.
        const QImage shown = page->grab().toImage();
        const QList<QWidget*> children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* child : children)
            child->setVisible(false);
        const QImage empty = page->grab().toImage();
        for (QWidget* child : children)
            child->setVisible(true);

        // A white editor on the white page looks like the page inside its frame, but it is a control.
        QList<QRect> controls;
        // So is the white box of a check box: only the rest of a check box is page.
        for (QWidget* child : page->findChildren<QWidget*>())
            if (auto* box = qobject_cast<QCheckBox*>(child)) {
                // initFrom gives the option the check box's own rectangle, so the indicator comes
                // out in the box's coordinates and is then moved to those of the page.
                QStyleOptionButton option;
                option.initFrom(box);
                const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
                controls << indicator.translated(box->mapTo(page, QPoint(0, 0)));
            } else if (child->focusPolicy() != Qt::NoFocus) {
                // Whatever can take the focus counts as a control, with its whole rectangle.
                controls << QRect(child->mapTo(page, QPoint(0, 0)), child->size());
            }
        const auto onControl = [&controls](QPoint point) {
            // The point plus 5 pixels each way, 11 by 11, which is the same square that sameAround
            // compares with a radius of 5.
            const QRect spot(point - QPoint(5, 5), QSize(11, 11));
            return std::any_of(controls.begin(), controls.end(), [&](const QRect& r) { return r.intersects(spot); });
        };

        int spots = 0, refused = 0;
        // Starting at 6 and stopping 6 before the end keeps that square inside the picture. Steps
        // of 4 pixels are enough for the squares to overlap.
        for (int y = 6; y < shown.height() - 6; y += 4)
            for (int x = 6; x < shown.width() - 6; x += 4) {
                if (!sameAround(shown, empty, {x, y}, 5) || onControl({x, y}))
                    continue;
                ++spots;
                QDragEnterEvent enter(QPoint(x, y), Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton,
                                      Qt::NoModifier);
                QApplication::sendEvent(page, &enter);
                // Each refusal is counted, but only the first five are printed with their place.
                if (!enter.isAccepted() && ++refused <= 5)
                    ADD_FAILURE() << "refused at " << x << "," << y;
                // Ends the drag, so the next point begins with a fresh enter.
                QDragLeaveEvent leave;
                QApplication::sendEvent(page, &leave);
            }
        // Guards against passing with hardly any empty spots found.
        EXPECT_GT(spots, 500);
        EXPECT_EQ(refused, 0);
    }
}

TEST_F(FirstUseWindowTest, HelpContentsShowEveryHeadingOnOneLineAndForgetTheLastChoice) {
    startWindow();
    click("btHelp");
    auto* contents = find<QListWidget>("LinkBox");
    ASSERT_EQ(contents->count(), 9);
    const QFontMetrics metrics(contents->font());
    for (int row = 0; row < contents->count(); ++row) {
        QListWidgetItem* entry = contents->item(row);
        SCOPED_TRACE(entry->text().toStdString());
        const QRect place = contents->visualItemRect(entry);
        // Less than two lines high means the heading was not wrapped.
        EXPECT_LT(place.height(), 2 * metrics.lineSpacing());
        EXPECT_LE(metrics.horizontalAdvance(entry->text()), place.width());
        EXPECT_TRUE(contents->viewport()->rect().contains(place)) << "not whole in view";
    }

    // Chooses an entry with the mouse, so that there is a choice to forget when the journal has
    // been shown in between.
    const QRect settings = contents->visualItemRect(contents->item(3));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, Qt::NoModifier, settings.center());
    ASSERT_EQ(contents->selectedItems().size(), 1);
    click("btLog");
    click("btHelp");
    EXPECT_TRUE(contents->selectedItems().isEmpty());
    // A list keeps its current item apart from the selection, so both must be cleared.
    EXPECT_EQ(contents->currentItem(), nullptr);
}

TEST_F(FirstUseWindowTest, DatesAtTheEndsOfTheCalendarShowWholeAgesAndNoSignPastTheEnd) {
    // The sign follows from a birth 266 days after DateX: 09.04.9999 leads to 31.12.9999, the last
    // day that can be shown, and one day later there is no sign. Ages count completed years: for a
    // birth on 24.10.1974, April 9999 comes before the birthday and gives 8024, 31.12.9999 gives
    // 8025. A father born after DateX gets "Еще не родился" in place of an age.
    const struct {
        const char* father;
        const char* dataX;
        const char* age;
        const char* childSign;
    } rows[] = {
        {"01.01.0001", "31.12.2006", "Полных лет: 2005", "Дева"},
        {"31.12.9999", "01.01.0001", "Еще не родился", "Весы"},
        {"24.10.1974", "09.04.9999", "Полных лет: 8024", "Козерог"}, // born 31.12.9999
        {"24.10.1974", "10.04.9999", "Полных лет: 8024", ""},        // born past 31.12.9999
        {"24.10.1974", "31.12.9999", "Полных лет: 8025", ""},
    };
    startWindow();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dataX);
        setDate("DateFater", row.father);
        setDate("DateX", row.dataX);
        QLabel* age = find<QLabel>("FullAdam");
        EXPECT_EQ(age->text(), QString::fromUtf8(row.age));
        EXPECT_LE(age->sizeHint().width(), age->width()) << "the age is cut";
        const QRect inside = age->parentWidget()->contentsRect();
        EXPECT_TRUE(inside.contains(age->geometry())) << "the age leaves its frame";
        EXPECT_EQ(text("LNasco"), QString::fromUtf8(row.childSign));
        // Without a sign there must be no picture either, so an empty string in the row expects a
        // null pixmap.
        EXPECT_EQ(find<QLabel>("ImageNasco")->pixmap().isNull(), *row.childSign == '\0');
    }
}

// The window's font reaches the controls of every page, and what opens later in its own window (boxes, dialogs)
// keeps the desktop's font.
TEST_F(FirstUseWindowTest, TheWindowFontReachesEveryPageAndTheApplicationFontStays) {
    closeWindow();
    // Read before the window is made, so a change the window makes to the application's font would
    // show.
    const QFont applicationFont = QApplication::font();
    TfmNasc& shown = startWindow();
    EXPECT_EQ(QApplication::font(), applicationFont);
    for (const char* name : {"Alias", "Pol", "MinYear", "LogView"}) {
        const QWidget* control = find<QWidget>(name);
        EXPECT_EQ(control->font().family(), shown.font().family()) << name;
        EXPECT_EQ(control->font().pixelSize(), shown.font().pixelSize()) << name;
    }
    // A widget without a parent takes the application's font, as a dialog opened later would.
    QWidget later;
    EXPECT_EQ(later.font(), applicationFont);
}

// The first frame shows the picture above the closed panel; the rest is there by the time the panel can open.
TEST_F(FirstUseWindowTest, TheBackgroundBelowThePanelComesAfterTheFirstFrame) {
    closeWindow();
    const auto first = makeWindow();
    const auto* background = first->findChild<QLabel*>(QStringLiteral("FonImage"));
    ASSERT_NE(background, nullptr);
    // Checked before the window is shown, when just the part above the closed panel may be there.
    EXPECT_EQ(background->height(), TfmNasc::ClosedHeight);
    // The size is compared in device-independent pixels, so the screen's scale does not matter.
    EXPECT_EQ(background->pixmap().deviceIndependentSize().toSize(), QSize(662, TfmNasc::ClosedHeight));
    showAsAUserFindsIt(*first);
    EXPECT_EQ(background->height(), 449);
    EXPECT_EQ(background->pixmap().deviceIndependentSize().toSize(), QSize(662, 449));
}

TEST_F(FirstUseWindowTest, OpeningThePanelBeforeTheRestOfThePictureCameShowsItWhole) {
    closeWindow();
    const auto first = makeWindow();
    // Events are not processed between show() and the click, so the rest of the picture has not
    // been added by deferred work and opening the panel has to bring it.
    first->show();
    QTest::mouseClick(first->findChild<QAbstractButton*>(QStringLiteral("btLog")), Qt::LeftButton);
    const auto* background = first->findChild<QLabel*>(QStringLiteral("FonImage"));
    EXPECT_EQ(first->height(), TfmNasc::OpenHeight);
    EXPECT_EQ(background->height(), 449);
    EXPECT_EQ(background->pixmap().deviceIndependentSize().toSize(), QSize(662, 449));
}

// The controls of the tab pages out of view and of the closed panel are made after the first frame, not while the
// window prepares it, or at once when they come into view sooner (a store that reopens the window on a page, the
// panel opened at once).
TEST_F(FirstUseWindowTest, PagesOutOfViewAndTheClosedPanelAreMadeAfterTheFirstFrameOrWhenNeeded) {
    closeWindow();
    const char* const madeLater[] = {"BebiName", "Pol", "SodBox", "SavLog", "MinYear", "LogView", "btMail"};
    const auto first = makeWindow();
    first->show();
    // Checked straight after show(), before events are processed and deferred work gets its turn.
    for (const char* name : madeLater)
        EXPECT_EQ(first->findChild<QWidget*>(QLatin1String(name)), nullptr) << name << " made before the first frame";
    // Two passes, so that work scheduled during the first one is done as well.
    QApplication::processEvents();
    QApplication::processEvents();
    for (const char* name : madeLater)
        EXPECT_NE(first->findChild<QWidget*>(QLatin1String(name)), nullptr) << name << " not made after it";

    // This window is never shown: changing the page alone has to make the page's controls, already
    // filled and named.
    const auto second = makeWindow();
    second->findChild<QTabWidget*>(QStringLiteral("DateControl"))->setCurrentIndex(3);
    auto* signs = second->findChild<QListWidget*>(QStringLiteral("SodBox"));
    ASSERT_NE(signs, nullptr);
    EXPECT_EQ(signs->count(), 14);
    EXPECT_FALSE(signs->accessibleName().isEmpty());
    second->findChild<QTabWidget*>(QStringLiteral("DateControl"))->setCurrentIndex(4);
    auto* saveJournal = second->findChild<QCheckBox*>(QStringLiteral("SavLog"));
    ASSERT_NE(saveJournal, nullptr);
    // The control must come with its setting applied, not merely exist.
    EXPECT_TRUE(saveJournal->isChecked());

    const auto third = makeWindow();
    third->show();
    // The click comes before events are processed, so the panel's controls have to be made by the
    // opening itself.
    QTest::mouseClick(third->findChild<QAbstractButton*>(QStringLiteral("btLog")), Qt::LeftButton);
    const auto* table = third->findChild<QTableView*>(QStringLiteral("LogView"));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(third->findChild<QWidget*>(QStringLiteral("btHide"))->isVisible());
}
