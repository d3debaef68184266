// The stored form of the form description's picture: a length-prefixed
// class name, a signed 32-bit little-endian length, the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/imaging/picture_data.h"

namespace pixblock {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Stored(const std::string& name, std::uint32_t length, const Bytes& data) {
  // Byte by byte: GCC 12 at -O2 warns falsely (array-bounds) on inserting a
  // range into a one-element vector.
  Bytes b;
  b.push_back(std::uint8_t(name.size()));
  for (char c : name) b.push_back(std::uint8_t(c));
  for (int shift = 0; shift < 32; shift += 8) b.push_back(std::uint8_t(length >> shift));
  for (std::uint8_t byte : data) b.push_back(byte);
  return b;
}

TEST(PictureData, ReadsClassNameAndBytes) {
  // A length of 258 tells little-endian (02 01 00 00) from big-endian.
  const Bytes data(258, 0xAB);
  const auto stored = ParsePictureData(Stored("TJPEGImage", 258, data));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->className, "TJPEGImage");
  EXPECT_EQ(stored->bytes, data);

  const auto empty = ParsePictureData(Stored("TBitmap", 0, {}));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->className, "TBitmap");
  EXPECT_TRUE(empty->bytes.empty());
}

struct BadCase {
  const char* what;
  Bytes stored;
};

TEST(PictureData, RefusesALayoutThatDoesNotHold) {
  Bytes nameCutShort = Stored("TJPEGImage", 0, {});
  nameCutShort.resize(5);
  Bytes lengthCutShort = Stored("TJPEGImage", 0, {});
  lengthCutShort.pop_back();
  const BadCase cases[] = {
      {"nothing", {}},
      {"name cut short", nameCutShort},
      {"length cut short", lengthCutShort},
      {"negative length", Stored("TJPEGImage", 0xFFFFFFFF, {})},
      {"most negative length", Stored("TJPEGImage", 0x80000000, Bytes(4))},
      {"length past the data", Stored("TJPEGImage", 4, {1, 2, 3})},
      {"data past the length", Stored("TJPEGImage", 2, {1, 2, 3})},
  };
  for (const BadCase& c : cases) EXPECT_FALSE(ParsePictureData(c.stored)) << c.what;
}

}  // namespace
}  // namespace pixblock
