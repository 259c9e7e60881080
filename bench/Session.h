// One benchmark run of the module as the host runs it: the host's connection, a second connection
// that sets data up between runs, the headless backend with a scripted observer, the module loaded,
// and the measurements taken.
#pragma once

#include "bench/Database.h"
#include "bench/StatementLog.h"
#include "platform/ui/headless/Headless.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct Measurement {
    std::string operation;
    bool recorded = false;
    std::vector<std::string> statements; // all the recording run sent on the host's connection
    int serviceCalls = 0;                // the module's calls of the statement and query services in it
    std::vector<std::string> floor;      // what the floor sends: the statements, unless replaced
    std::vector<double> moduleMs, floorMs;
    double rowsPerSecond = 0; // for an operation without a database floor
};

class Session {
  public:
    Session(const std::string& defaultsFile, const std::string& database, int repeat);
    ~Session();

    Database& host() { return host_; }
    Database& admin() { return admin_; }
    headless::ScriptedObserver& observer() { return observer_; }
    int repeat() const { return repeat_; }

    Measurement& add(std::string operation);
    const std::deque<Measurement>& measurements() const { return measurements_; }

    // Bracket the timed part of a module run. The first run of a measurement records its
    // statements instead of its time, as the general log slows the server down.
    void start(Measurement&);
    void stop(Measurement&);
    // Sends the measurement's floor through the MySQL client on the host's connection, timed.
    void runFloor(Measurement&);

    // Runs the operation once to record it, then repeat() times, each run followed by its floor.
    // The run brackets its timed part itself; prepare runs before every module and floor run.
    void measure(Measurement&, const std::function<void()>& run, const std::function<void()>& prepare = {});

    // Opens the task centre through the host's entry for the employee; the script acts in it.
    void openTaskCentre(const std::string& employee, headless::ScriptedObserver::Script script);

    // What the observer and the backend recorded as failures, statements the floor could not send,
    // and recordings that missed statements.
    std::vector<std::string> failures();

  private:
    Database host_, admin_;
    StatementLog log_;
    int repeat_;
    headless::ScriptedObserver observer_;
    std::deque<Measurement> measurements_;
    std::vector<std::string> errors_;
    int serviceCalls_ = 0;
    double startedAt_ = 0;
};

// Milliseconds on a steady clock.
double nowMs();

// Whether a recorded statement begins with the text once the per-statement settings the module puts
// before its writes ("SET STATEMENT innodb_lock_wait_timeout=3 FOR ") are left aside.
bool statementStartsWith(std::string_view sql, std::string_view start);

} // namespace bench
