// posix_spawn with pipes; see child_process.h.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace pixblock::e2e {
namespace {

using Clock = std::chrono::steady_clock;
// A tool that has not finished by then is stuck (xdotool waiting on a
// window that never comes); killing it turns a hang into a failure.
constexpr auto ToolTimeout = std::chrono::seconds(20);

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> environment, FileActions& actions) {
  auto argPointers = Pointers(argv);
  auto envPointers = Pointers(environment);
  pid_t pid = -1;
  int error = posix_spawnp(&pid, argPointers[0], actions.Get(), nullptr, argPointers.data(), envPointers.data());
  if (error != 0) throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  return pid;
}

int DecodeStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

// Reads both pipes until both are closed or the deadline passes.
bool Drain(int outFd, int errFd, std::string& out, std::string& err, Clock::time_point deadline) {
  std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&out, &err};
  std::array<char, 65536> chunk;
  int open = 2;
  while (open > 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || poll(fds.data(), fds.size(), static_cast<int>(left)) <= 0) return false;
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = read(fds[i].fd, chunk.data(), chunk.size());
      if (n > 0) {
        sinks[i]->append(chunk.data(), static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;  // poll ignores negative descriptors
        --open;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<std::string> ClientEnvironment(const std::string& display) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string variable = *entry;
    if (StartsWith(variable, "DISPLAY=") || StartsWith(variable, "WAYLAND_DISPLAY=") ||
        StartsWith(variable, "QT_QPA_PLATFORM=")) {
      continue;
    }
    result.push_back(variable);
  }
  if (!display.empty()) result.push_back("DISPLAY=" + display);
  return result;
}

ToolResult RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  int outPipe[2], errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  FileActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(actions.Get(), outPipe[1], 1);
  posix_spawn_file_actions_adddup2(actions.Get(), errPipe[1], 2);
  pid_t pid = Spawn(argv, environment, actions);
  close(outPipe[1]);
  close(errPipe[1]);

  ToolResult result;
  bool finished = Drain(outPipe[0], errPipe[0], result.out, result.err, Clock::now() + ToolTimeout);
  close(outPipe[0]);
  close(errPipe[0]);
  if (!finished) {
    kill(pid, SIGKILL);
    result.err += "\n" + argv[0] + " did not finish and was killed";
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.exitCode = finished ? DecodeStatus(status) : -1;
  return result;
}

ChildProcess::ChildProcess(const Options& options) {
  FileActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
  const std::string log = options.logFile.empty() ? "/dev/null" : options.logFile;
  posix_spawn_file_actions_addopen(actions.Get(), 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(actions.Get(), 1, 2);
  if (options.passFd >= 0) posix_spawn_file_actions_adddup2(actions.Get(), options.passFd, 3);
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(actions.Get(), options.workingDirectory.c_str());
  }
  pid_ = Spawn(options.argv, options.environment, actions);
}

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::HasEnded() {
  if (ended_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    exitCode_ = DecodeStatus(status);
  }
  return ended_;
}

bool ChildProcess::WaitForEnd(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!HasEnded()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

void ChildProcess::Stop() {
  if (HasEnded()) return;
  kill(pid_, SIGTERM);
  if (WaitForEnd(std::chrono::seconds(3))) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  ended_ = true;
}

}  // namespace pixblock::e2e
