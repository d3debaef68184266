// The WMF reader checks the file: the 22-byte placeable header (key,
// checksum, bounding box, units per inch), the 18-byte METAHEADER and the
// record walk up to META_EOF.
// The header's own file-size field is not trusted: real writers get it wrong,
// so the walk is bounded by the bytes actually present.
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/record_types.h"

#include <algorithm>

namespace pixblock::metafile {

namespace {

constexpr std::size_t PlaceableSize = 22;
constexpr std::size_t MetaHeaderSize = 18;
constexpr std::uint32_t MinRecordWords = 3;
// Each object needs a create record of at least 3 words; the table is also
// capped outright so a header cannot ask for more than the format can index.
constexpr std::uint32_t MaxObjects = 65535;

void CheckPlaceable(const RecordView& view) {
  std::uint16_t checksum = 0;
  for (std::size_t word = 0; word < 10; ++word) checksum ^= view.U16(word * 2);
  if (checksum != view.U16(20)) Refuse();
}

void CheckMetaHeader(const RecordView& view) {
  std::uint16_t type = view.U16(PlaceableSize);
  std::uint16_t headerWords = view.U16(PlaceableSize + 2);
  std::uint16_t version = view.U16(PlaceableSize + 4);
  if (type != 1 && type != 2) Refuse();
  if (headerWords != 9) Refuse();
  if (version != 0x100 && version != 0x300) Refuse();
}

void WalkRecords(Metafile& file, const RecordView& view) {
  std::size_t offset = PlaceableSize + MetaHeaderSize;
  while (true) {
    if (!view.Fits(offset, 6)) Refuse();  // ran out before META_EOF
    std::uint32_t words = view.U32(offset);
    std::uint16_t function = view.U16(offset + 4);
    if (words < MinRecordWords || !view.Fits(offset, words, 2)) Refuse();
    std::uint32_t size = words * 2;
    file.records.push_back({static_cast<std::uint32_t>(offset), size, function});
    if (function == META_EOF) return;  // trailing bytes are ignored
    offset += size;
  }
}

}  // namespace

void ReadWmf(Metafile& file, double pixelsPerInch) {
  RecordView view(file.bytes);
  if (!view.Fits(0, PlaceableSize + MetaHeaderSize)) Refuse();
  CheckPlaceable(view);
  CheckMetaHeader(view);
  double left = view.I16(6), top = view.I16(8), right = view.I16(10), bottom = view.I16(12);
  double unitsPerInch = view.U16(14);
  // Edge-to-edge box: right - left units wide, as writers give it (an 11 in
  // page at 2540 units per inch is 27940 wide, not 27941).
  file.width = NaturalSide(right - left, pixelsPerInch, unitsPerInch);
  file.height = NaturalSide(bottom - top, pixelsPerInch, unitsPerInch);
  file.frame = {left, top, right, bottom};
  file.unitsPerInch = unitsPerInch;
  std::uint32_t declared = view.U16(PlaceableSize + 10);
  std::uint32_t affordable = static_cast<std::uint32_t>(file.bytes.size() / (MinRecordWords * 2));
  file.handleCount = std::min({declared, affordable, MaxObjects});
  WalkRecords(file, view);
}

}  // namespace pixblock::metafile
