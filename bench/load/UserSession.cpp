#include "bench/load/UserSession.h"

#include "Connection.h"
#include "ModuleLibrary.h"
#include "bench/load/IssuerActions.h"
#include "bench/load/RecipientActions.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

namespace load {

namespace {

double steadyMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

long long wallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The backend of the process and its observer for the lifetime of the object.
class HeadlessUser {
  public:
    explicit HeadlessUser(forms::Observer& o) {
        forms::installBackend(headless::makeHeadlessBackend());
        forms::backend().setObserver(&o);
    }
    ~HeadlessUser() {
        forms::backend().setObserver(nullptr);
        forms::removeBackend();
    }
    HeadlessUser(const HeadlessUser&) = delete;
    HeadlessUser& operator=(const HeadlessUser&) = delete;
};

} // namespace

bool told(const Record& r, const std::string& code) {
    return std::any_of(r.messages.begin(), r.messages.end(),
                       [&](const Message& m) { return m.code == code; });
}

void runOneOf(Session& s, forms::Window& w, std::span<const Step> steps) {
    std::vector<int> weights;
    for (const Step& step : steps)
        weights.push_back(step.weight);
    std::discrete_distribution<std::size_t> choice(weights.begin(), weights.end());
    steps[choice(s.random())].run(s, w);
}

Session::Session(const SessionOptions& o, LoadObserver& observer)
    : options_(o), observer_(observer), random_(static_cast<unsigned>(o.index * 7919 + o.startAt)) {
    runStart_ = steadyMs();
    deadline_ = runStart_ + o.seconds * 1000;
}

std::string Session::uniqueTitle() {
    return "负载" + std::to_string(options_.index) + "-" + std::to_string(++serial_);
}

double Session::now() const {
    return steadyMs() - runStart_;
}

bool Session::timeLeft() const {
    return steadyMs() < deadline_;
}

void Session::pause() {
    if (options_.pauseMax <= 0) return;
    const int ms = std::uniform_int_distribution<int>(options_.pauseMin, options_.pauseMax)(random_);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

Record& Session::begin(std::string operation) {
    if (open_) end();
    observer_.takeMessages(); // shown between operations: belongs to none
    records_.push_back({std::move(operation), now(), 0, {}, {}, {}});
    open_ = true;
    return records_.back();
}

Record& Session::end() {
    Record& r = records_.back();
    if (!open_) return r;
    open_ = false;
    r.ms = now() - r.startMs;
    r.messages = observer_.takeMessages();
    for (const auto& f : observer_.takeFailures())
        note(f);
    for (const auto& f : headless::installedBackend().takeFailures())
        note(f);
    return r;
}

void Session::note(const std::string& failure) {
    if (records_.empty()) return;
    std::string& f = records_.back().failure;
    f += (f.empty() ? "" : "; ") + failure;
}

void Session::finishOperation() {
    if (open_) end();
    observer_.finish();
    // A window that did not open because the module said why (a task deleted meanwhile...) is the
    // module's answer, which the record's messages carry.
    const bool answered = !records_.empty() && !records_.back().messages.empty();
    for (const auto& f : observer_.takeFailures())
        if (!answered || !f.ends_with("was expected but not shown")) note(f);
    for (const auto& f : headless::installedBackend().takeFailures())
        note(f);
}

void Session::actIn(forms::Window& w, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        if (open_) end();
        note(std::string("in ") + w.text() + ": " + e.what());
    }
    if (!w.destroyed()) headless::closeBox(w);
}

int runSession(const SessionOptions& o) {
    host::Connection conn(o.defaultsFile, o.database);
    LoadObserver observer;
    HeadlessUser user(observer);
    host::ModuleLibrary module(o.module); // unloaded before the backend goes
    while (wallMs() < o.startAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));

    Session session(o, observer);
    session.begin("open the task centre");
    observer.onWindow("任务中心", [&](forms::Window& centre) {
        session.end();
        session.actIn(centre, [&] {
            while (session.timeLeft()) {
                if (o.issuer)
                    issuerStep(session, centre);
                else
                    recipientStep(session, centre);
                session.finishOperation();
                session.pause();
            }
        });
    });
    module.下发任务(reinterpret_cast<HostInt>(conn.get()), o.employee, "0701");
    session.finishOperation();

    std::ofstream out(o.out);
    for (const Record& r : session.records())
        write(out, r);
    out.close();
    if (!out) {
        std::cerr << "task_load: cannot write " << o.out << "\n";
        return 1;
    }
    return 0;
}

} // namespace load
