#include "Window.h"

#include "Backend.h"
#include "Button.h"
#include "CheckBox.h"
#include "CheckListBox.h"
#include "ColorPicker.h"
#include "ComboBox.h"
#include "DatePicker.h"
#include "Edit.h"
#include "Frame.h"
#include "GroupBox.h"
#include "ImageButton.h"
#include "Label.h"
#include "ListView.h"
#include "Modality.h"
#include "PictureBox.h"
#include "RadioButton.h"
#include "Splitter.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "ToolBar.h"
#include "TreeView.h"
#include "forms/ContainerCheck.h"
#include "forms/Keyboard.h"

#include <QCloseEvent>

#include <stdexcept>

namespace qtforms {

namespace {
// The frame around the client area that outer sizes count: borders and a caption bar.
const QMargins frame(3, 30, 3, 3);

forms::ControlSpec windowSpec(const forms::FormSpec& form) {
    forms::ControlSpec s;
    s.name = form.name;
    s.kind = forms::Kind::Frame; // a window frames its controls; Kind names no window of its own
    s.text = form.caption;
    s.rect = {form.rect.left, form.rect.top, form.rect.width - frame.left() - frame.right(),
              form.rect.height - frame.top() - frame.bottom()};
    return s;
}

std::unique_ptr<Peer> makeControl(const Context& c) {
    using K = forms::Kind;
    switch (c.spec.kind) {
    case K::Label:
    case K::TransparentLabel:
        return std::make_unique<Label>(c);
    case K::Edit:
        if (c.spec.options & forms::MultiLine) return std::make_unique<TextEdit>(c);
        return std::make_unique<LineEdit>(c);
    case K::Button:
        return std::make_unique<Button>(c);
    case K::ImageButton:
    case K::GraphicButton:
        return std::make_unique<ImageButton>(c);
    case K::CheckBox:
        return std::make_unique<CheckBox>(c);
    case K::RadioButton:
        return std::make_unique<RadioButton>(c);
    case K::GroupBox:
        return std::make_unique<GroupBox>(c);
    case K::ComboBox:
        return std::make_unique<ComboBox>(c);
    case K::DatePicker:
        return std::make_unique<DatePicker>(c);
    case K::ListView:
        return std::make_unique<ListView>(c);
    case K::TreeView:
        return std::make_unique<TreeView>(c);
    case K::CheckListBox:
        return std::make_unique<CheckListBox>(c);
    case K::TabControl:
        return std::make_unique<TabControl>(c);
    case K::ColorPicker:
        return std::make_unique<ColorPicker>(c);
    case K::StatusBar:
        return std::make_unique<StatusBar>(c);
    case K::ToolBar:
        return std::make_unique<ToolBar>(c);
    case K::Splitter:
        return std::make_unique<Splitter>(c);
    case K::PictureBox:
        return std::make_unique<PictureBox>(c);
    case K::Frame:
        return std::make_unique<Frame>(c);
    }
    throw std::invalid_argument("unknown control kind for " + c.spec.name);
}
} // namespace

void TopLevelWidget::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (closeRequested) closeRequested();
}

bool TopLevelWidget::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && activated) activated();
    return QWidget::event(e);
}

void TopLevelWidget::resizeEvent(QResizeEvent*) {
    if (resized) resized();
}

Window::Window(Backend& backend, const forms::FormSpec& form, forms::Handle handle)
    : ControlBase(Context{*this, windowSpec(form), handle, nullptr}, new TopLevelWidget), backend_(&backend),
      formName_(form.name) {
    keepForm(form);
    auto* top = live();
    top->setFont(formFont({}));
    top->setWindowTitle(qs(form.caption));
    top->move(form.rect.left, form.rect.top);
    top->closeRequested = [this] { requestClose(); };
    top->resized = [this] { reportResize(); };
    top->activated = [this] {
        if (backend_) backend_->raise(this);
    };
    try {
        for (const forms::ControlSpec& spec : form.controls)
            addControl(spec);
    } catch (...) {
        tearDown();
        delete widget();
        throw;
    }
}

Window::~Window() {
    tearDown();
    delete widget();
}

void Window::addControl(const forms::ControlSpec& spec) {
    Peer* container = forms::containerFor(byName_, formName_, spec);
    QWidget* parent = container ? container->childArea(spec.page) : live();
    const forms::Handle handle = backend_->newHandle();
    auto peer = makeControl(Context{*this, spec, handle, parent, forms::keyboard::keyOf(form(), spec)});
    backend_->enrol(handle, &peer->control());
    if (QWidget* w = peer->widget()) {
        w->setAccessibleName(qs(forms::keyboard::accessibleName(form(), spec)));
        byWidget_.emplace(w, peer.get());
    }
    byName_.emplace(spec.name, peer.get());
    controls_.push_back(std::move(peer));
}

