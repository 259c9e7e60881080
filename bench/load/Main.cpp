// task_load: many users of the module at once on the benchmark company, each a process of his own
// that enters the module through its exports on the headless backend, then the checks and the
// summary table.
//
//   task_load --defaults-file APP --admin-defaults-file ADMIN --database NAME
//             [--sessions N] [--seconds S] [--pause MIN,MAX] [--module FILE]
// A session process is started by the run itself with --session and the user's part.
#include "bench/load/Driver.h"
#include "bench/load/UserSession.h"
#include "store/Store.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <stdexcept>

namespace {

struct Options {
    load::RunOptions run;
    std::optional<load::SessionOptions> session;
};

int number(const std::string& option, const std::string& text, int least) {
    if (!std::regex_match(text, std::regex("[0-9]{1,7}")) || std::stoi(text) < least)
        throw std::runtime_error(option + " needs a whole number of at least " + std::to_string(least));
    return std::stoi(text);
}

Options parse(int argc, char** argv) {
    Options o;
    load::SessionOptions s;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) throw std::runtime_error("unknown option or missing value: " + arg);
        const std::string value = argv[++i];
        if (arg == "--defaults-file")
            o.run.defaultsFile = value;
        else if (arg == "--admin-defaults-file")
            o.run.adminDefaultsFile = value;
        else if (arg == "--database")
            o.run.database = value;
        else if (arg == "--module")
            o.run.module = value;
        else if (arg == "--sessions")
            o.run.sessions = number(arg, value, 1);
        else if (arg == "--seconds")
            o.run.seconds = number(arg, value.substr(0, value.find('.')), 1);
        else if (arg == "--pause") {
            std::smatch m;
            if (!std::regex_match(value, m, std::regex("([0-9]{1,6}),([0-9]{1,6})")) ||
                std::stoi(m[1]) > std::stoi(m[2]))
                throw std::runtime_error("--pause needs MIN,MAX in milliseconds, MIN not above MAX");
            o.run.pauseMin = std::stoi(m[1]);
            o.run.pauseMax = std::stoi(m[2]);
        } else if (arg == "--session") {
            s.index = number(arg, value, 0);
            o.session = s;
        } else if (arg == "--employee")
            s.employee = value;
        else if (arg == "--role")
            s.issuer = value == "issuer";
        else if (arg == "--start-at")
            s.startAt = std::stoll(value);
        else if (arg == "--colleagues")
            s.colleagues = store::splitIdList(value);
        else if (arg == "--departments")
            s.departments = store::splitIdList(value);
        else if (arg == "--out")
            s.out = value;
        else
            throw std::runtime_error("unknown option " + arg);
    }
    if (o.run.defaultsFile.empty() || o.run.database.empty())
        throw std::runtime_error("--defaults-file and --database are required");
    if (o.session) {
        s.index = o.session->index;
        s.defaultsFile = o.run.defaultsFile;
        s.database = o.run.database;
        s.module = o.run.module;
        s.seconds = o.run.seconds;
        s.pauseMin = o.run.pauseMin;
        s.pauseMax = o.run.pauseMax;
        o.session = s;
    } else if (o.run.adminDefaultsFile.empty())
        throw std::runtime_error("--admin-defaults-file is required");
    return o;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options o = parse(argc, argv);
        if (o.session) return load::runSession(*o.session);
        return load::runLoad(o.run, std::filesystem::canonical("/proc/self/exe").string());
    } catch (const std::exception& e) {
        std::cerr << "task_load: " << e.what() << "\n";
        return 2;
    }
}
