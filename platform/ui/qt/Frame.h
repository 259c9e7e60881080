#pragma once

#include "ControlBase.h"

#include <QFrame>

namespace qtforms {

// A drawn frame that holds other controls.
class Frame final : public ControlBase<forms::Frame, QFrame> {
  public:
    explicit Frame(const Context&);
    QWidget* childArea(int) override { return live(); }
};

} // namespace qtforms
