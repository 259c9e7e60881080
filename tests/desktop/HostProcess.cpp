#include "HostProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace desktop {

HostProcess::HostProcess(const std::string& display, const std::vector<std::string>& arguments) {
    std::vector<std::string> args{TASKHOST};
    args.insert(args.end(), arguments.begin(), arguments.end());
    start(std::move(args), display);
}

HostProcess::HostProcess(const std::vector<std::string>& command) {
    start(command, {});
}

void HostProcess::start(std::vector<std::string> args, const std::string& qtDisplay) {
    if (args.empty()) throw std::invalid_argument("no command to start");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + args[0]);
    if (pid_ == 0) {
        if (!qtDisplay.empty()) {
            setenv("DISPLAY", qtDisplay.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        }
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

HostProcess::~HostProcess() {
    if (waitForExit(0) != -1) return;
    kill(pid_, SIGTERM);
    if (waitForExit(3000) == -1) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

int HostProcess::waitForExit(int ms) {
    for (int waited = 0; status_ == -1; waited += 20) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (waited >= ms) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

} // namespace desktop
