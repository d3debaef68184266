// An Xvfb server of our own for one test: started with -noreset (otherwise
// it resets when its last client leaves and drops clients that connect
// meanwhile) and -displayfd, so it picks a free display itself and tells us
// its number once it accepts connections. Stopped when this object goes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace pixblock::e2e {

class XvfbServer {
 public:
  // One screen of width x height at `depth` bits a pixel, with
  // `serverOptions` added to the command line (such as "-cc", "4" for a
  // TrueColor default visual at depth 8); throws std::runtime_error when
  // the server does not come up.
  explicit XvfbServer(int width = 1280, int height = 1024, int depth = 24,
                      const std::vector<std::string>& serverOptions = {});

  const std::string& Display() const { return display_; }  // ":N"
  // The environment for a client of this server.
  std::vector<std::string> Environment() const { return ClientEnvironment(display_); }

 private:
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace pixblock::e2e
