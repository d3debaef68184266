// Small bitmaps built byte by byte: one per failure row, and the layouts
// whose mistakes a corpus comparison would not pin to a cause (row order,
// bit order, skipped run-length pixels, icon masks).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "little_endian.h"
#include "platform/core/exception.h"
#include "platform/imaging/bmp/bmp_decoder.h"

namespace pixblock {
namespace {

using testing::Bytes;
using testing::Put16;
using testing::Put32;

// A DIB with a 40-byte info header.
struct Dib {
  std::uint32_t headerSize = 40;  // 64: OS/2 2.x, whose extra fields stay 0
  std::int32_t width = 2;
  std::int32_t height = 2;
  std::uint16_t bitCount = 1;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::uint32_t sizeImage = 0;
  std::int32_t xDensity = 2835, yDensity = 2835;              // pixels a metre
  std::int64_t fileSizeChange = 0;                            // added to the true bfSize
  std::vector<std::uint32_t> masks;                           // after the header, for BI_BITFIELDS
  std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};  // 0x00RRGGBB
  Bytes pixels;

  Bytes Header() const {
    Bytes b;
    for (std::uint32_t v : {headerSize, std::uint32_t(width), std::uint32_t(height)}) Put32(b, v);
    Put16(b, 1);
    Put16(b, bitCount);
    for (std::uint32_t v : {compression, sizeImage, std::uint32_t(xDensity), std::uint32_t(yDensity), colorsUsed, 0u})
      Put32(b, v);
    b.resize(headerSize, 0);
    for (std::uint32_t m : masks) Put32(b, m);
    for (std::uint32_t c : palette) Put32(b, c);
    return b;
  }
  Bytes Whole() const {
    Bytes b = Header();
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
  }
  Bytes File() const {
    const Bytes dib = Whole();
    Bytes b = {'B', 'M'};
    Put32(b, std::uint32_t(std::int64_t(14 + dib.size()) + fileSizeChange));
    Put32(b, 0);
    Put32(b, std::uint32_t(14 + Header().size()));
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
  }
};

std::string Failure(const Bytes& file) {
  try {
    DecodeBmp(file);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "decoded";
}

// 2 x 2, 1 bit: rows padded to 4 bytes.
Dib OneBit() {
  Dib d;
  d.pixels = {0x80, 0, 0, 0, 0x40, 0, 0, 0};
  return d;
}

Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

Bytes WithSignature(Bytes b, char second) {
  b[1] = std::uint8_t(second);
  return b;
}

Dib With(Dib d, void (*change)(Dib&)) {
  change(d);
  return d;
}

// 2 x 2 at 32 bits with four masks (BI_ALPHABITFIELDS), its header's size
// given as 52: a header that holds the colour masks, the alpha mask after it.
Bytes FourMasksAfterA52ByteHeader() {
  Dib d;
  d.bitCount = 32, d.compression = 6, d.palette = {};
  d.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
  d.pixels = Bytes(16, 0x80);
  Bytes file = d.File();
  file[14] = 52;
  return file;
}

const char* const Invalid = "Bitmap image is not valid";
const char* const ReadError = "Stream read error";
const char* const SystemError = "System Error.  Code: 12.\nCannot allocate memory";

struct FailureCase {
  const char* what;
  Bytes file;
  const char* message;
};

TEST(BmpFixture, EachFailureGivesItsMessage) {
  const Bytes good = OneBit().File();
  const FailureCase cases[] = {
      {"empty file", {}, ReadError},
      {"13 bytes", Truncated(good, 13), ReadError},
      {"info header cut short", Truncated(good, 14 + 30), ReadError},
      {"colour table cut short", Truncated(good, 14 + 40 + 6), ReadError},
      {"not BM", WithSignature(good, 'X'), Invalid},
      {"pixels cut short", Truncated(good, good.size() - 1), Invalid},
      {"zero width", With(OneBit(), [](Dib& d) { d.width = 0; }).File(), Invalid},
      {"zero height", With(OneBit(), [](Dib& d) { d.height = 0; }).File(), Invalid},
      {"RLE8 at 4 bits",
       With(OneBit(),
            [](Dib& d) {
              d.bitCount = 4;
              d.compression = 1;
            })
           .File(),
       Invalid},
      {"5 bits a pixel", With(OneBit(), [](Dib& d) { d.bitCount = 5; }).File(), Invalid},
      {"gap in a mask",
       With(OneBit(),
            [](Dib& d) {
              d.bitCount = 16, d.compression = 3, d.palette = {};
              d.masks = {0x7C00, 0x03E0, 0x0015};
            })
           .File(),
       Invalid},
      {"65537 wide",
       With(OneBit(),
            [](Dib& d) {
              d.width = 65537;
              d.height = 1;
            })
           .File(),
       SystemError},
      {"2^26 + 1 pixels",
       With(OneBit(),
            [](Dib& d) {
              d.width = 8193;
              d.height = 8192;
            })
           .File(),
       SystemError},
      // Fields the pixels do not need, holding what no real file holds.
      {"biSizeImage past the file's end", With(OneBit(), [](Dib& d) { d.sizeImage = 9; }).File(), Invalid},
      {"negative density", With(OneBit(), [](Dib& d) { d.yDensity = -1; }).File(), Invalid},
      {"density finer than any device", With(OneBit(), [](Dib& d) { d.xDensity = 10'000'001; }).File(), Invalid},
      {"index past a 1-entry table", With(OneBit(), [](Dib& d) { d.colorsUsed = 1, d.palette = {0xFFFFFF}; }).File(),
       Invalid},
      // Found by fuzzing: the alpha mask was read past the end of the file.
      {"52-byte header, alpha mask after it cut short", Truncated(FourMasksAfterA52ByteHeader(), 14 + 52), ReadError},
  };
  for (const FailureCase& c : cases) EXPECT_EQ(Failure(c.file), c.message) << c.what;
}

Dib Rle8(Bytes stream, std::int32_t height = 2) {
  Dib d;
  d.width = 4;
  d.height = height;
  d.bitCount = 8;
  d.compression = 1;
  d.palette = {0x112233, 0xFF0000, 0x00FF00};
  d.pixels = std::move(stream);
  return d;
}

// 3 x 2 at 32 bits, BI_RGB: every byte of the pixels different, the unused
// fourth byte of each pixel included.
Dib ThirtyTwoBit() {
  Dib d;
  d.width = 3, d.bitCount = 32, d.palette = {};
  for (std::uint8_t b = 1; b <= 24; ++b) d.pixels.push_back(b);
  return d;
}

// Its pixels as they must show, top row (stored last) first.
const std::vector<std::uint32_t> ThirtyTwoBitPixels = {0xFF0F0E0D, 0xFF131211, 0xFF171615,
                                                       0xFF030201, 0xFF070605, 0xFF0B0A09};

// Rows 4 wide of RLE8: bottom red, top green, as two runs of 4.
Bytes Rle8Rows() { return {4, 1, 0, 0, 4, 2}; }

// A file is read as it is, not as long as bfSize says: a bfSize past the
// file's end, as some writers store, leaves every pixel where it belongs.
// The ends of the file that still mean it was cut short are in the table
// below.
TEST(BmpFixture, BfSizePastTheFileEndIsNotRead) {
  constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00;
  struct Case {
    const char* what;
    Bytes file;
    std::vector<std::uint32_t> expected;
  };
  const Bytes rle8WithEnd = [] {
    Bytes stream = Rle8Rows();
    stream.insert(stream.end(), {0, 1});
    return stream;
  }();
  const Case cases[] = {
      // 2,089 bytes over, as a 32-bit file seen in the wild.
      {"32 bits, 2,089 bytes over", With(ThirtyTwoBit(), [](Dib& d) { d.fileSizeChange = 2089; }).File(),
       ThirtyTwoBitPixels},
      {"32 bits, bfSize 0xFFFFFFFF",
       With(ThirtyTwoBit(), [](Dib& d) { d.fileSizeChange = 0xFFFFFFFFll - (14 + 40 + 24); }).File(),
       ThirtyTwoBitPixels},
      {"1 bit, one byte over",
       With(OneBit(), [](Dib& d) { d.fileSizeChange = 1; }).File(),
       {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
      {"RLE8 that ends with its end code",
       With(Rle8(rle8WithEnd), [](Dib& d) { d.fileSizeChange = 100; }).File(),
       {G, G, G, G, R, R, R, R}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      EXPECT_EQ(DecodeBmp(c.file).pixels, c.expected);
    } catch (const Exception& e) {
      ADD_FAILURE() << "refused: " << e.Message();
    }
  }
}

// A file cut short is refused: pixels that are missing show it, and so does
// a run-length stream that runs out where bfSize says more was written.
// (The failure table above cuts files inside their headers and colour
// table; each keeps the bfSize of its whole, as a cut file does.)
TEST(BmpFixture, AFileCutShortIsRefused) {
  const Bytes thirtyTwo = ThirtyTwoBit().File();
  const Bytes rle8 = Rle8(Rle8Rows()).File();  // runs out without its end code
  const FailureCase cases[] = {
      {"32 bits, the last row's last byte missing", Truncated(thirtyTwo, thirtyTwo.size() - 1), Invalid},
      {"32 bits, the last row missing", Truncated(thirtyTwo, thirtyTwo.size() - 12), Invalid},
      {"32 bits, every row missing", Truncated(thirtyTwo, 14 + 40), Invalid},
      {"RLE8 cut before its end code", With(Rle8(Rle8Rows()), [](Dib& d) { d.fileSizeChange = 2; }).File(), Invalid},
      {"RLE8 cut inside its last run", Truncated(rle8, rle8.size() - 1), Invalid},
  };
  for (const FailureCase& c : cases) EXPECT_EQ(Failure(c.file), c.message) << c.what;
  // Where bfSize does not say more was written, a stream without its end
  // code is whole: the pixels it leaves out show colour-table entry 0.
  EXPECT_EQ(Failure(rle8), "decoded");
}

// The narrow side of each rule above: what real writers do still decodes.
TEST(BmpFixture, PlausibleValuesOfUnneededFieldsDecode) {
  const FailureCase cases[] = {
      // OS/2 writers store the header's size as bfSize.
      {"bfSize smaller than the file", With(OneBit(), [](Dib& d) { d.fileSizeChange = -40; }).File(), "decoded"},
      {"bfSize 0", With(OneBit(), [](Dib& d) { d.fileSizeChange = -(14 + 40 + 8 + 8); }).File(), "decoded"},
      {"biSizeImage exactly the pixels", With(OneBit(), [](Dib& d) { d.sizeImage = 8; }).File(), "decoded"},
      {"no density", With(OneBit(), [](Dib& d) { d.xDensity = 0, d.yDensity = 0; }).File(), "decoded"},
      {"density at the bound", With(OneBit(), [](Dib& d) { d.xDensity = 10'000'000, d.yDensity = 10'000'000; }).File(),
       "decoded"},
      // A 1-entry table is fine as long as no pixel uses entry 1.
      {"1-entry table, index 0 only",
       With(OneBit(), [](Dib& d) { d.colorsUsed = 1, d.palette = {0xFFFFFF}, d.pixels = Bytes(8); }).File(), "decoded"},
      {"52-byte header, alpha mask after it", FourMasksAfterA52ByteHeader(), "decoded"},
  };
  for (const FailureCase& c : cases) EXPECT_EQ(Failure(c.file), c.message) << c.what;
}

TEST(BmpFixture, UnknownHeaderSizeIsInvalid) {
  Bytes file = OneBit().File();
  file[14] = 41;
  EXPECT_EQ(Failure(file), Invalid);
}

TEST(BmpFixture, BadRunLengthDataIsInvalid) {
  const FailureCase cases[] = {
      {"absolute run cut short", Rle8({0, 4, 1, 1}).File(), Invalid},
      {"delta above the top", Rle8({0, 2, 0, 3, 0, 1}).File(), Invalid},
      {"rows past the top", Rle8({0, 0, 0, 0, 2, 1, 0, 1}).File(), Invalid},
      {"top-down", Rle8({0, 1}, -2).File(), Invalid},
  };
  for (const FailureCase& c : cases) EXPECT_EQ(Failure(c.file), c.message) << c.what;
}

// A run-length bitmap of width x 2 with the skip colour, red and green.
Dib Rle(std::uint32_t compression, std::int32_t width, Bytes stream) {
  Dib d = Rle8(std::move(stream));
  d.width = width;
  d.compression = compression;
  if (compression == 2) d.bitCount = 4;
  if (compression == 4) d.headerSize = 64, d.bitCount = 24, d.palette = {};  // OS/2 RLE24
  return d;
}

// Writers that pad odd widths encode one pixel past the row's edge; what
// lies past it is dropped. Every stream overruns the top row too, whose
// stray pixels would land at the start of the bottom row in memory, and
// the bottom row, whose stray pixels would land past the buffer's end.
TEST(BmpFixture, RunLengthPixelsPastTheRightEdgeAreDropped) {
  constexpr std::uint32_t skip = 0xFF112233, R = 0xFFFF0000, G = 0xFF00FF00;
  struct Case {
    const char* what;
    Dib dib;
    std::vector<std::uint32_t> expected;  // top row first
  };
  const Case cases[] = {
      {"RLE8 run one past the edge", Rle(1, 3, {4, 1, 0, 0, 4, 2, 0, 1}), {G, G, G, R, R, R}},
      {"RLE8 run far past the edge", Rle(1, 3, {255, 1, 0, 0, 200, 2, 0, 1}), {G, G, G, R, R, R}},
      {"RLE4 run one past the edge", Rle(2, 3, {4, 0x12, 0, 0, 4, 0x21, 0, 1}), {G, R, G, R, G, R}},
      {"RLE24 run one past the edge", Rle(4, 1, {2, 0, 0, 0xFF, 0, 0, 2, 0, 0xFF, 0, 0, 1}), {G, R}},
      // The run's tail reads as end-of-bitmap to a decoder that stops at the
      // edge, which would leave the top row unpainted.
      {"RLE8 absolute run past the edge", Rle(1, 2, {0, 4, 1, 1, 0, 1, 0, 0, 2, 2, 0, 1}), {G, G, R, R}},
      {"RLE4 absolute run past the edge",
       Rle(2, 3, {0, 7, 0x11, 0x10, 0x00, 0x01, 0, 0, 3, 0x22, 0, 1}),
       {G, G, G, R, R, R}},
      // Three pixels, 9 bytes and a pad byte, in a row one pixel wide.
      {"RLE24 absolute run past the edge",
       Rle(4, 1, {0, 3, 0, 0, 0xFF, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0xFF, 0, 0, 1}),
       {G, R}},
      {"absolute run with an odd count past the edge", Rle(1, 1, {0, 3, 1, 0, 1, 0, 0, 0, 1, 2, 0, 1}), {G, R}},
      {"delta past the edge drops the rest of its row",
       Rle(1, 3, {1, 1, 0, 2, 5, 0, 2, 2, 0, 0, 3, 2, 0, 1}),
       {G, G, G, R, skip, skip}},
      {"delta up a row and past the edge",
       Rle(1, 3, {2, 1, 0, 2, 2, 1, 1, 2, 0, 0, 0, 1}),
       {skip, skip, skip, R, R, skip}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RasterImage image;
    ASSERT_NO_THROW(image = DecodeBmp(c.dib.File()));
    EXPECT_EQ(image.pixels, c.expected);
  }
}

TEST(BmpFixture, RowsAreStoredBottomUpUnlessHeightIsNegative) {
  const RasterImage bottomUp = DecodeBmp(OneBit().File());
  EXPECT_EQ(bottomUp.pixels, (std::vector<std::uint32_t>{0xFF000000, 0xFFFFFFFF,  // stored last
                                                         0xFFFFFFFF, 0xFF000000}));
  EXPECT_TRUE(bottomUp.alpha.empty());
  const RasterImage topDown = DecodeBmp(With(OneBit(), [](Dib& d) { d.height = -2; }).File());
  EXPECT_EQ(topDown.pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFFFFFFFF}));
}

TEST(BmpFixture, SkippedRunLengthPixelsShowColourTableEntryZero) {
  // Bottom row: two red, then end of line; top row: delta right 2, one green.
  const RasterImage image = DecodeBmp(Rle8({2, 1, 0, 0, 0, 2, 2, 0, 1, 2, 0, 1}).File());
  const std::uint32_t skip = 0xFF112233, red = 0xFFFF0000, green = 0xFF00FF00;
  EXPECT_EQ(image.pixels, (std::vector<std::uint32_t>{skip, skip, green, skip, red, red, skip, skip}));
}

TEST(BmpFixture, FieldsAreScaledToFullRange) {
  // 5-5-5: white must be 255, not 248; 565: half green 32/63 -> 130.
  Dib d = OneBit();
  d.width = 2, d.height = 1, d.bitCount = 16, d.compression = 3, d.palette = {};
  d.masks = {0xF800, 0x07E0, 0x001F};
  d.pixels = {0xFF, 0xFF, 0x00, 0x04};
  EXPECT_EQ(DecodeBmp(d.File()).pixels, (std::vector<std::uint32_t>{0xFFFFFFFF, 0xFF008200}));
}

TEST(BmpFixture, TwentyFourBitPixelsTakeTheirOwnThreeBytesAtEveryWidth) {
  // Blue, green, red a pixel, every byte different; rows padded with 0xEE,
  // which no pixel holds. Widths whose rows need no padding (4, 8, ...) end
  // the file on the last pixel's red byte; the widths go past several steps
  // of four pixels and every remainder after them.
  for (int width = 1; width <= 21; ++width) {
    Dib d = OneBit();
    d.width = width, d.height = 2, d.bitCount = 24, d.palette = {}, d.pixels = {};
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(2 * width));
    std::uint8_t next = 1;  // 2 x 21 pixels of 3 bytes stay below 0xEE
    for (int stored = 0; stored < 2; ++stored) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t blue = next++, green = next++, red = next++;
        d.pixels.insert(d.pixels.end(), {blue, green, red});
        expected[static_cast<std::size_t>((1 - stored) * width + x)] =
            0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
      }
      while (d.pixels.size() % 4 != 0) d.pixels.push_back(0xEE);
    }
    EXPECT_EQ(DecodeBmp(d.File()).pixels, expected) << "width " << width;
  }
}

