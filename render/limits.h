// The limits pixblock-render sets itself, since the file managers that run
// it on every file they list set none: wall-clock time, processor time and
// address space. Running out of time ends the process at once, after
// removing any output being written; running out of memory makes
// allocations fail, which the caller reports.
#pragma once

#include <cstddef>
#include <string>

namespace pixblock::render {

struct Limits {
  double wallSeconds;
  double cpuSeconds;
  // Address space allowed beyond what the process holds when they are set.
  std::size_t memoryBytes;
};

// Whether the address-space limit is applied: AddressSanitizer reserves
// terabytes of shadow memory, which any such limit would refuse.
bool LimitsAddressSpace();

// What a file that ran out of wall-clock time is reported with.
std::string TimeoutReason(double wallSeconds);

// Sets the limits for converting `file` in a process that converts only
// it; when time runs out the process prints "pixblock-render: FILE: ..." on
// standard error and exits with 1.
void SetLimits(const Limits& limits, const std::string& file);

// The same for a process that converts file after file: processor time is
// counted from what the process has used so far, and the hard limits are
// left as they are, since a process cannot raise them again for the next
// file.
void SetLimitsForNextFile(const Limits& limits, const std::string& file);

// Lifts what SetLimitsForNextFile set once its file is done: a limit that
// runs out between files must not end the process, nor one that ran out
// just as the file was finished.
void LiftLimits();

// The file being written that a time limit must remove (nullptr: none).
// Kept in a fixed buffer: the signal handler may only read memory.
void SetPendingOutput(const char* path);

// Holds off the time limits' signals while it lives, so that a file made
// and its name recorded happen as one step.
class LimitsHeld {
 public:
  LimitsHeld();
  ~LimitsHeld();
  LimitsHeld(const LimitsHeld&) = delete;
  LimitsHeld& operator=(const LimitsHeld&) = delete;
};

}  // namespace pixblock::render
