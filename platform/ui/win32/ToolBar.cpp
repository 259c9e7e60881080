#include "ToolBar.h"

#include "forms/Keyboard.h"

namespace win32forms {

namespace {
LRESULT send(HWND bar, UINT message, WPARAM w = 0, LPARAM l = 0) {
    return SendMessageW(bar, message, w, l);
}

LRESULT eraseWith(HBRUSH brush, HWND h, UINT message, WPARAM w, LPARAM l) {
    if (message != WM_ERASEBKGND || !brush) return Subclass::original(h, message, w, l);
    RECT r;
    GetClientRect(h, &r);
    FillRect(reinterpret_cast<HDC>(w), &r, brush);
    return TRUE;
}
} // namespace

// The control keeps the size the form gives it rather than fitting itself to its parent's top.
ToolBar::ToolBar(const Context& c)
    : ControlBase(
          c, createChild(c, TOOLBARCLASSNAMEW,
                         TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER)),
      background_(live(), [this](HWND h, UINT m, WPARAM w, LPARAM l) { return hook(h, m, w, l); }) {
    send(live(), TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
}

// The focus shows as the highlighted button, the first one when the toolbar gets it.
LRESULT ToolBar::hook(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_SETFOCUS) {
        for (int i = 0; i < buttonCount(); ++i)
            if (pressable(i)) {
                send(h, TB_SETHOTITEM, WPARAM(i));
                break;
            }
    } else if (m == WM_KILLFOCUS) {
        send(h, TB_SETHOTITEM, WPARAM(-1));
    }
    return eraseWith(m == WM_ERASEBKGND ? colors(reinterpret_cast<HDC>(w), WM_CTLCOLORSTATIC) : nullptr, h, m,
                     w, l);
}

bool ToolBar::pressable(int index) const {
    const auto b = at(index);
    return b && !(b->fsStyle & BTNS_SEP) && !(b->fsState & TBSTATE_HIDDEN);
}

bool ToolBar::key(WPARAM vk) {
    const int n = buttonCount();
    if (!live() || n == 0) return false;
    const int hot = int(send(live(), TB_GETHOTITEM));
    if (vk == VK_LEFT || vk == VK_RIGHT) {
        const int step = vk == VK_RIGHT ? 1 : n - 1;
        int i = hot < 0 ? (vk == VK_RIGHT ? n - 1 : 0) : hot;
        for (int tried = 0; tried < n; ++tried) {
            i = (i + step) % n;
            if (pressable(i)) {
                send(live(), TB_SETHOTITEM, WPARAM(i));
                break;
            }
        }
        return true;
    }
    if ((vk == VK_RETURN || vk == VK_SPACE) && hot >= 0 && pressable(hot)) {
        raise(onButtonClick, hot);
        return true;
    }
    return false;
}

ToolBar::~ToolBar() {
    if (live()) send(live(), TB_SETIMAGELIST, 0, 0);
}

std::optional<TBBUTTON> ToolBar::at(int index) const {
    TBBUTTON b{};
    if (!live() || index < 0 || !send(live(), TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&b)))
        return std::nullopt;
    return b;
}

void ToolBar::relayout() {
    send(live(), TB_AUTOSIZE);
    InvalidateRect(live(), nullptr, TRUE);
}

int ToolBar::buttonCount() const {
    return live() ? int(send(live(), TB_BUTTONCOUNT)) : 0;
}

int ToolBar::addButton(const forms::ToolButton& b) {
    if (!live()) return -1;
    std::wstring text = wide(b.text);
    TBBUTTON added{};
    added.idCommand = nextCommand_++;
    added.fsState = TBSTATE_ENABLED;
    if (b.separator) {
        added.fsStyle = BTNS_SEP;
    } else {
        added.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
        added.iBitmap = b.picture >= 0 ? b.picture : I_IMAGENONE;
        added.iString = text.empty() ? -1 : reinterpret_cast<INT_PTR>(text.c_str());
    }
    const int index = buttonCount();
    if (!send(live(), TB_INSERTBUTTONW, index, reinterpret_cast<LPARAM>(&added))) return -1;
    if (!b.tooltip.empty()) tooltips_[added.idCommand] = b.tooltip;
    if (!b.shortcut.empty()) shortcuts_[added.idCommand] = b.shortcut;
    relayout();
    return index;
}

