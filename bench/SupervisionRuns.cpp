#include "bench/SupervisionRuns.h"

#include "base/State.h"
#include "bench/Company.h"
#include "operations/Urge.h"
#include "supervision/RecipientProgress.h"
#include "supervision/Statistics.h"

#include <iostream>
#include <stdexcept>

namespace bench {

namespace {

void measureProgress(Session& s, long long task) {
    const long long recipients = s.admin().number("SELECT COUNT(*) FROM zg_rwsp WHERE 任务编号 = ?",
                                                  {store::Text{std::to_string(task)}});
    Measurement& m = s.add("recipient progress (" + std::to_string(recipients) + " recipients)");
    s.measure(m, [&] {
        s.start(m);
        const auto progress = supervision::读取接受人进度(task);
        s.stop(m);
        if (!progress || progress->recipients.size() != std::size_t(recipients))
            throw std::runtime_error("the progress of task " + std::to_string(task) + " is not complete");
    });
}

// The middle month of the company's five years, by publication, as a supervisor sees it.
void measureStatistics(Session& s, const Company& company) {
    supervision::StatisticsQuery q;
    q.from = "2022-06-01";
    q.to = "2022-06-30";
    q.viewer = company.issuer;
    q.wholeCompany = true;
    Measurement& m = s.add("supervision statistics (one month)");
    s.measure(m, [&] {
        s.start(m);
        const auto figures = supervision::统计督办(q);
        s.stop(m);
        if (!figures || figures->total.dispatched == 0)
            throw std::runtime_error("no statistics for June 2022");
    });
}

// 500 open assignments of the large task urged at once; between runs their urges are removed, so
// that the hour rule lets every run urge them all. The floor is the urge's inserts in one
// transaction and the notification.
void measureUrging(Session& s, const Company& company, long long task) {
    const std::string taskText = std::to_string(task);
    std::vector<long long> assignments;
    for (const auto& row :
         s.admin().rows("SELECT 编号 FROM zg_rwsp WHERE 任务编号 = ? AND 任务状态 NOT IN ('已完成', "
                        "'已拒绝', '被终止') ORDER BY 编号 LIMIT 500",
                        {store::Text{taskText}}))
        assignments.push_back(std::stoll(row[0]));
    if (assignments.size() != 500) {
        std::cerr << "urging (500 recipients): not measured, the largest task has " << assignments.size()
                  << " open assignments\n";
        return;
    }
    const auto forget = [&] {
        s.admin().exec("DELETE FROM zg_rwsp_journal WHERE task_id = ? AND cause = 'urged'", {task});
        s.admin().exec("DELETE FROM suite_notifications WHERE item_id = ? AND headline LIKE '%催办%'",
                       {task});
    };
    Measurement& m = s.add("urging (500 recipients)");
    const operations::UrgeRequest request{.by = {s.host().handle(), company.issuer, "0701"},
                                          .task = task,
                                          .assignments = assignments,
                                          .message = "请尽快完成。",
                                          .againWithinHour = false,
                                          .supervisor = true};
    bool first = true;
    s.measure(
        m,
        [&] {
            s.start(m);
            const auto outcome = operations::urge(request);
            s.stop(m);
            if (outcome.outcome != suite::Outcome::stored || outcome.urged.size() != assignments.size())
                throw std::runtime_error("the urge did not store 500 rows");
            if (first) {
                first = false;
                m.floor = {"START TRANSACTION"};
                for (const auto& sql : m.statements)
                    if (statementStartsWith(sql, "INSERT INTO zg_rwsp_journal")) m.floor.push_back(sql);
                m.floor.push_back("COMMIT");
                for (const auto& sql : m.statements)
                    if (statementStartsWith(sql, "INSERT INTO suite_notifications")) m.floor.push_back(sql);
            }
        },
        forget);
    forget();
}

} // namespace

void measureSupervision(Session& s, const Company& company) {
    const long long task = largestTaskOf(s.admin(), company.issuer);
    s.openTaskCentre(company.issuer, [&](forms::Window& centre) {
        measureProgress(s, task);
        measureStatistics(s, company);
        measureUrging(s, company, task);
        headless::closeBox(centre);
    });
}

} // namespace bench
