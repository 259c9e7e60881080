// The assignment journal (zg_rwsp_journal): one row per change of an assignment, written by the
// operation that makes the change, in the same transaction, so that a rolled-back change leaves no
// row and a committed one always has one.
#pragma once

#include "store/Db.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store::journal {

inline constexpr const char* table = "zg_rwsp_journal";

// Why the row was written (column cause).
namespace cause {
inline constexpr const char* published = "published"; // the assignment made by a publication
inline constexpr const char* opened = "opened";       // made when a department's member first opens the task
inline constexpr const char* read = "read";
inline constexpr const char* accepted = "accepted";
inline constexpr const char* requested = "requested"; // by the letter named in letter_id
inline constexpr const char* approved = "approved";
inline constexpr const char* terminated = "terminated";
inline constexpr const char* urged = "urged";
inline constexpr const char* reminded = "reminded";
inline constexpr const char* escalated = "escalated";
} // namespace cause

struct Entry {
    long long assignment = 0, task = 0;
    std::string_view employee;    // the recipient
    std::string_view stateBefore; // empty for a new assignment
    std::string_view stateAfter;
    std::string_view actor; // who caused it; empty for the daily job
    const char* cause = nullptr;
    std::optional<long long> letter;                   // the letter that made a request
    std::string_view notified, channel, step, message; // urging, reminders, escalation
};

// INSERT of one row stamped with the server's time; nothing when a value cannot be held on the
// connection.
std::optional<std::string> insert(Connection, const Entry&);
// One INSERT of all the rows (the daily job's notices to one person); nothing when there are none
// or a value cannot be held.
std::optional<std::string> insertRows(Connection, const std::vector<Entry>&);

// INSERT ... SELECT of one "published" row for every assignment of the task, as a publication has
// just made them; nothing when a value cannot be held on the connection.
std::optional<std::string> insertPublished(Connection, long long task, std::string_view actor);

// DELETE of every row of the task, for the transaction that deletes it.
std::string deleteOfTask(long long task);

// INSERT … SELECT of one row per zg_rwsp row (alias s) with a 编号 of the list that meets the
// condition, for a step that keeps the state (urging, reminders, escalation): assignment, task,
// employee and both states are the assignment's own and notified is its employee; actor, cause,
// channel, step and message come from the entry, whose other fields are ignored. The condition is
// trusted SQL. Nothing when a value cannot be held on the connection or the list is empty.
std::optional<std::string> insertKeepingState(Connection, const std::vector<long long>& assignments,
                                              const Entry&, std::string_view condition);

} // namespace store::journal
