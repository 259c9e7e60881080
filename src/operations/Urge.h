// Urging (催办): the issuer reminds recipients of one task who have not finished it. Each urged
// assignment gets one journal row (cause urged: who urged whom, when, on which channel, with which
// message) in one transaction, and its recipient one notification once it is committed. An
// assignment in a final state is never urged; one urged within the last hour only when the issuer
// confirmed it.
#pragma once

#include "suite/Actor.h"
#include "suite/Transaction.h"

#include <string>
#include <vector>

namespace operations {

inline constexpr const char* urgeChannel = "通知"; // the suite's notification service
inline constexpr int urgeIntervalMinutes = 60;

struct UrgeRequest {
    suite::Actor by; // who urges; the menu the notification names
    long long task = 0;
    std::vector<long long> assignments; // of that task
    std::string message;                // may be empty
    bool againWithinHour = false;       // the issuer confirmed urging those urged within the hour
    bool supervisor = false;            // holds the supervision right: may urge any issuer's task
};

enum class UrgeRefusal {
    gone,            // no such assignment of the task
    final,           // its state is final
    urgedWithinHour, // urged less than an hour ago
};

struct UrgeSkip {
    long long assignment = 0;
    UrgeRefusal reason = UrgeRefusal::gone;
    std::string state;    // for final
    std::string lastUrge; // "09:05", for urgedWithinHour
};

struct UrgeOutcome {
    suite::Outcome outcome = suite::Outcome::failed; // stored also when nobody was left to urge
    bool allowed = true;                             // false: the task is another issuer's
    std::vector<long long> urged;
    std::vector<UrgeSkip> skipped;
};

UrgeOutcome urge(const UrgeRequest&);

} // namespace operations
