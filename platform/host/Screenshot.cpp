#include "Screenshot.h"

#include "ScenarioRunner.h"

#include <iostream>

namespace host {

void Screenshot::windowShown(forms::Window& w, bool modal) {
    if (modal && !taken_) {
        taken_ = true;
        // The backend has shown it; laid out and painted once its events have run.
        forms::backend().processEvents();
        saved_ = forms::backend().grab(w, file_);
        if (!saved_) std::cerr << "taskhost: cannot save the picture " << file_ << "\n";
    }
    w.destroy();
}

std::optional<int> Screenshot::messageBox(const forms::MessageBoxInfo& info) {
    std::cerr << "taskhost: message box «" << info.text << "» «" << info.title << "»\n";
    return scenario::cautiousAnswer(info.buttons);
}

std::optional<std::string> Screenshot::dialog(std::string_view name, std::string_view) {
    std::cerr << "taskhost: dialog «" << name << "» left without a choice\n";
    return std::string();
}

} // namespace host
