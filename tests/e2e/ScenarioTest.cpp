// Whole user sessions through the host program: each scenario file of this folder runs against a
// fresh copy of the demo database, through the real exports, on the headless backend. A scenario
// names its user on a comment line "# employee: NO".
#include "support/Screenshots.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> scenarioFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(TASK_SOURCE_DIR) / "tests/e2e"))
        if (entry.path().extension() == ".scn") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

std::string employeeOf(const fs::path& scenario) {
    std::ifstream in(scenario);
    std::string line;
    const std::regex header(R"(#\s*employee:\s*(\S+))");
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, header)) return m[1];
    return "0001";
}

// Runs a command and gives its exit status and everything it printed.
std::pair<int, std::string> run(const std::string& command) {
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, Passes) {
    testing_support::TestDatabase db;
    db.load("db/demo_data.sql");
    db.load("db/suite_demo.sql");
    const fs::path file = fs::path(TASK_SOURCE_DIR) / "tests/e2e" / GetParam();
    const std::string command = std::string(TASKHOST) + " --backend headless --module " +
                                TASK_DISPATCH_LIBRARY + " --defaults-file '" +
                                std::getenv("TASK_TEST_DEFAULTS_FILE") + "' --database " + db.name() +
                                " --employee " + employeeOf(file) + " --script '" + file.string() + "'";
    const auto [status, output] = run(command);
    EXPECT_EQ(status, 0) << output;
}

// The same sessions through the Windows host program and DLL under Wine, when the Windows leg of the
// tests gives its host command (TASK_WINDOWS_HOST) and the option file of the application account
// over loopback (TASK_WINDOWS_DEFAULTS_FILE): the database is made here, the Windows programs reach
// it over TCP. They run on the headless backend and in native windows, which need the test display
// (TASK_TEST_DISPLAY, handed to Wine as its X display).
class WindowsScenario : public Scenario {
  protected:
    void play(const std::string& backend) {
        const char* host = std::getenv("TASK_WINDOWS_HOST");
        const char* defaults = std::getenv("TASK_WINDOWS_DEFAULTS_FILE");
        if (!host || !*host || !defaults || !*defaults) GTEST_SKIP() << "no Windows host given";
        testing_support::TestDatabase db;
        db.load("db/demo_data.sql");
        db.load("db/suite_demo.sql");
        const fs::path file = fs::path(TASK_SOURCE_DIR) / "tests/e2e" / GetParam();
        const std::string command = std::string(host) + " --backend " + backend + " --defaults-file '" +
                                    windowsPath(defaults) + "' --database " + db.name() + " --employee " +
                                    employeeOf(file) + " --script '" + windowsPath(file) + "'";
        const auto [status, output] = run(command);
        EXPECT_EQ(status, 0) << output;
    }

  public:
    // A path as a Windows program under Wine names it, on the drive Z: that holds the root.
    static std::string windowsPath(const fs::path& p) {
        std::string s = "Z:" + fs::absolute(p).string();
        std::replace(s.begin(), s.end(), '/', '\\');
        return s;
    }
};

TEST_P(WindowsScenario, Passes) {
    play("headless");
}

TEST_P(WindowsScenario, PassesInNativeWindows) {
    const char* display = std::getenv("TASK_TEST_DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no test display: scripts/test starts one (TASK_TEST_DISPLAY)";
    play("win32");
}

// The Windows host reads its command line as the system holds it: a flag in Chinese reaches the
// export as the GBK name it compares, and the session runs as it does without the flag.
TEST(WindowsHost, TakesAFlagInChineseFromItsCommandLine) {
    const char* host = std::getenv("TASK_WINDOWS_HOST");
    const char* defaults = std::getenv("TASK_WINDOWS_DEFAULTS_FILE");
    if (!host || !*host || !defaults || !*defaults) GTEST_SKIP() << "no Windows host given";
    testing_support::TestDatabase db;
    db.load("db/demo_data.sql");
    db.load("db/suite_demo.sql");
    const fs::path file = fs::path(TASK_SOURCE_DIR) / "tests/e2e/task_centre.scn";
    const std::string command = std::string(host) + " --flag 外部接口_下发任务 --defaults-file '" +
                                WindowsScenario::windowsPath(defaults) + "' --database " + db.name() +
                                " --employee " + employeeOf(file) + " --script '" +
                                WindowsScenario::windowsPath(file) + "'";
    const auto [status, output] = run(command);
    EXPECT_EQ(status, 0) << output;
}

// Pictures of every window in native windows under Wine, saved in build/screenshots/win32 for a person
// to look at beside the Qt ones: each picture scenario goes through the windows of one user.
TEST(WindowsPictures, OfEveryWindowInNativeWindows) {
    const char* host = std::getenv("TASK_WINDOWS_HOST");
    const char* defaults = std::getenv("TASK_WINDOWS_DEFAULTS_FILE");
    const char* display = std::getenv("TASK_TEST_DISPLAY");
    if (!host || !*host || !defaults || !*defaults || !display || !*display)
        GTEST_SKIP() << "no Windows host or test display given";
    const fs::path folder = testing_support::screenshotDirectory() / "win32";
    fs::remove_all(folder);
    fs::create_directories(folder);
    int pictures = 0;
    for (const char* name : {"issuer.scn", "recipient.scn", "supervision.scn"}) {
        testing_support::TestDatabase db;
        db.load("db/demo_data.sql");
        db.load("db/suite_demo.sql");
        const fs::path file = fs::path(TASK_SOURCE_DIR) / "tests/e2e/pictures" / name;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (line.find("picture ") != std::string::npos && line.find('#') == std::string::npos) ++pictures;
        const std::string command = std::string(host) + " --backend win32 --defaults-file '" +
                                    WindowsScenario::windowsPath(defaults) + "' --database " + db.name() +
                                    " --employee " + employeeOf(file) + " --script '" +
                                    WindowsScenario::windowsPath(file) + "' --pictures '" +
                                    WindowsScenario::windowsPath(folder) + "'";
        const auto [status, output] = run(command);
        EXPECT_EQ(status, 0) << output;
    }
    int saved = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png" && fs::file_size(entry.path()) > 2000) ++saved;
    EXPECT_EQ(saved, pictures) << "pictures in " << folder << ", none of them blank";
}

// The task centre in real Qt widgets on the offscreen platform, saved for a person to look at.
TEST(Screenshot, TaskCentreOfTheDemoIssuer) {
    testing_support::TestDatabase db;
    db.load("db/demo_data.sql");
    db.load("db/suite_demo.sql");
    const fs::path picture = testing_support::screenshotDirectory() / "task_centre.png";
    fs::remove(picture);
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen ") + TASKHOST +
                                " --backend qt --module " + TASK_DISPATCH_LIBRARY + " --defaults-file '" +
                                std::getenv("TASK_TEST_DEFAULTS_FILE") + "' --database " + db.name() +
                                " --employee 0001 --screenshot '" + picture.string() + "'";
    const auto [status, output] = run(command);
    ASSERT_EQ(status, 0) << output;
    ASSERT_TRUE(fs::exists(picture));
    EXPECT_GT(fs::file_size(picture), 10000u)
        << "a task centre with its skin, toolbar and list is not a blank picture";
}

INSTANTIATE_TEST_SUITE_P(Files, Scenario, ::testing::ValuesIn(scenarioFiles()),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });
INSTANTIATE_TEST_SUITE_P(Files, WindowsScenario, ::testing::ValuesIn(scenarioFiles()),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

} // namespace
