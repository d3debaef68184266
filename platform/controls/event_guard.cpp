/*
 * Holds one process-wide error sink and routes event calls through it. With a sink set, any
 * exception goes to the sink. Without one, the exception propagates unchanged.
 */
#include "platform/controls/event_guard.h"

#include <exception>

namespace pixblock {

namespace {
ErrorSink& Sink() {
  static ErrorSink sink;
  return sink;
}
}  // namespace

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }

void RunGuarded(const std::function<void()>& call) {
  if (!Sink()) {
    call();
    return;
  }
  try {
    call();
  } catch (...) {
    Sink()(std::current_exception());
  }
}

}  // namespace pixblock
