#include "bench/Company.h"

#include <stdexcept>

namespace bench {

Company readCompany(Database& db) {
    const auto rows =
        db.rows("SELECT seed, scale, recipient, issuer, publish_departments FROM bench_generated");
    if (rows.size() != 1)
        throw std::runtime_error("bench_generated does not hold one company: generate the data first");
    const auto& r = rows.front();
    return {std::stoi(r[0]), std::stod(r[1]), r[2], r[3], r[4]};
}

long long largestTaskOf(Database& db, const std::string& issuer) {
    const auto rows =
        db.rows("SELECT CAST(任务编号 AS UNSIGNED) AS task, COUNT(*) AS n FROM zg_rwsp WHERE 任务编号 IN "
                "(SELECT CAST(id AS CHAR) FROM zg_rwnr WHERE 发送人编号 = ?) GROUP BY task ORDER BY n "
                "DESC, task LIMIT 1",
                {store::Text{issuer}});
    if (rows.empty()) throw std::runtime_error("the issuer has no task with recipients");
    return std::stoll(rows.front()[0]);
}

} // namespace bench
