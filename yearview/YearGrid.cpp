/*
 * Turns a table view into a scaled picture with a day cursor. The cursor is the view's current
 * index, the model translates between index and date, and pictureToView links picture units to
 * pixels for painting, hit tests and cell rectangles alike. Keys do not move the cursor: they emit
 * a request, and the receiver answers with placeCursor once the model shows the right year. Cursor
 * changes end in announceCursor, which tells assistive tools about the day.
 */
#include "yearview/YearGrid.h"

#include "yearview/YearDaysAccessible.h"
#include "yearview/YearPicture.h"
#include "yearview/YearTableModel.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {
// Qt tries a factory with the object's class name and then its base classes' names; null lets it
// go on to other factories.
QAccessibleInterface* accessibleGrid(const QString& className, QObject* object) {
    auto* grid = qobject_cast<YearGrid*>(object);
    return grid && className == QLatin1String("YearGrid") ? yearDaysAccessible(grid) : nullptr;
}
} // namespace

YearGrid::YearGrid(YearTableModel* model, QWidget* parent) : QTableView(parent), model_(model) {
    // A static initialiser, so the factory is installed once however many grids are made.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleGrid);
        return true;
    }();
    Q_UNUSED(accessible);
    setModel(model);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The picture is scaled to the viewport and both offsets are 0, so there is nothing to scroll.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize((YearPictureSize * 0.5).toSize());
}

QSize YearGrid::sizeHint() const {
    return (YearPictureSize * 0.9).toSize();
}

QTransform YearGrid::pictureToView() const {
    return fitPicture(QRectF(viewport()->rect()));
}

std::optional<DateValue> YearGrid::cursorDay() const {
    return model_->dayOfIndex(currentIndex());
}

void YearGrid::placeCursor(DateValue day) {
    const QModelIndex index = model_->indexOfDay(day);
    if (!index.isValid())
        return;
    // The same cell in another year is another day, which the view does not see as a move.
    if (index == currentIndex())
        announceCursor();
    setCurrentIndex(index);
}

void YearGrid::announceCursor() {
    const std::optional<DateValue> day = cursorDay();
    // The index counts days from 1 January, the same numbering YearDays::child uses; the event
    // carries it as the child number.
    const std::optional<int> child = day ? model_->year().indexOf(*day) : std::nullopt;
    // Without the focus the grid says nothing: the speech stays with the control the user is on.
    if (!child || !hasFocus())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(*child);
    QAccessible::updateAccessibility(&event);
}

QRect YearGrid::visualRect(const QModelIndex& index) const {
    const std::optional<DateValue> day = model_->dayOfIndex(index);
    if (!day)
        return {};
    // Rounded outwards to whole pixels, so neighbouring cells may overlap by a pixel.
    return pictureToView().mapRect(dayCellRect(model_->year(), *day)).toAlignedRect();
}

QModelIndex YearGrid::indexAt(const QPoint& point) const {
    const std::optional<DateValue> day =
        dayAtPoint(model_->year(), pictureToView().inverted().map(QPointF(point) + QPointF(0.5, 0.5)));
    return day ? model_->indexOfDay(*day) : QModelIndex();
}

void YearGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // Filled before the transform is set, to cover the borders left where the viewport's
    // proportions differ from the picture's.
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.setTransform(pictureToView());
    YearPaintOptions options;
    if (hasFocus())
        options.cursor = cursorDay();
    paintYear(painter, model_->year(), options);
}

void YearGrid::keyPressEvent(QKeyEvent* event) {
    const std::optional<DateValue> cursor = cursorDay();
    // Keypad keys carry KeypadModifier and count as plain ones. With Shift, Ctrl or Alt the key
    // goes to the base class, whose cursor moves lead nowhere because moveCursor returns the
    // current index.
    if (event->modifiers() & ~Qt::KeypadModifier || !cursor) {
        QTableView::keyPressEvent(event);
        return;
    }
    const DecodedDate d = decodeDate(*cursor);
    switch (event->key()) {
    case Qt::Key_Left:
        // On 1 January this asks for 31 December of the year before, which the shown model does
        // not hold.
        emit moveRequested(*cursor - 1);
        break;
    case Qt::Key_Right:
        emit moveRequested(*cursor + 1);
        break;
    case Qt::Key_Up:
        emit moveRequested(*cursor - 7);
        break;
    case Qt::Key_Down:
        emit moveRequested(*cursor + 7);
        break;
    case Qt::Key_PageUp:
        // sameDayInYear stays inside the calendar, so in year 1 this asks for the day the cursor
        // is already on.
        emit moveRequested(sameDayInYear(*cursor, d.year - 1));
        break;
    case Qt::Key_PageDown:
        emit moveRequested(sameDayInYear(*cursor, d.year + 1));
        break;
    case Qt::Key_Home:
        emit todayRequested();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit dayChosen(*cursor);
        break;
    default:
        // Tab and the rest go on as in any control.
        QTableView::keyPressEvent(event);
        // Returns before accept(), leaving the base class's decision on the event standing.
        return;
    }
    event->accept();
}

void YearGrid::mousePressEvent(QMouseEvent* event) {
    // Focus comes first, since announceCursor is silent without it. A click beside the days takes
    // the focus and leaves the cursor where it was.
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        setCurrentIndex(index);
    event->accept();
}

void YearGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const std::optional<DateValue> day = model_->dayOfIndex(indexAt(event->position().toPoint())))
        emit dayChosen(*day);
    event->accept();
}

void YearGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Not QTableView's, nor its selection events below: they number the cells of a table, not the listed days.
    QAbstractItemView::currentChanged(current, previous);
    // The whole picture, because the cursor's frame reaches outside its cell.
    viewport()->update();
    announceCursor();
}

void YearGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QAbstractItemView::selectionChanged(selected, deselected);
}

void YearGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    // The day after the grid's own focus event, which Qt sends once this returns and which names the list: when the
    // window opens and when Tab comes back.
    QTimer::singleShot(0, this, [this] { announceCursor(); });
}
