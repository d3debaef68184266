// Bounds-checked little-endian reads inside one metafile record. Every read
// past the record's end yields 0, so a malformed record can only draw
// nonsense, never read outside the file; counts are checked with fits().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace pixblock::metafile {

class RecordView {
 public:
  RecordView() = default;
  explicit RecordView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  std::span<const std::uint8_t> bytes() const { return bytes_; }

  // True when [offset, offset + count * unit) lies inside the record,
  // computed without overflow for any count a file can declare.
  bool fits(std::size_t offset, std::uint64_t count, std::size_t unit = 1) const {
    if (offset > bytes_.size()) return false;
    return unit == 0 || count <= (bytes_.size() - offset) / unit;
  }

  std::uint8_t u8(std::size_t at) const { return fits(at, 1) ? bytes_[at] : 0; }
  std::uint16_t u16(std::size_t at) const {
    return fits(at, 2) ? static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)) : 0;
  }
  std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
  std::uint32_t u32(std::size_t at) const {
    if (!fits(at, 4)) return 0;
    return std::uint32_t{bytes_[at]} | (std::uint32_t{bytes_[at + 1]} << 8) | (std::uint32_t{bytes_[at + 2]} << 16) |
           (std::uint32_t{bytes_[at + 3]} << 24);
  }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
  float f32(std::size_t at) const {
    std::uint32_t bits = u32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The bytes [offset, offset + length), empty when they do not fit.
  std::span<const std::uint8_t> sub(std::size_t offset, std::size_t length) const {
    return fits(offset, length) ? bytes_.subspan(offset, length) : std::span<const std::uint8_t>{};
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace pixblock::metafile
