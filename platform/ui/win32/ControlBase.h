// What every native control shares: its HWND as the handle, geometry, visibility, enabling, text,
// colours and fonts, the notifications its parent hands on, and the rules for raising portable events.
#pragma once

#include "Dpi.h"
#include "Text.h"
#include "forms/EventGate.h"
#include "forms/Forms.h"

#include "Native.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace win32forms {

class Backend;

// What the backend keeps of each native window it made, found by HWND.
class Peer {
  public:
    virtual ~Peer() = default;
    virtual forms::Control& control() = 0;
    // Where child controls go: group boxes and frames hold them, a tab control on its pages.
    virtual HWND childArea(int /*page*/) { return nullptr; }
    // A control was just made in the child area.
    virtual void childAdded() {}
    // What the parent's procedure hands on for this child: WM_COMMAND's code, WM_NOTIFY, the colours
    // of WM_CTLCOLOR* (the message; null: the system's) and WM_DRAWITEM. Nothing by default.
    virtual void command(WORD /*code*/) {}
    // The same with WM_COMMAND's id, which tells a toolbar's buttons apart.
    virtual void command(WORD code, WORD /*id*/) { command(code); }
    virtual LRESULT notified(const NMHDR&) { return 0; }
    virtual HBRUSH colors(HDC, UINT /*message*/) { return nullptr; }
    virtual bool drawItem(const DRAWITEMSTRUCT&) { return false; }
    // The native window is gone: from now on the control reads as empty.
    virtual void detach() = 0;
};

// What a control is made from: its row of the form table, its window and parent HWND. A control
// placed in a group box it is not declared in keeps the geometry of its declared container
// (layoutParent), through which its rectangle is read and set.
struct Context {
    forms::Window& window;
    Backend& backend;
    const forms::ControlSpec& spec;
    HWND parent;
    HWND layoutParent = nullptr;
};

// A child window of a system class at the design geometry, with the design's hidden and disabled
// options, the form's font and the design text.
HWND createChild(const Context&, const wchar_t* className, DWORD style, DWORD exStyle = 0);

// The font for a design family (empty: the form's default) or a chosen font; the backend keeps it.
HFONT formFont(Backend&, const std::string& family);
// The backend's map from HWND to peer, which the parent's procedure reads.
void enrolNative(Backend&, HWND, Peer*);
void forgetNative(Backend&, HWND);
HFONT chosenFont(Backend&, const forms::Font&);

template <class Interface> class ControlBase : public Interface, public Peer, protected forms::EventGate {
  public:
    ControlBase(const Context& c, HWND hwnd)
        : forms::EventGate(c.window), window_(c.window), backend_(c.backend), name_(c.spec.name),
          kind_(c.spec.kind), hwnd_(hwnd), layoutParent_(c.layoutParent) {
        if (!hwnd) throw std::runtime_error("cannot create control " + c.spec.name);
        enrolNative(backend_, hwnd, this);
    }

    forms::Control& control() override { return *this; }
    forms::Handle handle() const override { return reinterpret_cast<forms::Handle>(hwnd_); }
    const std::string& name() const override { return name_; }
    forms::Kind kind() const override { return kind_; }
    forms::Window& window() override { return window_; }

    // In the declared container's client coordinates, in design pixels.
    forms::Rect rect() const override {
        if (!hwnd_) return {};
        RECT r;
        GetWindowRect(hwnd_, &r);
        MapWindowPoints(HWND_DESKTOP, layoutParent(), reinterpret_cast<POINT*>(&r), 2);
        return dpi::toDesign({int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)});
    }
    void setRect(const forms::Rect& r) override {
        if (!hwnd_) return;
        const forms::Rect s = placeOnScreen(r);
        MoveWindow(hwnd_, s.left, s.top, s.width, s.height, TRUE);
    }
    // The control's own flag, whether or not its window is shown yet.
    bool visible() const override { return hwnd_ && (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VISIBLE); }
    void setVisible(bool v) override {
        if (hwnd_) ShowWindow(hwnd_, v ? SW_SHOWNA : SW_HIDE);
    }
    bool enabled() const override { return hwnd_ && IsWindowEnabled(hwnd_); }
    void setEnabled(bool e) override {
        if (hwnd_) EnableWindow(hwnd_, e);
    }
    std::string text() const override { return windowText(hwnd_); }
    void setText(std::string_view t) override {
        Quiet quiet(*this);
        setWindowText(hwnd_, t);
    }
    void setBackColor(forms::Color c) override {
        backColor_ = c;
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(c);
        redraw();
    }
    void setTextColor(forms::Color c) override {
        textColor_ = c;
        redraw();
    }
    void setFont(const forms::Font& f) override {
        if (hwnd_) SendMessageW(hwnd_, WM_SETFONT, WPARAM(chosenFont(backend_, f)), TRUE);
    }
    void redraw() override {
        if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
    }
    void setFocus() override {
        if (hwnd_) SetFocus(hwnd_);
    }

    // A text colour alone keeps the system's background, which the system's answer would also
    // bring its text colour back with.
    HBRUSH colors(HDC dc, UINT message) override {
        if (!textColor_ && !backColor_) return nullptr;
        if (textColor_) SetTextColor(dc, *textColor_);
        const int systemBack =
            message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX ? COLOR_WINDOW : COLOR_BTNFACE;
        SetBkColor(dc, backColor_ ? *backColor_ : GetSysColor(systemBack));
        return backColor_ ? brush_ : GetSysColorBrush(systemBack);
    }
    void detach() override;

    ~ControlBase() override {
        if (brush_) DeleteObject(brush_);
    }
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

  protected:
    // The HWND, or null once the window has been destroyed.
    HWND live() const { return hwnd_; }
    Backend& backend() const { return backend_; }
    std::optional<forms::Color> textColor() const { return textColor_; }
    HWND layoutParent() const { return layoutParent_ ? layoutParent_ : GetParent(hwnd_); }
    // A design rectangle of the declared container in screen pixels of the native parent.
    forms::Rect placeOnScreen(const forms::Rect& r) const {
        forms::Rect s = dpi::toScreen(r);
        POINT at{s.left, s.top};
        MapWindowPoints(layoutParent(), GetParent(hwnd_), &at, 1);
        s.left = at.x;
        s.top = at.y;
        return s;
    }

  private:
    forms::Window& window_;
    Backend& backend_;
    std::string name_;
    forms::Kind kind_;
    HWND hwnd_;
    HWND layoutParent_;
    std::optional<forms::Color> backColor_, textColor_;
    HBRUSH brush_ = nullptr;
};

} // namespace win32forms

namespace win32forms {
template <class Interface> void ControlBase<Interface>::detach() {
    if (hwnd_) forgetNative(backend_, hwnd_);
    hwnd_ = nullptr;
}
} // namespace win32forms
