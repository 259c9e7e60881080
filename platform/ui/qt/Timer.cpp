#include "Timer.h"

namespace qtforms {

Timer::Timer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // From a copy: the handler may stop the timer or replace itself.
        if (auto handler = onTimeout) handler();
    });
}

} // namespace qtforms
