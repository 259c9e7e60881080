// What one session did and what its user was told, step by step, as the session writes it for the
// driver: one line per operation, fields separated by tabs.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace load {

// A message box the user saw: its code (the box's title carries it), the kind its icon shows
// ("information", "question", "warning", "error") and its text.
struct Message {
    std::string code, kind, text;
};

// What the user was told had happened, for the checks after the run. kind is one of "published",
// "deleted", "read", "accepted", "completion", "refusal", "report" (a letter sent), "approved",
// "terminated", "gone" (the task was deleted meanwhile) or "letter gone" (the letter was deleted with its
// task meanwhile); the other fields as the kind needs them.
struct Claim {
    std::string kind, employee, task, assignment, title, letter;
};

struct Record {
    std::string operation;
    double startMs = 0; // since the start of the run
    double ms = 0;
    std::string failure; // what went wrong beyond the module's own messages: a refused action...
    Claim claim;
    std::vector<Message> messages;
};

// Messages that say the task (or a letter of it) was deleted by another user after this one's list or
// window was loaded: true conflicts when it is gone indeed, which the checks verify.
bool saysGone(const Message&);
bool toldGone(const Record&);

void write(std::ostream&, const Record&);
// Throws std::runtime_error for a line that write() did not make.
Record parseRecord(const std::string& line);

} // namespace load
