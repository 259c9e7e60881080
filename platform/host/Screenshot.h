// Saves a picture of the first modal window the module shows (the task centre) and closes it, so
// that the module returns without anybody at the screen. Message boxes are answered cautiously and
// reported on stderr; dialogs choose nothing.
#pragma once

#include "forms/Forms.h"

#include <string>

namespace host {

class Screenshot : public forms::Observer {
  public:
    explicit Screenshot(std::string pngFile) : file_(std::move(pngFile)) {}

    void windowShown(forms::Window&, bool modal) override;
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override;
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override;

    bool saved() const { return saved_; }

  private:
    std::string file_;
    bool taken_ = false, saved_ = false;
};

} // namespace host
