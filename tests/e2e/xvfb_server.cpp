// See xvfb_server.h.
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "wait_until.h"

namespace pixblock::e2e {
namespace {

// The file descriptor pair closes itself however the start-up ends.
struct Pipe {
  int readEnd = -1, writeEnd = -1;
  Pipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    readEnd = fds[0];
    writeEnd = fds[1];
  }
  ~Pipe() {
    if (readEnd >= 0) close(readEnd);
    if (writeEnd >= 0) close(writeEnd);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
};

// Xvfb writes the display number and a newline once it is ready.
std::string ReadDisplayNumber(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + DefaultDeadline;
  while (text.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd entry{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0) return "";
    char chunk[32];
    ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return "";  // the server ended before it was ready
    text.append(chunk, static_cast<std::size_t>(n));
  }
  text.resize(text.find('\n'));
  return text;
}

}  // namespace

XvfbServer::XvfbServer(int width, int height, int depth, const std::vector<std::string>& serverOptions) {
  Pipe ready;
  ChildProcess::Options options;
  options.argv = {
      "Xvfb",    "-noreset",  "-displayfd",
      "3",       "-nolisten", "tcp",
      "-screen", "0",         std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth)};
  options.argv.insert(options.argv.end(), serverOptions.begin(), serverOptions.end());
  options.environment = ClientEnvironment("");
  options.passFd = ready.writeEnd;
  server_ = std::make_unique<ChildProcess>(options);
  close(ready.writeEnd);  // so that a server that dies closes the pipe
  ready.writeEnd = -1;
  const std::string number = ReadDisplayNumber(ready.readEnd);
  if (number.empty()) throw std::runtime_error("Xvfb did not report a display");
  display_ = ":" + number;
}

}  // namespace pixblock::e2e
