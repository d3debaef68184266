#include "render/batch.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics/offscreen_gui.h"
#include "render/convert.h"
#include "render/limits.h"
#include "render/output_file.h"

namespace pixblock::render {

std::string BatchOutputName(const std::string& file) {
  std::string name = file.substr(file.find_last_of('/') + 1);
  // A leading dot starts a hidden name, not an extension.
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name + ".png";
}

namespace {

// The faces metafiles name most, and the one symbol text is drawn in.
const std::vector<std::string> CommonFaces = {"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "Symbola"};

// A child's own alarm ends it at its timeout; one still there this much
// later cannot run its handler and is killed from here.
constexpr double StuckChildGrace = 2;

bool Fail(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "pixblock-render: %s: %s\n", file.c_str(), reason.c_str());
  return false;
}

struct Ending {
  bool outlived = false;  // killed here after its deadline
  int status = 0;         // waitpid's
  int waitError = 0;      // errno when the child could not be waited for
};

// Waits until `seconds` have passed, or the child ended (false: poll could
// not watch it, so it is waited for without a deadline).
bool OutlivedDeadline(pid_t child, double seconds) {
  // The system call itself: Debian 12's <sys/pidfd.h> declares its wrapper
  // without C linkage.
  const int pidfd = int(syscall(SYS_pidfd_open, child, 0));
  if (pidfd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool outlived = false;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watched{pidfd, POLLIN, 0};
    const int ready = poll(&watched, 1, int(std::max<long long>(0, left.count())));
    if (ready > 0 || (ready < 0 && errno != EINTR)) break;
    if (ready == 0) {
      outlived = true;
      kill(child, SIGKILL);
      break;
    }
  }
  close(pidfd);
  return outlived;
}

Ending Wait(pid_t child, double seconds) {
  Ending ending;
  ending.outlived = OutlivedDeadline(child, seconds);
  while (waitpid(child, &ending.status, 0) < 0) {
    if (errno == EINTR) continue;
    ending.waitError = errno;
    break;
  }
  return ending;
}

// Converts one file in a child of this process; returns whether it was
// written. The child reports its own failures; this one reports how a
// child ended that could not.
bool ConvertInChild(const Options& options, const std::string& file, const std::string& output) {
  // Whatever stdio holds would otherwise be written again by the child.
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t child = fork();
  if (child < 0) return Fail(file, std::string("cannot start its conversion: ") + std::strerror(errno));
  if (child == 0) {
    // A batch that is killed (its caller gave up on it) takes its conversion
    // with it; the check covers a parent gone before the request.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    const int status = ConvertUnderLimits(options, file, output);
    std::fflush(nullptr);
    // Not exit: the parent's objects, the GUI above all, are the parent's
    // to tear down.
    _exit(status);
  }
  const Ending ending = Wait(child, options.timeoutSeconds + StuckChildGrace);
  if (ending.waitError)
    return Fail(file, std::string("cannot wait for its conversion: ") + std::strerror(ending.waitError));
  if (ending.outlived) {
    RemoveTemporaries(output);
    return Fail(file, TimeoutReason(options.timeoutSeconds));
  }
  if (WIFSIGNALED(ending.status)) {
    RemoveTemporaries(output);
    const int signal = WTERMSIG(ending.status);
    return Fail(file, "the conversion stopped on signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
  }
  return WIFEXITED(ending.status) && WEXITSTATUS(ending.status) == 0;
}

}  // namespace

int ConvertEach(const Options& options, const char* programPath) {
  OffscreenGui gui(programPath, FallbackFontConfig());
  gui.WarmFaces(CommonFaces);
  // Each output belongs to the first file that names it: a later file with
  // the same NAME would silently replace it.
  std::map<std::string, std::string> owners;
  bool failed = false;
  for (const std::string& file : options.inputs) {
    const std::string output = options.outputDir + "/" + BatchOutputName(file);
    const auto [owner, fresh] = owners.emplace(output, file);
    if (!fresh) {
      Fail(file, "not converted: its output " + output + " is already " + owner->second + "'s");
      failed = true;
      continue;
    }
    if (!ConvertInChild(options, file, output)) failed = true;
  }
  return failed ? 1 : 0;
}

}  // namespace pixblock::render
