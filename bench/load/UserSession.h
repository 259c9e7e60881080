// One user of the load test in a process of his own, as the suite's host runs the module: his
// connection (the application account, GBK), the headless backend, the module library loaded by
// file name and entered through 外部接口_下发任务. In the task centre the user works until the
// run's end, choosing one operation after the other at random, with a pause between them; every
// operation is timed and recorded with the messages it showed.
#pragma once

#include "bench/load/LoadObserver.h"
#include "bench/load/Records.h"

#include <functional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace forms {
class Window;
}

namespace load {

class Session;

struct SessionOptions {
    int index = 0;
    std::string defaultsFile, database, module, employee;
    bool issuer = false;
    std::vector<std::string> colleagues;  // employees an issuer may choose as recipients
    std::vector<std::string> departments; // personmanage_sort ids an issuer may choose
    long long startAt = 0;                // wall clock, ms since the epoch: all sessions begin together
    double seconds = 30;
    int pauseMin = 0, pauseMax = 0; // ms between two operations
    std::string out;                // the file the records go to
};

// One kind of operation of a user and how often he chooses it among the others.
struct Step {
    int weight;
    void (*run)(Session&, forms::Window&);
};
void runOneOf(Session&, forms::Window&, std::span<const Step>);

// Whether the record's user saw the message with this code.
bool told(const Record&, const std::string& code);

// Runs the session; returns the process's exit status.
int runSession(const SessionOptions&);

// What the operations share: the user's identity and chances, the clock and the records.
class Session {
  public:
    Session(const SessionOptions&, LoadObserver&);

    const SessionOptions& options() const { return options_; }
    LoadObserver& observer() { return observer_; }
    std::mt19937& random() { return random_; }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
    std::string uniqueTitle(); // for a task or letter: the session and a serial number

    bool timeLeft() const;
    void pause();

    // Opens a record of the operation; its time runs until end(). A record not ended is ended when
    // the next one begins or the operation comes back (finishOperation).
    Record& begin(std::string operation);
    Record& end();
    // After each operation of the task centre: windows expected but not shown become failures.
    void finishOperation();
    // Runs the user's work in a window; a refused action is recorded, and a window left open is
    // closed as the user would close it.
    void actIn(forms::Window&, const std::function<void()>&);

    const std::vector<Record>& records() const { return records_; }
    Record& at(std::size_t index) { return records_.at(index); }

  private:
    void note(const std::string& failure);
    double now() const;

    const SessionOptions& options_;
    LoadObserver& observer_;
    std::mt19937 random_;
    std::vector<Record> records_;
    bool open_ = false;
    double runStart_ = 0, deadline_ = 0;
    int serial_ = 0;
};

} // namespace load
