// Every call from the event loop into program code goes through RunGuarded,
// so an error thrown by a handler ends that handler and nothing else. The
// application installs what happens to the error; until then it propagates.
#pragma once

#include <exception>
#include <functional>

namespace pixblock {

using ErrorSink = std::function<void(std::exception_ptr)>;

void SetErrorSink(ErrorSink sink);
void RunGuarded(const std::function<void()>& call);

}  // namespace pixblock
