#include "printing/PrintList.h"

#include "printing/PreviewHost.h"
#include "printing/PrintSettingsController.h"
#include "printing/PrintState.h"
#include "printing/components/Report.h"

namespace printing {

void 打印列表(forms::ListView& list) {
    PrintState& s = state();
    s.待打印列表框 = list.handle();
    if (s.settings) s.settings->close();
    s.settings.reset();
    s.settings = std::make_unique<PrintSettingsController>();
}

void unload() {
    PrintState& s = state();
    if (s.时钟1) s.时钟1->stop();
    s.时钟1.reset();
    if (s.settings) s.settings->close();
    s.settings.reset();
    closePreviewHost();
    report::closePreviews();
    s.预览窗口句柄 = 0;
}

} // namespace printing
