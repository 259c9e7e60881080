// The module on the headless backend with a recipient signed in, and seeds of tasks, assignments
// and letters for the reading windows.
#pragma once

#include "support/ModuleHarness.h"

#include <string>
#include <vector>

namespace reading_tests {

inline constexpr const char* issuer = "0001";
inline constexpr const char* recipient = "0002";

struct Notification {
    std::string sender, recipients, headline, detail, module, menu;
    int id = 0;
};

class ReadingFixture : public testing_support::ModuleHarness {
  protected:
    void SetUp() override;

    long long addTask(const std::string& title = "月度报告");
    long long addAssignment(long long task, const std::string& state,
                            const std::string& employee = recipient);
    long long addLetter(long long assignment, const std::string& type, const std::string& status,
                        const std::string& from = recipient, const std::string& to = issuer);
    std::string stateOf(long long assignment);
    // "operation|logged statement" of every operation log entry, oldest first.
    std::vector<std::string> operationLog();

    // Opens the review window for the task with the state the task centre read for it. Without a
    // script the window must close before it is shown.
    void openReview(long long task, const std::string& state, headless::ScriptedObserver::Script script);
    // Opens the letter window on a stored letter in mode 1, 2 or 3; without a script as above.
    void openLetter(long long letter, int mode, headless::ScriptedObserver::Script script);
    // The next message box must contain the text; it is answered with IDOK or the given answer.
    void expectBox(const std::string& textPart, int answer = forms::IDOK);

    std::vector<Notification> notifications;
};

} // namespace reading_tests
