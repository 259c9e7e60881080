#include "Timer.h"

#include "Backend.h"

#include <algorithm>

namespace win32forms {

namespace {
constexpr wchar_t timerClass[] = L"TaskFormsTimer";
constexpr UINT_PTR timerId = 1;

} // namespace

Timer::Timer() {
    static const bool registered = registerWindowClass(timerClass, &Timer::procedure);
    (void)registered;
    window_ =
        CreateWindowExW(0, timerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, moduleInstance(), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Timer::~Timer() {
    DestroyWindow(window_);
}

void Timer::start(int milliseconds) {
    SetTimer(window_, timerId, UINT(std::max(milliseconds, 1)), nullptr);
    active_ = true;
}

void Timer::stop() {
    KillTimer(window_, timerId);
    active_ = false;
}

// The handler runs from a copy: it may replace itself or stop the timer.
LRESULT CALLBACK Timer::procedure(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == timerId) {
        auto* timer = reinterpret_cast<Timer*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (timer && timer->active_ && timer->onTimeout) {
            auto handler = timer->onTimeout;
            handler();
        }
        return 0;
    }
    return DefWindowProcW(h, message, wParam, lParam);
}

} // namespace win32forms
