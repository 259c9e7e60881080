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

} // namespace bench
