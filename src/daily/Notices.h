// The daily job's notices: each open assignment's due ladder step (the recipient's reminder, the
// department head, the supervisor, the issuer) and each issuer's summary of his overdue
// assignments, gathered into one notification per person and day (a digest). A digest, its journal
// rows and its day's record are one transaction, so that it goes out whole or not at all, and at
// most once a day whatever runs at the same time.
#pragma once

#include "store/WorkingDays.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace daily {

struct Notice {
    std::string person; // whom it tells
    long long assignment = 0, task = 0;
    std::string employee, state; // the assignment's recipient and state
    const char* cause = nullptr; // store::journal::cause::reminded or escalated
    std::string step;            // "step 2", "step 4#1", "overdue"
    std::string whom;            // the ladder's whom, "issuer" for the summary
    std::string text;            // the line in the digest
};

struct Gathered {
    std::vector<Notice> reminders, escalations;
    std::map<std::string, int> skipped; // why a due step has nobody to tell, and how often
};

// The notices due today; nothing when the tables cannot be read.
std::optional<Gathered> gatherNotices(const store::WorkingCalendar&, store::Day today);

struct Sent {
    int people = 0, reminded = 0, escalated = 0, alreadyToday = 0;
    std::map<std::string, int> escalatedTo; // by whom
    std::optional<std::string> failure;     // the digest that could not be stored; the run stops
};

// One digest per person, each its own transaction.
Sent sendDigests(const Gathered&);

} // namespace daily
