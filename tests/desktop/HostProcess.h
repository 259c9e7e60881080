// The host program in a process of its own, showing its windows on the test display.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

class HostProcess {
  public:
    // Starts taskhost with these arguments and DISPLAY set to display; ends it, if it still runs, when
    // the object goes.
    HostProcess(const std::string& display, const std::vector<std::string>& arguments);
    // Starts a command as it is given (the Windows host under Wine, which finds the display itself).
    explicit HostProcess(const std::vector<std::string>& command);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Waits up to ms milliseconds for the program to end: its exit status, or -1 while it still runs.
    int waitForExit(int ms);

  private:
    void start(std::vector<std::string> argv, const std::string& qtDisplay);

    pid_t pid_ = -1;
    int status_ = -1;
};

} // namespace desktop
