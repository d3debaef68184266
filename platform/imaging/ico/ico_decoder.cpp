#include "platform/imaging/ico/ico_decoder.h"

#include <algorithm>
#include <vector>

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/bmp/bmp_decoder.h"
#include "platform/imaging/bmp/dib_header.h"
#include "platform/imaging/byte_reader.h"
#include "platform/imaging/decoder_errors.h"
#include "platform/imaging/ico/png_entry.h"

namespace pixblock {

namespace {

constexpr std::size_t DirectoryHeaderSize = 6;
constexpr std::size_t DirectoryEntrySize = 16;
constexpr std::uint16_t TypeIcon = 1;
constexpr std::uint16_t TypeCursor = 2;
// An icon's directory can name at most 256 x 256; entries may be larger than
// they say, but one past 4096 x 4096 is refused as too large to create, as a
// picture past the picture limits is. An RLE entry of a few hundred bytes
// could otherwise declare the whole picture limit and cost its pixels, mask
// and alpha (about 384 MiB) for nothing that shows.
constexpr std::uint64_t MaxIconPixels = std::uint64_t{1} << 24;

struct Entry {
  std::span<const std::uint8_t> data;
  bool png = false;
  std::uint64_t area = 0;
  int depth = 0;
};

std::vector<Entry> ReadDirectory(std::span<const std::uint8_t> file) {
  if (file.size() < DirectoryHeaderSize) throw EReadError(std::string(messages::StreamReadError));
  const std::uint16_t reserved = ReadU16(file, 0);
  const std::uint16_t type = ReadU16(file, 2);
  const std::uint16_t count = ReadU16(file, 4);
  if (reserved != 0 || (type != TypeIcon && type != TypeCursor) || count == 0) ThrowInvalidIcon();
  if (DirectoryHeaderSize + std::size_t{count} * DirectoryEntrySize > file.size()) ThrowInvalidIcon();

  std::vector<Entry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = DirectoryHeaderSize + i * DirectoryEntrySize;
    // The directory's own width, height and depth are often wrong; only
    // where the data lies is taken from it.
    const std::uint64_t size = ReadU32(file, at + 8);
    const std::uint64_t offset = ReadU32(file, at + 12);
    if (size == 0 || offset + size > file.size()) ThrowInvalidIcon();
    entries[i].data = file.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(size));
  }
  return entries;
}

// A DIB entry's size and depth from its header; height counts the mask too.
void MeasureDib(Entry& entry) {
  try {
    dib::DibLayoutOptions options;
    options.heightIncludesMask = true;
    const dib::DibHeader header = dib::ReadDibHeader(entry.data, options);
    entry.area = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    entry.depth = header.biBitCount;
  } catch (const EInvalidGraphic&) {
    ThrowInvalidIcon();
  } catch (const EReadError&) {
    ThrowInvalidIcon();
  }
}

// Fills in the entry's size and depth from its own image header. An entry
// whose header is unreadable spoils the file, and one declaring a size too
// large to create refuses it already here: by its size it would be chosen.
void Measure(Entry& entry) {
  entry.png = icon::IsPng(entry.data);
  if (entry.png) {
    const std::optional<icon::PngSize> size = icon::ReadPngSize(entry.data);
    if (!size) ThrowInvalidIcon();
    entry.area = static_cast<std::uint64_t>(size->width) * static_cast<std::uint64_t>(size->height);
    entry.depth = size->bitsPerPixel;
  } else {
    MeasureDib(entry);
  }
  if (entry.area > MaxIconPixels) ThrowOutOfMemory();
}

const Entry& ChooseEntry(const std::vector<Entry>& entries) {
  const Entry* best = &entries.front();
  for (const Entry& entry : entries) {
    const bool better = entry.area > best->area || (entry.area == best->area && entry.depth > best->depth);
    if (better) best = &entry;  // strictly better only: the first of a tie stays
  }
  return *best;
}

bool AnyNonZero(const std::vector<std::uint8_t>& bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; });
}

// Alpha from the entry's alpha channel where it has a usable one: writers
// of older icons leave those bytes 0 and rely on the AND mask instead.
RasterImage ComposeDibIcon(IconBitmap bitmap) {
  RasterImage image = std::move(bitmap.image);
  if (AnyNonZero(bitmap.alphaChannel)) {
    image.alpha = std::move(bitmap.alphaChannel);
    return image;
  }
  image.alpha.resize(bitmap.andMask.size());
  std::transform(bitmap.andMask.begin(), bitmap.andMask.end(), image.alpha.begin(),
                 [](std::uint8_t transparent) -> std::uint8_t { return transparent ? 0 : 255; });
  return image;
}

RasterImage DecodeEntry(const Entry& entry) {
  if (entry.png) return icon::DecodePng(entry.data);
  try {
    return ComposeDibIcon(DecodeIconDib(entry.data));
  } catch (const EInvalidGraphic&) {
    ThrowInvalidIcon();
  } catch (const EReadError&) {
    ThrowInvalidIcon();
  }
}

}  // namespace

RasterImage DecodeIco(std::span<const std::uint8_t> file) {
  std::vector<Entry> entries = ReadDirectory(file);
  for (Entry& entry : entries) Measure(entry);
  return DecodeEntry(ChooseEntry(entries));
}

}  // namespace pixblock
