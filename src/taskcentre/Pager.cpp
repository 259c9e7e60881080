#include "taskcentre/Pager.h"

#include "base/State.h"
#include "store/ConnectionState.h"
#include "suite/Suite.h"

#include <cstdlib>

namespace taskcentre {

namespace {

void 报告(const char* code) {
    suite::services().错误报告(code, "ec_公共接口", "2.0.00.06.1127");
}

std::intptr_t textArgument(const std::string& s) {
    return reinterpret_cast<std::intptr_t>(s.c_str());
}

} // namespace

ec_公共接口::~ec_公共接口() {
    页数_ = 当前页_ = 记录总数_ = 0;
    连接_ = 0;
    方案编号_.clear();
    语句_.clear();
    职工编号_.clear();
}

void ec_公共接口::绑定分页控件(forms::ImageButton* 首页, forms::ImageButton* 尾页, forms::ImageButton* 上页,
                               forms::ImageButton* 下页, forms::ComboBox* 跳到, forms::Label* 行,
                               forms::Label* 页, forms::ListView* 列表) {
    报告("001_ec_公共接口_1001_001");
    if (!首页 || !尾页 || !上页 || !下页 || !跳到 || !行 || !页 || !列表) return;
    首页_ = 首页;
    尾页_ = 尾页;
    上页_ = 上页;
    下页_ = 下页;
    跳到_ = 跳到;
    行_ = 行;
    页_ = 页;
    列表_ = 列表;
    刷新分页显示();
}

// The page count, or nothing when the service could not read the list (an empty list gives 0).
std::optional<int> ec_公共接口::fillPage(int page, int flag) {
    const int pages =
        suite::services().刷新超表(连接_, 列表_->handle(), 方案编号_, 语句_, flag, page, 职工编号_);
    if (pages <= 0 && store::lastCallFailed(reinterpret_cast<store::Connection>(连接_))) return std::nullopt;
    载入失败_ = false;
    return pages;
}

void ec_公共接口::统计记录总数() {
    报告("001_ec_公共接口_1001_002");
    if (连接_ > 0 && !方案编号_.empty() && !语句_.empty()) {
        const int total = suite::services().取记录总数(连接_, 语句_, 方案编号_);
        记录总数_ = total == -1 ? 0 : total;
    } else {
        记录总数_ = 0;
    }
}

void ec_公共接口::载入分页列表(HostInt 连接, const std::string& 方案编号, const std::string& 语句,
                               int 显示标志, const std::string& 职工编号) {
    报告("001_ec_公共接口_1001_002");
    if (store::connectionLost(reinterpret_cast<store::Connection>(连接))) {
        showLoadFailure();
        return;
    }
    if (连接 == 0) {
        suite::services().信息框(连接, "001_002_00001", "");
        return;
    }
    if (方案编号.empty()) {
        suite::services().信息框(连接, "001_002_00016", "");
        return;
    }
    if (语句.empty()) {
        suite::services().信息框(连接, "001_002_00008", "");
        return;
    }
    if (!bound()) return;
    连接_ = 连接;
    方案编号_ = 方案编号;
    语句_ = 语句;
    显示标志_ = 显示标志;
    职工编号_ = 职工编号;
    const auto pages = fillPage(1, 显示标志_);
    if (!pages) return showLoadFailure();
    页数_ = *pages;
    if (显示标志_ == 1) 统计记录总数();
    if (页数_ > 0) {
        当前页_ = 1;
        resetJumpList(页数_);
    } else {
        当前页_ = 0;
    }
    刷新分页显示();
}

void ec_公共接口::resetJumpList(int pages) {
    const forms::Handle h = 跳到_->handle();
    forms::sendMessage(h, forms::CB_RESETCONTENT, 0, 0);
    for (int i = 1; i <= pages; ++i) {
        const std::string item = std::to_string(i);
        forms::sendMessage(h, forms::CB_ADDSTRING, 0, textArgument(item));
    }
}

void ec_公共接口::selectJumpItem(const std::string& text) {
    const forms::Handle h = 跳到_->handle();
    const std::intptr_t index =
        forms::sendMessage(h, forms::CB_FINDSTRINGEXACT, std::uintptr_t(-1), textArgument(text));
    forms::sendMessage(h, forms::CB_SETCURSEL, std::uintptr_t(index), 0);
}

void ec_公共接口::刷新分页显示() {
    报告("001_ec_公共接口_1001_004");
    if (!bound()) return;
    const int rows = 列表_->rowCount();
    if (页数_ <= 0) {
        for (auto* b : {首页_, 上页_, 下页_, 尾页_})
            b->setEnabled(false);
        页_->setText(载入失败_ ? "未能载入" : "0/0");
        行_->setText(载入失败_ ? "" : "0/0");
        resetJumpList(0);
        forms::sendMessage(跳到_->handle(), forms::CB_ADDSTRING, 0, textArgument("0"));
        selectJumpItem("0");
        return;
    }
    if (页数_ == 1) {
        selectJumpItem("1");
        页_->setText("1/1");
        行_->setText(std::to_string(rows) + "/" + std::to_string(rows));
        for (auto* b : {首页_, 上页_, 下页_, 尾页_})
            b->setEnabled(false);
        return;
    }
    selectJumpItem(std::to_string(当前页_));
    页_->setText(std::to_string(当前页_) + "/" + std::to_string(页数_));
    行_->setText(std::to_string(rows) + "/" + std::to_string(记录总数_));
    首页_->setEnabled(当前页_ != 1);
    上页_->setEnabled(当前页_ != 1);
    尾页_->setEnabled(当前页_ != 页数_);
    下页_->setEnabled(当前页_ != 页数_);
}

void ec_公共接口::clear() {
    页数_ = 当前页_ = 记录总数_ = 0;
    载入失败_ = false;
    刷新分页显示();
}

void ec_公共接口::showLoadFailure() {
    页数_ = 当前页_ = 记录总数_ = 0;
    载入失败_ = true;
    刷新分页显示();
}

std::string ec_公共接口::取列表语句() const {
    报告("001_ec_公共接口_1001_005");
    return 语句_;
}

void ec_公共接口::显示首页() {
    报告("001_ec_公共接口_1001_006");
    if (!bound()) return;
    const auto pages = fillPage(1, 1);
    if (!pages) return showLoadFailure();
    页数_ = *pages;
    if (页数_ > 0) {
        当前页_ = 1;
        统计记录总数();
    } else {
        当前页_ = 0;
    }
    刷新分页显示();
}

void ec_公共接口::显示尾页() {
    报告("001_ec_公共接口_1001_007");
    if (!bound()) return;
    const auto pages = fillPage(页数_, 1);
    if (!pages) return showLoadFailure();
    页数_ = *pages;
    当前页_ = 页数_ > 0 ? 页数_ : 0;
    刷新分页显示();
}

void ec_公共接口::显示上页() {
    报告("001_ec_公共接口_1001_008");
    if (!bound()) return;
    showPage(当前页_ - 1);
}

void ec_公共接口::显示下页() {
    报告("001_ec_公共接口_1001_009");
    if (!bound()) return;
    showPage(当前页_ + 1);
}

void ec_公共接口::跳到指定页() {
    报告("001_ec_公共接口_1001_010");
    if (!跳到_) return;
    const int index = 跳到_->currentIndex();
    if (index < 0) return;
    const std::string item = 跳到_->itemText(index);
    if (item == "0") return;
    const int page = static_cast<int>(std::strtod(item.c_str(), nullptr));
    if (page < 0 || page > 页数_) return;
    showPage(page);
}

void ec_公共接口::showPage(int page) {
    const auto pages = fillPage(page, 1);
    if (!pages) return showLoadFailure();
    当前页_ = page;
    页数_ = *pages;
    刷新分页显示();
}

} // namespace taskcentre
