#include "WindowsDesktop.h"

#include "support/Screenshots.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace desktop {

namespace {
// Wine's frames at 96 DPI: the border on each side of a sizeable window and of a dialog box, the
// caption above the client area.
constexpr int sizeableBorder = 4, dialogBorder = 3, caption = 19;
} // namespace

// The windows that lay themselves out for a new size keep a sizing border; the others are dialog boxes.
int WindowsDesktop::border(WindowId w) {
    const std::string name = x->caption(w);
    return name == taskCentre || name == "打印预览" ? sizeableBorder : dialogBorder;
}

void WindowsDesktop::SetUp() {
    const char* host = std::getenv("TASK_WINDOWS_HOST");
    const char* defaults = std::getenv("TASK_WINDOWS_DEFAULTS_FILE");
    const char* display = std::getenv("TASK_TEST_DISPLAY");
    if (!host || !*host || !defaults || !*defaults || !display || !*display)
        GTEST_SKIP() << "no Windows host or test display given (the Windows leg of scripts/test gives them)";
    host_ = host;
    defaults_ = defaults;
    // Each case starts as a user with no print settings stored in the prefix's registry.
    const std::string forget =
        host_.substr(0, host_.find(' ')) + " reg delete 'HKCU\\software\\打印设置' /f >/dev/null 2>&1";
    (void)std::system(forget.c_str());
    x = std::make_unique<XSession>(display);
    db.load("db/demo_data.sql");
    db.load("db/suite_demo.sql");
}

std::unique_ptr<HostProcess> WindowsDesktop::openTaskCentre(const std::string& employee) {
    std::vector<std::string> command;
    std::istringstream words(host_);
    for (std::string word; words >> word;)
        command.push_back(word);
    for (const std::string& a : {std::string("--defaults-file"), windowsPath(defaults_),
                                 std::string("--database"), db.name(), std::string("--employee"), employee})
        command.push_back(a);
    return std::make_unique<HostProcess>(command);
}

void WindowsDesktop::click(WindowId w, Point p) {
    x->click(w, p.x + border(w), p.y + border(w) + caption);
}

void WindowsDesktop::doubleClick(WindowId w, Point p) {
    x->doubleClick(w, p.x + border(w), p.y + border(w) + caption);
}

void WindowsDesktop::closeBox(WindowId w) {
    const Box b = x->geometry(w);
    x->click(w, b.width - border(w) - 10, border(w) + caption / 2);
}

Point WindowsDesktop::centreOf(const forms::FormSpec& form, std::string_view control) {
    return desktop::centreOf(form, control, {4, 24});
}

void WindowsDesktop::expectCentredOn(WindowId w, WindowId owner, int tolerance) {
    const Box a = x->geometry(w), b = x->geometry(owner);
    EXPECT_NEAR(a.centreX(), b.centreX(), tolerance);
    EXPECT_NEAR(a.centreY(), b.centreY(), tolerance);
}

void WindowsDesktop::picture(const std::string& name) {
    const auto dir = testing_support::screenshotDirectory() / "desktop-win32";
    std::filesystem::create_directories(dir);
    x->screenshot((dir / (name + ".png")).string());
}

std::string WindowsDesktop::windowsPath(const std::string& path) {
    std::string s = "Z:" + std::filesystem::absolute(path).string();
    std::replace(s.begin(), s.end(), '/', '\\');
    return s;
}

} // namespace desktop
