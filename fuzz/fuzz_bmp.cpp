// Fuzz target: a whole .bmp file through DecodeBmp. Refusals are the
// format's exceptions; anything else (a crash, a sanitizer report, a
// different exception type) is a finding.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/exception.h"
#include "platform/imaging/bmp/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)pixblock::DecodeBmp(std::span<const std::uint8_t>(data, size));
  } catch (const Exception&) {
  }
  return 0;
}
