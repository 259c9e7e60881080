#include "bench/IssuerRuns.h"

#include "base/Module.h"
#include "base/State.h"
#include "bench/Company.h"
#include "issuing/IssuedTaskController.h"
#include "issuing/RecipientSelection.h"
#include "operations/Publication.h"

#include <stdexcept>

namespace bench {

namespace {

constexpr const char* tasks = "超级列表框_列表";
constexpr const char* recipients = "超级列表框_审批";

int rowOf(forms::Window& w, const char* list, long long value) {
    const auto& rows = w.get<forms::ListView>(list);
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.itemValue(row) == value) return row;
    throw std::runtime_error(std::string(list) + " has no row " + std::to_string(value));
}

// The largest of the issuer's tasks, and another one to select before it.
std::pair<long long, long long> largeAndSmallTask(Database& admin, const std::string& issuer) {
    const long long large = largestTaskOf(admin, issuer);
    const long long small = admin.number("SELECT MIN(id) FROM zg_rwnr WHERE 发送人编号 = ? AND id <> ?",
                                         {store::Text{issuer}, large});
    return {large, small};
}

// Two large departments (1,000 employees) and 50 employees outside them, as the pickers give them.
issuing::RecipientSelection publicationRecipients(Database& admin, const Company& company) {
    issuing::RecipientSelection selection;
    issuing::applyDepartmentAnswer(selection, company.publishDepartments + ",");
    std::string people;
    for (const auto& row :
         admin.rows("SELECT 员工编号 FROM personnel_file WHERE 所属部门 NOT IN (SELECT 类别编号 FROM "
                    "personmanage_sort WHERE FIND_IN_SET(id, ?)) ORDER BY id LIMIT 50 OFFSET 2100",
                    {store::Text{company.publishDepartments}}))
        people += row[0] + ",";
    issuing::applyPersonAnswer(selection, people);
    return selection;
}

void measureTaskWay(Session& s, forms::Window& w, const Company& company) {
    Database& admin = s.admin();
    const auto selection = publicationRecipients(admin, company);
    const operations::NewTask entries{"2030-1-5",
                                      "2030-2-5",
                                      "基准测试下发任务",
                                      "请各部门按要求完成本次基准测试任务。",
                                      selection.所选部门标识,
                                      selection.所选职工标识,
                                      selection.接收部门列表,
                                      selection.接收职工列表};
    const long long lastTask = admin.number("SELECT MAX(id) FROM zg_rwnr");
    const long long lastAssignment = admin.number("SELECT MAX(编号) FROM zg_rwsp");
    // Every run gives the task and its assignments the same ids, so that the recorded statements
    // hold for every floor run. Which ids those are, the first run tells: a cluster node hands out
    // only every third id.
    long long task = 0, approved = 0, terminated = 0;
    const auto sameIds = [&] {
        admin.exec("ALTER TABLE zg_rwnr AUTO_INCREMENT = ?", {lastTask + 1});
        admin.exec("ALTER TABLE zg_rwsp AUTO_INCREMENT = ?", {lastAssignment + 1});
    };
    const auto awaitReview = [&] {
        admin.exec("UPDATE zg_rwsp SET 任务状态 = '待审核' WHERE 编号 = ?", {approved});
    };

    Measurement& publish = s.add("publish to 2 departments + 50 people");
    Measurement& approve = s.add("approve a completion request");
    Measurement& terminate = s.add("terminate an assignment");
    Measurement& remove = s.add("delete the task");
    auto& observer = s.observer();
    auto& controller = *module::controllers().下发任务管理;
    for (int run = 0; run <= s.repeat(); ++run) {
        sameIds();
        s.start(publish);
        const bool published =
            operations::publishTask(module::actor(), entries).outcome == suite::Outcome::stored;
        s.stop(publish);
        const long long stored = admin.number("SELECT MAX(id) FROM zg_rwnr");
        if (run == 0) {
            task = stored;
            const std::string taskText = std::to_string(task);
            const auto first = admin.rows("SELECT 编号 FROM zg_rwsp WHERE 任务编号 = ? ORDER BY 编号 LIMIT 2",
                                          {store::Text{taskText}});
            if (first.size() == 2) {
                approved = std::stoll(first[0][0]);
                terminated = std::stoll(first[1][0]);
            }
        }
        if (!published || stored <= lastTask || stored != task || terminated == 0)
            throw std::runtime_error("the publication did not store task " + std::to_string(lastTask + 1) +
                                     " or the same ids again");
        if (run == 0) {
            // The floor of a publication: its inserts in one transaction.
            publish.floor = {"START TRANSACTION"};
            for (const auto& sql : publish.statements)
                if (statementStartsWith(sql, "INSERT INTO zg_rwnr") ||
                    statementStartsWith(sql, "INSERT INTO zg_rwsp"))
                    publish.floor.push_back(sql);
            publish.floor.push_back("COMMIT");
        }
        // As after a publication from the editor: the list again, the new task selected.
        controller.载入下发任务();
        headless::selectRow(w, tasks, rowOf(w, tasks, task));
        awaitReview();

        headless::selectRow(w, recipients, rowOf(w, recipients, approved));
        observer.answerNext(forms::IDYES);
        observer.answerNext(forms::IDOK);
        s.start(approve);
        headless::click(w, "超级按钮_审批");
        s.stop(approve);

        headless::selectRow(w, recipients, rowOf(w, recipients, terminated));
        observer.answerNext(forms::IDYES);
        observer.answerNext(forms::IDOK);
        s.start(terminate);
        headless::click(w, "超级按钮_终止");
        s.stop(terminate);

        observer.answerNext(forms::IDYES);
        observer.answerNext(forms::IDOK);
        s.start(remove);
        headless::click(w, "超级按钮_删除");
        s.stop(remove);
        if (run == 0) continue;

        sameIds();
        s.runFloor(publish);
        awaitReview();
        s.runFloor(approve);
        s.runFloor(terminate);
        s.runFloor(remove);
    }
    sameIds();
}

void measureManagement(Session& s, forms::Window& w, const Company& company) {
    const auto [large, small] = largeAndSmallTask(s.admin(), company.issuer);
    Measurement& select =
        s.add("select a task with " +
              std::to_string(s.admin().number("SELECT COUNT(*) FROM zg_rwsp WHERE 任务编号 = ?",
                                              {store::Text{std::to_string(large)}})) +
              " recipients");
    s.measure(select, [&] {
        headless::selectRow(w, tasks, rowOf(w, tasks, small));
        s.start(select);
        headless::selectRow(w, tasks, rowOf(w, tasks, large));
        s.stop(select);
    });
    measureTaskWay(s, w, company);
}

} // namespace

void measureIssuer(Session& s, const Company& company) {
    const long long issued =
        s.admin().number("SELECT COUNT(*) FROM zg_rwnr WHERE 发送人编号 = ?", {store::Text{company.issuer}});
    s.openTaskCentre(company.issuer, [&](forms::Window& centre) {
        Measurement& open = s.add("open issued tasks (" + std::to_string(issued) + " tasks)");
        s.measure(open, [&] {
            s.observer().onWindow("下发任务管理", [&](forms::Window& w) {
                s.stop(open);
                headless::closeBox(w);
            });
            s.start(open);
            headless::clickToolButton(centre, "工具条", "下发任务");
        });
        s.observer().onWindow("下发任务管理", [&](forms::Window& w) {
            measureManagement(s, w, company);
            headless::closeBox(w);
        });
        headless::clickToolButton(centre, "工具条", "下发任务");
        headless::closeBox(centre);
    });
}

} // namespace bench
