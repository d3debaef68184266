// See weston_server.h.
#include "weston_server.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "picture_files.h"
#include "wait_until.h"

namespace pixblock::e2e {

using test::Picture;

namespace {

// The socket's file name inside the runtime folder: the constructor waits for this file to appear,
// and Environment hands the same name to clients as WAYLAND_DISPLAY.
const std::string SocketName = "pixblock-wayland";

std::string MakePrivateFolder(const std::string& prefix) {
  // mkdtemp makes it 0700, which Wayland clients require of XDG_RUNTIME_DIR.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

}  // namespace

// The log goes inside the runtime folder, so the destructor's removal of that folder takes the log
// with it.
WestonServer::WestonServer() : runtimeFolder_(MakePrivateFolder("pixblock-weston")) {
  log_ = runtimeFolder_ + "/weston.log";
  ChildProcess::Options options;
  options.argv = {"weston",       "--backend=headless-backend.so", "--use-pixman", "--debug",
                  "--no-config",  "--socket=" + SocketName,        "--width=1280", "--height=1024",
                  "--idle-time=0"};
  options.environment = ClientEnvironment("");
  options.environment.push_back("XDG_RUNTIME_DIR=" + runtimeFolder_);
  options.logFile = log_;
  server_ = std::make_unique<ChildProcess>(options);
  const std::filesystem::path socket = std::filesystem::path(runtimeFolder_) / SocketName;
  // A weston that exits early ends the wait at once; ending, even after the socket appeared,
  // counts as failure just like the deadline passing.
  const bool listening = WaitUntil([&] { return std::filesystem::exists(socket) || server_->HasEnded(); });
  if (!listening || server_->HasEnded()) throw std::runtime_error("weston did not come up (its log: " + log_ + ")");
}

// The compositor is stopped first, and only then is its folder, with the socket and log, removed;
// removal errors are ignored.
WestonServer::~WestonServer() {
  server_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(runtimeFolder_, ignored);
}

std::vector<std::string> WestonServer::Environment() const {
  std::vector<std::string> environment = ClientEnvironment("");
  environment.push_back("XDG_RUNTIME_DIR=" + runtimeFolder_);
  environment.push_back("WAYLAND_DISPLAY=" + SocketName);
  return environment;
}

Picture WestonServer::Screen() const {
  // The tool names its file after the time, in the folder it runs in: a
  // fresh folder per shot holds exactly one file.
  const std::string folder = MakePrivateFolder("pixblock-shot");
  ChildProcess::Options options;
  options.argv = {"weston-screenshooter"};
  options.environment = Environment();
  options.workingDirectory = folder;
  ChildProcess shooter(options);
  // A shooter that outlives the deadline or exits nonzero leaves done false, yet the folder is
  // still listed and removed before the throw.
  const bool done = shooter.WaitForEnd(DefaultDeadline) && shooter.ExitCode() == 0;
  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) shots.push_back(entry.path());
  Picture screen;
  // Zero or several files, or an unreadable PNG, leave screen default-constructed, and the width
  // check below turns that into an exception.
  if (done && shots.size() == 1) screen = test::ReadPng(shots.front().string()).value_or(Picture{});
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (screen.width == 0) throw std::runtime_error("weston-screenshooter gave no picture");
  return screen;
}

}  // namespace pixblock::e2e
