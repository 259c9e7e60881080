#include "issuing/BulkDecisions.h"

#include "base/State.h"

#include <string>

namespace issuing {

namespace {

using operations::决定;
using operations::决定结果;

constexpr int nameColumn = 0;

struct Decision {
    const char* name;
    const char* question; // the single decision's question, asked once for all
    const char* done;     // and its success message
};

Decision decisionOf(决定 kind) {
    return kind == 决定::审核通过 ? Decision{"审核通过", "001_007_00003", "001_007_00004"}
                                  : Decision{"任务终止", "001_007_00007", "001_007_00008"};
}

// The reason of a refused outcome, for the user.
std::string reasonText(const operations::DecisionOutcome& o) {
    switch (o.result) {
    case 决定结果::已执行:
        return {};
    case 决定结果::不在待审批状态:
        return "没有待审批的申请（" + o.state + "）";
    case 决定结果::已是最终状态:
        return "已是最终状态（" + o.state + "）";
    case 决定结果::状态已变化:
        return "状态已被改变";
    case 决定结果::执行失败:
        break;
    }
    return "执行失败，已回滚";
}

} // namespace

std::vector<int> tickedRows(const forms::ListView& progress) {
    std::vector<int> rows;
    for (int row = 0; row < progress.rowCount(); ++row)
        if (progress.rowChecked(row)) rows.push_back(row);
    return rows;
}

// The single decision's question and messages, with the number of people and each refusal's reason
// as their extra texts.
bool 批量决定(const forms::ListView& progress, const std::vector<int>& rows, 决定 kind) {
    const Decision decision = decisionOf(kind);
    if (!module::confirmed(decision.question, "（选中的 " + std::to_string(rows.size()) + " 人）"))
        return false;
    int done = 0;
    std::string refusals;
    {
        forms::WaitCursor wait;
        for (int row : rows) {
            const auto outcome = operations::决定分配(module::actor(), progress.itemValue(row), kind);
            if (outcome.result == 决定结果::已执行)
                ++done;
            else
                refusals += "\n" + progress.cell(row, nameColumn) + "：" + reasonText(outcome);
        }
    }
    const int refused = int(rows.size()) - done;
    const std::string result = std::string(decision.name) + "已执行 " + std::to_string(done) + " 人";
    if (refused == 0)
        module::message(decision.done, result + "。");
    else
        module::message("001_1000_00025",
                        result + "，未执行 " + std::to_string(refused) + " 人：" + refusals);
    return true;
}

} // namespace issuing
