#include "supervision/Statistics.h"

#include "base/HostSql.h"
#include "base/Overdue.h"
#include "store/Store.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace supervision {

namespace {

long long number(const std::optional<std::string>& text) {
    long long value = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc())
        return -1;
    return value;
}

} // namespace

std::unordered_map<long long, Completion> taskCompletion(const std::vector<long long>& taskIds) {
    std::unordered_map<long long, Completion> figures;
    if (taskIds.empty()) return figures;
    std::vector<std::string> ids;
    for (long long id : taskIds)
        ids.push_back(std::to_string(id));
    const auto sql =
        module::statement("SELECT s.任务编号, s.任务状态, COUNT(*), SUM(" + module::endDatePassed("n") +
                              ") FROM zg_rwsp s JOIN zg_rwnr n ON n.id = s.任务编号 WHERE s.任务编号 "
                              "IN (?) GROUP BY s.任务编号, s.任务状态",
                          {store::TextList{ids}});
    if (!sql) return figures;
    auto rows = module::queryRows(*sql);
    for (bool more = rows && rows.first(); more; more = rows.next()) {
        const long long task = number(rows.field(0u));
        const std::string state = rows.field(1u).value_or("");
        const int count = int(number(rows.field(2u))), late = int(number(rows.field(3u)));
        if (task < 0 || count < 0) continue;
        Completion& c = figures[task];
        c.total += count;
        if (state == store::state::completed)
            c.completed += count;
        else if (state == store::state::refused)
            c.refused += count;
        else if (state == store::state::terminated)
            c.terminated += count;
        else {
            c.open += count;
            c.overdue += std::max(late, 0);
        }
    }
    return figures;
}

} // namespace supervision
