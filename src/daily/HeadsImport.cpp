/*
 * Replaces the department heads table with the records of a text file. The records are first
 * parsed and checked for shape and repeated departments, then their codes and employee numbers are
 * compared with two sets read from the database, and last one transaction deletes the old rows and
 * inserts the new ones. A refusal at an earlier stage returns before the table is touched, so the
 * previous heads stay in force.
 */
#include "daily/HeadsImport.h"

#include "base/HostSql.h"
#include "base/State.h"
#include "store/TextFile.h"
#include "suite/Transaction.h"

#include <map>
#include <set>
#include <vector>

namespace daily {

namespace {

constexpr const char* headsTable = "zg_rw_department_heads";

// The number and the raw text are kept beside the fields because the checks against the database
// come after parsing and must still be able to quote the line they refuse.
struct Line {
    int number = 0;
    std::string text, department, head, supervisor;
};

// The first column of the query's rows; nothing when it cannot be read.
std::optional<std::set<std::string>> values(const std::optional<std::string>& sql) {
    if (!sql) return std::nullopt;
    auto rows = module::queryRows(*sql);
    if (!rows) return std::nullopt;
    std::set<std::string> out;
    for (bool more = rows.first(); more; more = rows.next())
        out.insert(rows.field(0u).value_or(""));
    return out;
}

} // namespace

ImportResult importHeads(std::string_view fileUtf8) {
    module::breadcrumb("007_2001_012");
    std::vector<Line> lines;
    std::map<std::string, int> lineOfDepartment;
    const auto malformed =
        store::eachRecord(fileUtf8, "department,head,supervisor",
                          [&](int number, std::string_view text) -> std::optional<std::string> {
                              const auto f = store::fields(text, 3);
                              if (!f) return "expected department,head,supervisor";
                              if ((*f)[0].empty()) return "the department is empty";
                              if (const auto [at, fresh] = lineOfDepartment.emplace((*f)[0], number); !fresh)
                                  return "the department is already on line " + std::to_string(at->second);
                              lines.push_back({number, std::string(text), (*f)[0], (*f)[1], (*f)[2]});
                              return std::nullopt;
                          });
    if (malformed) return {false, "heads: nothing loaded: " + *malformed};
    std::vector<std::string> departments, people;
    for (const Line& l : lines) {
        departments.push_back(l.department);
        for (const auto* who : {&l.head, &l.supervisor})
            if (!who->empty()) people.push_back(*who);
    }
    // An empty IN () is a syntax error in MySQL, so without values the query is skipped and an
    // empty set stands for its result. The same holds for the staff below when every head and
    // supervisor is empty.
    const auto known = departments.empty()
                           ? std::optional<std::set<std::string>>(std::set<std::string>{})
                           : values(module::statement("SELECT 类别编号 FROM personmanage_sort WHERE "
                                                      "分类项 = 'bm' AND 类别编号 IN (?)",
                                                      {store::TextList{departments}}));
    const auto staff =
        people.empty() ? std::optional<std::set<std::string>>(std::set<std::string>{})
                       : values(module::statement("SELECT 员工编号 FROM personnel_file WHERE 员工编号 IN (?)",
                                                  {store::TextList{people}}));
    if (!known || !staff)
        return {false, "heads: nothing loaded: the departments and employees could not be read"};
    for (const Line& l : lines) {
        const auto refuse = [&](const std::string& why) {
            return ImportResult{false, "heads: nothing loaded: line " + std::to_string(l.number) + ": " +
                                           why + ": " + l.text};
        };
        if (!known->contains(l.department)) return refuse("no department has the code " + l.department);
        for (const auto* who : {&l.head, &l.supervisor})
            if (!who->empty() && !staff->contains(*who)) return refuse("no employee has the number " + *who);
    }
    const auto& s = module::state();
    const auto outcome =
        suite::Transaction({s.数据库句柄, s.当前职工编号, headsTable}).run([&](suite::Attempt& a) {
            // DELETE stays inside the transaction, where TRUNCATE would commit at once in MySQL;
            // if the insert then fails, the old rows come back. With no lines the table is left
            // empty.
            if (!a.execute("DELETE FROM zg_rw_department_heads")) return suite::Step::failed;
            if (lines.empty()) return suite::Step::done;
            std::string insert = "INSERT INTO zg_rw_department_heads (department, head, supervisor) VALUES ";
            for (const Line& l : lines) {
                const auto row = a.statement(
                    "(?, ?, ?)", {store::Text{l.department}, store::Text{l.head}, store::Text{l.supervisor}});
                if (!row) return suite::Step::failed;
                // `l` refers to the element itself, so comparing addresses finds the first row,
                // the one that takes no comma before it.
                insert += (&l == &lines.front() ? "" : ", ") + *row;
            }
            if (!a.execute(insert)) return a.failed("00002", headsTable, insert);
            a.log("00001", headsTable, insert);
            return suite::Step::done;
        });
    if (outcome != suite::Outcome::stored)
        return {false, "heads: nothing loaded: the database did not store them"};
    return {true, "heads: " + std::to_string(lines.size()) + " departments with a head or supervisor"};
}

} // namespace daily
