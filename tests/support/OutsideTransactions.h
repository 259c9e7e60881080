// A check around the process's observer: every message box, dialog and window that the backend is
// asked to show, and every message of the suite's message box service, happens while the module's
// connection has no transaction open. A box shown inside a transaction keeps the rows it touched
// locked until the user answers, and every other user writing them waits.
#pragma once

#include "forms/Forms.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct st_mysql;

namespace testing_support {

// Whether the server's last answer on the connection said that a transaction is open (never on a
// connection known to be lost).
bool inTransaction(st_mysql*);

class OutsideTransactions : public forms::Observer {
  public:
    // `connection` gives the module's connection at the time of the check (none: nothing checked).
    OutsideTransactions(forms::Observer& inner, std::function<st_mysql*()> connection)
        : inner_(inner), connection_(std::move(connection)) {}

    // Records a failure when a transaction is open now; `what` names what was about to be shown.
    void check(const std::string& what);
    std::vector<std::string> takeFailures() { return std::exchange(failures_, {}); }

    void windowShown(forms::Window&, bool modal) override;
    std::optional<int> messageBox(const forms::MessageBoxInfo&) override;
    std::optional<std::string> dialog(std::string_view name, std::string_view detail) override;

  private:
    forms::Observer& inner_;
    std::function<st_mysql*()> connection_;
    std::vector<std::string> failures_;
};

} // namespace testing_support
