// The EMF reader checks the file: EMR_HEADER (type 1, " EMF" at offset 40,
// sane nSize, nBytes, nRecords and nHandles), then the record walk up to
// EMR_EOF within nBytes. Bytes after nBytes are ignored (some writers pad the file).
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/record_types.h"

#include <algorithm>
#include <cstdlib>

namespace pixblock::metafile {

namespace {

constexpr std::size_t MinHeaderSize = 88;  // through szlMillimeters
constexpr std::size_t MicrometersHeaderSize = 108;
constexpr std::uint32_t MinRecordSize = 8;
constexpr std::uint32_t MaxObjects = 65535;  // nHandles is 16 bits

std::uint32_t CheckedLimit(const RecordView& view) {
  std::uint32_t headerSize = view.U32(4);
  std::uint32_t fileBytes = view.U32(48);
  std::uint32_t recordCount = view.U32(52);
  if (headerSize < MinHeaderSize || headerSize % 4 != 0) Refuse();
  if (fileBytes < headerSize || !view.Fits(0, fileBytes)) Refuse();
  if (recordCount < 2 || recordCount > fileBytes / MinRecordSize) Refuse();
  if (view.U16(56) == 0) Refuse();  // handle 0 is the file itself
  return fileBytes;
}

void WalkRecords(Metafile& file, const RecordView& view, std::uint32_t limit) {
  std::size_t offset = 0;
  while (true) {
    if (offset + MinRecordSize > limit) Refuse();  // ran out before EMR_EOF
    std::uint32_t type = view.U32(offset);
    std::uint32_t size = view.U32(offset + 4);
    if (size < MinRecordSize || size % 4 != 0 || size > limit - offset) Refuse();
    file.records.push_back({static_cast<std::uint32_t>(offset), size, type});
    if (type == EMR_EOF) return;
    offset += size;
  }
}

// Reference-device pixels per 0.01 mm; the micrometre fields, when present,
// are the precise form of the same length, and are taken only when they are
// that: files converted from WMF carry arbitrary numbers there (6,619 m for a
// 270 mm screen), while their bounds and records follow the millimetres. A
// nonsense device falls back to 96 pixels per inch rather than refusing a
// file whose records are sound.
bool SameLength(std::int32_t millimeters, std::int32_t micrometers) {
  return std::abs(std::int64_t(micrometers) - std::int64_t(millimeters) * 1000) < 1000;
}

double DeviceRatio(std::int32_t pixels, std::int32_t millimeters, std::int32_t micrometers) {
  if (pixels > 0 && micrometers > 0 && (millimeters <= 0 || SameLength(millimeters, micrometers)))
    return double(pixels) / (micrometers / 10.0);
  if (pixels > 0 && millimeters > 0) return double(pixels) / (millimeters * 100.0);
  return 96.0 / 2540.0;
}

}  // namespace

void ReadEmf(Metafile& file, double pixelsPerInch) {
  RecordView view(file.bytes);
  if (!view.Fits(0, MinHeaderSize)) Refuse();
  std::uint32_t limit = CheckedLimit(view);
  WalkRecords(file, view, limit);
  if (file.records.front().type != EMR_HEADER) Refuse();
  // rclFrame in 0.01 mm, read edge to edge (right - left) as writers give
  // it: an 11 in page is 27940 wide, which is 1056 pixels at 96 dpi.
  double left = view.I32(24), top = view.I32(28), right = view.I32(32), bottom = view.I32(36);
  file.width = NaturalSide(right - left, pixelsPerInch, 2540.0);
  file.height = NaturalSide(bottom - top, pixelsPerInch, 2540.0);
  bool micrometers = view.U32(4) >= MicrometersHeaderSize;
  file.devicePixelsPerHundredthMmX = DeviceRatio(view.I32(72), view.I32(80), micrometers ? view.I32(100) : 0);
  file.devicePixelsPerHundredthMmY = DeviceRatio(view.I32(76), view.I32(84), micrometers ? view.I32(104) : 0);
  file.frame = {left * file.devicePixelsPerHundredthMmX, top * file.devicePixelsPerHundredthMmY,
                right * file.devicePixelsPerHundredthMmX, bottom * file.devicePixelsPerHundredthMmY};
  file.handleCount = std::min<std::uint32_t>({view.U16(56), limit / MinRecordSize, MaxObjects});
}

}  // namespace pixblock::metafile
