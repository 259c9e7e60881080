#include "taskcentre/TaskCentreLayout.h"

#include "base/State.h"
#include "suite/Suite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace taskcentre {

namespace {

using module::state;

// A layout setting: trimmed, empty means the default, otherwise a number with its fraction dropped.
int setting(const char* key, const char* group, int fallback) {
    std::string v = suite::services().取配置(state().数据库句柄, key, group);
    const auto first = v.find_first_not_of(' ');
    if (first == std::string::npos) return fallback;
    v = v.substr(first, v.find_last_not_of(' ') - first + 1);
    return static_cast<int>(std::strtod(v.c_str(), nullptr));
}

void setHeight(forms::Control& c, int height) {
    forms::Rect r = c.rect();
    r.height = height;
    c.setRect(r);
}

void setWidth(forms::Control& c, int width) {
    forms::Rect r = c.rect();
    r.width = width;
    c.setRect(r);
}

void setLeft(forms::Control& c, int left) {
    forms::Rect r = c.rect();
    r.left = left;
    c.setRect(r);
}

constexpr const char* 最小化按钮[] = {"图形按钮_最小化1", "图形按钮_最小化2", "图形按钮_最小化3"};
constexpr const char* 恢复按钮[] = {"图形按钮_恢复1", "图形按钮_恢复2", "图形按钮_恢复3"};
constexpr const char* 最大化按钮[] = {"图形按钮_最大化1", "图形按钮_最大化2", "图形按钮_最大化3"};

} // namespace

void applyLayoutSettings(forms::Window& w) {
    if (state().数据库句柄 == 0) {
        forms::showMessageBox({"句柄传递错误", "", forms::Icon::Error, forms::Buttons::Ok});
        return;
    }
    const int 界面图片是否存在 = setting("界面图片是否存在", "009", 1);
    const int 界面图片存在高度 = setting("界面图片存在高度", "009", 60);
    const int 工具条列表方式 = setting("工具条列表方式", "009", 1);
    const int 工具条高度 = setting("工具条高度", "009", 55);
    const int 工具条是否存在 = setting("工具条是否存在", "009", 1);
    const int 查询分组框是否存在 = setting("查询分组框是否存在", "009", 1);
    const int 是否显示最小化 = setting("是否显示最小化", "009", 1);
    const int 是否显示恢复 = setting("是否显示恢复", "009", 1);
    const int 是否显示最大化 = setting("是否显示最大化", "009", 1);
    const int 树型框是否存在 = setting("树型框是否存在", "009", 1);
    const int 树型框存在宽度 = setting("树型框存在宽度", "009", 180);

    setHeight(w.control("图片框1"), 界面图片是否存在 == 0 ? 0 : 界面图片存在高度);
    auto& toolbar = w.get<forms::ToolBar>("工具条");
    toolbar.setListStyle(工具条列表方式 == 1);
    setHeight(toolbar, 工具条是否存在 == 0 ? 0 : 工具条高度);
    setHeight(w.control("分组框1"), 查询分组框是否存在 == 0 ? 0 : 46);
    for (const char* name : 最小化按钮)
        w.control(name).setVisible(是否显示最小化 != 0);
    for (const char* name : 恢复按钮)
        w.control(name).setVisible(是否显示恢复 != 0);
    for (const char* name : 最大化按钮)
        w.control(name).setVisible(是否显示最大化 != 0);
    const int treeWidth = 树型框是否存在 == 1 ? 树型框存在宽度 : 0;
    setWidth(w.control("树型框1"), treeWidth);
    setWidth(w.control("组合框1"), treeWidth);
}

