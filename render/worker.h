// The batch's conversion process: forked from the warmed batch, it converts
// file after file, each under its own limits, and reports each outcome back
// over a socket. A file that kills it, or leaves it unfit (a limit hit, its
// memory run out), retires it, and the next file gets a fresh one. The
// batch keeps a deadline of its own for each file, for a process whose
// alarm cannot go off.
#pragma once

#include <sys/types.h>
#include <string>
#include <vector>

#include "render/options.h"

namespace pixblock::render {

struct Job {
  std::string file;
  std::string output;
};

class Worker {
 public:
  // Forks no process yet; the first Convert does. `jobs` must outlive it.
  Worker(const Options& options, const std::vector<Job>& jobs);
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Converts jobs[index]; returns whether its output was written. The
  // process reports its own failures; this one reports how a process ended
  // that could not.
  bool Convert(std::size_t index);

 private:
  bool Start(const Job& job);
  bool Send(std::size_t index);
  // Closes the socket and waits for the process to end; returns waitpid's
  // status (errno when it could not be waited for, as `waitError`).
  int Retire(int& waitError);

  const Options& options_;
  const std::vector<Job>& jobs_;
  pid_t process_ = -1;
  int socket_ = -1;
};

}  // namespace pixblock::render
