// The stored form of a picture in a form description: the picture class's
// name as a length-prefixed string, the data's length as a signed 32-bit
// little-endian number, then the data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pixblock {

struct StoredPicture {
  std::string className;
  std::vector<std::uint8_t> bytes;
};

// nullopt when the layout does not hold: a length that is negative or does
// not match the bytes that follow.
std::optional<StoredPicture> ParsePictureData(std::span<const std::uint8_t> data);

}  // namespace pixblock
