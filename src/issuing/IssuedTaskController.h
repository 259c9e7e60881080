// 下发任务管理控制器: the issuer's desk — his tasks, each recipient's progress, and the decisions
// on them.
#pragma once

#include "forms/Forms.h"
#include "operations/Decisions.h"

#include <optional>
#include <string>

namespace issuing {

class 下发任务管理控制器 {
  public:
    下发任务管理控制器();

    // Binds the controls of a newly created management window; unbind() when it goes.
    void bind(forms::Window& window);
    void unbind();
    forms::Window* window() const;

    void 打开新建编辑();
    void 打开修改编辑();
    void 初始化管理窗口();
    void 切换任务();
    void 审批分配();
    void 终止分配();
    void 载入完成情况(const std::string& taskId);
    void 载入下发任务();
    void 删除下发任务();

  private:
    // The selected recipient row's assignment 编号; nothing when no recipient row is selected.
    std::optional<long long> selectedAssignment() const;
    // After a decision: the same task selected again, its completion list re-read.
    void reselectTask(int row);
    // One decision in its transaction; the failure and not-applicable messages are the caller's.
    bool decide(operations::决定, long long assignment, const char* failed, const char* notApplicable);

    struct Controls {
        forms::ListView* 超级列表框_列表 = nullptr;
        forms::ListView* 超级列表框_审批 = nullptr;
        forms::ImageButton* 超级按钮_审批 = nullptr;
        forms::ImageButton* 超级按钮_新建 = nullptr;
        forms::ImageButton* 超级按钮_修改 = nullptr;
        forms::ImageButton* 超级按钮_删除 = nullptr;
        forms::ImageButton* 超级按钮_终止 = nullptr;
    };
    Controls c_;
};

} // namespace issuing
