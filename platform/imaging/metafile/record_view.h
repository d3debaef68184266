// Bounds-checked little-endian reads inside one metafile record. Every read
// past the record's end yields 0, so a malformed record can only draw
// nonsense, never read outside the file; counts are checked with Fits().
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "platform/imaging/byte_reader.h"

namespace pixblock::metafile {

class RecordView {
 public:
  RecordView() = default;
  explicit RecordView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Size() const { return bytes_.size(); }
  std::span<const std::uint8_t> Bytes() const { return bytes_; }

  // True when [offset, offset + count * unit) lies inside the record,
  // computed without overflow for any count a file can declare.
  bool Fits(std::size_t offset, std::uint64_t count, std::size_t unit = 1) const {
    if (offset > bytes_.size()) return false;
    return unit == 0 || count <= (bytes_.size() - offset) / unit;
  }

  std::uint8_t U8(std::size_t at) const { return Fits(at, 1) ? bytes_[at] : 0; }
  std::uint16_t U16(std::size_t at) const { return Fits(at, 2) ? ReadU16(bytes_, at) : 0; }
  std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::uint32_t U32(std::size_t at) const { return Fits(at, 4) ? ReadU32(bytes_, at) : 0; }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  float F32(std::size_t at) const {
    std::uint32_t bits = U32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // The bytes [offset, offset + length), empty when they do not fit.
  std::span<const std::uint8_t> Sub(std::size_t offset, std::size_t length) const {
    return Fits(offset, length) ? bytes_.subspan(offset, length) : std::span<const std::uint8_t>{};
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace pixblock::metafile
