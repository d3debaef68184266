#include "render/limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

namespace pixblock::render {

namespace {

char PendingOutput[4096];
volatile sig_atomic_t HasPendingOutput = 0;
// Composed before the limits are set: a handler cannot allocate.
std::string WallMessage, CpuMessage;

void WriteAll(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += std::size_t(n);
  }
}

[[noreturn]] void Stop(const std::string& message) {
  if (HasPendingOutput) unlink(PendingOutput);
  WriteAll(message);
  _exit(1);
}

void OnAlarm(int) { Stop(WallMessage); }
void OnCpuLimit(int) { Stop(CpuMessage); }

std::string Figure(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

std::size_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  unsigned long pages = 0;
  if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
  std::fclose(statm);
  return std::size_t(pages) * std::size_t(sysconf(_SC_PAGESIZE));
}

void Handle(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

bool LimitsAddressSpace() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

void SetPendingOutput(const char* path) {
  HasPendingOutput = 0;
  if (!path || std::strlen(path) >= sizeof PendingOutput) return;
  std::strcpy(PendingOutput, path);
  HasPendingOutput = 1;
}

namespace {

sigset_t LimitSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGALRM);
  sigaddset(&signals, SIGXCPU);
  return signals;
}

}  // namespace

LimitsHeld::LimitsHeld() {
  const sigset_t signals = LimitSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

LimitsHeld::~LimitsHeld() {
  const sigset_t signals = LimitSignals();
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

std::string TimeoutReason(double wallSeconds) {
  return "took longer than " + Figure(wallSeconds) + " seconds (see --timeout)";
}

namespace {

enum class Scope { OneFile, NextFile };

double CpuSecondsUsed() {
  timespec used{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0;
  return double(used.tv_sec) + double(used.tv_nsec) * 1e-9;
}

void SetCpuLimit(double seconds, Scope scope) {
  rlimit cpuLimit{};
  if (scope == Scope::OneFile) {
    // The kernel counts processor time in whole seconds; the hard limit,
    // which kills outright, leaves the handler a second to clean up.
    const rlim_t cpu = rlim_t(std::ceil(seconds));
    cpuLimit = {cpu, cpu + 1};
  } else {
    if (getrlimit(RLIMIT_CPU, &cpuLimit) != 0) return;
    cpuLimit.rlim_cur = std::min<rlim_t>(rlim_t(std::ceil(CpuSecondsUsed() + seconds)), cpuLimit.rlim_max);
  }
  setrlimit(RLIMIT_CPU, &cpuLimit);
}

void Apply(const Limits& limits, const std::string& file, Scope scope) {
  const std::string prefix = "pixblock-render: " + file + ": ";
  WallMessage = prefix + TimeoutReason(limits.wallSeconds) + "\n";
  CpuMessage = prefix + "used more than " + Figure(limits.cpuSeconds) + " seconds of processor time (see --cpu-time)\n";
  Handle(SIGALRM, OnAlarm);
  Handle(SIGXCPU, OnCpuLimit);

  SetCpuLimit(limits.cpuSeconds, scope);

  rlimit current{};
  if (LimitsAddressSpace() && getrlimit(RLIMIT_AS, &current) == 0) {
    const rlim_t space = std::min<rlim_t>(rlim_t(AddressSpaceInUse() + limits.memoryBytes), current.rlim_max);
    const rlimit spaceLimit{space, current.rlim_max};
    setrlimit(RLIMIT_AS, &spaceLimit);
  }

  itimerval timer{};
  timer.it_value.tv_sec = time_t(limits.wallSeconds);
  timer.it_value.tv_usec = suseconds_t((limits.wallSeconds - double(timer.it_value.tv_sec)) * 1e6);
  if (timer.it_value.tv_sec == 0 && timer.it_value.tv_usec == 0) timer.it_value.tv_usec = 1;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void RaiseToHardLimit(int resource) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(resource, &limit);
}

}  // namespace

void SetLimits(const Limits& limits, const std::string& file) { Apply(limits, file, Scope::OneFile); }

void SetLimitsForNextFile(const Limits& limits, const std::string& file) { Apply(limits, file, Scope::NextFile); }

void LiftLimits() {
  const sigset_t signals = LimitSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  const itimerval stopped{};
  setitimer(ITIMER_REAL, &stopped, nullptr);
  RaiseToHardLimit(RLIMIT_CPU);
  RaiseToHardLimit(RLIMIT_AS);
  // A signal that came while they were held belongs to the file just done.
  const timespec now{};
  while (sigtimedwait(&signals, nullptr, &now) > 0) {
  }
  pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

}  // namespace pixblock::render
