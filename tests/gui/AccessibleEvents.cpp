/*
 * One file-level pointer holds the active recorder. The constructor puts the new object there and
 * remembers the one before it, and the destructor puts that one back, so recorders must end in the
 * reverse order of their creation. An update goes first to the active recorder, if there is one,
 * then on to Qt.
 */
#include "AccessibleEvents.h"

#include <dlfcn.h>

namespace {
AccessibleEvents* recorder = nullptr;

using UpdateFunction = void (*)(QAccessibleEvent*);

UpdateFunction qtUpdateAccessibility() {
    // RTLD_NEXT skips the program's own definition; finding that one would make the call below
    // recurse without end.
    static const auto function =
        reinterpret_cast<UpdateFunction>(dlsym(RTLD_NEXT, "_ZN11QAccessible19updateAccessibilityEP16QAccessibleEvent"));
    return function;
}
} // namespace

void QAccessible::updateAccessibility(QAccessibleEvent* event) {
    if (recorder)
        recorder->record(event);
    if (const UpdateFunction qt = qtUpdateAccessibility())
        qt(event);
}

AccessibleEvents::AccessibleEvents() : previous_(recorder) {
    recorder = this;
}

AccessibleEvents::~AccessibleEvents() {
    recorder = previous_;
}

void AccessibleEvents::record(QAccessibleEvent* event) {
    // The name is read now because it may have changed by the time of() is called.
    QString name;
    // A destroyed object has no interface left to ask.
    if (event->type() != QAccessible::ObjectDestroyed)
        if (QAccessibleInterface* face = event->accessibleInterface())
            name = face->text(QAccessible::Name);
    events_.push_back({event->object(), event->type(), name});
}

std::vector<AccessibleEvents::Event> AccessibleEvents::of(const QObject* object) const {
    std::vector<Event> found;
    for (const Event& event : events_)
        if (event.object == object)
            found.push_back(event);
    return found;
}
