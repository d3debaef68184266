#include "platform/imaging/bmp/dib_header.h"

#include <algorithm>
#include <bit>

#include "platform/imaging/bmp/dib_errors.h"
#include "platform/imaging/byte_reader.h"
#include "platform/imaging/decoder_errors.h"

namespace pixblock::dib {

namespace {

constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;

// The raw biCompression values.
constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
constexpr std::uint32_t BI_BITFIELDS = 3;  // OS/2 2.x: Huffman 1D
constexpr std::uint32_t BI_JPEG = 4;       // OS/2 2.x: RLE24
constexpr std::uint32_t BI_ALPHABITFIELDS = 6;

bool IsKnownHeaderSize(std::uint32_t size) {
  switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124: return true;
    default: return false;
  }
}

bool IsOs2Version2(std::uint32_t size) { return size == 16 || size == 64; }

// The fields every header has, in the two layouts they come in.
struct BasicFields {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bitCount = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t colorsUsed = 0;
  std::uint32_t sizeImage = 0;
  std::int32_t xPelsPerMeter = 0;
  std::int32_t yPelsPerMeter = 0;
};

BasicFields ReadBasicFields(std::span<const std::uint8_t> dib, std::uint32_t biSize) {
  BasicFields f;
  if (biSize == CoreHeaderSize) {
    f.width = ReadU16(dib, 4);
    f.height = ReadU16(dib, 6);
    f.planes = ReadU16(dib, 8);
    f.bitCount = ReadU16(dib, 10);
    return f;
  }
  f.width = ReadS32(dib, 4);
  f.height = ReadS32(dib, 8);
  f.planes = ReadU16(dib, 12);
  f.bitCount = ReadU16(dib, 14);
  // The short OS/2 2.x header ends here; its missing fields are 0.
  if (biSize >= 20) f.compression = ReadU32(dib, 16);
  if (biSize >= 24) f.sizeImage = ReadU32(dib, 20);
  if (biSize >= 32) {
    f.xPelsPerMeter = ReadS32(dib, 24);
    f.yPelsPerMeter = ReadS32(dib, 28);
  }
  if (biSize >= 36) f.colorsUsed = ReadU32(dib, 32);
  return f;
}

bool IsUncompressedBitCount(int bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

Compression CheckCompression(const BasicFields& f, std::uint32_t biSize) {
  const int bits = f.bitCount;
  switch (f.compression) {
    case BI_RGB:
      if (IsUncompressedBitCount(bits)) return Compression::Rgb;
      break;
    case BI_RLE8:
      if (bits == 8) return Compression::Rle8;
      break;
    case BI_RLE4:
      if (bits == 4) return Compression::Rle4;
      break;
    case BI_BITFIELDS:
      if (!IsOs2Version2(biSize) && (bits == 16 || bits == 32)) return Compression::Bitfields;
      break;
    case BI_JPEG:
      if (IsOs2Version2(biSize) && bits == 24) return Compression::Rle24;
      break;
    case BI_ALPHABITFIELDS:
      if (bits == 16 || bits == 32) return Compression::Bitfields;
      break;
    default: break;
  }
  ThrowInvalidBitmap();
}

ChannelMask MakeMask(std::uint32_t mask, int bitCount, bool mayBeEmpty) {
  ChannelMask m;
  m.mask = mask;
  if (mask == 0) {
    // A colour channel without bits has no defined meaning.
    if (!mayBeEmpty) ThrowInvalidBitmap();
    return m;
  }
  m.shift = std::countr_zero(mask);
  m.bits = std::popcount(mask);
  const bool contiguous = std::countr_one(mask >> m.shift) == m.bits;
  const bool fitsPixel = bitCount == 32 || (mask >> bitCount) == 0;
  if (!contiguous || !fitsPixel) ThrowInvalidBitmap();
  return m;
}

// Reads the masks and returns where the colour table starts.
std::size_t ReadMasks(std::span<const std::uint8_t> dib, const BasicFields& f, std::uint32_t biSize, DibHeader& h) {
  const int bits = h.biBitCount;
  if (h.compression != Compression::Bitfields) {
    // The defaults: 5-5-5 for 16 bits, 8-8-8 with the top byte as alpha
    // (used only by icons) for 32 bits.
    if (bits == 16) {
      h.red = MakeMask(0x7C00, bits, false);
      h.green = MakeMask(0x03E0, bits, false);
      h.blue = MakeMask(0x001F, bits, false);
    } else if (bits == 32) {
      h.red = MakeMask(0x00FF0000, bits, false);
      h.green = MakeMask(0x0000FF00, bits, false);
      h.blue = MakeMask(0x000000FF, bits, false);
      h.alpha = MakeMask(0xFF000000, bits, true);
    }
    return biSize;
  }
  // An info header of 40 bytes is followed by the masks; later versions
  // carry them inside the header.
  const bool withAlpha = f.compression == BI_ALPHABITFIELDS || biSize >= 56;
  const std::size_t maskBytes = withAlpha ? 16 : 12;
  // The masks the header does not hold follow it: all of them after an info
  // header, the alpha mask after a 52-byte one that names four.
  const std::size_t tableStart = std::max<std::size_t>(biSize, InfoHeaderSize + maskBytes);
  if (dib.size() < tableStart) ThrowReadError();
  h.red = MakeMask(ReadU32(dib, 40), bits, false);
  h.green = MakeMask(ReadU32(dib, 44), bits, false);
  h.blue = MakeMask(ReadU32(dib, 48), bits, false);
  if (withAlpha) h.alpha = MakeMask(ReadU32(dib, 52), bits, true);
  return tableStart;
}

void CheckDimensions(const BasicFields& f, const DibLayoutOptions& options, DibHeader& h) {
  if (f.width <= 0 || f.height == 0 || f.planes != 1) ThrowInvalidBitmap();
  h.width = f.width;
  h.topDown = f.height < 0;
  h.height = h.topDown ? -f.height : f.height;
  // Run-length data is always stored bottom-up.
  const bool compressed = h.compression != Compression::Rgb && h.compression != Compression::Bitfields;
  if (h.topDown && compressed) ThrowInvalidBitmap();
  if (options.heightIncludesMask) h.height /= 2;
  if (h.height == 0) ThrowInvalidBitmap();
  RefuseOversized(h.width, h.height);
}

// Densities play no part in the pixels, but one that is negative or finer
// than any device records means a corrupt header. The bound, 10,000,000
// pixels a metre (254,000 dpi, 0.1 micrometre a pixel), lies beyond the
// finest scanner or printer and at the limit of what a light microscope
// resolves; 0 means "not given".
constexpr std::int32_t MaxPelsPerMeter = 10'000'000;

void CheckDensity(const BasicFields& f) {
  const auto plausible = [](std::int32_t d) { return d >= 0 && d <= MaxPelsPerMeter; };
  if (!plausible(f.xPelsPerMeter) || !plausible(f.yPelsPerMeter)) ThrowInvalidBitmap();
}

// Reads the colour table at tableStart and decides where the pixels start.
void ReadColorTable(std::span<const std::uint8_t> dib, const BasicFields& f, std::size_t tableStart,
                    const DibLayoutOptions& options, DibHeader& h) {
  const std::size_t entrySize = h.biSize == CoreHeaderSize ? 3 : 4;
  const bool indexed = h.biBitCount <= 8;
  const std::uint64_t implied = indexed ? (std::uint64_t{1} << h.biBitCount) : 0;
  std::uint64_t entries = f.colorsUsed != 0 ? f.colorsUsed : implied;
  if (tableStart > dib.size()) ThrowReadError();
  const std::size_t room = dib.size() - tableStart;
  if (f.colorsUsed == 0 && options.pixelsOffset != 0) {
    // Without a count, the pixels' offset may say the table is shorter
    // than its full size, as some OS/2 writers do.
    if (options.pixelsOffset < tableStart) ThrowInvalidBitmap();
    entries = std::min<std::uint64_t>(entries, (options.pixelsOffset - tableStart) / entrySize);
  }
  const std::uint64_t tableBytes = entries * entrySize;  // entries < 2^32: no overflow
  if (tableBytes > room) ThrowReadError();

  if (indexed) {
    h.colorTable.assign(static_cast<std::size_t>(implied), MissingColor);
    const std::size_t used = static_cast<std::size_t>(std::min(entries, implied));
    h.colorsGiven = used;
    for (std::size_t i = 0; i < used; ++i) {
      const std::size_t at = tableStart + i * entrySize;
      h.colorTable[i] = 0xFF000000u | (std::uint32_t{dib[at + 2]} << 16) | (std::uint32_t{dib[at + 1]} << 8) | dib[at];
    }
  }
  h.pixelsOffset = options.pixelsOffset != 0 ? options.pixelsOffset : tableStart + static_cast<std::size_t>(tableBytes);
  if (h.pixelsOffset < tableStart || h.pixelsOffset > dib.size()) ThrowInvalidBitmap();
}

}  // namespace

DibHeader ReadDibHeader(std::span<const std::uint8_t> dib, const DibLayoutOptions& options) {
  if (dib.size() < 4) ThrowReadError();
  DibHeader h;
  h.biSize = ReadU32(dib, 0);
  if (!IsKnownHeaderSize(h.biSize)) ThrowInvalidBitmap();
  if (dib.size() < h.biSize) ThrowReadError();

  const BasicFields fields = ReadBasicFields(dib, h.biSize);
  h.biBitCount = fields.bitCount;
  h.compression = CheckCompression(fields, h.biSize);
  CheckDimensions(fields, options, h);
  CheckDensity(fields);
  h.biSizeImage = fields.sizeImage;
  const std::size_t tableStart = ReadMasks(dib, fields, h.biSize, h);
  ReadColorTable(dib, fields, tableStart, options, h);
  return h;
}

}  // namespace pixblock::dib
