#include "widgets/DropDownList.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTimer>

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {}

void DropDownList::showPopup() {
    // QComboBox opens no list part without items; opening an empty list still counts as opening and closing it.
    if (count() == 0) {
        QTimer::singleShot(0, this, &DropDownList::closedUp);
        return;
    }
    QComboBox::showPopup();
    // The list part is a window of its own that QComboBox creates on first use.
    QWidget* popup = view()->window();
    if (popup != popup_ && popup != window()) {
        popup_ = popup;
        popup_->installEventFilter(this);
    }
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event) {
    // A choice is applied after the list part hides, so the signal waits for the event loop.
    if (watched == popup_ && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, &DropDownList::closedUp);
    return QComboBox::eventFilter(watched, event);
}
