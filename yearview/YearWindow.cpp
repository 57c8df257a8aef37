/*
 * Runs the year window: it builds the controls, keeps the shown year in step with the host's
 * inputs and the cycle box, and saves, prints and exports what is shown. Moves to a day go through
 * goTo(), changes of input through showAgain(), and both rely on showYear() to build a fresh
 * YearData for the model. The cursor itself lives in the grid, so whoever calls showYear() must
 * place the cursor and refresh the status line afterwards. The cycle is read from the settings
 * store during construction, the place only when restorePlace() is called; closing the window
 * writes both.
 */
#include "yearview/YearWindow.h"

#include "journal/ConceptionCalendar.h"
#include "platform/Desktop.h"
#include "platform/FileReplacement.h"
#include "platform/ProgramFolders.h"
#include "platform/QtTranslations.h"
#include "platform/Registry.h"
#include "widgets/Announcement.h"
#include "yearview/ConceptionList.h"
#include "yearview/CycleBox.h"
#include "yearview/PrintModule.h"
#include "yearview/YearGrid.h"
#include "yearview/YearOutput.h"
#include "yearview/YearTableModel.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>

// Lends tr() to the free functions here too, so that their texts and those of the members share
// the translation context "YearWindow".
struct YearWindowText {
    Q_DECLARE_TR_FUNCTIONS(YearWindow)
};

namespace {
// Translated at each call: a static text would be looked up before the application has its
// translators.
QString WindowTitle() {
    return YearWindowText::tr("Календарь года");
}
// The order counts: restorePlace() passes the values by index to QRect as left, top, width and
// height, and storePlace() writes them by the same indexes.
const char* const PlaceValues[] = {"YearViewLeft", "YearViewTop", "YearViewWidth", "YearViewHeight"};

// Qt's own dialogs (file, print) speak the interface's language; the program loads their translation at start, and a
// window made without it (in a test) loads it when its first dialog opens.
void loadQtTranslation() {
    installQtTranslations(*QCoreApplication::instance());
}

// The list beside the year and the calendar file share this limit, as both take their windows from
// nextConceptionWindows().
constexpr int ConceptionWindows = 6;
} // namespace

YearWindow::YearWindow(YearViewHost& host, ModalBoxes& boxes, RegistryBackend& store, QString settingsKey,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), host_(host), boxes_(boxes), store_(store), settingsKey_(std::move(settingsKey)) {
    setWindowTitle(WindowTitle());
    setAccessibleName(WindowTitle());
    buildControls();
    // Before the signals are connected, so that a change reported by the box while it is filled
    // cannot run showAgain() on the model's starting year; and before showYear(), which projects
    // the cycle from the box.
    restoreCycle();
    connectControls();
    const YearInputs inputs = host_.inputs();
    // 0 stands for no date entered, so it is ruled out apart from the calendar check; the window
    // then opens on today.
    const DateValue start =
        isCalendarDate(inputs.conception) && inputs.conception != 0 ? inputs.conception : inputs.today;
    // The year comes before the cursor, since the model finds a cell only for days of the year it
    // holds.
    showYear(decodeDate(start).year);
    grid_->placeCursor(start);
    showCursorDay();
    // The whole year in view on a small screen too.
    resize(sizeHint().boundedTo(screen()->availableSize() * 0.9));
}

YearWindow::~YearWindow() = default;

