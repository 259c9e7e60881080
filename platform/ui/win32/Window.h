#pragma once

#include "ControlBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace win32forms {

// The procedure of our top-level windows and of the panels that hold controls: it hands the
// children's notifications to their peers. True when it handled the message.
bool relayToChild(UINT message, WPARAM, LPARAM, LRESULT& result);

// The keys of a message meant for one of our windows, modal or not, before the system sees them:
// Tab moves along the keyboard model's stops (Ctrl+Tab to the next page), the model takes Enter,
// Esc and the shortcuts, and the dialog manager the rest (arrows among radio buttons, Space).
// True when the message was used.
bool translateForWindows(MSG&);

// A panel of our own class at the design geometry: the child area of containers, whose children's
// notifications it relays.
HWND createPanel(const Context&, DWORD exStyle = 0);

// A top-level window whose client area holds the form's controls at their design geometry. Its
// outer size counts a fixed frame, so layouts come out alike whatever frame the system draws.
class Window final : public ControlBase<forms::Window> {
  public:
    Window(Backend&, const forms::FormSpec&);
    ~Window() override;

    forms::Rect rect() const override;
    void setRect(const forms::Rect&) override;

    forms::Control* find(std::string_view controlName) override;
    const std::string& formName() const override { return formName_; }
    int clientWidth() const override;
    int clientHeight() const override;
    int outerWidth() const override;
    void resize(int outerWidth, int outerHeight) override;
    void showModal() override;
    void show() override;
    void destroy() override;
    bool destroyed() const override { return destroyed_; }
    forms::Control* focusedControl() override;
    forms::WindowProc procedure() const override;

    // The backend is going away: the window closes for good, without telling anyone.
    void backendGone();
    // What the window's class procedure does with its own messages.
    LRESULT onMessage(UINT message, WPARAM, LPARAM);

  private:
    void addControl(const forms::ControlSpec&);
    void placeLabels();
    void addKeyTips();
    void keyTip(NMTTDISPINFOW&) const;
    Peer* coveringContainer(const forms::ControlSpec&) const;
    void appear(HWND owner);
    void nativeGone();
    void reportResize();
    void setClientSize(int width, int height);

    Backend* backend_; // null once the backend has gone
    std::string formName_;
    std::vector<std::unique_ptr<Peer>> controls_;
    std::map<std::string, Peer*, std::less<>> byName_;
    SIZE reportedClient_{};
    SIZE smallest_{};          // the least outer size the user can give the window
    HWND lastFocus_ = nullptr; // the control that had the focus when the window was last active
    HWND tips_ = nullptr;      // the tooltips of the buttons that answer to a key; the window owns it
    mutable std::wstring tipText_;
    bool destroying_ = false, destroyed_ = false, shownBefore_ = false;
};

} // namespace win32forms
