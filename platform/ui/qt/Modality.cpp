#include "Modality.h"

#include "Backend.h"
#include "Convert.h"
#include "Window.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

namespace qtforms {

namespace {
forms::Rect outerRect(const QWidget& w, const QMargins& frame) {
    return {w.x(), w.y(), w.width() + frame.left() + frame.right(),
            w.height() + frame.top() + frame.bottom()};
}

// Ends a nested loop when the widget it waits for is hidden.
class HideWatcher final : public QObject {
  public:
    HideWatcher(QWidget& w, QEventLoop& loop) : loop_(loop) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_.quit();
        return false;
    }

  private:
    QEventLoop& loop_;
};
} // namespace

QWidget* eventOwner(Backend& backend) {
    auto* w = dynamic_cast<Window*>(backend.findByHandle(forms::eventWindow()));
    return w && !w->destroyed() ? w->widget() : nullptr;
}

void placeOpening(QWidget& w, const QWidget* owner, const QMargins& frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const forms::Rect area = screen ? toRect(screen->availableGeometry()) : forms::Rect{0, 0, 1024, 768};
    // Window outer sizes count the same fixed frame for every window.
    const forms::Rect ownerRect = owner ? outerRect(*owner, frame) : forms::Rect{};
    const forms::Rect r = forms::openingPlace(outerRect(w, frame), owner ? &ownerRect : nullptr, area);
    w.move(r.left, r.top);
    const QSize client(r.width - frame.left() - frame.right(), r.height - frame.top() - frame.bottom());
    if (client != w.size()) w.resize(client);
}

OwnerDisabled::OwnerDisabled(QWidget* owner) : owner_(owner), focus_(owner ? owner->focusWidget() : nullptr) {
    if (owner_ && owner_->isEnabled()) {
        owner_->setEnabled(false);
        disabled_ = true;
    }
}

OwnerDisabled::~OwnerDisabled() {
    if (!owner_ || !disabled_) return;
    owner_->setEnabled(true);
    owner_->activateWindow();
    if (focus_ && focus_->window() == owner_) focus_->setFocus();
}

void execOwned(Backend& backend, QWidget& dialog) {
    QWidget* owner = eventOwner(backend);
    dialog.adjustSize();
    placeOpening(dialog, owner, {});
    OwnerDisabled disabled(owner);
    QEventLoop loop;
    HideWatcher watcher(dialog, loop);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    if (dialog.isVisible()) loop.exec();
}

} // namespace qtforms
