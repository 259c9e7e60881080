// The host program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string defaultsFile; // empty: the standard option files
    std::string database;     // empty: whatever the option files say
#ifdef _WIN32
    std::string backend = "win32";
    std::string module = "task_dispatch.dll";
#else
    std::string backend = "qt";
    std::string module = "task_dispatch.so";
#endif
    std::string employee = "0001";
    std::string menu = "0701";
    std::optional<long long> select;     // 外部接口_显示并选中 with this id
    std::optional<std::string> flag;     // 外部接口_调用dll with this flag ...
    std::vector<std::string> extraTexts; // ... and these texts
    bool versionInfo = false, interfaceInfo = false;
    std::string screenshot;           // PNG file
    std::string script;               // scenario file
    std::string pictures;             // folder for the scenario's pictures
    bool remind = false;              // the daily job, without a window
    std::string calendarImport;       // a calendar file to load, without a window
    std::string headsImport;          // a file of department heads to load, without a window
    std::optional<std::string> today; // the day the server takes for today (the daily job's tests)
    bool help = false;
};

// The options, or throws std::invalid_argument saying what is wrong.
HostOptions parseOptions(const std::vector<std::string>& arguments);

extern const char* const usage;

} // namespace host