void YearWindow::buildControls() {
    // The model and the widgets are children of the window, which deletes them; the inner layouts
    // get their owner when they are added to the main one.
    model_ = new YearTableModel(this);
    grid_ = new YearGrid(model_, this);
    grid_->setObjectName(QStringLiteral("YearGrid"));
    grid_->setAccessibleName(YearWindowText::tr("Дни года"));
    grid_->setAccessibleDescription(YearWindowText::tr(
        "Стрелки: день и неделя; PageUp, PageDown: год; Home: сегодня; Enter: взять день датой зачатия"));

    previous_ = new QToolButton(this);
    previous_->setObjectName(QStringLiteral("btPrevYear"));
    previous_->setArrowType(Qt::LeftArrow);
    previous_->setAccessibleName(YearWindowText::tr("Предыдущий год"));
    previous_->setToolTip(YearWindowText::tr("Предыдущий год (PageUp)"));
    next_ = new QToolButton(this);
    next_->setObjectName(QStringLiteral("btNextYear"));
    next_->setArrowType(Qt::RightArrow);
    next_->setAccessibleName(YearWindowText::tr("Следующий год"));
    next_->setToolTip(YearWindowText::tr("Следующий год (PageDown)"));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("YearTitle"));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title_->setFont(titleFont);
    // Measured after the font is set: room for four digits in the enlarged bold type, so that the
    // arrows do not shift when the year has fewer.
    title_->setMinimumWidth(title_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    title_->setAlignment(Qt::AlignCenter);
    today_ = new QPushButton(YearWindowText::tr("Сегодня"), this);
    today_->setObjectName(QStringLiteral("btYearToday"));
    today_->setToolTip(YearWindowText::tr("Год и день сегодня (Home)"));
    save_ = new QPushButton(YearWindowText::tr("Сохранить…"), this);
    save_->setObjectName(QStringLiteral("btYearSave"));
    save_->setToolTip(YearWindowText::tr("Записать год рисунком PNG или документом PDF"));
    print_ = new QPushButton(YearWindowText::tr("Печать…"), this);
    print_->setObjectName(QStringLiteral("btYearPrint"));
    print_->setToolTip(YearWindowText::tr("Напечатать год на листе A4"));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("YearStatus"));
    status_->setFrameShape(QFrame::StyledPanel);
    status_->setFrameShadow(QFrame::Sunken);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setAccessibleName(YearWindowText::tr("Выбранный день"));
    news_ = new Announcement(this);
    news_->setObjectName(QStringLiteral("YearNews"));
    cycle_ = new CycleBox(this);
    cycle_->setObjectName(QStringLiteral("CycleBox"));
    conception_ = new ConceptionList(this);
    conception_->setObjectName(QStringLiteral("ConceptionList"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(previous_);
    bar->addWidget(title_);
    bar->addWidget(next_);
    bar->addSpacing(8);
    bar->addWidget(today_);
    bar->addStretch(1);
    bar->addWidget(save_);
    bar->addWidget(print_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(bar);
    auto* side = new QVBoxLayout;
    side->addWidget(cycle_);
    side->addSpacing(6);
    side->addWidget(conception_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(grid_, 1);
    middle->addLayout(side);
    layout->addLayout(middle, 1);
    layout->addWidget(status_);
    setTabOrder(grid_, previous_);
    setTabOrder(previous_, next_);
    setTabOrder(next_, today_);
    setTabOrder(today_, save_);
    setTabOrder(save_, print_);
    grid_->setFocus();
}

void YearWindow::connectControls() {
    connect(previous_, &QToolButton::clicked, this, [this] { stepYear(-1); });
    connect(next_, &QToolButton::clicked, this, [this] { stepYear(1); });
    // Today is asked of the host at each press, not remembered from the opening of the window.
    connect(today_, &QPushButton::clicked, this, [this] { goTo(host_.inputs().today); });
    connect(save_, &QPushButton::clicked, this, [this] { saveAs(); });
    connect(print_, &QPushButton::clicked, this, [this] { print(); });
    connect(grid_, &YearGrid::moveRequested, this, [this](DateValue day) { goTo(day); });
    connect(grid_, &YearGrid::todayRequested, this, [this] { goTo(host_.inputs().today); });
    connect(grid_, &YearGrid::dayChosen, this, &YearWindow::dayChosen);
    // The selection model belongs to the grid's present model. The connection lasts because a new
    // year is put into the same model; giving the grid another model would cut it.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { showCursorDay(); });
    connect(&host_, &YearViewHost::inputsChanged, this, [this] { showAgain(); });
    connect(cycle_, &CycleBox::changed, this, [this] { showAgain(); });
    // The cursor moves first: if the receiver of dayChosen() changes the host's inputs,
    // showAgain() finds the cursor on the chosen day and keeps it there.
    connect(conception_, &ConceptionList::dayChosen, this, [this](DateValue day) {
        goTo(day);
        emit dayChosen(day);
    });
    connect(conception_, &ConceptionList::calendarRequested, this, [this] { askConceptionCalendar(); });
}

// Rebuilds the same year from the host's present inputs and the cycle box, with the cursor left on
// its day.
void YearWindow::showAgain() {
    const std::optional<DateValue> cursor = grid_->cursorDay();
    showYear(shownYear());
    if (cursor)
        grid_->placeCursor(*cursor);
    // Called even though the cursor stays on its day: currentChanged is silent then, while the
    // day's verdict may be a new one.
    showCursorDay();
}

int YearWindow::shownYear() const {
    return model_->year().year();
}

const YearData& YearWindow::year() const {
    return model_->year();
}

void YearWindow::showYear(int year) {
    // A YearData is not changed once made, so new inputs or a new cycle mean a new object.
    // projectCycle() also refreshes the refusal shown in the cycle box.
    model_->setYear(std::make_shared<const YearData>(year, host_.inputs(), projectCycle()));
    // After setYear(), because the list reads the fertile days and the parents' state from the
    // year in the model.
    showConceptionDays();
    title_->setText(QString::number(model_->year().year()));
    setWindowTitle(YearWindowText::tr("Календарь года %1").arg(model_->year().year()));
    // The arrows stop at the years 1 and 9999.
    previous_->setEnabled(model_->year().year() > 1);
    next_->setEnabled(model_->year().year() < 9999);
    grid_->viewport()->update();
}

// Dates that are not in the calendar are ignored. The year is rebuilt only when it differs: from
// 15 May 2007 to 3 June 2007 only the cursor moves, to 3 June 2008 a new year is built first.
void YearWindow::goTo(DateValue day) {
    if (!isCalendarDate(day))
        return;
    const int dayYear = decodeDate(day).year;
    if (dayYear != shownYear())
        showYear(dayYear);
    grid_->placeCursor(day);
    showCursorDay();
    // The grid says its day while it has the focus; a button's press is said here.
    if (!grid_->hasFocus())
        if (const std::optional<int> index = year().indexOf(day))
            news_->say(year().spokenName(*index));
}

// Without a cursor the step starts from the first day of the shown year. With the cursor on 15 May
// 2007 and a step of -1, goTo() gets 15 May 2006, sees another year and builds it.
void YearWindow::stepYear(int years) {
    const std::optional<DateValue> cursor = grid_->cursorDay();
    goTo(sameDayInYear(cursor ? *cursor : year().firstDay(), shownYear() + years));
}

// The line is emptied when there is no cursor or its day is not in the shown year, so that it
// never keeps the sentence of an earlier day.
void YearWindow::showCursorDay() {
    const std::optional<DateValue> day = grid_->cursorDay();
    const std::optional<int> index = day ? year().indexOf(*day) : std::nullopt;
    status_->setText(index ? year().sentence(*index) : QString());
}

// Gives the fertile days for the next YearData. The box is told the outcome on both paths, so that
// a refusal from an earlier projection does not stay when the cycle is no longer considered.
FertileDays YearWindow::projectCycle() {
    if (!cycle_->considered()) {
        cycle_->showRefusal({});
        return {};
    }
    const FertileDays fertile = FertileDays::project(cycle_->input(), host_.inputs().today);
    cycle_->showRefusal(fertile.refusal());
    return fertile;
}

std::vector<ConceptionWindow> YearWindow::nextConceptionWindows() const {
    const YearInputs inputs = host_.inputs();
    // The fertile days are those stored in the shown year, so showYear() must have run since the
    // cycle last changed. The rule below is made only when both the projection and the parents'
    // dates are there.
    if (!year().fertile().projected() || !year().parentsEntered())
        return {};
    const DayRule rule(inputs.fatherBirth, inputs.motherBirth, inputs.limits);
    return conceptionWindows(year().fertile(), inputs.today, rule, inputs.wishBoy, ConceptionWindows);
}

void YearWindow::showConceptionDays() {
    const std::vector<ConceptionWindow> windows = nextConceptionWindows();
    QString whyNone;
    // The first obstacle wins: with the cycle left out and the parents' dates missing, the user
    // reads about the cycle. Lack of windows is blamed on the date of the last period only once
    // the other reasons are ruled out; with windows found, the reason stays empty.
    if (!cycle_->considered())
        whyNone = YearWindowText::tr("Цикл не учитывается: отметьте \"Учитывать цикл\".");
    else if (year().fertile().refused())
        whyNone = year().fertile().refusal();
    else if (!year().parentsEntered())
        whyNone = YearWindowText::tr("Даты рождения родителей не введены.");
    else if (windows.empty())
        whyNone = YearWindowText::tr("Впереди нет рассчитанных дней: введите первый день последних месячных заново.");
    conception_->showWindows(windows, host_.inputs().wishBoy, whyNone);
}

void YearWindow::askConceptionCalendar() {
    loadQtTranslation();
    // A file for other programs belongs in the documents folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be unknown or not exist on disk; the home folder is offered then.
    const QDir folder(!documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath());
    QString path = boxes_.askSaveFileName(this, YearWindowText::tr("Дни для зачатия в календарь"),
                                          folder.filePath(YearWindowText::tr("Дни для зачатия.ics")),
                                          YearWindowText::tr("Календарь iCalendar (*.ics)"), QStringLiteral("ics"));
    if (path.isEmpty())
        return;
    // The dialog asked about the name as typed, not about the file with its ending added.
    if (!path.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive)) {
        // A typed "plan" becomes "plan.ics". If that file exists, the question must be put here,
        // as writeConceptionCalendar() replaces it without asking.
        path += QStringLiteral(".ics");
        if (QFileInfo::exists(path) &&
            !boxes_.ConfirmBox(
                this, WindowTitle(),
                YearWindowText::tr("Файл \"%1\" уже существует.\nЗаменить его?").arg(QDir::toNativeSeparators(path)),
                ModalBoxes::DialogType::Confirmation))
            return;
    }
    writeConceptionCalendar(path);
}

void YearWindow::writeConceptionCalendar(QString path) {
    // Repeated here because this method can be called without the dialog; a path that already has
    // the ending is left as it is.
    if (!path.endsWith(QStringLiteral(".ics"), Qt::CaseInsensitive))
        path += QStringLiteral(".ics");
    // The windows are worked out anew with the host's present dates and wish, not read back from
    // the list widget.
    const CalendarExport calendar =
        conceptionCalendarOf(nextConceptionWindows(), host_.inputs().wishBoy, host_.pairAlias(), host_.now(),
                             CalendarProgram{QStringLiteral("Plodvex"), CalendarDomain});
    // Checked before the file is touched, so that an existing calendar is not replaced by an empty
    // one.
    if (calendar.events == 0) {
        boxes_.error(this,
                     YearWindowText::tr("В ближайших окнах нет дней для зачатия, благоприятных для желаемого пола: "
                                        "записывать в календарь нечего."));
        return;
    }
    QString error;
    if (!replaceFileContent(path, calendar.text, error)) {
        boxes_.error(this, YearWindowText::tr("Не удалось записать файл календаря \"%1\": %2")
                               .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    // The count chooses the plural form that replaces %n in the translation.
    boxes_.message(this, WindowTitle(),
                   YearWindowText::tr("В календарь записано событий: %n.", nullptr, calendar.events));
}

void YearWindow::saveAs() {
    loadQtTranslation();
    const QString suggested = YearWindowText::tr("Календарь %1.png").arg(shownYear());
    const QString path =
        boxes_.askSaveFileName(this, YearWindowText::tr("Сохранить календарь года"), suggested,
                               YearWindowText::tr("Рисунок PNG (*.png);;Документ PDF (*.pdf)"), QStringLiteral("png"));
    if (!path.isEmpty())
        saveTo(path);
}

void YearWindow::saveTo(QString path) {
    // Compared in lower case, so "2007.PDF" is written as PDF. Another ending is kept as part of
    // the name: "year.2007" becomes "year.2007.png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("pdf"))
        path += QStringLiteral(".png");
    // suffix still holds the ending as given; whatever is not "pdf" goes to the PNG writer, which
    // matches the ending added above.
    const bool written = suffix == QStringLiteral("pdf") ? writeYearPdf(path, year()) : writeYearPng(path, year());
    if (written)
        news_->say(YearWindowText::tr("Файл сохранен: %1").arg(QFileInfo(path).fileName()));
    else
        boxes_.error(this, YearWindowText::tr("Не удалось записать файл \"%1\". Выберите другую папку или имя.")
                               .arg(QDir::toNativeSeparators(path)));
}

void YearWindow::print() {
    loadQtTranslation();
    QStringList failures;
    // Printing lives in a separate module that is looked for only now, so the window works without
    // it. The paths are tried in turn until one yields both functions.
    for (const QString& path : moduleFilePaths(QCoreApplication::applicationDirPath(), PrintModuleFileName)) {
        // A loaded module stays loaded: QLibrary only counts its users.
        QLibrary module(path);
        // resolve() loads the library when needed and gives null if either the loading or the
        // lookup fails, so one check below covers both.
        const auto request = reinterpret_cast<PrinterRequest>(module.resolve(PrinterRequestSymbol));
        const auto release = reinterpret_cast<PrinterRelease>(module.resolve(PrinterReleaseSymbol));
        // A module without the release function is passed over too, since its printer could not be
        // handed back.
        if (!request || !release) {
            failures << module.errorString();
            continue;
        }
        QPagedPaintDevice* printer = request(this, YearWindowText::tr("Календарь года %1").arg(shownYear()));
        // No printer ends the command without a message. The search does not go on, as the next
        // module would put its request to the user again.
        if (!printer)
            return;
        const bool printed = paintYearPage(*printer, year());
        // The printer goes back to the module that made it, and before the error box, so that it
        // is not held while the box waits for an answer.
        release(printer);
        if (!printed)
            boxes_.error(this, YearWindowText::tr("Не удалось напечатать календарь года: принтер не отвечает."));
        return;
    }
    // The loader's reasons go to stderr, while the user is told of a way out: saving as PDF.
    std::fprintf(stderr, "Plodvex: the print module cannot be loaded: %s\n",
                 qPrintable(failures.join(QStringLiteral("; "))));
    boxes_.error(this, YearWindowText::tr("Печать недоступна: не найден модуль печати %1. Сохраните календарь в PDF и "
                                          "напечатайте его другой программой.")
                           .arg(PrintModuleFileName));
}

void YearWindow::restorePlace() {
    Registry registry(store_);
    registry.setRoot(RegistryRoot::LocalMachine);
    if (!registry.keyExists(settingsKey_) || !registry.openKey(settingsKey_, false))
        return;
    std::optional<qint32> values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = registry.readInteger(QLatin1String(PlaceValues[i]));
    registry.closeKey();
    // All four values or none: with the height missing, for instance, the window keeps the size
    // and position it already has.
    if (!values[0] || !values[1] || !values[2] || !values[3])
        return;
    const QRect place(*values[0], *values[1], *values[2], *values[3]);
    // An edited store, or a screen that is gone, must not put the window out of reach.
    const QScreen* screen = QGuiApplication::screenAt(place.topLeft() + QPoint(20, 20));
    if (place.width() < minimumSizeHint().width() || place.height() < minimumSizeHint().height() || !screen)
        return;
    resize(place.size());
    // Asking for the id creates the native window; before that windowHandle() may be null. The
    // stored corner is that of the frame, hence setFramePosition().
    winId();
    windowHandle()->setFramePosition(place.topLeft());
    move(place.topLeft());
}

// The screen is the one under the middle of the frame, then that of `near`, then the primary one;
// with no screen at all nothing is changed.
void YearWindow::fitIntoScreen(const QWidget* near) {
    const QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen && near)
        screen = near->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // resize() sets the size without the frame, so the frame's share is kept apart. With an
    // available area of 1280 by 720 and a frame adding 16 by 39, the inside may be at most 1264 by
    // 681, though the minimum size wins over that.
    const QSize frameExtra = frame.size() - size();
    resize(size().boundedTo(area.size() - frameExtra).expandedTo(minimumSize()));
    const QSize framed = size() + frameExtra;
    // QRect::right() is one less than left plus width, hence the + 1: in an area from 0 to 1279 a
    // framed width of 1000 allows a left edge up to 280, so a window at 500 moves to 280. The
    // inner max() keeps the upper bound from falling below the lower, which std::clamp does not
    // allow; a window larger than the area then starts at its left or top edge.
    const QPoint corner(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - framed.width())),
                        std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - framed.height())));
    if (corner != frame.topLeft())
        move(corner);
}

