#include "Actions.h"

#include "Dpi.h"
#include "Text.h"

#include "Native.h"

namespace win32forms {

namespace {

using ui::refuse;
using ui::requireIndex;

HWND hwnd(const forms::Control& c) {
    return reinterpret_cast<HWND>(c.handle());
}

std::wstring className(HWND h) {
    wchar_t name[64] = {};
    GetClassNameW(h, name, 64);
    return name;
}

// The shown window that the top-level window owns and that keeps the user from it, or null.
HWND modalInFront(HWND top) {
    for (const forms::TopLevel& t : forms::backend().topLevelWindows()) {
        HWND other = reinterpret_cast<HWND>(t.handle);
        if (other != top && GetWindow(other, GW_OWNER) == top && IsWindowEnabled(other)) return other;
    }
    return nullptr;
}

bool hasArea(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r.right > r.left && r.bottom > r.top;
}

// The checks of the headless actions, in the same order and words, on what the system shows.
void requireUsable(forms::Control& c) {
    forms::Window& window = c.window();
    HWND top = hwnd(window), h = hwnd(c);
    if (window.destroyed() || !IsWindow(h)) refuse(c, "the window is closed");
    if (!IsWindowVisible(h)) refuse(c, "not shown to the user");
    for (HWND at = h; at && at != top; at = GetParent(at))
        if (!hasArea(at)) refuse(c, "not shown to the user");
    for (HWND at = h; at && at != top; at = GetParent(at))
        if (!IsWindowEnabled(at)) refuse(c, "disabled");
    if (!IsWindowEnabled(top)) {
        if (HWND modal = modalInFront(top))
            refuse(c, "the modal window " + windowText(modal) + " is in front");
        refuse(c, "disabled");
    }
    // A click activates the window it falls in and brings it to the front, even when it was active
    // already beneath a window shown without activation.
    SetWindowPos(top, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(top);
}

template <class T> T& usable(forms::Window& w, std::string_view name, const char* kindWanted) {
    T& t = ui::namedControl<T>(w, name, kindWanted);
    requireUsable(t);
    return t;
}

LRESULT notifyParent(HWND control, NMHDR& header) {
    header.hwndFrom = control;
    header.idFrom = UINT_PTR(GetDlgCtrlID(control));
    return SendMessageW(GetParent(control), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void commandToParent(HWND control, WORD code) {
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code),
                 reinterpret_cast<LPARAM>(control));
}

// A press of the left button at a point of the control's client area and its release there, or
// after moving to another point. The release waits in the queue while the press is handled, for a
// control that looks there for the end of a drag in a loop of its own; what it leaves comes next.
void mouseClick(HWND h, POINT down, POINT up) {
    PostMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
    SendMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
    if (up.x != down.x || up.y != down.y) SendMessageW(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(up.x, up.y));
    MSG release;
    if (PeekMessageW(&release, h, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
        SendMessageW(h, WM_LBUTTONUP, release.wParam, release.lParam);
}

POINT centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void setListState(HWND list, int row, UINT state, UINT mask) {
    LVITEMW item{};
    item.stateMask = mask;
    item.state = state;
    SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item));
}

// Where a click selects the row: on its text; for -1, on the empty area below the rows.
POINT rowPoint(forms::ListView& list, int row) {
    const HWND h = hwnd(list);
    if (row >= 0) {
        SendMessageW(h, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
        RECT r{LVIR_LABEL, 0, 0, 0};
        SendMessageW(h, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r));
        return centre(r);
    }
    RECT client;
    GetClientRect(h, &client);
    for (LONG y = client.bottom - 2; y > client.top; --y) {
        LVHITTESTINFO hit{};
        hit.pt = {4, y};
        if (SendMessageW(h, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == -1 &&
            (hit.flags & LVHT_NOWHERE))
            return hit.pt;
    }
    refuse(list, "has no empty area below its rows");
}

// A click on the row, or below the rows for -1: the control selects and focuses it and tells its
// parent of each change.
void userSelectsRow(forms::ListView& list, int row) {
    requireIndex(list, "row", row, list.rowCount(), true);
    if (list.currentRow() == row) return;
    const POINT at = rowPoint(list, row);
    mouseClick(hwnd(list), at, at);
}

void notifyItemActivated(HWND list, UINT code, int row) {
    NMITEMACTIVATE activate{};
    activate.hdr.code = code;
    activate.iItem = row;
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    if (row >= 0 && SendMessageW(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&r)))
        activate.ptAction = centre(r);
    notifyParent(list, activate.hdr);
}

// The tree's item in display order, depth first, as forms::TreeView::nodeAt counts them.
HTREEITEM treeItemAt(HWND tree, int index) {
    HTREEITEM item = TreeView_GetRoot(tree);
    for (int i = 0; item && i < index; ++i) {
        if (HTREEITEM child = TreeView_GetChild(tree, item)) {
            item = child;
            continue;
        }
        HTREEITEM at = item;
        while (at && !(item = TreeView_GetNextSibling(tree, at)))
            at = TreeView_GetParent(tree, at);
        if (!at) return nullptr;
    }
    return item;
}

int displayIndex(forms::TreeView& tree, forms::TreeView::Node node) {
    for (int i = 0; i < tree.nodeCount(); ++i)
        if (tree.nodeAt(i) == node) return i;
    return -1;
}

// A click on the item's check box, found where the control says its state icon lies.
void clickStateIcon(forms::TreeView& tree, HTREEITEM item) {
    const HWND h = hwnd(tree);
    TreeView_EnsureVisible(h, item);
    RECT text{};
    if (!TreeView_GetItemRect(h, item, &text, TRUE)) refuse(tree, "the node is not shown");
    const int y = (text.top + text.bottom) / 2;
    for (int x = text.left - 1; x >= 0; --x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, y};
        if (TreeView_HitTest(h, &hit) == item && (hit.flags & TVHT_ONITEMSTATEICON)) {
            mouseClick(h, hit.pt, hit.pt);
            return;
        }
    }
    refuse(tree, "has no check boxes");
}

class Win32UserActions : public ui::UserActions {
  public:
    void click(forms::Window& w, std::string_view name) override {
        auto& button = usable<forms::Button>(w, name, "button");
        const HWND h = hwnd(button);
        if (className(h) == WC_BUTTONW) {
            SendMessageW(h, BM_CLICK, 0, 0);
        } else {
            RECT r;
            GetClientRect(h, &r);
            mouseClick(h, centre(r), centre(r));
        }
    }

