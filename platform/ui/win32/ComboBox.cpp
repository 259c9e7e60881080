#include "ComboBox.h"

namespace win32forms {

namespace {
// Room for the dropped list below the closed box, which the height at creation gives.
constexpr int listHeight = 200;

DWORD comboStyle(const forms::ControlSpec& s) {
    return WS_TABSTOP | WS_VSCROLL |
           ((s.options & forms::DropDownList) ? CBS_DROPDOWNLIST : CBS_DROPDOWN | CBS_AUTOHSCROLL);
}

HWND createCombo(const Context& c) {
    forms::ControlSpec dropped = c.spec;
    dropped.rect.height += listHeight;
    return createChild(Context{c.window, c.backend, dropped, c.parent, c.layoutParent}, L"COMBOBOX",
                       comboStyle(c.spec));
}
} // namespace

ComboBox::ComboBox(const Context& c) : ControlBase(c, createCombo(c)), closedHeight_(c.spec.rect.height) {
    fitClosedHeight(dpi::toScreen(c.spec.rect.height));
    if (editable()) setText(c.spec.text); // the edit field ignores the creation text
}

// The closed box is as high as its selection field; that field is sized so the box has the design height.
void ComboBox::fitClosedHeight(int height) {
    RECT r;
    GetWindowRect(live(), &r);
    const int field = int(SendMessageW(live(), CB_GETITEMHEIGHT, WPARAM(-1), 0));
    const int wanted = field + height - int(r.bottom - r.top);
    if (wanted > 0 && wanted != field) SendMessageW(live(), CB_SETITEMHEIGHT, WPARAM(-1), wanted);
}

// The system may keep the closed box a pixel or two higher for its font; the program sees the
// height it asked for.
forms::Rect ComboBox::rect() const {
    forms::Rect r = ControlBase::rect();
    if (live()) r.height = closedHeight_;
    return r;
}

void ComboBox::setRect(const forms::Rect& r) {
    if (!live()) return;
    closedHeight_ = r.height;
    const forms::Rect s = placeOnScreen(r);
    MoveWindow(live(), s.left, s.top, s.width, s.height + dpi::toScreen(listHeight), TRUE);
    fitClosedHeight(s.height);
}

bool ComboBox::editable() const {
    return live() && (GetWindowLongW(live(), GWL_STYLE) & 3) != CBS_DROPDOWNLIST;
}

// Without an edit field the text can only be one of the items.
void ComboBox::setText(std::string_view t) {
    if (editable())
        ControlBase::setText(t);
    else if (const int i = findExact(t); i >= 0)
        setCurrentIndex(i);
}

int ComboBox::count() const {
    return live() ? int(SendMessageW(live(), CB_GETCOUNT, 0, 0)) : 0;
}

std::string ComboBox::itemText(int index) const {
    if (!live() || index < 0 || index >= count()) return {};
    const auto length = SendMessageW(live(), CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length == CB_ERR) return {};
    std::wstring buffer(std::size_t(length) + 1, L'\0');
    SendMessageW(live(), CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data()));
    buffer.resize(std::size_t(length));
    return utf8(buffer);
}

int ComboBox::addItem(std::string_view t) {
    if (!live()) return -1;
    const std::wstring text = wide(t);
    return int(SendMessageW(live(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void ComboBox::clear() {
    if (live()) SendMessageW(live(), CB_RESETCONTENT, 0, 0);
}

int ComboBox::currentIndex() const {
    return live() ? int(SendMessageW(live(), CB_GETCURSEL, 0, 0)) : -1;
}

void ComboBox::setCurrentIndex(int index) {
    if (!live()) return;
    Quiet quiet(*this);
    SendMessageW(live(), CB_SETCURSEL, WPARAM(index >= 0 && index < count() ? index : -1), 0);
}

// A choice from the dropped list ends with CBN_SELENDOK; arrows on the closed box change the
// selection at once.
void ComboBox::command(WORD code) {
    const bool dropped = SendMessageW(live(), CB_GETDROPPEDSTATE, 0, 0);
    if ((code == CBN_SELENDOK && dropped) || (code == CBN_SELCHANGE && !dropped)) raise(onUserSelected);
}

} // namespace win32forms
