#pragma once

#include "forms/Forms.h"

#include "Native.h"

namespace win32forms {

// SetTimer on a message-only window of its own, so the timer needs no form and outlives none.
class Timer final : public forms::Timer {
  public:
    Timer();
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start(int milliseconds) override;
    void stop() override;
    bool active() const override { return active_; }

  private:
    static LRESULT CALLBACK procedure(HWND, UINT, WPARAM, LPARAM);
    HWND window_;
    bool active_ = false;
};

} // namespace win32forms
