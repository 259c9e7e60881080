// Modality as on Windows: a modal window or dialog disables its owner, and only its owner, while it
// is shown; an owned window opens centred on its owner, a window without one on the screen. Qt's own
// window and application modality are not used: they would block windows that stand on their own.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qtforms {

class Backend;

// The top-level widget of the window whose event handler runs now (forms::eventWindow), or null.
QWidget* eventOwner(Backend&);

// Moves a top-level widget that is about to be shown to where it opens (forms::openingPlace); its
// outer size is its size plus frame.
void placeOpening(QWidget&, const QWidget* owner, const QMargins& frame);

// Disables the owner for the lifetime of the object, unless it was disabled already; then gives it
// back its state, the activation and the focus where it was.
class OwnerDisabled {
  public:
    explicit OwnerDisabled(QWidget* owner);
    ~OwnerDisabled();
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;

  private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> focus_; // the owner's control that opened the window gets the focus back
    bool disabled_ = false;
};

// Shows a dialog as the window whose handler runs now shows it: placed, its owner disabled, in a
// nested event loop until it has been hidden (answered or closed).
void execOwned(Backend&, QWidget& dialog);

} // namespace qtforms
