// The supervisor's side on the headless backend with the real stand-in services: the issuing
// fixture's company and tasks, and journal rows written as the operations write them.
#pragma once

#include "issuing/IssuingFixture.h"
#include "supervision/ProgressWindow.h"

#include <string>
#include <vector>

namespace supervision_tests {

class Supervision : public issuing_tests::Issuing {
  protected:
    // A journal row of the assignment at a server time ("NOW() - INTERVAL 2 HOUR").
    void journal(long long assignment, const std::string& cause, const std::string& before,
                 const std::string& after, const std::string& at = "NOW()",
                 const std::string& actor = "0001") {
        db->exec("INSERT INTO zg_rwsp_journal (assignment_id, task_id, employee, state_before, state_after, "
                 "changed_at, actor, cause) SELECT 编号, 任务编号, 职工编号, '" +
                 before + "', '" + after + "', " + at + ", '" + actor + "', '" + cause +
                 "' FROM zg_rwsp WHERE 编号 = " + std::to_string(assignment));
    }
    // The rows of a list view, each "cell|cell|…" of the columns given.
    static std::vector<std::string> rows(forms::Window& w, const char* list, std::vector<int> columns) {
        auto& view = w.get<forms::ListView>(list);
        std::vector<std::string> out;
        for (int row = 0; row < view.rowCount(); ++row) {
            std::string line;
            for (std::size_t i = 0; i < columns.size(); ++i)
                line += (i == 0 ? "" : "|") + view.cell(row, columns[i]);
            out.push_back(line);
        }
        return out;
    }
    void openProgress(long long task, headless::ScriptedObserver::Script script) {
        observer.onWindow("接受人进度", std::move(script));
        supervision::显示接受人进度(task);
    }
};

} // namespace supervision_tests
