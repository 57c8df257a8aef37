/*
 * Event filters that tell assistive tools which entry of a list is current when the list takes the
 * focus. One filter sits on a view; the other waits on a combo box for its first use, puts the
 * first kind on the drop-down's view and then removes itself. Each is a child of the widget it
 * watches, so it dies with it.
 */
#include "widgets/ListEntryFocus.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QEvent>
#include <QTimer>

namespace {
class ListEntryFocus : public QObject {
public:
    explicit ListEntryFocus(QAbstractItemView* view) : QObject(view), view_(view) {
        setObjectName(QStringLiteral("ListEntryFocus"));
    }
    bool justHidden() const { return justHidden_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != view_)
            return false;
        if (event->type() == QEvent::Hide) {
            // The flag holds until the event loop runs the zero timer, so code that runs before
            // then still sees the view as just hidden.
            justHidden_ = true;
            QTimer::singleShot(0, this, [this] { justHidden_ = false; });
        }
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] {
                // This runs after the focus event has been handled, when the focus may have moved
                // on or the entry gone, so both are checked again.
                const QModelIndex current = view_->currentIndex();
                if (!view_->hasFocus() || !current.isValid())
                    return;
                QAccessibleEvent focus(view_, QAccessible::Focus);
                focus.setChild(current.row());
                QAccessible::updateAccessibility(&focus);
            });
        return false;
    }

private:
    QAbstractItemView* view_;
    bool justHidden_ = false;
};

// The filter classes have no Q_OBJECT, so a search by type alone would match any QObject child;
// the object name is what finds the watcher.
ListEntryFocus* watcherOf(const QAbstractItemView* view) {
    return view->findChild<ListEntryFocus*>(QStringLiteral("ListEntryFocus"), Qt::FindDirectChildrenOnly);
}

class DropDownFocus : public QObject {
public:
    explicit DropDownFocus(QComboBox* box) : QObject(box), box_(box) { setObjectName(QStringLiteral("DropDownFocus")); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == box_ &&
            (type == QEvent::FocusIn || type == QEvent::KeyPress || type == QEvent::MouseButtonPress)) {
            box_->removeEventFilter(this);
            // The view gets its watcher before the box handles this event, early enough for a key
            // or click that opens the list.
            sayCurrentEntryOnFocus(box_->view());
            // The filter is still running its own method, so it can't be deleted on the spot.
            deleteLater();
        }
        return false;
    }

private:
    QComboBox* box_;
};
} // namespace

void sayCurrentEntryOnFocus(QAbstractItemView* view) {
    if (watcherOf(view))
        return;
    view->installEventFilter(new ListEntryFocus(view));
}

void sayCurrentEntryOnFocus(QComboBox* box) {
    if (box->findChild<DropDownFocus*>(QStringLiteral("DropDownFocus"), Qt::FindDirectChildrenOnly))
        return;
    box->installEventFilter(new DropDownFocus(box));
}

void sayCurrentEntryOnFocusBeforeOpening(QComboBox* box) {
    sayCurrentEntryOnFocus(box->view());
}

bool isShownOrJustHidden(const QAbstractItemView* view) {
    const ListEntryFocus* watcher = watcherOf(view);
    return view->isVisible() || (watcher && watcher->justHidden());
}
