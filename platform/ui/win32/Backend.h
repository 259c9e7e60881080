#pragma once

#include "forms/Forms.h"

#include "Native.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace win32forms {

class Peer;
class Window;

class Backend final : public forms::Backend {
  public:
    Backend();
    ~Backend() override;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // The backend of the process, or null; the window procedures find their peers through it.
    static Backend* current();

    std::string name() const override { return "win32"; }
    std::unique_ptr<forms::Window> createWindow(const forms::FormSpec&) override;
    forms::Control* findByHandle(forms::Handle) override;
    std::vector<forms::TopLevel> topLevelWindows() override;
    int messageBox(const forms::MessageBoxInfo&) override;
    std::optional<forms::Font> chooseFont(const forms::Font& initial) override;
    int popupMenu(const std::vector<std::string>& items) override;
    std::optional<std::string> saveFileName(const std::string& title, const std::string& suggestedName,
                                            const std::string& filter) override;
    std::unique_ptr<forms::Timer> createTimer() override;
    void setWaitCursor(bool) override;
    bool waiting() const;
    void processEvents() override;
    bool grab(forms::Window&, const std::string& pngPath) override;

    forms::WindowProc setWindowProc(forms::Handle, forms::WindowProc) override;
    std::intptr_t callWindowProc(forms::WindowProc, forms::Handle, std::uint32_t, std::uintptr_t,
                                 std::intptr_t) override;
    std::intptr_t defaultWindowProc(forms::Handle, std::uint32_t, std::uintptr_t, std::intptr_t) override;
    std::intptr_t sendMessage(forms::Handle, std::uint32_t, std::uintptr_t, std::intptr_t) override;

    void enrol(HWND, Peer*);
    void forget(HWND);
    Peer* peer(HWND) const;
    void windowGone(const Window*);
    // The window came to the front: shown, or activated by the user.
    void raise(Window*);

    // The window whose event handler runs now, to own what it opens; null outside every handler.
    HWND eventOwner() const;

    // Fonts live as long as the backend: controls keep using the one they were given.
    HFONT font(const forms::Font&);

  private:
    std::unordered_map<HWND, Peer*> peers_;
    std::vector<Window*> windows_;
    std::map<std::tuple<std::string, int, bool, bool, bool, bool>, HFONT> fonts_;
    int waitDepth_ = 0;
    HCURSOR cursorBeforeWait_ = nullptr;
};

// What SetWindowLongA installed on the window, or null for its class's own procedure.
forms::WindowProc installedProcedure(HWND);

// The DLL's own instance, with which its window classes are registered.
HINSTANCE moduleInstance();
// A window class of the DLL, with the dialog colour and the arrow cursor.
bool registerWindowClass(const wchar_t* name, WNDPROC);

} // namespace win32forms