TEST(BmpFixture, PixelsOffsetSkipsAGapAndShortensAnUncountedTable) {
  Dib d = OneBit();
  Bytes dib = d.Header();
  dib.insert(dib.end(), 3, 0xEE);  // gap after the colour table
  const std::size_t offset = dib.size();
  dib.insert(dib.end(), d.pixels.begin(), d.pixels.end());
  EXPECT_EQ(DecodeDib(dib, offset).pixels, DecodeBmp(d.File()).pixels);

  // An offset inside the implied table shortens it to entry 0: pixels
  // that use only entry 0 decode, one that uses the missing entry 1 is
  // refused like any index past the table.
  Dib shortTable = OneBit();
  shortTable.palette = {0x0000FF};
  const auto decodeWith = [&shortTable](const Bytes& pixels) {
    Bytes dib = shortTable.Header();
    const std::size_t offset = dib.size();
    dib.insert(dib.end(), pixels.begin(), pixels.end());
    return DecodeDib(dib, offset);
  };
  EXPECT_EQ(decodeWith(Bytes(8)).pixels, (std::vector<std::uint32_t>(4, 0xFF0000FF)));
  EXPECT_THROW(decodeWith(shortTable.pixels), EInvalidGraphic);
}

TEST(BmpFixture, IconDibSplitsColourAlphaAndMask) {
  // 2 x 1 at 32 bits: the header's height counts colour and mask rows.
  Dib d;
  d.width = 2, d.height = 2, d.bitCount = 32, d.palette = {};
  d.pixels = {0x10, 0x20, 0x30, 0x80, 0x01, 0x02, 0x03, 0x00,  // colour row
              0x40, 0,    0,    0};                            // mask: second pixel set
  const IconBitmap icon = DecodeIconDib(d.Whole());
  EXPECT_EQ(icon.image.width, 2);
  EXPECT_EQ(icon.image.height, 1);
  EXPECT_EQ(icon.image.pixels, (std::vector<std::uint32_t>{0xFF302010, 0xFF030201}));
  EXPECT_TRUE(icon.image.alpha.empty());
  EXPECT_EQ(icon.alphaChannel, (std::vector<std::uint8_t>{0x80, 0x00}));
  EXPECT_EQ(icon.andMask, (std::vector<std::uint8_t>{0, 1}));

  // A mask cut short leaves its rows opaque.
  Bytes cut = d.Whole();
  cut.resize(cut.size() - 4);
  EXPECT_EQ(DecodeIconDib(cut).andMask, (std::vector<std::uint8_t>{0, 0}));
}

}  // namespace
}  // namespace pixblock
