// A headless Wayland compositor of our own for one test: weston with its
// headless backend and the pixman renderer (so its outputs hold real
// pixels), in a private runtime folder, with --debug so that
// weston-screenshooter may read the screen back. No XWayland is loaded, so
// a client can only reach it as a native Wayland client. Stopped when this
// object goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "picture.h"

namespace pixblock::e2e {

class WestonServer {
 public:
  // Throws std::runtime_error when weston is missing or does not come up.
  WestonServer();
  ~WestonServer();
  WestonServer(const WestonServer&) = delete;
  WestonServer& operator=(const WestonServer&) = delete;

  // The environment for a client of this compositor (no DISPLAY).
  std::vector<std::string> Environment() const;
  const std::string& Log() const { return log_; }
  // The compositor's whole output, as weston-screenshooter saves it.
  test::Picture Screen() const;

 private:
  std::string runtimeFolder_;
  std::string log_;
  std::unique_ptr<ChildProcess> server_;
};

}  // namespace pixblock::e2e
