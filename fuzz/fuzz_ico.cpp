// Fuzz target: a whole .ico file through DecodeIco, PNG entries included.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/core/exception.h"
#include "platform/imaging/ico/ico_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)pixblock::DecodeIco(std::span<const std::uint8_t>(data, size));
  } catch (const Exception&) {
  }
  return 0;
}
