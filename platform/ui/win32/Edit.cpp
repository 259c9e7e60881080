#include "Edit.h"

namespace win32forms {

namespace {
DWORD editStyle(const forms::ControlSpec& s) {
    DWORD style = WS_TABSTOP | ES_LEFT;
    if (s.options & forms::MultiLine)
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    else
        style |= ES_AUTOHSCROLL;
    if (s.options & forms::VerticalScroll) style |= WS_VSCROLL;
    if (s.options & forms::ReadOnly) style |= ES_READONLY;
    return style;
}

std::string withoutReturns(std::string s) {
    std::erase(s, '\r');
    return s;
}

std::string withReturns(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The control counts UTF-16 units and "\r\n" as two; the forms layer counts characters and "\n".
int charactersBefore(std::wstring_view text, int units) {
    int characters = 0;
    for (int i = 0; i < units && i < int(text.size()); ++i) {
        const wchar_t c = text[std::size_t(i)];
        if (c == L'\r' || (c >= 0xDC00 && c <= 0xDFFF)) continue;
        ++characters;
    }
    return characters;
}

int unitsBefore(std::wstring_view text, int characters) {
    int i = 0;
    for (int n = 0; i < int(text.size()); ++i) {
        const wchar_t c = text[std::size_t(i)];
        if (c == L'\r' || (c >= 0xDC00 && c <= 0xDFFF)) continue;
        if (n++ == characters) break;
    }
    return i;
}

std::wstring wideText(HWND h) {
    std::wstring buffer(std::size_t(GetWindowTextLengthW(h)) + 1, L'\0');
    buffer.resize(std::size_t(std::max(0, GetWindowTextW(h, buffer.data(), int(buffer.size())))));
    return buffer;
}
} // namespace

Edit::Edit(const Context& c)
    : ControlBase(c, createChild(c, L"EDIT", editStyle(c.spec), WS_EX_CLIENTEDGE)),
      maxLength_(c.spec.maxLength) {
    if (multiLine()) setText(c.spec.text);
    if (maxLength_ > 0) SendMessageW(live(), EM_LIMITTEXT, WPARAM(maxLength_), 0);
    reported_ = text();
    if (multiLine())
        keys_.emplace(live(), [this](HWND h, UINT m, WPARAM w, LPARAM l) { return dialogCode(h, m, w, l); });
}

// A multi-line box wants every key, so Tab and Shift+Tab would stay in it and Esc would close the
// window without a word. It keeps the characters, the arrows and, while the user may type, Enter
// for a new line; Tab moves on and Esc is the window's.
LRESULT Edit::dialogCode(HWND h, UINT message, WPARAM w, LPARAM l) {
    const LRESULT code = Subclass::original(h, message, w, l);
    if (message != WM_GETDLGCODE) return code;
    LRESULT wanted = code & ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
    const auto* msg = reinterpret_cast<const MSG*>(l);
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && !readOnly())
        wanted |= DLGC_WANTMESSAGE;
    return wanted;
}

// WM_SETTEXT clears the flag, so only the user's typing sets it.
bool Edit::modified() const {
    return live() && SendMessageW(live(), EM_GETMODIFY, 0, 0) != 0;
}

bool Edit::multiLine() const {
    return live() && (GetWindowLongW(live(), GWL_STYLE) & ES_MULTILINE);
}

std::string Edit::text() const {
    return withoutReturns(ControlBase::text());
}

void Edit::setText(std::string_view t) {
    ControlBase::setText(multiLine() ? std::string_view(withReturns(t)) : t);
    reported_ = text();
}

void Edit::setReadOnly(bool r) {
    if (live()) SendMessageW(live(), EM_SETREADONLY, r, 0);
}

bool Edit::readOnly() const {
    return live() && (GetWindowLongW(live(), GWL_STYLE) & ES_READONLY);
}

int Edit::caret() const {
    if (!live()) return -1;
    DWORD start = 0, end = 0;
    SendMessageW(live(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return charactersBefore(wideText(live()), int(end));
}

void Edit::setCaret(int at) {
    if (!live()) return;
    const int units = unitsBefore(wideText(live()), std::max(at, 0));
    SendMessageW(live(), EM_SETSEL, WPARAM(units), LPARAM(units));
}

// Some systems report a key refused at the limit as a change too: it changed nothing.
void Edit::command(WORD code) {
    if (code != EN_CHANGE || text() == reported_) return;
    reported_ = text();
    raise(onChanged);
}

} // namespace win32forms
