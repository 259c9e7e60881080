#include "reading/HistoryWindow.h"

#include "base/ButtonPictures.h"
#include "base/ModalWindow.h"
#include "base/State.h"
#include "reading/AssignmentHistory.h"
#include "reading/HistoryForm.h"
#include "store/ConnectionState.h"
#include "suite/Suite.h"

namespace reading {

namespace {

void fill(forms::Window& w, const AssignmentHistory& history) {
    w.control("透明标签_任务")
        .setText("任务：" + history.任务标题 + "   接受人：" + history.接受人 + "   当前状态：" +
                 history.任务状态);
    auto& list = w.get<forms::ListView>("超级列表框_历史");
    const std::pair<const char*, int> columns[] = {
        {"时间", 130}, {"事件", 80}, {"内容", 200}, {"操作人", 70}};
    for (const auto& [title, width] : columns)
        list.addColumn(title, width);
    list.setFullRowSelect(true);
    list.setGridLines(true);
    for (const auto& e : history.events)
        list.addRow({e.time, e.event, e.detail, e.actor});
}

} // namespace

void 显示分配历史(long long assignment) {
    std::optional<AssignmentHistory> history;
    const unsigned failedReads = store::failedReads();
    {
        forms::WaitCursor wait;
        history = 读取分配历史(assignment);
    }
    // A history with a part that could not be read would tell less than happened.
    if (store::failedReads() != failedReads) {
        module::message("001_007_00001", "任务历史未能读取，请稍后再试。");
        return;
    }
    if (!history) {
        module::message("001_007_00001", "该任务分配已不存在。");
        return;
    }
    module::runModalWindow(historyForm(), [&history](forms::Window& window) {
        window.setBackColor(static_cast<forms::Color>(suite::services().界面色_取背景颜色()));
        auto& close = window.get<forms::ImageButton>("超级按钮_关闭");
        module::置超级按钮图片(close, 45, 46, 47);
        close.onClick = [&window] { window.destroy(); };
        fill(window, *history);
    });
}

} // namespace reading
