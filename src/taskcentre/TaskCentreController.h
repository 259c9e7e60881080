// 任务中心控制器: the task centre's working logic — initialisation, the lists of the tree's nodes,
// search, filter, toolbar commands and the opening of rows.
#pragma once

#include "base/TaskCentreLink.h"
#include "forms/Forms.h"
#include "store/Store.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace taskcentre {

class ec_公共接口;

class 任务中心控制器 : public module::TaskCentre {
  public:
    任务中心控制器();

    // Binds the controls of a newly created task centre window; unbind() when it goes.
    void bind(forms::Window& window);
    void unbind();
    // Keeps the closed window's object until the next opening replaces it (the pager still refers
    // to its controls), and unbinds.
    void adoptWindow(std::unique_ptr<forms::Window> closed);
    // Lets the closed window go without destroying it, where the forms library may not be called.
    void abandonWindow() { static_cast<void>(closedWindow_.release()); }
    // The open task centre window, or nullptr.
    forms::Window* window() const override { return window_; }

    void 执行工具条命令(int index);
    void 筛选任务();
    void 选中待选项(forms::ListView& list);
    void 初始化任务中心();
    void 查询任务(const std::string& text);
    void 载入任务列表(int group) override;
    void 切换列表() override;
    bool showsLetterFolder() const override;
    void 打开选中项();
    void 载入信件列表(int folder);
    void 清除权限();

    // The tree handler: wait cursor and close guard around 切换列表.
    void reloadSelectedNode();
    // After every page shown: the overdue rows coloured and counted.
    void markOverdue();
    // The list could not be read: the pager and the status line say so.
    void showLoadFailure();

  private:
    ec_公共接口* pager() const;
    bool hasRight(const char* code) const;
    void loadIntoPager(const std::string& scheme, const std::string& statement, int flag);
    void resetPager();
    std::string scheme(const char* listCode) const;
    std::optional<std::string> addressedToUser() const;
    // The user's tasks meeting the condition on their columns (empty: all), as a list statement.
    std::optional<std::string> tasksOfUser(std::string_view matching) const;

    std::unique_ptr<forms::Window> closedWindow_;
    forms::Window* window_ = nullptr;
    forms::TreeView* 树型框1_ = nullptr;
    forms::ListView* 总列表_ = nullptr;
    forms::Edit* 编辑框_查询_ = nullptr;
    forms::ToolBar* 工具条_ = nullptr;
    forms::ImageButton* 超级按钮_查询_ = nullptr;
    forms::ImageButton* 超级按钮_筛选_ = nullptr;
    forms::StatusBar* 状态条1_ = nullptr;
    forms::CheckBox* 选择框1_ = nullptr;
    // Decided when the window opens, from what the database offers.
    store::AddressLookup addressLookup_ = store::AddressLookup::lists;
};

} // namespace taskcentre
