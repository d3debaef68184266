#include "platform/imaging/bmp/bmp_decoder.h"

#include <algorithm>

#include "platform/imaging/bmp/dib_errors.h"
#include "platform/imaging/bmp/dib_header.h"
#include "platform/imaging/bmp/dib_rle.h"
#include "platform/imaging/bmp/dib_rows.h"
#include "platform/imaging/byte_reader.h"

namespace pixblock {

namespace {

constexpr std::size_t FileHeaderSize = 14;

struct DecodedDib {
  RasterImage image;
  std::vector<std::uint8_t> alpha;  // filled only when asked for and present
  std::size_t pixelsEnd = 0;        // first byte after the pixel data
  bool runLength = false;
  bool streamRanOut = false;  // run-length data without its end-of-bitmap code
  bool topDown = false;
};

RasterImage Allocate(const dib::DibHeader& header) {
  RasterImage image;
  image.width = static_cast<int>(header.width);
  image.height = static_cast<int>(header.height);
  image.pixels.resize(static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height));
  return image;
}

void DecodeRunLength(std::span<const std::uint8_t> dib, const dib::DibHeader& header, DecodedDib& out) {
  // Pixels the stream skips (delta, early end of line or of bitmap) show
  // colour-table entry 0, as when the stream had drawn them with index 0:
  // the picture is opaque, so it needs some colour there, and entry 0 is
  // the one the file itself offers as its background. RLE24, or a table
  // without entry 0: black.
  const std::uint32_t skipped = header.colorTable.empty() ? 0xFF000000u : header.colorTable.front() | 0xFF000000u;
  std::fill(out.image.pixels.begin(), out.image.pixels.end(), skipped);
  out.streamRanOut = !dib::DecodeRle(dib.subspan(header.pixelsOffset), header, out.image.pixels.data());
  out.pixelsEnd = dib.size();
  out.runLength = true;
}

void DecodeUncompressed(std::span<const std::uint8_t> dib, const dib::DibHeader& header, bool wantAlpha,
                        DecodedDib& out) {
  const std::uint64_t stride = dib::RowStride(header.width, header.biBitCount);
  const std::uint64_t bytes = stride * static_cast<std::uint64_t>(header.height);
  const std::size_t available = dib.size() - header.pixelsOffset;
  // biSizeImage is not needed to decode, but one the data cannot hold marks
  // a corrupt header.
  if (bytes > available || header.biSizeImage > available) dib::ThrowInvalidBitmap();

  const bool withAlpha = wantAlpha && header.alpha.mask != 0;
  if (withAlpha) out.alpha.resize(out.image.pixels.size());
  const dib::RowUnpacker unpacker(header);
  const std::size_t width = static_cast<std::size_t>(header.width);
  for (std::int64_t stored = 0; stored < header.height; ++stored) {
    const std::int64_t row = header.topDown ? stored : header.height - 1 - stored;
    const std::uint8_t* source = dib.data() + header.pixelsOffset + stored * stride;
    const std::size_t first = static_cast<std::size_t>(row) * width;
    unpacker.Unpack(source, out.image.pixels.data() + first, withAlpha ? out.alpha.data() + first : nullptr);
  }
  out.pixelsEnd = header.pixelsOffset + static_cast<std::size_t>(bytes);
  out.topDown = header.topDown;
}

// A pixel index past the colour table the file gives: the lookup produced
// MissingColor, which no real entry equals.
void RefuseMissingColors(const dib::DibHeader& header, const RasterImage& image) {
  if (header.colorsGiven >= header.colorTable.size()) return;
  if (std::find(image.pixels.begin(), image.pixels.end(), dib::MissingColor) != image.pixels.end())
    dib::ThrowInvalidBitmap();
}

DecodedDib DecodeDibPixels(std::span<const std::uint8_t> dib, const dib::DibLayoutOptions& options, bool wantAlpha) {
  const dib::DibHeader header = dib::ReadDibHeader(dib, options);
  DecodedDib out;
  out.image = Allocate(header);
  const bool runLength =
      header.compression != dib::Compression::Rgb && header.compression != dib::Compression::Bitfields;
  if (runLength) {
    DecodeRunLength(dib, header, out);
  } else {
    DecodeUncompressed(dib, header, wantAlpha, out);
  }
  RefuseMissingColors(header, out.image);
  return out;
}

// The AND mask after an icon's colour pixels, one byte a pixel.
std::vector<std::uint8_t> ReadAndMask(std::span<const std::uint8_t> dib, const DecodedDib& decoded) {
  const RasterImage& image = decoded.image;
  std::vector<std::uint8_t> mask(image.pixels.size(), 0);
  if (decoded.runLength) return mask;
  const std::uint64_t stride = dib::RowStride(image.width, 1);
  const std::uint64_t rows = std::min<std::uint64_t>((dib.size() - decoded.pixelsEnd) / stride, image.height);
  const std::size_t width = static_cast<std::size_t>(image.width);
  for (std::uint64_t stored = 0; stored < rows; ++stored) {
    const std::uint64_t row = decoded.topDown ? stored : image.height - 1 - stored;
    const std::uint8_t* source = dib.data() + decoded.pixelsEnd + stored * stride;
    std::uint8_t* out = mask.data() + row * width;
    for (std::size_t x = 0; x < width; ++x) out[x] = (source[x / 8] >> (7 - x % 8)) & 1;
  }
  return mask;
}

}  // namespace

RasterImage DecodeBmp(std::span<const std::uint8_t> file) {
  if (file.size() < FileHeaderSize) dib::ThrowReadError();
  if (file[0] != 'B' || file[1] != 'M') dib::ThrowInvalidBitmap();
  // bfOffBits counts from the file's start.
  const std::uint32_t bfSize = ReadU32(file, 2);
  const std::uint32_t bfOffBits = ReadU32(file, 10);
  std::size_t pixelsOffset = 0;
  if (bfOffBits != 0) {
    if (bfOffBits < FileHeaderSize) dib::ThrowInvalidBitmap();
    pixelsOffset = bfOffBits - FileHeaderSize;
  }
  dib::DibLayoutOptions options;
  options.pixelsOffset = pixelsOffset;
  DecodedDib decoded = DecodeDibPixels(file.subspan(FileHeaderSize), options, false);
  // The file is read as it is, not as bfSize says: writers disagree on that
  // field (OS/2 ones store a header size there, others more than they
  // wrote), and uncompressed pixels cut short show it themselves. Only a
  // run-length stream that runs out without its end code cannot tell; there
  // a bfSize past the file's end says the rest was lost.
  if (decoded.streamRanOut && bfSize > file.size()) dib::ThrowInvalidBitmap();
  return std::move(decoded.image);
}

RasterImage DecodeDib(std::span<const std::uint8_t> dib, std::size_t pixelsOffset) {
  dib::DibLayoutOptions options;
  options.pixelsOffset = pixelsOffset;
  return DecodeDibPixels(dib, options, false).image;
}

IconBitmap DecodeIconDib(std::span<const std::uint8_t> dib) {
  dib::DibLayoutOptions options;
  options.heightIncludesMask = true;
  DecodedDib decoded = DecodeDibPixels(dib, options, true);
  IconBitmap icon;
  icon.andMask = ReadAndMask(dib, decoded);
  icon.alphaChannel = std::move(decoded.alpha);
  icon.image = std::move(decoded.image);
  return icon;
}

}  // namespace pixblock
