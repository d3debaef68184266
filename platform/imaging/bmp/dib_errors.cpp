#include "platform/imaging/bmp/dib_errors.h"

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/raster_image.h"

namespace pixblock::dib {

void ThrowReadError() { throw EReadError(std::string(messages::StreamReadError)); }

void ThrowInvalidBitmap() { throw EInvalidGraphic(std::string(messages::InvalidBitmap)); }

void RefuseOversized(std::int64_t width, std::int64_t height) {
  const bool tooLarge = width > MaxPictureSide || height > MaxPictureSide ||
                        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) >
                            MaxPicturePixels;
  if (tooLarge) {
    using namespace messages;
    throw EOutOfResources(FormatS(FormatD(SystemError, OutOfMemoryCode), OutOfMemoryText));
  }
}

}  // namespace pixblock::dib
