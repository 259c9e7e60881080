#pragma once

#include "ControlBase.h"

#include <QEventLoop>

#include <functional>
#include <map>
#include <memory>

namespace qtforms {

class Backend;

// The client area as a top-level widget. The close box goes to the form's window procedure,
// which decides whether the window goes.
class TopLevelWidget final : public QWidget {
  public:
    std::function<void()> closeRequested, resized, activated;
    bool dialog = false; // shown modally: a screen reader calls it a dialog

  protected:
    bool event(QEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

// A top-level window whose client area holds the form's controls at their design geometry. Its
// outer size counts a fixed frame, so layouts come out alike on every desktop and offscreen.
class Window final : public ControlBase<forms::Window, TopLevelWidget> {
  public:
    Window(Backend&, const forms::FormSpec&, forms::Handle);
    ~Window() override;

    std::string text() const override;
    void setText(std::string_view) override;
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

    QWidget* widget() const;
    // The control a widget of the window belongs to (an inner widget of a control counts), or null.
    forms::Control* controlOf(const QWidget*) const;
    // The backend is going away: the window closes for good, without telling anyone.
    void backendGone();

  private:
    void addControl(const forms::ControlSpec&);
    void reportResize();
    void tearDown();
    void appear(QWidget* owner);
    void orderTabs();

    Backend* backend_; // null once the backend has gone
    std::string formName_;
    std::vector<std::unique_ptr<Peer>> controls_;
    std::map<std::string, Peer*, std::less<>> byName_;
    std::map<const QWidget*, Peer*> byWidget_;
    QEventLoop* modalLoop_ = nullptr;
    bool destroying_ = false, destroyed_ = false, shownBefore_ = false;
};

} // namespace qtforms
