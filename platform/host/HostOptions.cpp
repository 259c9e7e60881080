#include "HostOptions.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace host {

const char* const usage =
    "usage: taskhost [options] [extra texts for --flag]\n"
    "  --defaults-file FILE   MySQL option file to read instead of the standard ones\n"
    "  --database NAME        database to use\n"
#ifdef _WIN32
    "  --backend win32|headless  user interface (default win32)\n"
#else
    "  --backend qt|headless  user interface (default qt; --script needs headless)\n"
#endif
    "  --module FILE          module library (default task_dispatch.so)\n"
    "  --employee NO          logged-in employee (default 0001)\n"
    "  --menu NO              menu number (default 0701)\n"
    "  --select ID            open through 外部接口_显示并选中 and select the row of ID\n"
    "  --flag TEXT            open through 外部接口_调用dll with this flag and the extra texts\n"
    "  --version-info         print the module's version text\n"
    "  --interface-info       print the module's interface text\n"
    "  --screenshot FILE      save a PNG of the task centre (offscreen) and close it\n"
    "  --script FILE          run the module under a scenario\n"
    "  --pictures FOLDER      where the scenario's picture statements save their PNG files\n"
    "  --remind               run the daily job: reminders, recurring tasks, escalation (no window)\n"
    "  --calendar-import FILE load the working-day calendar of the years in FILE (no window)\n"
    "  --heads-import FILE    load the departments' heads and supervisors from FILE (no window)\n"
    "  --today YYYY-M-D       the day the server takes for today (with --remind)\n";

namespace {
// The backend of real windows on this system.
#ifdef _WIN32
constexpr const char* nativeBackend = "win32";
#else
constexpr const char* nativeBackend = "qt";
#endif
} // namespace

HostOptions parseOptions(const std::vector<std::string>& arguments) {
    HostOptions o;
    bool backendGiven = false;
    const std::size_t argc = arguments.size();
    for (std::size_t i = 0; i < argc; ++i) {
        std::string_view arg = arguments[i];
        std::string value;
        bool hasValue = false;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        auto next = [&]() -> std::string {
            if (hasValue) return value;
            if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
            return arguments[++i];
        };
        auto flagOnly = [&] {
            if (hasValue) throw std::invalid_argument(std::string(arg) + " takes no value");
            return true;
        };
        if (arg == "--defaults-file")
            o.defaultsFile = next();
        else if (arg == "--database")
            o.database = next();
        else if (arg == "--backend")
            o.backend = next(), backendGiven = true;
        else if (arg == "--module")
            o.module = next();
        else if (arg == "--employee")
            o.employee = next();
        else if (arg == "--menu")
            o.menu = next();
        else if (arg == "--flag")
            o.flag = next();
        else if (arg == "--screenshot")
            o.screenshot = next();
        else if (arg == "--script")
            o.script = next();
        else if (arg == "--pictures")
            o.pictures = next();
        else if (arg == "--version-info")
            o.versionInfo = flagOnly();
        else if (arg == "--interface-info")
            o.interfaceInfo = flagOnly();
        else if (arg == "--remind")
            o.remind = flagOnly();
        else if (arg == "--calendar-import")
            o.calendarImport = next();
        else if (arg == "--heads-import")
            o.headsImport = next();
        else if (arg == "--today")
            o.today = next();
        else if (arg == "--help" || arg == "-h")
            o.help = flagOnly();
        else if (arg == "--select") {
            const std::string id = next();
            long long n = 0;
            auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
            if (ec != std::errc() || end != id.data() + id.size() || id.empty())
                throw std::invalid_argument("--select needs a whole number, not '" + id + "'");
            o.select = n;
        } else if (arg.starts_with("--"))
            throw std::invalid_argument("unknown option " + std::string(arg));
        else
            o.extraTexts.emplace_back(arg);
    }
    const bool windowless = o.remind || !o.calendarImport.empty() || !o.headsImport.empty();
    if (!backendGiven && (!o.script.empty() || windowless)) o.backend = "headless";
    if (windowless && (o.flag || o.select || !o.script.empty() || !o.screenshot.empty()))
        throw std::invalid_argument("--remind and the imports open no window: give them alone");
    if (int(o.remind) + int(!o.calendarImport.empty()) + int(!o.headsImport.empty()) > 1)
        throw std::invalid_argument("give one of --remind, --calendar-import and --heads-import");
    if (o.today && !o.remind) throw std::invalid_argument("--today goes with --remind");
    if (o.backend != nativeBackend && o.backend != "headless")
        throw std::invalid_argument(std::string("--backend is ") + nativeBackend + " or headless, not '" +
                                    o.backend + "'");
    if (!o.extraTexts.empty() && !o.flag) throw std::invalid_argument("extra texts need --flag");
    if (o.flag && o.select)
        throw std::invalid_argument("--flag and --select open the window differently: give one");
    if (!o.pictures.empty() && o.script.empty()) throw std::invalid_argument("--pictures needs --script");
    if (!o.screenshot.empty() && !o.script.empty())
        throw std::invalid_argument("give --screenshot or --script, not both");
    if (!o.script.empty() && o.backend == "qt")
        throw std::invalid_argument("--script needs the headless backend");
    if (!o.screenshot.empty() && o.backend == "headless")
        throw std::invalid_argument(std::string("--screenshot needs the ") + nativeBackend + " backend");
    return o;
}

} // namespace host
