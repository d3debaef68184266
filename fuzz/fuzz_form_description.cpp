// Fuzz target: any text through the form description reader. Its only
// refusal is Exception naming a line and a word.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/exception.h"
#include "platform/forms/form_description.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)pixblock::ParseFormDescription(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const Exception&) {
  }
  return 0;
}
