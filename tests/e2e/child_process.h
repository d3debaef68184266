// Starting programs for the end-to-end tests: short-lived tools whose output
// we read (xdotool, import, xclip, djpeg), and long-lived processes (the X
// server, the program under test) that we wait for or stop. No shell is
// involved, so arguments need no quoting; stdin is always /dev/null.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace pixblock::e2e {

// Our environment without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
// (CTest sets the last to "offscreen" for every test), plus DISPLAY=display
// when it is given. Qt reads these even though the program itself does not.
std::vector<std::string> ClientEnvironment(const std::string& display);

struct ToolResult {
  int exitCode = -1;  // -1 when the tool was killed by a signal
  std::string out;
  std::string err;
};

// Runs argv[0] (looked up on PATH) to its end and collects its output.
ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

// A running child that is stopped (SIGTERM, then SIGKILL) and reaped when
// this object goes, unless it has already ended.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    std::string workingDirectory;  // empty: ours
    std::string logFile;           // stdout and stderr go here; empty: /dev/null
    int passFd = -1;               // handed to the child as file descriptor 3
  };
  explicit ChildProcess(const Options& options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // True once the child has ended; its exit code is then in ExitCode().
  bool HasEnded();
  bool WaitForEnd(std::chrono::milliseconds timeout);
  int ExitCode() const { return exitCode_; }  // -1 for a signal
  void Stop();

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int exitCode_ = -1;
};

}  // namespace pixblock::e2e