void ToolBar::removeButton(int index) {
    const auto b = at(index);
    if (!b) return;
    tooltips_.erase(b->idCommand);
    shortcuts_.erase(b->idCommand);
    send(live(), TB_DELETEBUTTON, index);
    relayout();
}

forms::ToolButton ToolBar::button(int index) const {
    const auto b = at(index);
    if (!b) return {};
    forms::ToolButton result;
    result.separator = b->fsStyle & BTNS_SEP;
    if (result.separator) return result;
    result.picture = b->iBitmap == I_IMAGENONE ? -1 : b->iBitmap;
    const auto length = send(live(), TB_GETBUTTONTEXTW, b->idCommand, 0);
    if (length > 0) {
        std::wstring text(std::size_t(length) + 1, L'\0');
        send(live(), TB_GETBUTTONTEXTW, b->idCommand, reinterpret_cast<LPARAM>(text.data()));
        text.resize(std::size_t(length));
        result.text = utf8(text);
    }
    if (const auto tip = tooltips_.find(b->idCommand); tip != tooltips_.end()) result.tooltip = tip->second;
    if (const auto key = shortcuts_.find(b->idCommand); key != shortcuts_.end())
        result.shortcut = key->second;
    return result;
}

bool ToolBar::buttonVisible(int index) const {
    const auto b = at(index);
    return b && !(b->fsState & TBSTATE_HIDDEN);
}

void ToolBar::setButtonVisible(int index, bool visible) {
    const auto b = at(index);
    if (!b) return;
    send(live(), TB_HIDEBUTTON, b->idCommand, MAKELPARAM(!visible, 0));
    relayout();
}

void ToolBar::setListStyle(bool on) {
    if (!live()) return;
    const auto style = DWORD(send(live(), TB_GETSTYLE));
    send(live(), TB_SETSTYLE, 0, on ? style | TBSTYLE_LIST : style & ~DWORD(TBSTYLE_LIST));
    // A new style leaves the buttons at the widths measured for the old one, which cuts the texts
    // beside the pictures; setting the text rows makes the control measure them again.
    send(live(), TB_SETMAXTEXTROWS, 1);
    relayout();
}

bool ToolBar::listStyle() const {
    return live() && (send(live(), TB_GETSTYLE) & TBSTYLE_LIST);
}

void ToolBar::setPictureGroup(const std::string& group) {
    if (!live()) return;
    ImageList pictures = imageListFrom(group, {16, 16});
    send(live(), TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pictures.get()));
    pictures_ = std::move(pictures);
    relayout();
}

void ToolBar::command(WORD, WORD id) {
    const auto index = int(send(live(), TB_COMMANDTOINDEX, id));
    if (index >= 0) raise(onButtonClick, index);
}

LRESULT ToolBar::notified(const NMHDR& h) {
    if (h.code != TBN_GETINFOTIPW) return 0;
    auto& tip = const_cast<NMTBGETINFOTIPW&>(reinterpret_cast<const NMTBGETINFOTIPW&>(h));
    const forms::ToolButton b = button(int(send(live(), TB_COMMANDTOINDEX, WPARAM(tip.iItem))));
    if ((b.tooltip.empty() && b.shortcut.empty()) || tip.cchTextMax <= 0) return 0;
    const std::wstring text =
        wide(forms::keyboard::tooltip(b.tooltip.empty() ? b.text : b.tooltip, b.shortcut));
    lstrcpynW(tip.pszText, text.c_str(), tip.cchTextMax);
    return 0;
}

} // namespace win32forms