QWidget* Window::widget() const {
    return live();
}

forms::Control* Window::controlOf(const QWidget* w) const {
    for (; w && w != live(); w = w->parentWidget())
        if (auto found = byWidget_.find(w); found != byWidget_.end()) return &found->second->control();
    return nullptr;
}

forms::Control* Window::focusedControl() {
    return live() ? controlOf(live()->focusWidget()) : nullptr;
}

// Tab follows the reading order of the keyboard model; Qt skips what is hidden or disabled.
void Window::orderTabs() {
    QWidget* previous = nullptr;
    for (forms::Control* c : forms::keyboard::readingOrder(*this)) {
        if (!forms::keyboard::takesFocus(c->kind())) continue;
        for (QWidget* w : byName_.at(c->name())->focusWidgets()) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }
}

std::string Window::text() const {
    return live() ? utf8(live()->windowTitle()) : std::string();
}

void Window::setText(std::string_view t) {
    if (live()) live()->setWindowTitle(qs(t));
}

forms::Rect Window::rect() const {
    if (!live()) return {};
    return {live()->x(), live()->y(), outerWidth(), live()->height() + frame.top() + frame.bottom()};
}

void Window::setRect(const forms::Rect& r) {
    if (!live()) return;
    live()->move(r.left, r.top);
    resize(r.width, r.height);
}

forms::Control* Window::find(std::string_view controlName) {
    auto found = byName_.find(controlName);
    return found == byName_.end() ? nullptr : &found->second->control();
}

int Window::clientWidth() const {
    return live() ? live()->width() : 0;
}

int Window::clientHeight() const {
    return live() ? live()->height() : 0;
}

int Window::outerWidth() const {
    return live() ? live()->width() + frame.left() + frame.right() : 0;
}

void Window::resize(int outerWidth, int outerHeight) {
    auto* top = live();
    if (!top) return;
    const QSize client(std::max(0, outerWidth - frame.left() - frame.right()),
                       std::max(0, outerHeight - frame.top() - frame.bottom()));
    if (client == top->size()) return;
    top->resize(client);
    // A hidden widget hears of its size only when shown; the program expects to hear now.
    if (!top->isVisible()) reportResize();
}

void Window::reportResize() {
    raise(onResized);
}

// The first show places the window: owned ones centred on their owner, others on the screen.
void Window::appear(QWidget* owner) {
    QWidget* top = live();
    const bool first = !shownBefore_;
    if (first) {
        placeOpening(*top, owner, frame);
        orderTabs();
    }
    shownBefore_ = true;
    backend_->raise(this);
    top->show();
    top->raise();
    top->activateWindow();
    if (first)
        if (forms::Control* start = forms::keyboard::initialFocus(*this)) start->setFocus();
}

void Window::show() {
    if (destroyed_) return;
    appear(nullptr);
    if (forms::Observer* o = backend_->observer()) o->windowShown(*this, false);
}

void Window::showModal() {
    if (destroyed_) return;
    QWidget* owner = eventOwner(*backend_);
    if (owner == live()) owner = nullptr;
    static_cast<TopLevelWidget*>(live())->dialog = true;
    OwnerDisabled disabled(owner);
    appear(owner);
    if (forms::Observer* o = backend_->observer()) o->windowShown(*this, true);
    if (!destroyed_) {
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec();
        modalLoop_ = nullptr;
    }
}

void Window::destroy() {
    if (destroyed_ || destroying_) return;
    destroying_ = true;
    raise(onDestroying);
    tearDown();
    // Deferred: destroy() may run inside a handler of one of the window's own widgets.
    if (QWidget* top = widget()) top->deleteLater();
}

void Window::tearDown() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto* top = live()) {
        top->closeRequested = nullptr;
        top->resized = nullptr;
        top->activated = nullptr;
        top->hide();
    }
    if (backend_) {
        backend_->forget(handle());
        for (const auto& peer : controls_)
            backend_->forget(peer->control().handle());
        backend_->windowGone(this);
    }
    if (modalLoop_) modalLoop_->quit();
}

void Window::backendGone() {
    backend_ = nullptr;
    tearDown();
    delete widget();
}

} // namespace qtforms
