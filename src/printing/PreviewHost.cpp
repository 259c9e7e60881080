#include "printing/PreviewHost.h"

#include "printing/PreviewHostForm.h"
#include "printing/PrintState.h"

namespace printing {

namespace {
constexpr int watchInterval = 200;

void 时钟1_周期事件() {
    PrintState& s = state();
    // The build under way uses the host's report objects; the next tick after it decides.
    if (s.building) return;
    if (s.预览窗口句柄 == 0) {
        s.时钟1->stop();
        closePreviewHost();
    } else {
        查找预览窗口();
    }
}
} // namespace

PreviewHost::PreviewHost() : window_(forms::backend().createWindow(previewHostForm())) {}

PreviewHost& loadPreviewHost() {
    PrintState& s = state();
    if (!s.previewHost || s.previewHost->window().destroyed()) {
        s.previewHost = std::make_unique<PreviewHost>();
        s.previewHost->window().show();
    } else {
        s.previewHost->window().setVisible(true);
    }
    return *s.previewHost;
}

void closePreviewHost() {
    PrintState& s = state();
    if (!s.previewHost) return;
    s.previewHost->window().destroy();
    s.previewHost.reset();
}

void 查找预览窗口() {
    forms::Handle found = 0;
    for (const forms::TopLevel& w : forms::backend().topLevelWindows()) {
        if (w.caption == "打印预览") {
            found = w.handle;
            break;
        }
    }
    state().预览窗口句柄 = found;
}

void startPreviewWatcher() {
    PrintState& s = state();
    if (!s.时钟1) {
        s.时钟1 = forms::backend().createTimer();
        s.时钟1->onTimeout = 时钟1_周期事件;
    }
    s.时钟1->start(watchInterval);
}

} // namespace printing
