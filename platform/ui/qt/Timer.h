#pragma once

#include "forms/Forms.h"

#include <QTimer>

namespace qtforms {

class Timer final : public forms::Timer {
  public:
    Timer();
    void start(int milliseconds) override { timer_.start(milliseconds); }
    void stop() override { timer_.stop(); }
    bool active() const override { return timer_.isActive(); }

  private:
    QTimer timer_;
};

} // namespace qtforms