void YearWindow::storePlace() {
    Registry registry(store_);
    registry.setRoot(RegistryRoot::LocalMachine);
    // The four values in one replacement of the store: a place never goes with another window's size.
    registry.gatherWrites();
    if (!registry.openKey(settingsKey_, true))
        return;
    // The corner is the frame's but the size below is without the frame, matching
    // setFramePosition() and resize() in restorePlace().
    const QPoint corner = frameGeometry().topLeft();
    registry.writeInteger(QLatin1String(PlaceValues[0]), corner.x()) &&
        registry.writeInteger(QLatin1String(PlaceValues[1]), corner.y()) &&
        registry.writeInteger(QLatin1String(PlaceValues[2]), width()) &&
        registry.writeInteger(QLatin1String(PlaceValues[3]), height());
    registry.storeGathered();
    registry.closeKey();
}

void YearWindow::keyPressEvent(QKeyEvent* event) {
    // A button leaves Enter to its window outside a dialog; here it presses the button, as in the main window.
    const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                       (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The key arrives here only when the focused widget has left it unhandled, so a widget that
    // uses Enter itself is not disturbed.
    auto* button = qobject_cast<QAbstractButton*>(focusWidget());
    if (enter && button && button->isEnabled() && isAncestorOf(button)) {
        button->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void YearWindow::restoreCycle() {
    Registry registry(store_);
    registry.setRoot(RegistryRoot::LocalMachine);
    // With no stored key the cycle box keeps the values it was made with.
    if (!registry.keyExists(settingsKey_) || !registry.openKey(settingsKey_, false))
        return;
    cycle_->restore(registry);
    registry.closeKey();
}

void YearWindow::storeCycle() {
    Registry registry(store_);
    registry.setRoot(RegistryRoot::LocalMachine);
    // As with the place, the box's values are gathered and stored in one go, under the same key.
    registry.gatherWrites();
    if (!registry.openKey(settingsKey_, true))
        return;
    cycle_->store(registry);
    registry.storeGathered();
    registry.closeKey();
}

// The place and the cycle are stored separately, so failing to store one does not hold back the
// other, and the window closes whatever the outcome.
void YearWindow::closeEvent(QCloseEvent* event) {
    storePlace();
    storeCycle();
    event->accept();
}
