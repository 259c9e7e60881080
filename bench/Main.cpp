// task_bench: the module's operations on the headless backend against a generated database, each
// next to its floor, the same statements sent directly through the MySQL client.
//
//   task_bench --defaults-file FILE [--database NAME] [--repeat N] [--explain] [--medians FILE] [--daily-only]
//
// --medians appends one line per operation to FILE: scale, operation, module and floor medians in ms,
// tab-separated, for the table of scales that scripts/bench prints.
#include "bench/Company.h"
#include "bench/DailyRuns.h"
#include "bench/ExportRuns.h"
#include "bench/IssuerRuns.h"
#include "bench/RecipientRuns.h"
#include "bench/ReportRuns.h"
#include "bench/Results.h"
#include "bench/Session.h"
#include "bench/SupervisionRuns.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <thread>

namespace {

struct Options {
    std::string defaultsFile, database = "task_bench", mediansFile;
    int repeat = 5;
    bool explain = false;
    bool dailyOnly = false; // --daily-only: the daily job alone
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--defaults-file" && hasValue)
            o.defaultsFile = argv[++i];
        else if (arg == "--database" && hasValue)
            o.database = argv[++i];
        else if (arg == "--repeat" && hasValue)
            o.repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--medians" && hasValue)
            o.mediansFile = argv[++i];
        else if (arg == "--explain")
            o.explain = true;
        else if (arg == "--daily-only")
            o.dailyOnly = true;
        else
            throw std::runtime_error("unknown option " + arg);
    }
    if (o.defaultsFile.empty()) throw std::runtime_error("--defaults-file is required");
    return o;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", std::localtime(&now));
    return text;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        bench::Session session(options.defaultsFile, options.database, options.repeat);
        const bench::Company company = bench::readCompany(session.admin());
        std::cout << "task_bench " << today() << ", " << std::thread::hardware_concurrency()
                  << " cores, scale " << company.scale << ", seed " << company.seed << ", median of "
                  << options.repeat << " runs; times in ms\n\n";
        if (!options.dailyOnly) {
            bench::measureRecipient(session, company);
            bench::measureIssuer(session, company);
            bench::measureReport(session);
            bench::measureExport(session, company);
            bench::measureSupervision(session, company);
        }
        bench::measureDailyJob(session, company, std::cout);
        bench::printTable(std::cout, session.measurements());
        bench::printIndexCheck(std::cout, session.admin(), session.measurements(), options.explain);
        if (!options.mediansFile.empty()) {
            std::ofstream medians(options.mediansFile, std::ios::app);
            bench::writeMedians(medians, company.scale, session.measurements());
            if (!medians) throw std::runtime_error("cannot write " + options.mediansFile);
        }
        const auto failures = session.failures();
        for (const auto& f : failures)
            std::cerr << "failure: " << f << "\n";
        return failures.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "task_bench: " << e.what() << "\n";
        return 2;
    }
}
