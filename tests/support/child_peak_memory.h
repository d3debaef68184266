// The peak resident size of some work run in a child process. A test holds
// a load's memory to a bound in every build this way: the child starts as
// a copy of the test process, so what it adds over a child doing nothing
// (or a blank load) is what the work cost. An allocator hook would see
// only AddressSanitizer builds.
#pragma once

#include <gtest/gtest.h>

#include <functional>

namespace pixblock::test {

// Runs work in a forked child and returns the child's peak resident size
// in KiB (wait4's ru_maxrss), or -1 when the child could not start, died
// of a signal or an uncaught exception, or exited with a non-zero status.
// The child has only the thread that forked it: see PIXBLOCK_NEED_ONE_THREAD.
long ChildPeakKib(const std::function<void()>& work);

// The threads this process runs now.
int ThreadCount();

}  // namespace pixblock::test

// Skips the running test unless the process has a single thread. Once an
// earlier test in the same process has painted something large, Qt keeps a
// pool of painting threads; a forked child inherits the pool without its
// threads and waits for them for ever. CTest runs each test in a process of
// its own, where this never skips.
#define PIXBLOCK_NEED_ONE_THREAD()                                                                           \
  do {                                                                                                       \
    if (const int threads = ::pixblock::test::ThreadCount(); threads != 1)                                   \
      GTEST_SKIP() << "this process runs " << threads                                                        \
                   << " threads, which a forked child would wait on for ever; run this test on its own, as " \
                      "ctest does (--gtest_filter)";                                                         \
  } while (false)
