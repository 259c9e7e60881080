#pragma once

#include "forms/Forms.h"

#include <QApplication>

#include <memory>
#include <unordered_map>
#include <vector>

namespace qtforms {

class Window;

class Backend final : public forms::Backend {
  public:
    // app: the application this backend made, or null when one existed before it.
    explicit Backend(std::unique_ptr<QApplication> app);
    ~Backend() override;

    std::string name() const override { return "qt"; }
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
    void processEvents() override;
    bool grab(forms::Window&, const std::string& pngPath) override;

    // Handles: unique for the life of the process, never reused.
    forms::Handle newHandle() { return nextHandle_++; }
    void enrol(forms::Handle, forms::Control*);
    void forget(forms::Handle);
    void windowGone(const Window*);
    // The window came to the front: shown, or activated by the user.
    void raise(Window*);

    // The live window whose top-level widget this is, or null.
    Window* windowOf(const QWidget* top) const;

  private:
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QObject> keys_; // hands the keys of the model to forms::keyboard
    forms::Handle nextHandle_ = 0x10000;
    std::unordered_map<forms::Handle, forms::Control*> controls_;
    std::vector<Window*> windows_;
    int waitDepth_ = 0;
};

} // namespace qtforms
