// Icons built byte by byte: the failure rows, entry choice, and where the
// alpha comes from.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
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

// The fields of a directory row, from the row's first byte.
constexpr std::size_t RowWidth = 0, RowBitCount = 6, RowByteCount = 8, RowOffset = 12;

// The icon with field of directory row `row` set to value (little-endian,
// `bytes` of it).
Bytes WithRowField(Bytes icon, std::size_t row, std::size_t field, std::uint32_t value, std::size_t bytes = 4) {
  const std::size_t at = 6 + 16 * row + field;
  for (std::size_t i = 0; i < bytes; ++i) icon.at(at + i) = std::uint8_t(value >> (8 * i));
  return icon;
}

void PutBigEndian32(Bytes& b, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutChunk(Bytes& png, const char (&type)[5], const Bytes& data) {
  PutBigEndian32(png, std::uint32_t(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  PutBigEndian32(png, Crc32(png.data() + start, png.size() - start));
}

// A width x height 8-bit RGBA PNG, pixels 0xRRGGBBAA top row first, its
// image data one stored (uncompressed) deflate block, each row marked with
// the given filter type (0: none; past 4: no filter there is).
Bytes Png(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& rgba, std::uint8_t filter = 0) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBigEndian32(header, width);
  PutBigEndian32(header, height);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
  PutChunk(png, "IHDR", header);
  Bytes raw;
  for (std::uint32_t y = 0; y < height; ++y) {
    raw.push_back(filter);
    for (std::uint32_t x = 0; x < width; ++x) PutBigEndian32(raw, rgba[y * width + x]);
  }
  Bytes zlib = {0x78, 0x01, 0x01};  // deflate, then the final block, stored
  Put16(zlib, std::uint16_t(raw.size()));
  Put16(zlib, std::uint16_t(~raw.size()));
  zlib.insert(zlib.end(), raw.begin(), raw.end());
  std::uint32_t a = 1, b = 0;  // Adler-32
  for (std::uint8_t byte : raw) a = (a + byte) % 65521, b = (b + a) % 65521;
  PutBigEndian32(zlib, (b << 16) | a);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

// 3 x 2 pixels, every channel of every pixel different, alpha included.
const std::vector<std::uint32_t> PngPixels = {0x10203040, 0x11213141, 0x122232FF, 0x13233300, 0x14243480, 0x15253545};

// A 3 x 2 PNG entry of those pixels, the largest of the icons below.
Bytes SoundPng() { return Png(3, 2, PngPixels); }

// The same, its rows naming a filter that does not exist: bad image data
// in chunks whose checks all pass.
Bytes PngWithBadRows() { return Png(3, 2, PngPixels, 5); }

// 4 x 4 at 32 bits with its colour rows cut to the header and one row.
Bytes DibCutShort() {
  Bytes b;
  for (std::uint32_t v : {40u, 4u, 8u}) Put32(b, v);
  Put16(b, 1);
  Put16(b, 32);
  for (std::uint32_t v : {0u, 0u, 0u, 0u, 0u, 0u}) Put32(b, v);
  b.insert(b.end(), 16, 0x55);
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
      // No entry decodes: refused with what the best by size failed with.
      {"no row inside the file",
       WithRowField(WithRowField(Icon({OnePixel32(255), OnePixel32(255)}), 0, RowOffset, 999), 1, RowByteCount, 999),
       Invalid},
      {"no entry decodes", Icon({DibCutShort(), PngWithBadRows(), pngGarbage}), Invalid},
      {"none decodes, the largest too large to create", Icon({DibCutShort(), EmptyRle8Dib(4097, 4096)}),
       "System Error.  Code: 12.\nCannot allocate memory"},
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

// One garbled row does not spoil the icon: the entry shown is the best of
// those that decode. Each bad entry here would rank first by its size.
// The decoded icon, or nothing after the refusal was reported as a failure.
std::optional<RasterImage> DecodedOrReported(const Bytes& file) {
  try {
    return DecodeIco(file);
  } catch (const Exception& e) {
    ADD_FAILURE() << "refused: " << e.Message();
    return std::nullopt;
  }
}

TEST(IcoFixture, ABadRowGivesWayToTheBestEntryThatDecodes) {
  const Bytes small32 = OnePixel32(255);
  const Bytes wide4 = IconDib(2, 4, {0x11, 0, 0, 0}, {0x40, 0, 0, 0}, {0, 0x00FF00});
  const Bytes large = IconDib(3, 32, Bytes(12, 0x77), {0, 0, 0, 0});
  const Bytes withLarge = Icon({small32, large, wide4});
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"byte count past the file's end", WithRowField(withLarge, 1, RowByteCount, 0x0D0D0D0D)},
      {"byte count 0", WithRowField(withLarge, 1, RowByteCount, 0)},
      {"offset past the file's end", WithRowField(withLarge, 1, RowOffset, 0x0D0D0D0D)},
      {"offset at no picture", WithRowField(withLarge, 1, RowOffset, 0)},
      {"DIB whose pixels are cut short", Icon({small32, DibCutShort(), wide4})},
      {"PNG whose rows are bad", Icon({small32, PngWithBadRows(), wide4})},
      {"entry too large to create", Icon({small32, EmptyRle8Dib(4097, 4096), wide4})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RasterImage> decoded = DecodedOrReported(c.file);
    if (!decoded) continue;
    const RasterImage& image = *decoded;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{0xFF00FF00, 0xFF00FF00}));
    EXPECT_EQ(image.alpha, (std::vector<std::uint8_t>{255, 0}));
  }
}

// A row whose width, height, depth and byte count are nonsense, while the
// data at its offset is a sound PNG: the PNG says its own size and where it
// ends, so it is an entry that decodes and, being the largest, is shown.
// 18 rows, the PNG's in the middle, so that reading on past its byte count
// runs into the entries after it.
TEST(IcoFixture, ARowWithNonsenseFieldsOverASoundPngShowsThePng) {
  std::vector<Bytes> entries;
  for (int i = 0; i < 17; ++i)
    entries.push_back(i % 2 ? OnePixel32(255) : IconDib(2, 4, {0x11, 0, 0, 0}, {0, 0, 0, 0}, {0, 0x0000FF}));
  entries.insert(entries.begin() + 9, SoundPng());
  const std::size_t row = 9;
  // 13 x 13 at 3,328 bits a pixel.
  const Bytes garbled =
      WithRowField(WithRowField(WithRowField(Icon(entries), row, RowWidth, 13, 1), row, RowWidth + 1, 13, 1), row,
                   RowBitCount, 3328, 2);
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"byte count right", garbled},
      {"byte count past the file's end", WithRowField(garbled, row, RowByteCount, 0x0D0D0D0D)},
      {"byte count 0", WithRowField(garbled, row, RowByteCount, 0)},
      {"byte count inside the PNG's header", WithRowField(garbled, row, RowByteCount, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<RasterImage> decoded = DecodedOrReported(c.file);
    if (!decoded) continue;
    const RasterImage& image = *decoded;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    if (image.pixels.size() != PngPixels.size() || image.alpha.size() != PngPixels.size()) continue;
    for (std::size_t i = 0; i < PngPixels.size(); ++i) {
      EXPECT_EQ(image.pixels[i], 0xFF000000u | PngPixels[i] >> 8) << "pixel " << i;
      EXPECT_EQ(image.alpha[i], PngPixels[i] & 0xFF) << "pixel " << i;
    }
  }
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
