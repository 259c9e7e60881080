// What every Qt control shares: identity, geometry, visibility, colours and fonts over one widget,
// and the rules for raising portable events.
#pragma once

#include "Convert.h"
#include "forms/EventGate.h"
#include "forms/Forms.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace qtforms {

// What a window keeps of each of its controls beyond the portable interface.
class Peer {
  public:
    virtual ~Peer() = default;
    virtual forms::Control& control() = 0;
    // Where child controls go: group boxes and frames hold them, a tab control on its pages.
    virtual QWidget* childArea(int /*page*/) { return nullptr; }
    // The widget, or null once the window has been destroyed.
    virtual QWidget* widget() const = 0;
    // The widgets Tab visits for the control, in order: the widget itself, a toolbar's buttons.
    virtual std::vector<QWidget*> focusWidgets() const {
        if (QWidget* w = widget()) return {w};
        return {};
    }
};

// What a control is made from: its row of the form table, its handle, its window and parent widget.
struct Context {
    forms::Window& window;
    const forms::ControlSpec& spec;
    forms::Handle handle;
    QWidget* parent;
    std::string key{}; // the key that presses a button (forms::keyboard::keyOf), for its tooltip
};

template <class Interface, class W>
class ControlBase : public Interface, public Peer, protected forms::EventGate {
  public:
    ControlBase(const Context& c, W* widget)
        : forms::EventGate(c.window), window_(c.window), name_(c.spec.name), kind_(c.spec.kind),
          handle_(c.handle), text_(c.spec.text), widget_(widget) {
        widget->setGeometry(toQRect(c.spec.rect));
        if (!c.spec.fontFamily.empty()) widget->setFont(formFont(c.spec.fontFamily));
        if (c.spec.options & forms::Hidden) widget->setVisible(false);
        if (c.spec.options & forms::Disabled) widget->setEnabled(false);
    }

    forms::Control& control() override { return *this; }
    QWidget* widget() const override { return widget_.data(); }
    forms::Handle handle() const override { return handle_; }
    const std::string& name() const override { return name_; }
    forms::Kind kind() const override { return kind_; }
    forms::Window& window() override { return window_; }

    forms::Rect rect() const override { return widget_ ? toRect(widget_->geometry()) : forms::Rect{}; }
    void setRect(const forms::Rect& r) override {
        if (widget_) widget_->setGeometry(toQRect(r));
    }
    // The control's own flags, as on Windows, whether or not its window is shown yet.
    bool visible() const override { return widget_ && !widget_->isHidden(); }
    void setVisible(bool v) override {
        if (widget_) widget_->setVisible(v);
    }
    bool enabled() const override { return widget_ && !widget_->testAttribute(Qt::WA_ForceDisabled); }
    void setEnabled(bool e) override {
        if (widget_) widget_->setEnabled(e);
    }
    void setBackColor(forms::Color c) override {
        if (!widget_) return;
        setPaletteColor(*widget_, backRole(), toQColor(c));
        if (backRole() == QPalette::Window) widget_->setAutoFillBackground(true);
    }
    void setTextColor(forms::Color c) override {
        if (!widget_) return;
        QPalette p = widget_->palette();
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, toQColor(c));
        widget_->setPalette(p);
    }
    void setFont(const forms::Font& f) override {
        if (widget_) widget_->setFont(toQFont(f));
    }
    void redraw() override {
        if (widget_) widget_->update();
    }
    void setFocus() override {
        if (widget_) widget_->setFocus();
    }
    // Kinds that show no text keep it for the program.
    std::string text() const override { return widget_ ? text_ : std::string(); }
    void setText(std::string_view t) override { text_ = t; }

  protected:
    // The widget, or null once the window has been destroyed.
    W* live() const { return widget_.data(); }
    // Owner of the signal connections: they end with the control, even if its widget lives on.
    QObject* context() { return &context_; }
    // Plain controls paint the window colour behind them; views paint their items' base colour.
    virtual QPalette::ColorRole backRole() const { return QPalette::Window; }

  private:
    forms::Window& window_;
    std::string name_;
    forms::Kind kind_;
    forms::Handle handle_;
    std::string text_;
    QPointer<W> widget_;
    QObject context_;
};

} // namespace qtforms
