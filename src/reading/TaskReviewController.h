// 任务查阅控制器: the task review window's logic — its buttons by assignment state, showing the task
// and marking it read, accepting it, and starting letters to the task's issuer.
#pragma once

#include "forms/Forms.h"

#include <string>

namespace reading {

class 任务查阅控制器 {
  public:
    任务查阅控制器();

    // Binds the controls of a newly created review window; unbind() when it goes.
    void bind(forms::Window& window);
    void unbind();

    void 设置按钮();
    void 显示任务();
    void 执行主按钮();
    void 执行拒绝按钮();

  private:
    void acceptTask();
    void openNewLetter(const std::string& type);
    void closeWindow();

    forms::Edit* 编辑框_标题_ = nullptr;
    forms::Edit* 编辑框_生效日期_ = nullptr;
    forms::Edit* 编辑框_终止日期_ = nullptr;
    forms::Edit* 编辑框_任务内容_ = nullptr;
    forms::ImageButton* 超级按钮_接受_ = nullptr;
    forms::ImageButton* 超级按钮_拒绝申请_ = nullptr;
    forms::ImageButton* 超级按钮_退出_ = nullptr;
    forms::Label* 透明标签_任务_ = nullptr;
};

} // namespace reading
