// The peak resident size of some work run in a child process. A test holds
// a load's memory to a bound in every build this way: the child starts as
// a copy of the test process, so what it adds over a child doing nothing
// (or a blank load) is what the work cost. An allocator hook would see
// only AddressSanitizer builds.
#pragma once

#include <functional>

namespace pixblock::test {

// Runs work in a forked child and returns the child's peak resident size
// in KiB (wait4's ru_maxrss), or -1 when the child could not start, died
// of a signal or an uncaught exception, or exited with a non-zero status.
// Call it before the test process has painted anything large: the child
// inherits Qt's pool of painting threads without its threads, and a large
// fill there waits for them for ever (CTest runs each test alone).
long ChildPeakKib(const std::function<void()>& work);

}  // namespace pixblock::test
