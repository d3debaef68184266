#include "platform/imaging/picture_data.h"

#include "platform/imaging/byte_reader.h"

namespace pixblock {

std::optional<StoredPicture> ParsePictureData(std::span<const std::uint8_t> data) {
  if (data.empty()) return std::nullopt;
  const std::size_t nameLength = data[0];
  if (data.size() < 1 + nameLength + 4) return std::nullopt;
  StoredPicture stored;
  stored.className.assign(reinterpret_cast<const char*>(data.data() + 1), nameLength);
  const std::uint8_t* l = data.data() + 1 + nameLength;
  const std::int32_t length = ReadS32(data, 1 + nameLength);
  const std::size_t rest = data.size() - (1 + nameLength + 4);
  if (length < 0 || static_cast<std::size_t>(length) != rest) return std::nullopt;
  stored.bytes.assign(l + 4, l + 4 + length);
  return stored;
}

}  // namespace pixblock
