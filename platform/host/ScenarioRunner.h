// Plays a scenario as the backend's observer: each window, message box and dialog that the module
// shows must be the one the scenario expects next, and the actions of a window's block are done the
// way a user does them, through the backend's user actions.
#pragma once

#include "Scenario.h"
#include "UserActions.h"

#include <optional>

namespace scenario {

struct Failure {
    int line = 0;
    std::string reason;
};

// What a user answers a message box he did not expect: no, or cancel where the box offers it.
int cautiousAnswer(forms::Buttons);

// The database as another user reaches it, on a connection of his own.
class Database {
  public:
    virtual ~Database() = default;
    // Runs one statement: the rows of its result, fields joined by '|' and rows by line breaks, NULL
    // as "NULL"; empty for a statement without a result. Throws std::runtime_error on a failure.
    virtual std::string run(const std::string& sql) = 0;
};

class ScenarioRunner : public forms::Observer {
  public:
    // database: where `sql` and `check sql` go; without one they fail.
    ScenarioRunner(const Script&, ui::UserActions&, Database* database = nullptr);

    void windowShown(forms::Window&, bool modal) override;
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override;
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override;

    // Where `picture NAME` saves NAME.png; without a folder it fails.
    void savePicturesIn(std::string folder) { pictures_ = std::move(folder); }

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
    // Runs a statement that the runner answers itself (the database, what was shown last, a picture
    // of the window); the reason when it fails, or nothing; false when the statement is not one of those.
    bool runOwn(const Statement&, forms::Window*, std::optional<std::string>& reason);
    void fail(int line, std::string reason);

    std::vector<Frame> frames_;
    std::optional<Failure> failure_;
    ui::UserActions& actions_;
    Database* database_;
    std::optional<forms::MessageBoxInfo> lastBox_;
    std::optional<std::string> lastDialog_; // its detail, lines joined by '|'
    int waitShowsBefore_ = 0;               // wait cursor shows before the last action
    std::string pictures_;
};

} // namespace scenario
