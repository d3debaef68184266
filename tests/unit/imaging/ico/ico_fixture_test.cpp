// Icons built byte by byte: the failure rows, entry choice, and where the
// alpha comes from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/exception.h"
#include "platform/imaging/ico/ico_decoder.h"
#include "tests/unit/imaging/bmp/little_endian.h"

namespace pixblock {
namespace {

using testing::Bytes;
using testing::Put16;
using testing::Put32;

// An icon DIB of width x 1 pixels: the stored colour row and mask row as
// given (each padded to 4 bytes by the caller), then the colour table.
Bytes IconDib(int width, int bitCount, Bytes pixelRow, Bytes maskRow, std::vector<std::uint32_t> palette = {}) {
  Bytes b;
  for (std::uint32_t v : {40u, std::uint32_t(width), 2u}) Put32(b, v);
  Put16(b, 1);
  Put16(b, std::uint16_t(bitCount));
  for (std::uint32_t v : {0u, 0u, 0u, 0u, std::uint32_t(palette.size()), 0u}) Put32(b, v);
  for (std::uint32_t c : palette) Put32(b, c);
  b.insert(b.end(), pixelRow.begin(), pixelRow.end());
  b.insert(b.end(), maskRow.begin(), maskRow.end());
  return b;
}

Bytes Icon(const std::vector<Bytes>& entries, std::uint16_t type = 1) {
  Bytes b;
  Put16(b, 0);
  Put16(b, type);
  Put16(b, std::uint16_t(entries.size()));
  std::uint32_t offset = std::uint32_t(6 + 16 * entries.size());
  for (const Bytes& e : entries) {
    // Directory sizes and depth deliberately say nothing useful.
    for (int i = 0; i < 8; ++i) b.push_back(0);
    Put32(b, std::uint32_t(e.size()));
    Put32(b, offset);
    offset += std::uint32_t(e.size());
  }
  for (const Bytes& e : entries) b.insert(b.end(), e.begin(), e.end());
  return b;
}

// 1 x 1 at 32 bits, mask bit clear.
Bytes OnePixel32(std::uint8_t alpha) { return IconDib(1, 32, {0x11, 0x22, 0x33, alpha}, {0, 0, 0, 0}); }

std::string Failure(const Bytes& file) {
  try {
    DecodeIco(file);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "decoded";
}

// A width x height RLE8 icon DIB whose data ends the bitmap at once: a few
// bytes that declare a large picture.
Bytes EmptyRle8Dib(std::uint32_t width, std::uint32_t height) {
  Bytes b;
  for (std::uint32_t v : {40u, width, 2 * height}) Put32(b, v);
  Put16(b, 1);
  Put16(b, 8);
  for (std::uint32_t v : {1u, 2u, 0u, 0u, 1u, 0u}) Put32(b, v);  // BI_RLE8, 2 bytes, one colour
  Put32(b, 0);
  b.push_back(0);
  b.push_back(1);  // end of bitmap
  return b;
}

Bytes Changed(Bytes b, std::size_t at, std::uint8_t value) {
  b[at] = value;
  return b;
}

Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

TEST(IcoFixture, EachFailureGivesItsMessage) {
  const Bytes good = Icon({OnePixel32(255)});
  ASSERT_EQ(Failure(good), "decoded");
  const char* const Invalid = "Icon image is not valid";
  const Bytes pngGarbage = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                            'R',  0,   0,   0,   1,    0,    0,    0,    1, 8, 6, 0,  0,   0,   7};
  struct Case {
    const char* what;
    Bytes file;
    const char* message;
  } cases[] = {
      {"5 bytes", Truncated(good, 5), "Stream read error"},
      {"reserved not 0", Changed(good, 0, 1), Invalid},
      {"type 3", Changed(good, 2, 3), Invalid},
      {"no entries", Changed(good, 4, 0), Invalid},
      {"directory past the end", Changed(good, 4, 2), Invalid},
      {"entry past the end", Truncated(good, good.size() - 1), Invalid},
      {"bitmap data not valid", Icon({Changed(OnePixel32(255), 0, 41)}), Invalid},
      {"PNG data not valid", Icon({pngGarbage}), Invalid},
      // Past any icon, though within what a bitmap may be: too large to create.
      {"entry of 4097 x 4096", Icon({EmptyRle8Dib(4097, 4096)}), "System Error.  Code: 12.\nCannot allocate memory"},
      {"entry of 4096 x 4096", Icon({EmptyRle8Dib(4096, 4096)}), "decoded"},
  };
  for (const Case& c : cases) EXPECT_EQ(Failure(c.file), c.message) << c.what;
}

TEST(IcoFixture, ShowsTheLargestThenDeepestThenFirstEntry) {
  const Bytes small32 = OnePixel32(255);
  // 2 x 1 entries, index 1 everywhere; the colour table tells them apart.
  const Bytes wide1 = IconDib(2, 1, {0xC0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0x0000FF});
  const Bytes wide4 = IconDib(2, 4, {0x11, 0, 0, 0}, {0, 0, 0, 0}, {0, 0x00FF00});
  const Bytes wide4Later = IconDib(2, 4, {0x11, 0, 0, 0}, {0, 0, 0, 0}, {0, 0xFF0000});
  const RasterImage image = DecodeIco(Icon({small32, wide1, wide4, wide4Later}));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF00FF00, 0xFF00FF00}));
}

TEST(IcoFixture, AlphaComesFromTheChannelOrElseTheMask) {
  struct Case {
    const char* what;
    Bytes entry;
    std::vector<std::uint8_t> alpha;
  } cases[] = {
      {"32-bit alpha wins over the mask", IconDib(2, 32, {1, 2, 3, 0x40, 1, 2, 3, 0}, {0x40, 0, 0, 0}), {0x40, 0}},
      {"32-bit alpha all 0: the mask", IconDib(2, 32, {1, 2, 3, 0, 1, 2, 3, 0}, {0x40, 0, 0, 0}), {255, 0}},
      {"24-bit: the mask", IconDib(2, 24, {1, 2, 3, 1, 2, 3, 0, 0}, {0x80, 0, 0, 0}), {0, 255}},
  };
  for (const Case& c : cases) {
    const RasterImage image = DecodeIco(Icon({c.entry}, 2));
    EXPECT_EQ(image.alpha, c.alpha) << c.what;
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF030201, 0xFF030201})) << c.what;
  }
}

}  // namespace
}  // namespace pixblock
