/*
 * Raises the errors that several decoders share, each message built from the one message table;
 * RefuseOversized checks a declared size first and turns an oversized one into the out-of-memory
 * error.
 */
#include "platform/imaging/decoder_errors.h"

#include <string>

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/picture_limits.h"

namespace pixblock {

void ThrowOutOfMemory() {
  using namespace messages;
  throw EOutOfResources(FormatS(FormatD(SystemError, OutOfMemoryCode), OutOfMemoryText));
}

void RefuseOversized(std::int64_t width, std::int64_t height) {
  if (ExceedsPictureLimits(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height))) ThrowOutOfMemory();
}

void ThrowInvalidIcon() { throw EInvalidGraphic(std::string(messages::InvalidIcon)); }

}  // namespace pixblock
