// Who the benchmark signs in as, as the data generator recorded it in bench_generated.
#pragma once

#include "bench/Database.h"

#include <string>

namespace bench {

struct Company {
    int seed = 0;
    double scale = 0;
    std::string recipient;          // employee with 2,000 assignments
    std::string issuer;             // employee who issued 2,000 tasks, some with 1,000 recipients
    std::string publishDepartments; // personmanage_sort ids, "a,b"
};

// Throws std::runtime_error when the database holds no generated company.
Company readCompany(Database&);

// The issuer's task with the most recipients (1,000 at every scale); throws when he has none.
long long largestTaskOf(Database&, const std::string& issuer);

} // namespace bench
