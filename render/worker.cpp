#include "render/worker.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "render/convert.h"
#include "render/limits.h"
#include "render/output_file.h"

namespace pixblock::render {

namespace {

// The process's own alarm ends a file at its timeout; one still on it this
// much later cannot run its handler and is killed from here.
constexpr double StuckProcessGrace = 2;

bool Fail(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "pixblock-render: %s: %s\n", file.c_str(), reason.c_str());
  return false;
}

bool FailToStart(const std::string& file, int error) {
  return Fail(file, std::string("cannot start its conversion: ") + std::strerror(error));
}

// The conversion process: a request is a job's index, a reply its Outcome.
// The batch closing its end is the end of the files.
[[noreturn]] void Serve(const Options& options, const std::vector<Job>& jobs, int socket) {
  for (;;) {
    std::uint64_t index = 0;
    const ssize_t got = recv(socket, &index, sizeof index, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got != ssize_t(sizeof index) || index >= jobs.size()) _exit(0);
    const Job& job = jobs[index];
    const Outcome outcome = ConvertUnderLimits(options, job.file, job.output, Conversions::Many);
    LiftLimits();
    std::fflush(nullptr);
    const auto reply = static_cast<unsigned char>(outcome);
    // Not exit: the batch's objects, the GUI above all, are the batch's to
    // tear down.
    if (send(socket, &reply, sizeof reply, MSG_NOSIGNAL) != ssize_t(sizeof reply) || outcome == Outcome::FailedUnsound)
      _exit(1);
  }
}

}  // namespace

Worker::Worker(const Options& options, const std::vector<Job>& jobs) : options_(options), jobs_(jobs) {}

Worker::~Worker() {
  int waitError = 0;
  if (process_ >= 0) Retire(waitError);
}

bool Worker::Start(const Job& job) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return FailToStart(job.file, errno);
  // Whatever stdio holds would otherwise be written again by the process.
  std::fflush(nullptr);
  const pid_t parent = getpid();
  const pid_t process = fork();
  if (process < 0) {
    const int error = errno;
    close(ends[0]);
    close(ends[1]);
    return FailToStart(job.file, error);
  }
  if (process == 0) {
    close(ends[0]);
    // A batch that is killed (its caller gave up on it) takes its conversion
    // with it; the check covers a parent gone before the request.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    Serve(options_, jobs_, ends[1]);
  }
  close(ends[1]);
  process_ = process;
  socket_ = ends[0];
  return true;
}

bool Worker::Send(std::size_t index) {
  if (process_ < 0) return false;
  const std::uint64_t request = index;
  return send(socket_, &request, sizeof request, MSG_NOSIGNAL) == ssize_t(sizeof request);
}

int Worker::Retire(int& waitError) {
  close(socket_);
  socket_ = -1;
  int status = 0;
  waitError = 0;
  while (waitpid(process_, &status, 0) < 0) {
    if (errno == EINTR) continue;
    waitError = errno;
    break;
  }
  process_ = -1;
  return status;
}

bool Worker::Convert(std::size_t index) {
  const Job& job = jobs_[index];
  int waitError = 0;
  if (!Send(index)) {
    // None yet, or one that ended between files (killed from outside).
    if (process_ >= 0) Retire(waitError);
    if (!Start(job)) return false;
    if (!Send(index)) return FailToStart(job.file, errno);
  }

  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(options_.timeoutSeconds + StuckProcessGrace);
  bool outlived = false;
  unsigned char reply = 0;
  ssize_t got = -1;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watched{socket_, POLLIN, 0};
    const int ready = poll(&watched, 1, int(std::max<long long>(0, left.count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      outlived = true;
      kill(process_, SIGKILL);
      break;
    }
    // poll could not watch it: it is waited for without a deadline.
    if (ready < 0) break;
    got = recv(socket_, &reply, sizeof reply, 0);
    if (got < 0 && errno == EINTR) continue;
    break;
  }
  if (got == ssize_t(sizeof reply)) {
    if (reply == static_cast<unsigned char>(Outcome::Written)) return true;
    if (reply == static_cast<unsigned char>(Outcome::FailedUnsound)) Retire(waitError);
    return false;
  }

  // The process ended on this file: a limit it reported itself, a signal,
  // or the deadline here.
  const int status = Retire(waitError);
  if (waitError) return Fail(job.file, std::string("cannot wait for its conversion: ") + std::strerror(waitError));
  RemoveTemporaries(job.output);
  if (outlived) return Fail(job.file, TimeoutReason(options_.timeoutSeconds));
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return Fail(job.file,
                "the conversion stopped on signal " + std::to_string(signal) + " (" + strsignal(signal) + ")");
  }
  return false;
}

}  // namespace pixblock::render
