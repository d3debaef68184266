// EMF validation: EMR_HEADER (type 1, " EMF" at offset 40, sane nSize,
// nBytes, nRecords and nHandles), then the record walk up to EMR_EOF within
// nBytes. Bytes after nBytes are ignored (some writers pad the file).
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/record_types.h"

#include <algorithm>

namespace pixblock::metafile {

namespace {

constexpr std::size_t MinHeaderSize = 88;  // through szlMillimeters
constexpr std::size_t MicrometersHeaderSize = 108;
constexpr std::uint32_t MinRecordSize = 8;
constexpr std::uint32_t MaxObjects = 65535;  // nHandles is 16 bits

std::uint32_t checked_limit(const RecordView& view) {
  std::uint32_t headerSize = view.u32(4);
  std::uint32_t fileBytes = view.u32(48);
  std::uint32_t recordCount = view.u32(52);
  if (headerSize < MinHeaderSize || headerSize % 4 != 0) refuse();
  if (fileBytes < headerSize || !view.fits(0, fileBytes)) refuse();
  if (recordCount < 2 || recordCount > fileBytes / MinRecordSize) refuse();
  if (view.u16(56) == 0) refuse();  // handle 0 is the file itself
  return fileBytes;
}

void walk_records(Metafile& file, const RecordView& view, std::uint32_t limit) {
  std::size_t offset = 0;
  while (true) {
    if (offset + MinRecordSize > limit) refuse();  // ran out before EMR_EOF
    std::uint32_t type = view.u32(offset);
    std::uint32_t size = view.u32(offset + 4);
    if (size < MinRecordSize || size % 4 != 0 || size > limit - offset) refuse();
    file.records.push_back({static_cast<std::uint32_t>(offset), size, type});
    if (type == EMR_EOF) return;
    offset += size;
  }
}

// Reference-device pixels per 0.01 mm; the micrometre fields, when present,
// are the precise form of the same ratio. A nonsense device falls back to
// 96 pixels per inch rather than refusing a file whose records are sound.
double device_ratio(std::int32_t pixels, std::int32_t millimeters, std::int32_t micrometers) {
  if (pixels > 0 && micrometers > 0) return double(pixels) / (micrometers / 10.0);
  if (pixels > 0 && millimeters > 0) return double(pixels) / (millimeters * 100.0);
  return 96.0 / 2540.0;
}

}  // namespace

void read_emf(Metafile& file, double pixelsPerInch) {
  RecordView view(file.bytes);
  if (!view.fits(0, MinHeaderSize)) refuse();
  std::uint32_t limit = checked_limit(view);
  walk_records(file, view, limit);
  if (file.records.front().type != EMR_HEADER) refuse();
  // rclFrame in 0.01 mm, read edge to edge (right - left) as writers give
  // it: an 11 in page is 27940 wide, which is 1056 pixels at 96 dpi.
  double left = view.i32(24), top = view.i32(28), right = view.i32(32), bottom = view.i32(36);
  file.width = natural_side(right - left, pixelsPerInch, 2540.0);
  file.height = natural_side(bottom - top, pixelsPerInch, 2540.0);
  bool micrometers = view.u32(4) >= MicrometersHeaderSize;
  file.devicePixelsPerHundredthMmX = device_ratio(view.i32(72), view.i32(80), micrometers ? view.i32(100) : 0);
  file.devicePixelsPerHundredthMmY = device_ratio(view.i32(76), view.i32(84), micrometers ? view.i32(104) : 0);
  file.frame = {left * file.devicePixelsPerHundredthMmX, top * file.devicePixelsPerHundredthMmY,
                right * file.devicePixelsPerHundredthMmX, bottom * file.devicePixelsPerHundredthMmY};
  file.handleCount = std::min<std::uint32_t>({view.u16(56), limit / MinRecordSize, MaxObjects});
}

}  // namespace pixblock::metafile
