#include "platform/imaging/bmp/dib_errors.h"

#include "platform/core/exception.h"
#include "platform/core/messages.h"

namespace pixblock::dib {

void ThrowReadError() { throw EReadError(std::string(messages::StreamReadError)); }

void ThrowInvalidBitmap() { throw EInvalidGraphic(std::string(messages::InvalidBitmap)); }

}  // namespace pixblock::dib
