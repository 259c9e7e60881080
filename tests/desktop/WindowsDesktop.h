// The Windows build under Wine on the test display, driven as tests/desktop drives the Qt build:
// real pointer and key events of the XTEST extension, windows found by caption. The Windows leg of
// the tests gives the host command (TASK_WINDOWS_HOST: wine-run and taskhost.exe) and the option
// file of the application account over loopback (TASK_WINDOWS_DEFAULTS_FILE).
//
// Wine draws the caption and borders itself (the test display runs no window manager), so an X
// window is a whole Windows window: its geometry is the outer rectangle, and a point of the client
// area lies the frame's width and the caption's height further in.
#pragma once

#include "FormPoints.h"
#include "HostProcess.h"
#include "XSession.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace desktop {

class WindowsDesktop : public ::testing::Test {
  protected:
    static constexpr const char* taskCentre = "Quorvex企业管理系统 - 下发任务通知管理";

    void SetUp() override;

    // The task centre of the employee, opened as the host opens it.
    std::unique_ptr<HostProcess> openTaskCentre(const std::string& employee);

    // Pointer input at a point of the window's client area.
    void click(WindowId w, Point p);
    void doubleClick(WindowId w, Point p);
    // A click on the close box that Wine draws at the right of the caption.
    void closeBox(WindowId w);
    // The centre of a control of the window's form table, with the tab pages where the system draws them.
    static Point centreOf(const forms::FormSpec& form, std::string_view control);

    // The outer rectangles' centres lie within tolerance pixels of each other.
    void expectCentredOn(WindowId w, WindowId owner, int tolerance = 1);
    // The whole screen, for a person to look at: build/screenshots/desktop-win32/NAME.png.
    void picture(const std::string& name);

    // A path as the Windows programs name it, on the drive Z: that holds the root.
    static std::string windowsPath(const std::string& path);

    testing_support::TestDatabase db{"utf8mb4"};
    std::unique_ptr<XSession> x;

  private:
    int border(WindowId);

    std::string host_, defaults_;
};

} // namespace desktop