    // What typing leaves: the whole text replaced, up to the box's limit; the edit itself notifies
    // its parent of the change (EN_CHANGE).
    void type(forms::Window& w, std::string_view name, std::string_view text) override {
        auto& edit = usable<forms::Edit>(w, name, "edit box");
        if (edit.readOnly()) refuse(edit, "read-only");
        if (edit.maxLength() > 0) text = text.substr(0, ui::cutAtCharacters(text, edit.maxLength()));
        const HWND h = hwnd(edit);
        SetFocus(h);
        SendMessageW(h, EM_SETSEL, 0, -1);
        const std::wstring typed = wide(text);
        SendMessageW(h, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed.c_str()));
    }

    void chooseComboItem(forms::Window& w, std::string_view name, std::string_view itemText) override {
        auto& combo = usable<forms::ComboBox>(w, name, "combo box");
        combo.setCurrentIndex(ui::comboItem(combo, itemText));
        commandToParent(hwnd(combo), CBN_SELCHANGE);
    }

    void pickDate(forms::Window& w, std::string_view name, const forms::Date& date) override {
        auto& picker = usable<forms::DatePicker>(w, name, "date picker");
        picker.setDate(date);
        if (picker.date() != date) refuse(picker, "no such date");
        NMDATETIMECHANGE change{};
        change.nmhdr.code = DTN_DATETIMECHANGE;
        change.dwFlags = GDT_VALID;
        SendMessageW(hwnd(picker), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&change.st));
        notifyParent(hwnd(picker), change.nmhdr);
    }

    void selectTreeNodeAt(forms::Window& w, std::string_view name, int index) override {
        auto& tree = usable<forms::TreeView>(w, name, "tree view");
        requireIndex(tree, "node", index, tree.nodeCount());
        const HWND h = hwnd(tree);
        HTREEITEM item = treeItemAt(h, index);
        if (!item) refuse(tree, "no node " + std::to_string(index) + " among its items");
        TreeView_EnsureVisible(h, item);
        RECT text{};
        if (!TreeView_GetItemRect(h, item, &text, TRUE)) refuse(tree, "the node is not shown");
        mouseClick(h, centre(text), centre(text));
    }

