// The native controls as a person meets them: mouse and key input sent through the system's input queue
// reaches the controls, which raise the portable events, and only those the user caused.
#include "forms/Forms.h"
#include "win32/Win32Backend.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>

using namespace forms;

namespace {

FormSpec inputForm() {
    using K = Kind;
    return {.name = "全部控件",
            .caption = "全部控件 - 下发任务",
            .rect = {40, 40, 640, 480},
            .controls = {
                {.name = "工具条", .kind = K::ToolBar, .rect = {0, 0, 520, 40}},
                {.name = "超级按钮_查询", .kind = K::ImageButton, .rect = {530, 8, 80, 20}, .text = "查询"},
                {.name = "树型框1", .kind = K::TreeView, .rect = {8, 48, 176, 200}, .options = CheckBoxes},
                {.name = "分隔条_纵向", .kind = K::Splitter, .rect = {184, 48, 5, 200}, .options = Vertical},
                {.name = "超级列表框_总列表",
                 .kind = K::ListView,
                 .rect = {190, 48, 436, 200},
                 .options = CheckBoxes},
                {.name = "列表框1", .kind = K::CheckListBox, .rect = {8, 256, 176, 100}},
                {.name = "选择夹1",
                 .kind = K::TabControl,
                 .rect = {190, 256, 300, 120},
                 .text = "基本设置\n行列设置"},
                {.name = "按钮_第一页",
                 .kind = K::Button,
                 .parent = "选择夹1",
                 .rect = {8, 8, 80, 24},
                 .text = "第一页",
                 .page = 0},
                {.name = "按钮_第二页",
                 .kind = K::Button,
                 .parent = "选择夹1",
                 .rect = {8, 8, 80, 24},
                 .text = "第二页",
                 .page = 1},
            }};
}

HWND hwnd(const Control& c) {
    return reinterpret_cast<HWND>(c.handle());
}

// Lets the queued input reach the windows.
void settle() {
    for (int i = 0; i < 10; ++i) {
        backend().processEvents();
        Sleep(10);
    }
}

POINT onScreen(HWND h, POINT client) {
    ClientToScreen(h, &client);
    return client;
}

INPUT mouse(DWORD flags, POINT at = {}) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = LONG(at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1));
    in.mi.dy = LONG(at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1));
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    return in;
}

void send(std::vector<INPUT> inputs) {
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    settle();
}

enum class Press { Left, Right, Double };

void click(HWND h, POINT client, Press press = Press::Left) {
    const POINT at = onScreen(h, client);
    const DWORD down = press == Press::Right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD up = press == Press::Right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    std::vector<INPUT> inputs{mouse(MOUSEEVENTF_MOVE, at), mouse(down, at), mouse(up, at)};
    if (press == Press::Double) inputs.insert(inputs.end(), {mouse(down, at), mouse(up, at)});
    send(inputs);
}

void press(WORD key) {
    INPUT down{}, up{};
    down.type = up.type = INPUT_KEYBOARD;
    down.ki.wVk = up.ki.wVk = key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    send({down, up});
}

void drag(HWND h, POINT from, POINT to) {
    const POINT a = onScreen(h, from), b = onScreen(h, to);
    send({mouse(MOUSEEVENTF_MOVE, a), mouse(MOUSEEVENTF_LEFTDOWN, a)});
    send({mouse(MOUSEEVENTF_MOVE, b)});
    send({mouse(MOUSEEVENTF_LEFTUP, b)});
}

// The text of the tooltip that shows when the mouse rests at a place.
std::wstring tooltipAfterRest(HWND h, POINT client) {
    send({mouse(MOUSEEVENTF_MOVE, onScreen(h, {client.x + 1, client.y}))});
    send({mouse(MOUSEEVENTF_MOVE, onScreen(h, client))});
    HWND tip = reinterpret_cast<HWND>(SendMessageW(h, TB_GETTOOLTIPS, 0, 0));
    for (int i = 0; i < 30 && tip && !IsWindowVisible(tip); ++i)
        settle();
    if (!tip || !IsWindowVisible(tip)) return L"";
    wchar_t text[80] = {};
    GetWindowTextW(tip, text, int(std::size(text)));
    return text;
}

POINT centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The first point from the left edge of a row that the control's hit test answers as wanted.
POINT scanRow(const RECT& row, const std::function<bool(POINT)>& wanted) {
    for (POINT p{row.left, (row.top + row.bottom) / 2}; p.x < row.right; ++p.x)
        if (wanted(p)) return p;
    ADD_FAILURE() << "no such place in the row";
    return {};
}

POINT listRow(HWND list, int row) {
    RECT r{};
    r.left = LVIR_LABEL;
    SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return centre(r);
}

POINT listCheckBox(HWND list, int row) {
    RECT r{};
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&r));
    return scanRow(r, [&](POINT p) {
        LVHITTESTINFO hit{};
        hit.pt = p;
        SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        return hit.iItem == row && (hit.flags & LVHT_ONITEMSTATEICON);
    });
}

HTREEITEM treeItem(HWND tree, int index) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    while (item && index-- > 0)
        item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(item)));
    return item;
}

