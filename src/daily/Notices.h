// The daily job's notices: each open assignment's due ladder step (the recipient's reminder, the
// department head, the supervisor, the issuer), gathered into one notification per person and day
// (a digest). Digests go out in batches of people, each batch one transaction with its journal rows
// and its people's day records, so that a digest goes out whole or not at all, and at most once a
// day whatever runs at the same time.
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
    std::string step;            // "step 2", "step 4#1"
    std::string whom;            // the ladder's whom
    std::string taskLine;        // what the digest says of the task
    std::string name;            // the recipient's name, listed after the task line; empty for his own
};

struct Gathered {
    std::vector<Notice> notices;
    std::map<std::string, int> skipped; // why a due step has nobody to tell, and how often
};

// The notices due today; nothing when the tables cannot be read.
std::optional<Gathered> gatherNotices(const store::WorkingCalendar&, store::Day today);

struct Sent {
    int people = 0, reminded = 0, escalated = 0, alreadyToday = 0;
    std::map<std::string, int> escalatedTo; // by whom
    std::optional<std::string> failure;     // the batch that could not be stored; the run stops there
};

Sent sendDigests(const Gathered&);

} // namespace daily
