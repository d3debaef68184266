#include "platform/imaging/ico/ico_decoder.h"

#include <algorithm>
#include <exception>
#include <optional>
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

// Entries that fail may together cost this much (see Work) before the
// rest are passed over: twice what the largest icon's pixels take. So a
// file of thousands of rows pointing at one large entry that fails late
// costs a few decodes, not thousands.
constexpr std::uint64_t FailureBudget = 2 * MaxIconPixels * sizeof(std::uint32_t);

struct Entry {
  std::span<const std::uint8_t> data;
  bool png = false;
  std::uint64_t area = 0;
  int depth = 0;
};

// Where a directory row says its entry lies.
struct Row {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

std::vector<Row> ReadDirectory(std::span<const std::uint8_t> file) {
  if (file.size() < DirectoryHeaderSize) throw EReadError(std::string(messages::StreamReadError));
  const std::uint16_t reserved = ReadU16(file, 0);
  const std::uint16_t type = ReadU16(file, 2);
  const std::uint16_t count = ReadU16(file, 4);
  if (reserved != 0 || (type != TypeIcon && type != TypeCursor) || count == 0) ThrowInvalidIcon();
  if (DirectoryHeaderSize + std::size_t{count} * DirectoryEntrySize > file.size()) ThrowInvalidIcon();

  std::vector<Row> rows(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = DirectoryHeaderSize + i * DirectoryEntrySize;
    // The directory's own width, height and depth are often wrong; only
    // where the data lies is taken from it.
    rows[i].size = ReadU32(file, at + 8);
    rows[i].offset = ReadU32(file, at + 12);
  }
  return rows;
}

// The bytes of a row's entry; none when the row points outside the file or
// into its directory, where no image can lie, which makes it a garbled row,
// not a broken file: the other rows may still hold the picture. A PNG ends where its own chunks say and each chunk is
// checked, so it is read on from its offset whatever byte count the row
// gives; a DIB, whose mask may be cut short, keeps to its row's count.
std::optional<std::span<const std::uint8_t>> EntryData(std::span<const std::uint8_t> file, std::size_t directoryEnd,
                                                       const Row& row) {
  if (row.offset < directoryEnd || row.offset >= file.size()) return std::nullopt;
  const std::span<const std::uint8_t> rest = file.subspan(static_cast<std::size_t>(row.offset));
  if (icon::IsPng(rest)) return rest;
  if (row.size == 0 || row.size > rest.size()) return std::nullopt;
  return rest.first(static_cast<std::size_t>(row.size));
}

// An entry's size and depth from its own image header (a DIB's height
// counts the mask too); nothing when that header cannot be read.
std::optional<Entry> Measure(std::span<const std::uint8_t> data) {
  Entry entry;
  entry.data = data;
  entry.png = icon::IsPng(data);
  if (entry.png) {
    const std::optional<icon::PngSize> size = icon::ReadPngSize(data);
    if (!size) return std::nullopt;
    entry.area = static_cast<std::uint64_t>(size->width) * static_cast<std::uint64_t>(size->height);
    entry.depth = size->bitsPerPixel;
    return entry;
  }
  try {
    dib::DibLayoutOptions options;
    options.heightIncludesMask = true;
    const dib::DibHeader header = dib::ReadDibHeader(data, options);
    entry.area = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    entry.depth = header.biBitCount;
  } catch (const EInvalidGraphic&) {
    return std::nullopt;
  } catch (const EReadError&) {
    return std::nullopt;
  } catch (const EOutOfResources&) {
    // Declared past the picture limits: measured as too large to create.
    entry.area = MaxIconPixels + 1;
  }
  return entry;
}

// The order in which entries are tried: larger first, then deeper; the
// sort is stable, so the first of a tie stays first.
bool RanksBefore(const Entry& a, const Entry& b) { return a.area > b.area || (a.area == b.area && a.depth > b.depth); }

std::vector<Entry> RankedEntries(std::span<const std::uint8_t> file) {
  std::vector<Entry> entries;
  const std::vector<Row> rows = ReadDirectory(file);
  const std::size_t directoryEnd = DirectoryHeaderSize + rows.size() * DirectoryEntrySize;
  for (const Row& row : rows) {
    const std::optional<std::span<const std::uint8_t>> data = EntryData(file, directoryEnd, row);
    if (!data) continue;
    if (std::optional<Entry> entry = Measure(*data)) entries.push_back(*entry);
  }
  std::stable_sort(entries.begin(), entries.end(), RanksBefore);
  return entries;
}

// What trying an entry costs, in bytes: the decoder's own state (libpng's
// and zlib's are tens of KiB), then its pixels, which a decode allocates
// and fills, and its data, which it reads. One too large to create is
// refused before any pixel or byte.
constexpr std::uint64_t WorkPerTry = 64 * 1024;

std::uint64_t Work(const Entry& entry) {
  if (entry.area > MaxIconPixels) return WorkPerTry;
  return WorkPerTry + entry.area * sizeof(std::uint32_t) + entry.data.size();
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
  if (entry.area > MaxIconPixels) ThrowOutOfMemory();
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
  const std::vector<Entry> entries = RankedEntries(file);
  if (entries.empty()) ThrowInvalidIcon();
  // The best entry that decodes is shown; when none does, the file is
  // refused with what the best one failed with.
  std::exception_ptr bestFailure;
  std::uint64_t spent = 0;
  for (const Entry& entry : entries) {
    const std::uint64_t work = Work(entry);
    if (bestFailure && spent + work > FailureBudget) continue;
    try {
      return DecodeEntry(entry);
    } catch (const Exception&) {
      if (!bestFailure) bestFailure = std::current_exception();
      spent += work;
    }
  }
  std::rethrow_exception(bestFailure);
}

}  // namespace pixblock