POINT treePlace(HWND tree, int index, UINT wanted) {
    // The message takes the item in the rectangle it fills.
    union {
        RECT r;
        HTREEITEM item;
    } place{};
    place.item = treeItem(tree, index);
    SendMessageW(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&place));
    const RECT r = place.r;
    return scanRow(r, [&](POINT p) {
        TVHITTESTINFO hit{};
        hit.pt = p;
        SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        return hit.flags & wanted;
    });
}

class UserInput : public testing::Test {
  protected:
    void SetUp() override {
        installBackend(makeWin32Backend());
        w = backend().createWindow(inputForm());
    }
    void TearDown() override {
        w.reset();
        removeBackend();
    }
    std::function<void()> log(std::string event) {
        return [this, event] { events.push_back(event); };
    }
    std::unique_ptr<Window> w;
    std::vector<std::string> events;
};

} // namespace

TEST_F(UserInput, MouseAndKeysRaiseThePortableEvents) {
    auto& list = w->get<ListView>("超级列表框_总列表");
    list.addColumn("标题", 160);
    for (const char* title : {"季度报表汇总", "客户回访安排", "年度预算编制"})
        list.addRow({title});
    auto& tree = w->get<TreeView>("树型框1");
    const auto root = tree.addNode(-1, "任务管理面板");
    const auto mine = tree.addNode(root, "我的任务");
    tree.addNode(mine, "未阅读任务");
    tree.expandAll();
    auto& bar = w->get<ToolBar>("工具条");
    for (const ToolButton& b : std::vector<ToolButton>{{.text = "下发任务"},
                                                       {.separator = true},
                                                       {.text = "打印"},
                                                       {.text = "退出", .tooltip = "退出系统"}})
        bar.addButton(b);
    bar.setButtonVisible(2, false);
    auto& box = w->get<CheckListBox>("列表框1");
    box.addItem("标题");
    box.addItem("发送人");
    auto& tabs = w->get<TabControl>("选择夹1");

    list.onSelectionChanged = log("list selected");
    list.onDoubleClick = log("double click");
    list.onRightClick = log("list right click");
    tree.onSelectionChanged = log("tree selected");
    tree.onNodeChecked = [&](TreeView::Node n) { events.push_back("checked " + tree.nodeText(n)); };
    bar.onButtonClick = [&](int index) { events.push_back("toolbar " + std::to_string(index)); };
    w->get<ImageButton>("超级按钮_查询").onClick = log("查询");
    w->get<Splitter>("分隔条_纵向").onMoved = [&](int left) {
        events.push_back("splitter " + std::to_string(left));
    };
    box.onRightClick = log("box right click");
    tabs.onPageChanged = log("page");
    w->show();
    settle();

    const HWND listWindow = hwnd(list), treeWindow = hwnd(tree);
    click(listWindow, listRow(listWindow, 2));
    EXPECT_EQ(list.currentRow(), 2);
    click(listWindow, listCheckBox(listWindow, 0));
    EXPECT_TRUE(list.rowChecked(0));
    click(listWindow, listRow(listWindow, 1), Press::Right);
    EXPECT_EQ(list.currentRow(), 1);
    click(listWindow, listRow(listWindow, 1), Press::Double);
    // By the program: nothing to report.
    list.setCurrentRow(0);
    list.setRowChecked(2, true);

    click(treeWindow, treePlace(treeWindow, 1, TVHT_ONITEMSTATEICON));
    EXPECT_TRUE(tree.nodeChecked(mine));
    click(treeWindow, treePlace(treeWindow, 2, TVHT_ONITEMLABEL));
    press(VK_SPACE); // ticks the selected node
    EXPECT_TRUE(tree.nodeChecked(tree.selectedNode()));
    tree.setNodeChecked(root, true);

    RECT r{};
    SendMessageW(hwnd(bar), TB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r));
    click(hwnd(bar), centre(r));
    EXPECT_EQ(tooltipAfterRest(hwnd(bar), centre(r)), L"退出系统");
    click(hwnd(w->control("超级按钮_查询")), {40, 10});
    drag(hwnd(w->control("分隔条_纵向")), {2, 50}, {-48, 50});
    EXPECT_EQ(w->control("分隔条_纵向").rect().left, 184);

    box.setCurrentIndex(0);
    click(hwnd(box), listRow(hwnd(box), 1), Press::Right);
    EXPECT_EQ(box.currentIndex(), 1);

    SendMessageW(hwnd(tabs), TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    click(hwnd(tabs), centre(r));
    EXPECT_EQ(tabs.currentPage(), 1);
    EXPECT_TRUE(IsWindowVisible(hwnd(w->control("按钮_第二页"))));
    EXPECT_FALSE(IsWindowVisible(hwnd(w->control("按钮_第一页"))));

    const std::vector<std::string> expected = {"list selected",      "list selected",    "list right click",
                                               "double click",       "checked 我的任务", "tree selected",
                                               "checked 未阅读任务", "toolbar 3",        "查询",
                                               "splitter 134",       "box right click",  "page"};
    EXPECT_EQ(events, expected);
    w->destroy();
}
