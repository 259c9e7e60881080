#include "bench/load/Checks.h"

#include <mysql.h>
#include <stdexcept>

namespace load {

namespace {

constexpr std::size_t rowsShown = 10;

// The claims go into load_claims in batches of rows, each row's values bound on the connection.
void storeClaims(bench::Database& admin, const std::vector<Claim>& claims) {
    admin.exec("DELETE FROM load_claims");
    constexpr std::size_t batch = 500;
    for (std::size_t first = 0; first < claims.size(); first += batch) {
        std::string sql = "INSERT INTO load_claims (kind, employee, task, assignment, title, letter) VALUES ";
        for (std::size_t i = first; i < std::min(claims.size(), first + batch); ++i) {
            const Claim& c = claims[i];
            const auto row =
                store::bind(admin.get(), "(?, ?, ?, ?, ?, ?)",
                            {store::Text{c.kind}, store::Text{c.employee}, store::Text{c.task},
                             store::Text{c.assignment}, store::Text{c.title}, store::Text{c.letter}});
            if (!row) throw std::runtime_error("a claim cannot be held in GBK: " + c.title);
            sql += (i == first ? "" : ", ") + *row;
        }
        const auto bytes = store::toConnectionText(admin.get(), sql);
        if (!bytes || mysql_real_query(admin.get(), bytes->data(), bytes->size()) != 0)
            throw std::runtime_error(std::string("storing the claims failed: ") + mysql_error(admin.get()));
    }
}

struct Query {
    const char* check;
    const char* sql; // '?' is the last transition before the run, '#' the last log entry, '@' the last
                     // journal row
};

const Query queries[] = {
    {"one assignment per employee and task",
     "SELECT 职工编号, 任务编号, COUNT(*) FROM zg_rwsp GROUP BY 职工编号, 任务编号 HAVING COUNT(*) > 1"},
    {"no assignment of a deleted task",
     "SELECT s.编号, s.职工编号, s.任务编号, s.任务状态 FROM zg_rwsp s LEFT JOIN zg_rwnr t ON t.id = "
     "CAST(s.任务编号 AS UNSIGNED) WHERE t.id IS NULL"},
    {"no letter of a deleted assignment",
     "SELECT x.编号, x.任务编号, x.信件类型, x.信件标题 FROM zg_rwxj x LEFT JOIN zg_rwsp s ON s.编号 = "
     "CAST(x.任务编号 AS UNSIGNED) WHERE s.编号 IS NULL"},
    {"only the eight states",
     "SELECT 编号, 任务状态 FROM zg_rwsp WHERE 任务状态 NOT IN ('未阅读', '未接受', '未完成', '待审核', "
     "'已完成', '拒绝中', '已拒绝', '被终止')"},
    {"only the transitions of the state table, none out of a final state",
     "SELECT id, assignment, employee, task, COALESCE(from_state, '(new)'), to_state FROM load_transitions "
     "WHERE id > ? AND NOT ((from_state IS NULL AND to_state IN ('未阅读', '未接受')) OR CONCAT(from_state, "
     "'>', to_state) IN ('未阅读>未接受', '未接受>未完成', '未接受>拒绝中', '未完成>待审核', "
     "'拒绝中>已拒绝', "
     "'待审核>已完成') OR (to_state = '被终止' AND from_state IN ('未阅读', '未接受', '未完成', '待审核', "
     "'拒绝中')))"},
    {"a log entry for every state change",
     "SELECT t.to_state, t.n, COALESCE(l.n, 0) FROM (SELECT to_state, COUNT(*) AS n FROM load_transitions "
     "WHERE id > ? AND from_state IS NOT NULL GROUP BY to_state) t LEFT JOIN (SELECT "
     "SUBSTRING_INDEX(SUBSTRING(logged_statement, CHAR_LENGTH('zg_rwsp|UPDATE zg_rwsp SET 任务状态 = ''') + "
     "1), '''', 1) AS to_state, COUNT(*) AS n FROM suite_operation_log WHERE id > # AND operation = '00003' "
     "AND logged_statement LIKE 'zg_rwsp|UPDATE zg_rwsp SET 任务状态 = %' GROUP BY 1) l ON l.to_state = "
     "t.to_state WHERE t.n > COALESCE(l.n, 0)"},
    // The state changes of the run in the order of each assignment, as the triggers saw them and as
    // the journal holds them: the k-th of one is the k-th of the other (an assignment deleted later
    // took its journal rows, and its triggers' rows are left out).
    {"exactly one journal row for every state change, written at its commit",
     "WITH t AS (SELECT assignment, CONVERT(COALESCE(from_state, '') USING utf8mb4) COLLATE utf8mb4_bin AS f, "
     "CONVERT(to_state USING utf8mb4) COLLATE utf8mb4_bin AS s, at, ROW_NUMBER() OVER (PARTITION BY "
     "assignment ORDER BY id) AS n FROM load_transitions WHERE id > ? AND assignment IN (SELECT 编号 FROM "
     "zg_rwsp)), j AS (SELECT assignment_id AS assignment, CONVERT(state_before USING utf8mb4) COLLATE "
     "utf8mb4_bin AS f, CONVERT(state_after USING utf8mb4) COLLATE utf8mb4_bin AS s, changed_at, "
     "ROW_NUMBER() OVER (PARTITION BY assignment_id ORDER BY id) AS n FROM zg_rwsp_journal WHERE id > @ AND "
     "NOT (state_before <=> state_after)) "
     "SELECT 'no journal row', t.assignment, t.n, t.f, t.s FROM t LEFT JOIN j ON j.assignment = t.assignment "
     "AND j.n = t.n AND j.f = t.f AND j.s = t.s AND j.changed_at BETWEEN t.at AND t.at + INTERVAL 10 SECOND "
     "WHERE j.assignment IS NULL UNION ALL SELECT 'journal row of no change', j.assignment, j.n, j.f, j.s "
     "FROM j LEFT JOIN t ON t.assignment = j.assignment AND t.n = j.n AND t.f = j.f AND t.s = j.s WHERE "
     "t.assignment IS NULL"},
    {"no journal row of a deleted assignment",
     "SELECT j.id, j.assignment_id, j.task_id, j.cause FROM zg_rwsp_journal j LEFT JOIN zg_rwsp s ON s.编号 = "
     "j.assignment_id WHERE j.id > @ AND s.编号 IS NULL"},
    {"the statistics hold every stored assignment in its state, and no other",
     "SELECT 'stored', s.编号, s.任务状态, a.state FROM zg_rwsp s LEFT JOIN zg_rw_stat_assignments a ON "
     "a.assignment_id = s.编号 WHERE NOT (a.state <=> s.任务状态) UNION ALL SELECT 'not stored', "
     "a.assignment_id, '', a.state FROM zg_rw_stat_assignments a LEFT JOIN zg_rwsp s ON s.编号 = "
     "a.assignment_id WHERE s.编号 IS NULL"},
    // Every assignment once per basis (publication, end day) and span (day, month), beside the kept
    // counts: a difference in any group is a lost or doubled change.
    {"the kept counts are the counts of the statistics' assignments",
     "SELECT basis, span, day, department, counts_as, SUM(counted), SUM(kept) FROM (SELECT b.basis, "
     "b.span, IF(b.span = 'm', d - INTERVAL DAYOFMONTH(d) - 1 DAY, d) AS day, department, counts_as, 1 AS "
     "counted, 0 AS kept, delay_days AS counted_delay, 0 AS kept_delay FROM (SELECT b.basis, b.span, "
     "IF(b.basis = 'p', a.published, a.end_day) AS d, a.department, a.counts_as, a.delay_days FROM "
     "zg_rw_stat_assignments a CROSS JOIN (SELECT 'p' AS basis, 'd' AS span UNION ALL SELECT 'p', 'm' UNION "
     "ALL SELECT 'e', 'd' UNION ALL SELECT 'e', 'm') b) b WHERE d IS NOT NULL UNION ALL SELECT basis, span, "
     "day, department, counts_as, 0, assignments, 0, delay_days FROM zg_rw_stat_counts) u GROUP BY 1, 2, 3, "
     "4, 5 HAVING SUM(counted) <> SUM(kept) OR SUM(counted_delay) <> SUM(kept_delay)"},
    {"told published: the task is stored (or deleted later)",
     "SELECT c.employee, c.title FROM load_claims c WHERE c.kind = 'published' AND NOT EXISTS (SELECT 1 "
     "FROM zg_rwnr t WHERE t.任务标题 = c.title AND t.发送人编号 = c.employee) AND NOT EXISTS (SELECT 1 FROM "
     "load_claims d WHERE d.kind = 'deleted' AND d.title = c.title)"},
    {"told the task was deleted meanwhile: it is gone",
     "SELECT c.employee, c.task FROM load_claims c JOIN zg_rwnr t ON t.id = CAST(c.task AS UNSIGNED) WHERE "
     "c.kind = 'gone'"},
    {"told the letter was deleted meanwhile: it is gone",
     "SELECT c.employee, c.letter FROM load_claims c JOIN zg_rwxj x ON x.编号 = CAST(c.letter AS UNSIGNED) "
     "WHERE c.kind = 'letter gone'"},
    {"told deleted: the task is gone",
     "SELECT c.task, c.title FROM load_claims c JOIN zg_rwnr t ON t.id = CAST(c.task AS UNSIGNED) WHERE "
     "c.kind = 'deleted'"},
    {"told read: the assignment left 未阅读",
     "SELECT c.employee, c.task, s.任务状态 FROM load_claims c JOIN zg_rwsp s ON s.职工编号 = c.employee AND "
     "s.任务编号 = c.task WHERE c.kind = 'read' AND s.任务状态 = '未阅读'"},
    {"told accepted: the assignment was accepted",
     "SELECT c.employee, c.task, COALESCE(s.任务状态, '(none)') FROM load_claims c LEFT JOIN zg_rwsp s ON "
     "s.职工编号 = c.employee AND s.任务编号 = c.task LEFT JOIN zg_rwnr t ON t.id = CAST(c.task AS UNSIGNED) "
     "WHERE c.kind = 'accepted' AND ((s.编号 IS NULL AND t.id IS NOT NULL) OR s.任务状态 NOT IN "
     "('未完成', '待审核', '已完成', '被终止'))"},
    {"told a request was sent: the letter is stored and the state moved",
     "SELECT c.kind, c.employee, c.task, COALESCE(s.任务状态, '(none)'), c.title FROM load_claims c LEFT "
     "JOIN "
     "zg_rwsp s ON s.职工编号 = c.employee AND s.任务编号 = c.task LEFT JOIN zg_rwnr t ON t.id = CAST(c.task "
     "AS UNSIGNED) WHERE c.kind IN ('completion', 'refusal', 'report') AND t.id IS NOT NULL AND (s.编号 IS "
     "NULL OR NOT EXISTS (SELECT 1 FROM zg_rwxj x WHERE x.发送人编号 = c.employee AND x.信件标题 = c.title "
     "AND "
     "x.任务编号 = CAST(s.编号 AS CHAR) AND x.发布状态 = '已发送') OR (c.kind = 'completion' AND s.任务状态 "
     "NOT "
     "IN ('待审核', '已完成', '被终止')) OR (c.kind = 'refusal' AND s.任务状态 NOT IN ('拒绝中', '已拒绝', "
     "'被终止')))"},
    {"told approved or terminated: the assignment holds the decision",
     "SELECT c.kind, c.assignment, s.任务状态 FROM load_claims c JOIN zg_rwsp s ON s.编号 = "
     "CAST(c.assignment AS UNSIGNED) WHERE (c.kind = 'approved' AND s.任务状态 NOT IN ('已完成', '已拒绝')) "
     "OR "
     "(c.kind = 'terminated' AND s.任务状态 <> '被终止')"},
};

std::string withBaseline(const char* sql, const Baseline& b) {
    std::string out;
    for (const char* p = sql; *p; ++p) {
        if (*p == '?')
            out += std::to_string(b.transition);
        else if (*p == '#')
            out += std::to_string(b.logEntry);
        else if (*p == '@')
            out += std::to_string(b.journalRow);
        else
            out += *p;
    }
    return out;
}

} // namespace

Baseline Baseline::read(bench::Database& admin) {
    return {admin.number("SELECT COALESCE(MAX(id), 0) FROM load_transitions"),
            admin.number("SELECT COALESCE(MAX(id), 0) FROM suite_operation_log"),
            admin.number("SELECT COALESCE(MAX(id), 0) FROM zg_rwsp_journal")};
}

std::vector<Violation> check(bench::Database& admin, const Baseline& baseline,
                             const std::vector<Claim>& claims) {
    storeClaims(admin, claims);
    std::vector<Violation> found;
    for (const Query& q : queries) {
        // The statements hold no outside value: only the two ids of the baseline are written in.
        const auto rows = admin.rows(withBaseline(q.sql, baseline));
        if (rows.empty()) continue;
        Violation v{q.check, static_cast<long long>(rows.size()), {}};
        for (std::size_t i = 0; i < rows.size() && i < rowsShown; ++i) {
            std::string line;
            for (const auto& field : rows[i])
                line += (line.empty() ? "" : " | ") + field;
            v.rows.push_back(line);
        }
        found.push_back(std::move(v));
    }
    return found;
}

} // namespace load
