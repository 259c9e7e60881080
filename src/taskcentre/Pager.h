// ec_公共接口: ties a report list to the paging buttons, the jump list and the two counters, and
// shows one page of a statement at a time through the suite's list-filling service.
#pragma once

#include "forms/Forms.h"
#include "suite/HostTypes.h"

#include <optional>
#include <string>

namespace taskcentre {

class ec_公共接口 {
  public:
    ec_公共接口() = default;
    ec_公共接口(const ec_公共接口&) = default;
    ec_公共接口& operator=(const ec_公共接口&) = default;
    ~ec_公共接口();

    void 绑定分页控件(forms::ImageButton* 首页, forms::ImageButton* 尾页, forms::ImageButton* 上页,
                      forms::ImageButton* 下页, forms::ComboBox* 跳到, forms::Label* 行, forms::Label* 页,
                      forms::ListView* 列表);
    void 统计记录总数();
    void 载入分页列表(HostInt 连接, const std::string& 方案编号, const std::string& 语句, int 显示标志,
                      const std::string& 职工编号);
    void 刷新分页显示();
    std::string 取列表语句() const;
    void 显示首页();
    void 显示尾页();
    void 显示上页();
    void 显示下页();
    void 跳到指定页();
    // Back to the state of an empty load: no page, the four buttons disabled, "0/0", jump item "0".
    void clear();
    // A list that could not be read, as opposed to an empty one: no page, the buttons disabled, and
    // the page counter saying so, until the next load that succeeds.
    void showLoadFailure();
    bool loadFailed() const { return 载入失败_; }

    int 页数() const { return 页数_; }
    int 当前页() const { return 当前页_; }
    int 记录总数() const { return 记录总数_; }

  private:
    std::optional<int> fillPage(int page, int flag);
    void showPage(int page);
    void resetJumpList(int pages);
    void selectJumpItem(const std::string& text);
    bool bound() const { return 列表_ != nullptr; }

    forms::ImageButton* 首页_ = nullptr;
    forms::ImageButton* 尾页_ = nullptr;
    forms::ImageButton* 上页_ = nullptr;
    forms::ImageButton* 下页_ = nullptr;
    forms::ComboBox* 跳到_ = nullptr;
    forms::Label* 行_ = nullptr;
    forms::Label* 页_ = nullptr;
    forms::ListView* 列表_ = nullptr;
    int 页数_ = 0;
    int 当前页_ = 0;
    int 记录总数_ = 0;
    HostInt 连接_ = 0;
    std::string 方案编号_;
    std::string 语句_;
    int 显示标志_ = 0;
    std::string 职工编号_;
    bool 载入失败_ = false;
};

} // namespace taskcentre
