/*
 * Speaks a text by storing it as the accessible name of an empty-sized widget and then showing
 * that widget anew; say() queues this on the event loop, while sayNow() does it at once.
 */
#include "widgets/Announcement.h"

#include <QAccessibleWidget>
#include <QTimer>

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcement::say(const QString& text) {
    setAccessibleName(text);
    // Several texts in one event are one announcement, the last.
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        sayNow(accessibleName());
    });
}

void Announcement::sayNow(const QString& text) {
    setAccessibleName(text);
    // A widget that is already visible gets no new show event, so it is hidden first.
    hide();
    show();
}

QAccessibleInterface* Announcement::accessible(Announcement* announcement) {
    return new QAccessibleWidget(announcement, QAccessible::Notification);
}
