#pragma once
// The accessibility events the widgets send while a recorder exists, each with the name its object had then (what
// a screen reader would say on hearing it).
//
// Qt hands an event to the handler of QAccessible::installUpdateHandler only while an assistive bridge is active,
// and the offscreen platform has none (QAccessible::isActive() stays false), so such a handler never hears
// anything here. Instead the test program defines QAccessible::updateAccessibility itself: the dynamic linker
// binds the widgets' calls to the program's definition, which records them and passes each on to Qt's own.

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <vector>

class AccessibleEvents {
public:
    struct Event {
        QPointer<QObject> object;
        QAccessible::Event type;
        QString name;
    };

    AccessibleEvents();
    ~AccessibleEvents();
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    // The events of `object`, in the order sent.
    std::vector<Event> of(const QObject* object) const;
    void clear() { events_.clear(); }

    // Called for every event sent while this recorder is the newest.
    void record(QAccessibleEvent* event);

private:
    std::vector<Event> events_;
    AccessibleEvents* previous_;
};
