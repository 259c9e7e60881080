// 任务编辑控制器: the task editor's working logic — preparing the window for a new or an existing
// task, the recipient pickers, validation, publishing and updating.
#pragma once

#include "forms/Forms.h"

#include <optional>
#include <string>

namespace issuing {

// What the editor holds when the user sends it.
struct TaskEntries {
    forms::Date 生效日期, 终止日期;
    std::string 任务标题, 任务内容;
};

class 任务编辑控制器 {
  public:
    任务编辑控制器();

    // Binds the controls of a newly created editor window; unbind() when it goes.
    void bind(forms::Window& window);
    void unbind();
    forms::Window* window() const;

    void 初始化编辑窗口();
    int 载入待修改任务();
    // The names of a stored id list, each followed by ","; kind 1 departments, 2 employees. Also
    // makes the list's elements the current selection of that kind.
    std::string 编号列表转名称(int kind, const std::string& list);
    void 校验并提交();
    int 发布任务();
    int 更新任务();
    void 选择接收部门();
    void 选择接收职工();
    // Fills the department box from the chosen departments.
    void 刷新接收显示();

  private:
    TaskEntries entries() const;
    // The message's extra text when the title or content cannot be stored as typed.
    std::optional<std::string> whyUnstorable(const TaskEntries&) const;

    // The title and content as the modified task was shown: what the user leaves as it is, is not
    // written back (a character the connection cannot show would otherwise be lost).
    std::string loadedTitle_, loadedContent_;

    struct Controls {
        forms::Edit* 编辑框_接收部门 = nullptr;
        forms::Edit* 编辑框_接收职工 = nullptr;
        forms::Edit* 编辑框_任务标题 = nullptr;
        forms::Edit* 编辑框_任务内容 = nullptr;
        forms::ImageButton* 超级按钮_添加部门 = nullptr;
        forms::ImageButton* 超级按钮_添加职工 = nullptr;
        forms::ImageButton* 超级按钮_退出 = nullptr;
        forms::ImageButton* 超级按钮_修改发送 = nullptr;
        forms::DatePicker* 日期框_生效日期 = nullptr;
        forms::DatePicker* 日期框_终止日期 = nullptr;
    };
    Controls c_;
};

} // namespace issuing
