// What a scenario does beside the module's windows: statements of another user on a connection of
// its own (UTF-8, like the scenario's text), and the date and time the run takes for today.
#pragma once

#include "Connection.h"
#include "ScenarioRunner.h"

#include <optional>
#include <string>

namespace host {

class ScenarioDatabase final : public scenario::Database {
  public:
    ScenarioDatabase(const std::string& defaultsFile, const std::string& database);
    std::string run(const std::string& sql) override;
    st_mysql* connection() const { return conn_.get(); }

  private:
    Connection conn_;
};

// Fixes what the server answers for the current time on the connection (NOW() and its kin) at nine in
// the morning of the date; a statement's own time then stands still.
void fixServerTime(st_mysql*, const forms::Date&);

// What the module reported of a run without a window under the key; nothing when it kept nothing.
struct RunReport {
    bool succeeded = false;
    std::string text; // UTF-8, a line each
};
std::optional<RunReport> runReport(st_mysql*, const std::string& key);

} // namespace host
