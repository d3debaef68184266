// Fuzz target: a JPEG file's header as loading reads it, then the full
// decode as the first drawing does it.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/exception.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  try {
    (void)pixblock::ReadJpegHeader(file);
  } catch (const Exception&) {
    return 0;
  }
  pixblock::RasterImage image;
  (void)pixblock::DecodeJpeg(file, image);
  return 0;
}
