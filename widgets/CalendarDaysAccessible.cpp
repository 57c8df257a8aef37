/*
 * Presents a calendar's table view to assistive tools as a table with one accessible object per
 * cell. The table object makes a cell the first time its row and column are asked for, registers
 * it with QAccessible and keeps the id, so later requests give the same object. A cell stores only
 * its position and reads text, state and geometry through the view on each call. Row 0 is treated
 * as the header, with weekday names worked out from the calendar's first day and locale instead of
 * the model's text.
 */
#include "widgets/CalendarDaysAccessible.h"

#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace {

class CalendarDays;

// One cell of the table. It has no QObject of its own. The plain pointer to the table holds
// because the table deletes its cells in its destructor; the view pointer turns null by itself
// when the view is destroyed.
class CalendarDay : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CalendarDay(CalendarDays* table, QTableView* view, int row, int column)
        : table_(table), view_(view), row_(row), column_(column) {}

    // The other methods use view_ without checking it, so they count on this being true.
    bool isValid() const override { return view_ && index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    // visualRect() answers in viewport coordinates, so the viewport's global origin is added to
    // get screen coordinates.
    QRect rect() const override {
        const QRect cell = view_->visualRect(index());
        return cell.translated(view_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override {
        // With two base classes the table cell part lies at its own address, so the cast must come
        // before the pointer turns into void*.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return view_->selectionModel()->isSelected(index()); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    // The header row heads its own column: the screen reader's bridge asks the first row for the column's header.
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    QAccessibleInterface* table() const override;

private:
    // Looked up afresh on each call, as a plain QModelIndex must not be kept across model changes.
    QModelIndex index() const { return view_->model()->index(row_, column_); }
    bool isHeader() const { return row_ == 0; }

    CalendarDays* table_;
    QPointer<QTableView> view_;
    int row_;
    int column_;
};

class CalendarDays : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CalendarDays(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    // Registered interfaces belong to QAccessible, which deletes them by id. They point back to
    // this table, so they must not outlive it.
    ~CalendarDays() override {
        for (const QAccessible::Id id : std::as_const(cells_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Children are numbered as the table view numbers the cells of its focus events: with a place for its header
    // row and column, hidden or not (the calendar's are hidden). Those places hold nothing.
    int childCount() const override { return (rowCount() + headerRows()) * width(); }
    // Undoes the numbering: with 7 columns and both headers a row is 8 wide, so index 17 gives row
    // 17 / 8 - 1 = 1 and column 17 % 8 - 1 = 0. Header places come out as row or column -1, for
    // which cellAt() returns null.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return cellAt(index / width() - headerRows(), index % width() - headerColumns());
    }
    // The inverse of child(): row 1, column 0 gives (1 + 1) * 8 + 0 + 1 = 17. Cells of another
    // table are turned away by the parent check.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        if (!cell || child->parent() != this)
            return -1;
        return (cell->rowIndex() + headerRows()) * width() + cell->columnIndex() + headerColumns();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    // The current cell is given even when the view lacks keyboard focus; the cell's own state()
    // makes that distinction.
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        // Not row * columnCount(): the calendar's model counts its columns differently while it lays itself out.
        const quint64 key = quint64(row) << 32 | quint32(column);
        // Row and column each take 32 bits of the key, so a pair keeps its key whatever the column
        // count is at the moment. The id found leads back to the object registered earlier.
        if (const auto found = cells_.constFind(key); found != cells_.cend())
            return QAccessible::accessibleInterface(*found);
        auto* cell = new CalendarDay(const_cast<CalendarDays*>(this), view(), row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override { return weekdayOf(column); }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return view()->model()->columnCount(); }
    int rowCount() const override { return view()->model()->rowCount(); }

    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }
    // Selection is reported by cell only: the row and column queries answer with nothing, and
    // requests to change it are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The calendar's grid keeps its seven rows and columns; only the texts of its cells change, and they are read
    // when asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

    // The whole name of the weekday of a column, in the calendar's language, from its first day of the week.
    QString weekdayOf(int column) const {
        const QCalendarWidget* calendar = calendarOf(view());
        if (!calendar)
            return {};
        // Qt numbers weekdays from Monday as 1 to Sunday as 7, hence the shift to zero and back
        // around the remainder. With Sunday first, column 0 gives (7 - 1 + 0) % 7 + 1 = 7 and
        // column 1 gives (7 - 1 + 1) % 7 + 1 = 1, Monday.
        const int day = (static_cast<int>(calendar->firstDayOfWeek()) - 1 + column) % 7 + 1;
        return calendar->locale().standaloneDayName(day, QLocale::LongFormat);
    }

private:
    // The cast holds because the constructor takes nothing but a QTableView.
    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    int headerRows() const { return view()->horizontalHeader() ? 1 : 0; }
    int headerColumns() const { return view()->verticalHeader() ? 1 : 0; }
    int width() const { return columnCount() + headerColumns(); }
    // Climbs from the widget through its parents to the nearest calendar. Without one the result
    // is null and weekdayOf() gives an empty name.
    static const QCalendarWidget* calendarOf(const QWidget* widget) {
        for (const QWidget* up = widget; up; up = up->parentWidget())
            if (const auto* calendar = qobject_cast<const QCalendarWidget*>(up))
                return calendar;
        return nullptr;
    }

    mutable QHash<quint64, QAccessible::Id> cells_; // row and column -> the cell's interface
};

// Defined after CalendarDays because the conversion to its base class needs the complete type.
QAccessibleInterface* CalendarDay::parent() const {
    return table_;
}

QAccessibleInterface* CalendarDay::table() const {
    return table_;
}

QString CalendarDay::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Name)
        return {};
    return isHeader() ? table_->weekdayOf(column_) : index().data(Qt::DisplayRole).toString();
}

QAccessible::State CalendarDay::state() const {
    QAccessible::State state;
    const QModelIndex here = index();
    const Qt::ItemFlags flags = here.flags();
    // Header cells keep the default state, so they are neither focusable nor selectable.
    if (isHeader())
        return state;
    state.focusable = true;
    state.selectable = flags.testFlag(Qt::ItemIsSelectable);
    state.selected = isSelected();
    // Both conditions are needed, since a view keeps its current index after losing the focus.
    state.focused = view_->hasFocus() && view_->currentIndex() == here;
    state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
    return state;
}

QList<QAccessibleInterface*> CalendarDay::columnHeaderCells() const {
    // Going through cellAt() gives all cells of a column the same registered header object.
    return {table_->cellAt(0, column_)};
}

} // namespace

QAccessibleInterface* calendarDaysAccessible(QTableView* days) {
    return new CalendarDays(days);
}