    void checkTreeNode(forms::Window& w, std::string_view name, std::string_view path,
                       bool checked) override {
        auto& tree = usable<forms::TreeView>(w, name, "tree view");
        const auto node = ui::nodeByPath(tree, path);
        if (tree.nodeChecked(node) == checked) return;
        HTREEITEM item = treeItemAt(hwnd(tree), displayIndex(tree, node));
        if (!item) refuse(tree, "no node " + std::string(path) + " among its items");
        clickStateIcon(tree, item);
    }

    void selectRow(forms::Window& w, std::string_view name, int row) override {
        userSelectsRow(usable<forms::ListView>(w, name, "list view"), row);
    }

    void doubleClickRow(forms::Window& w, std::string_view name, int row) override {
        auto& list = usable<forms::ListView>(w, name, "list view");
        userSelectsRow(list, row);
        notifyItemActivated(hwnd(list), NM_DBLCLK, row);
    }

    void checkRow(forms::Window& w, std::string_view name, int row, bool checked) override {
        auto& list = usable<forms::ListView>(w, name, "list view");
        if (!(SendMessageW(hwnd(list), LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_CHECKBOXES))
            refuse(list, "has no check boxes");
        requireIndex(list, "row", row, list.rowCount());
        setListState(hwnd(list), row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    }

    void checkItem(forms::Window& w, std::string_view name, int index, bool checked) override {
        auto& box = usable<forms::CheckListBox>(w, name, "check list box");
        requireIndex(box, "item", index, box.count());
        const HWND h = hwnd(box);
        if (className(h) != WC_LISTVIEWW) refuse(box, "is no list of check boxes the actions know");
        setListState(h, index, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
    }

    void rightClick(forms::Window& w, std::string_view name, int row) override {
        auto& control = usable<forms::Control>(w, name, "control");
        if (auto* list = dynamic_cast<forms::ListView*>(&control)) {
            if (row != -1) userSelectsRow(*list, row);
            notifyItemActivated(hwnd(*list), NM_RCLICK, row);
        } else if (auto* box = dynamic_cast<forms::CheckListBox*>(&control)) {
            requireIndex(*box, "item", row, box->count(), true);
            if (row != -1) box->setCurrentIndex(row);
            notifyItemActivated(hwnd(*box), NM_RCLICK, row);
        } else {
            refuse(control, "not a list view or check list box");
        }
    }

    // The toolbar knows where its button lies and what it sends when pressed there.
    void clickToolButton(forms::Window& w, std::string_view name, std::string_view text) override {
        auto& bar = usable<forms::ToolBar>(w, name, "toolbar");
        const int index = ui::toolButton(bar, text);
        ui::requirePressable(bar, index);
        RECT r{};
        if (!SendMessageW(hwnd(bar), TB_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&r)))
            refuse(bar, "button " + std::to_string(index) + " is not shown");
        mouseClick(hwnd(bar), centre(r), centre(r));
    }

    // Pressed in its middle, moved by the distance to the new left edge, released.
    void dragSplitter(forms::Window& w, std::string_view name, int left) override {
        auto& splitter = usable<forms::Splitter>(w, name, "splitter");
        RECT r;
        GetClientRect(hwnd(splitter), &r);
        const POINT from = centre(r);
        mouseClick(hwnd(splitter), from,
                   {from.x + dpi::toScreen(left) - dpi::toScreen(splitter.rect().left), from.y});
    }

    void choosePage(forms::Window& w, std::string_view name, int page) override {
        auto& tab = usable<forms::TabControl>(w, name, "tab control");
        requireIndex(tab, "page", page, tab.pageCount());
        const HWND h = hwnd(tab);
        NMHDR changing{};
        changing.code = TCN_SELCHANGING;
        if (notifyParent(h, changing)) return; // the parent keeps the page
        SendMessageW(h, TCM_SETCURSEL, WPARAM(page), 0);
        NMHDR changed{};
        changed.code = TCN_SELCHANGE;
        notifyParent(h, changed);
    }

    // The close box: the system turns it into WM_CLOSE for the window's current procedure.
    void closeBox(forms::Window& w) override {
        forms::EventScope acting(w);
        requireUsable(w);
        SendMessageW(hwnd(w), WM_SYSCOMMAND, SC_CLOSE, 0);
    }

    void setToday(const forms::Date& d) override { forms::backend().fixToday(d); }
    int waitCursorShows() const override { return forms::waitCursorTally().shows; }
    int waitCursorDepth() const override { return forms::waitCursorTally().depth; }
};

} // namespace

ui::UserActions& userActions() {
    static Win32UserActions actions;
    return actions;
}

} // namespace win32forms
