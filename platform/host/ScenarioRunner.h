// Plays a scenario as the backend's observer: each window, message box and dialog that the module
// shows must be the one the scenario expects next, and the actions of a window's block are done the
// way a user does them, through the headless backend's user actions.
#pragma once

#include "Scenario.h"

#include <optional>

namespace scenario {

struct Failure {
    int line = 0;
    std::string reason;
};

// What a user answers a message box he did not expect: no, or cancel where the box offers it.
int cautiousAnswer(forms::Buttons);

class ScenarioRunner : public forms::Observer {
  public:
    explicit ScenarioRunner(const Script&);

    void windowShown(forms::Window&, bool modal) override;
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override;
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override;

    // To call when the module has returned: whatever the scenario still expects never came.
    void finish();
    // The first failure; after it the runner closes every window and cancels every question.
    const std::optional<Failure>& failure() const { return failure_; }

  private:
    struct Frame {
        const std::vector<Statement>* block;
        std::size_t next = 0; // the statement to run or to meet next
        forms::Window* window = nullptr;
        int line = 0; // the line of the statement running now, or of the block's opening
    };

    // Takes the next statement of the innermost block when it is an expectation of one of the kinds.
    const Statement* nextExpectation(Verb a, Verb b);
    void unexpected(const std::string& what);
    void run(std::size_t depth);
    void fail(int line, std::string reason);

    std::vector<Frame> frames_;
    std::optional<Failure> failure_;
};

} // namespace scenario
