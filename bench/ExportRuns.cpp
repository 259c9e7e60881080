#include "bench/ExportRuns.h"

#include "base/Module.h"
#include "base/State.h"
#include "taskcentre/Pager.h"
#include "taskcentre/TaskCentreExport.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace bench {

namespace {

constexpr int exportRows = 10000;

// The list shows the first page of the newest 10,000 tasks, as a search would leave it.
void loadTenThousandTasks(forms::Window& w) {
    const auto& s = module::state();
    auto& pagers = module::controllers().分页助手;
    if (pagers.empty()) throw std::runtime_error("the task centre has no pager");
    pagers.front()->载入分页列表(s.数据库句柄, s.任务列表方案编号,
                                 "SELECT * FROM zg_rwnr WHERE id > (SELECT MAX(id) FROM zg_rwnr) - " +
                                     std::to_string(exportRows),
                                 1, s.当前职工编号);
    if (pagers.front()->记录总数() != exportRows || w.get<forms::ListView>("超级列表框_总列表").rowCount() == 0)
        throw std::runtime_error("the export list does not hold 10000 rows");
}

} // namespace

void measureExport(Session& s, const Company& company) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("task_bench_export_" + std::to_string(::getpid()));
    s.openTaskCentre(company.recipient, [&](forms::Window& w) {
        loadTenThousandTasks(w);
        for (const auto& [format, operation, extension] :
             {std::tuple{sheets::Format::Csv, "export a list: 10000 rows to CSV", ".csv"},
              std::tuple{sheets::Format::Xlsx, "export a list: 10000 rows to XLSX", ".xlsx"}}) {
            Measurement& m = s.add(operation);
            s.measure(m, [&] {
                s.observer().answerDialog("save file", file.string() + extension);
                s.observer().answerNext(forms::IDOK, "已导出 " + std::to_string(exportRows) + " 行");
                s.start(m);
                taskcentre::导出任务中心列表(w.get<forms::ListView>("超级列表框_总列表"),
                                             w.get<forms::StatusBar>("状态条1"), format);
                s.stop(m);
            });
            std::filesystem::remove(file.string() + extension);
        }
        headless::closeBox(w);
    });
}

} // namespace bench
