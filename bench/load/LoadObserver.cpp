#include "bench/load/LoadObserver.h"

#include <utility>

namespace load {

namespace {

const char* kindOf(forms::Icon icon) {
    switch (icon) {
    case forms::Icon::Error:
        return "error";
    case forms::Icon::Warning:
        return "warning";
    case forms::Icon::Question:
        return "question";
    default:
        return "information";
    }
}

// The suite's message service writes the code after the kind word of the title ("提示 001_007_00019");
// a box without one is named by its title.
std::string codeOf(const std::string& title) {
    const std::size_t space = title.rfind(' ');
    return space == std::string::npos ? title : title.substr(space + 1);
}

} // namespace

std::optional<int> LoadObserver::messageBox(const forms::MessageBoxInfo& info) {
    messages_.push_back({codeOf(info.title), kindOf(info.icon), info.text});
    if (auto scripted = ScriptedObserver::messageBox(info)) return scripted;
    return info.buttons == forms::Buttons::YesNo || info.buttons == forms::Buttons::YesNoCancel ? forms::IDYES
                                                                                                : forms::IDOK;
}

std::vector<Message> LoadObserver::takeMessages() {
    return std::exchange(messages_, {});
}

} // namespace load
