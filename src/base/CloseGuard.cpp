#include "base/CloseGuard.h"

namespace module {

namespace {

forms::Handle 受保护窗口 = 0;
forms::WindowProc 原窗口过程 = nullptr;
bool 允许关闭 = true;

bool refuseZeroHandle(forms::Handle window) {
    if (window != 0) return false;
    forms::showMessageBox({"请提供窗口句柄。", "警告", forms::Icon::Warning, forms::Buttons::Ok});
    return true;
}

std::intptr_t SUITE_CALL 保护窗口过程(forms::Handle window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam) {
    if (window == 受保护窗口 && message == forms::WM_CLOSE && !允许关闭) return 0;
    return forms::callWindowProc(原窗口过程, window, message, wParam, lParam);
}

} // namespace

void 启用关闭保护(forms::Handle window) {
    if (refuseZeroHandle(window)) return;
    if (受保护窗口 != 0) forms::setWindowProc(受保护窗口, 原窗口过程);
    允许关闭 = false;
    受保护窗口 = window;
    原窗口过程 = forms::setWindowProc(window, 保护窗口过程);
}

void 解除关闭保护(forms::Handle window) {
    if (refuseZeroHandle(window)) return;
    允许关闭 = true;
}

} // namespace module
