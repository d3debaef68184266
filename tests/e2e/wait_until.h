// Waiting for a condition with a deadline, by polling every few milliseconds.
// The tests never sleep for a fixed time: they wait for what they expect to
// see and give up after the deadline.
#pragma once

#include <chrono>
#include <thread>

namespace pixblock::e2e {

// Generous enough for a loaded two-core machine; a passing test never waits
// this long.
inline constexpr std::chrono::milliseconds DefaultDeadline{10000};

// Calls condition() until it returns true (then true) or the deadline has
// passed (then false, after one last try).
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = DefaultDeadline) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return condition();
}

}  // namespace pixblock::e2e
