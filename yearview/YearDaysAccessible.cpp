/*
 * Presents the year grid to assistive tools as a flat list whose children are made on demand.
 * YearDays answers for the list and hands out one YearDay per requested date through dayItem,
 * which caches the items for the year on show. A YearDay stores just its date and reads its texts,
 * state and place from the grid's current model, so it turns invalid once another year is shown.
 */
#include "yearview/YearDaysAccessible.h"

#include "yearview/YearGrid.h"
#include "yearview/YearTableModel.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>

namespace {

class YearDays;

class YearDay : public QAccessibleInterface {
public:
    YearDay(YearDays* list, YearGrid* grid, DateValue day) : list_(list), grid_(grid), day_(day) {}

    // An item may outlive its grid or its year while a tool still holds it; both cases end here.
    bool isValid() const override { return grid_ && index().has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        const std::optional<int> at = index();
        if (!at)
            return {};
        if (kind == QAccessible::Name)
            return year().spokenName(*at);
        // Orca says a description after the name: only what the name does not say already.
        if (kind == QAccessible::Description)
            return year().sentence(*at).mid(year().accessibleName(*at).size() + 2);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // The grid answers in viewport coordinates, while accessibility wants screen coordinates.
        const QModelIndex cell = grid_->yearModel()->indexOfDay(day_);
        return grid_->visualRect(cell).translated(grid_->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const bool current = grid_->cursorDay() == day_;
        state.focusable = true;
        state.selectable = true;
        state.selected = current;
        state.focused = current && grid_->hasFocus();
        return state;
    }
    DateValue day() const { return day_; }

private:
    const YearData& year() const { return grid_->yearModel()->year(); }
    // Tests the grid before year() dereferences it, so callers check this result first.
    std::optional<int> index() const { return grid_ ? year().indexOf(day_) : std::nullopt; }

    // Not owned: the list deletes its items in its destructor, so it outlives them.
    YearDays* list_;
    QPointer<YearGrid> grid_;
    DateValue day_;
};

class YearDays : public QAccessibleWidget {
public:
    explicit YearDays(YearGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
    ~YearDays() override { forget(); }

    int childCount() const override { return year().dayCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        return dayItem(year().dayAt(index));
    }
    // An item left from another year has no index in the shown one and gives -1, as does a child
    // of another list.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* item = dynamic_cast<const YearDay*>(child);
        if (!item || child->parent() != this)
            return -1;
        return year().indexOf(item->day()).value_or(-1);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex cell = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        const std::optional<DateValue> day = grid()->yearModel()->dayOfIndex(cell);
        return day ? dayItem(*day) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const std::optional<DateValue> day = grid()->cursorDay();
        return day ? dayItem(*day) : nullptr;
    }

private:
    YearGrid* grid() const { return static_cast<YearGrid*>(widget()); }
    const YearData& year() const { return grid()->yearModel()->year(); }

    // All ways to a child pass through here, so a day keeps one interface however it is reached.
    // The change of year is noticed at the next request, not when it happens, and the old items
    // have to go before the lookup.
    QAccessibleInterface* dayItem(DateValue day) const {
        // The items of a year no longer shown are of no use to anyone.
        if (year().year() != shownYear_) {
            forget();
            shownYear_ = year().year();
        }
        if (const auto found = items_.constFind(day); found != items_.cend())
            return QAccessible::accessibleInterface(*found);
        auto* item = new YearDay(const_cast<YearDays*>(this), grid(), day);
        // Registering hands the item to Qt's accessibility cache. It has no QObject whose end
        // would remove it, so forget must delete it by its id.
        items_.insert(day, QAccessible::registerAccessibleInterface(item));
        return item;
    }
    void forget() const {
        for (const QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    mutable QHash<DateValue, QAccessible::Id> items_;
    // YearData starts at year 1, so 0 matches no year and the first request records the real one.
    mutable int shownYear_ = 0;
};

// Defined down here because the conversion to the base class needs the complete YearDays.
QAccessibleInterface* YearDay::parent() const {
    return list_;
}

} // namespace

QAccessibleInterface* yearDaysAccessible(YearGrid* grid) {
    return new YearDays(grid);
}