void layoutOnResize(forms::Window& w) {
    module::breadcrumb("007_2002_003");
    const int W = w.clientWidth();
    const int H = w.clientHeight();
    auto& picture = w.control("图片框1");
    picture.setRect({0, 0, 800, 60});
    w.control("标签_小图").setRect({0, 0, W, picture.rect().height});

    auto& toolbar = w.control("工具条");
    const int toolbarHeight = toolbar.rect().height;
    toolbar.setRect({8, 60, W, toolbarHeight});

    // The status bar sits at the bottom edge, as a status bar docks itself.
    auto& status = w.get<forms::StatusBar>("状态条1");
    const int statusHeight = status.rect().height;
    status.setRect({0, H - statusHeight, w.outerWidth(), statusHeight});
    const int third = status.rect().width / 3;
    status.setPartWidths({third, third, third});
    const int statusTop = status.rect().top;

    auto& group = w.control("分组框1");
    group.setRect({8, 60 + toolbarHeight + 5, W - 16, 46});
    const int groupWidth = group.rect().width;
    auto& filter = w.control("超级按钮_筛选");
    auto& search = w.control("超级按钮_查询");
    auto& fuzzy = w.control("选择框1");
    auto& label = w.control("透明标签1");
    auto& edit = w.control("编辑框_查询");
    const forms::Rect f = filter.rect(), s = search.rect(), z = fuzzy.rect();
    filter.setRect({groupWidth - f.width - 8, f.top, f.width, 20});
    search.setRect({filter.rect().left - s.width - 5, s.top, s.width, 20});
    fuzzy.setRect({search.rect().left - z.width - 5, z.top, z.width, 20});
    const int editLeft = label.rect().left + label.rect().width;
    edit.setRect({editLeft, 16, fuzzy.rect().left - editLeft - 5, 20});

    auto& heading1 = w.control("标签1");
    const forms::Rect g = group.rect();
    heading1.setRect({8, g.top + g.height + 5, heading1.rect().width, 20});
    const forms::Rect h1 = heading1.rect();

    auto& tree = w.control("树型框1");
    const int treeTop = h1.top + h1.height;
    tree.setRect({8, treeTop, tree.rect().width, statusTop - treeTop - 8});
    const forms::Rect t = tree.rect();

    auto& splitter = w.control("分隔条_纵向");
    int splitterLeft;
    if (std::fabs(state().分隔条比例) <= 1e-7f)
        splitterLeft = t.left + t.width;
    else
        splitterLeft = static_cast<int>(W * state().分隔条比例);
    if (t.width == 0) splitterLeft = 0;
    splitter.setRect({splitterLeft, t.top, 5, t.height});

    const int treeWidth = std::max(0, splitterLeft - 8);
    setWidth(tree, treeWidth);
    tree.setVisible(treeWidth > 0);
    setWidth(w.control("组合框1"), treeWidth);

    auto& heading2 = w.control("标签2");
    heading2.setRect({splitterLeft + 5, h1.top, heading2.rect().width, 20});
    const forms::Rect h2 = heading2.rect();

    auto& pagerFrame = w.control("外形框_外形");
    const forms::Rect p = pagerFrame.rect();
    pagerFrame.setRect({W - p.width - 8, statusTop - p.height - 8, p.width, p.height});

    auto& list = w.control("超级列表框_总列表");
    const int listTop = h2.top + h2.height;
    list.setRect({h2.left, listTop, W - splitterLeft - 5 - 8, pagerFrame.rect().top - listTop});

    if (pagerFrame.rect().left < list.rect().left) setLeft(pagerFrame, list.rect().left);
    pagerFrame.setVisible(pagerFrame.rect().top >= h2.top);
}

void moveSplitter(forms::Window& w, int left) {
    if (setting("分隔条是否移动", "010", 1) == 0) return;
    const int W = w.clientWidth();
    int P = left;
    if (P <= 0)
        P = 0;
    else if (P >= W - 200)
        P = W - 200;
    auto& splitter = w.control("分隔条_纵向");
    setLeft(splitter, P);
    const forms::Rect sp = splitter.rect();

    auto& tree = w.control("树型框1");
    const int treeWidth = std::max(0, sp.left - tree.rect().left);
    setWidth(tree, treeWidth);
    tree.setVisible(treeWidth > 0);
    setWidth(w.control("标签1"), treeWidth);
    setLeft(w.control("标签2"), sp.left + sp.width);

    auto& list = w.control("超级列表框_总列表");
    const forms::Rect l = list.rect();
    list.setRect({sp.left + sp.width, l.top, W - sp.left - sp.width - 8, l.height});

    auto& pagerFrame = w.control("外形框_外形");
    int pagerLeft = W - pagerFrame.rect().width - 8;
    if (pagerLeft <= list.rect().left) pagerLeft = list.rect().left;
    setLeft(pagerFrame, pagerLeft);

    list.redraw();
    w.redraw();
    pagerFrame.redraw();
    state().分隔条比例 = std::round(float(sp.left) / float(W) * 100.0f) / 100.0f;
}

} // namespace taskcentre
