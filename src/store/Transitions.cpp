#include "store/Transitions.h"

#include "store/Store.h"

#include <algorithm>
#include <array>

namespace store {

namespace {

// Termination ends any state that is not final; the final ones are never left.
std::vector<const char*> notFinal() {
    std::vector<const char*> states;
    for (const char* s : state::all)
        if (!isFinalState(s)) states.push_back(s);
    return states;
}

const std::array<Transition, 7>& transitions() {
    using namespace state;
    static const std::array<Transition, 7> table = {{
        {Change::markRead, {unread}, notAccepted, true},
        {Change::accept, {notAccepted}, notCompleted, false},
        {Change::requestRefusal, {notAccepted}, refusing, false},
        {Change::requestCompletion, {notCompleted}, awaitingReview, false},
        {Change::approveRefusal, {refusing}, refused, false},
        {Change::approveCompletion, {awaitingReview}, completed, false},
        {Change::terminate, notFinal(), terminated, false},
    }};
    return table;
}

} // namespace

const Transition& transition(Change change) {
    const auto& table = transitions();
    return *std::find_if(table.begin(), table.end(), [&](const Transition& t) { return t.change == change; });
}

std::optional<Change> approvalFrom(std::string_view current) {
    for (Change c : {Change::approveRefusal, Change::approveCompletion})
        if (current == transition(c).from.front()) return c;
    return std::nullopt;
}

std::optional<std::string> stateUpdate(Connection c, Change change, std::string_view boundCondition,
                                       std::string_view found) {
    const Transition& t = transition(change);
    std::vector<std::string> from(t.from.begin(), t.from.end());
    if (!found.empty()) {
        if (std::find(from.begin(), from.end(), found) == from.end()) return std::nullopt;
        from = {std::string(found)};
    }
    const auto set = t.marksSeen ? bind(c, "任务状态 = ?, 是否查看 = ?", {Text{t.to}, Text{flag::yes}})
                                 : bind(c, "任务状态 = ?", {Text{t.to}});
    const auto allowed = from.size() == 1 ? bind(c, "任务状态 = ?", {Text{from.front()}})
                                          : bind(c, "任务状态 IN (?)", {TextList{from}});
    if (!set || !allowed) return std::nullopt;
    return "UPDATE zg_rwsp SET " + *set + " WHERE " + std::string(boundCondition) + " AND " + *allowed;
}

} // namespace store
