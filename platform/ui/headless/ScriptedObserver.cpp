#include "headless/Headless.h"

#include <utility>

namespace headless {

void ScriptedObserver::onWindow(std::string key, Script script) {
    windows_.push_back({std::move(key), std::move(script)});
}

void ScriptedObserver::answerNext(int answer, std::string textPart) {
    boxAnswers_.push_back({answer, std::move(textPart)});
}

void ScriptedObserver::answerDialog(std::string name, std::string answer) {
    dialogAnswers_.push_back({std::move(name), std::move(answer)});
}

void ScriptedObserver::finish() {
    for (const auto& w : windows_)
        failures_.push_back("window \"" + w.key + "\" was expected but not shown");
    for (const auto& b : boxAnswers_)
        failures_.push_back("message box answer " + std::to_string(b.answer) +
                            (b.textPart.empty() ? "" : " for \"" + b.textPart + "\"") + " was not used");
    for (const auto& d : dialogAnswers_)
        failures_.push_back("dialog \"" + d.name + "\" was to be answered \"" + d.answer +
                            "\" but not shown");
    windows_.clear();
    boxAnswers_.clear();
    dialogAnswers_.clear();
}

std::vector<std::string> ScriptedObserver::takeFailures() {
    return std::exchange(failures_, {});
}

void ScriptedObserver::windowShown(forms::Window& w, bool) {
    const std::string caption = w.text();
    windowsShown_.push_back(caption);
    if (windows_.empty() || (windows_.front().key != caption && windows_.front().key != w.formName())) {
        failures_.push_back("unexpected window \"" + caption + "\" (form " + w.formName() + ")" +
                            (windows_.empty() ? "" : "; expected \"" + windows_.front().key + "\""));
        return;
    }
    WindowStep step = std::move(windows_.front());
    windows_.pop_front();
    if (!step.script) return;
    try {
        step.script(w);
    } catch (const std::exception& e) {
        failures_.push_back("script for window \"" + step.key + "\" failed: " + e.what());
    } catch (...) {
        failures_.push_back("script for window \"" + step.key + "\" failed");
    }
}

std::optional<int> ScriptedObserver::messageBox(const forms::MessageBoxInfo& info) {
    boxes_.push_back(info);
    if (boxAnswers_.empty()) return std::nullopt;
    BoxAnswer next = std::move(boxAnswers_.front());
    boxAnswers_.pop_front();
    if (info.text.find(next.textPart) == std::string::npos)
        failures_.push_back("message box \"" + info.text +
                            "\" was answered, but the answer was meant for one with \"" + next.textPart +
                            "\"");
    return next.answer;
}

std::optional<std::string> ScriptedObserver::dialog(std::string_view name, std::string_view) {
    if (dialogAnswers_.empty() || dialogAnswers_.front().name != name) return std::nullopt;
    std::string answer = std::move(dialogAnswers_.front().answer);
    dialogAnswers_.pop_front();
    return answer;
}

} // namespace headless
