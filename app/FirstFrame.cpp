#include "app/FirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>

namespace {
long long nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstPaint : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The paint of the whole window and its flush finish before the event loop takes the next timer. The
            // window queues its own work behind the first frame while painting it, after this filter: a timer
            // queued from this one's comes after that work.
            QTimer::singleShot(0, [] {
                std::printf("%lld\n%lld\n", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
                std::fflush(stdout);
                QTimer::singleShot(0, [] {
                    std::printf("%lld\n%lld\n", nanoseconds(CLOCK_MONOTONIC), nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
                    std::fflush(stdout);
                });
            });
        }
        return false;
    }
};
} // namespace

void reportFirstFrame(QWidget* window) {
    if (qEnvironmentVariableIsSet("PLODVEX_FIRST_FRAME"))
        window->installEventFilter(new FirstPaint(window));
}
