// WMF validation: the 22-byte placeable header (key, checksum, bounding box,
// units per inch), the 18-byte METAHEADER and the record walk up to META_EOF.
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

void check_placeable(const RecordView& view) {
  std::uint16_t checksum = 0;
  for (std::size_t word = 0; word < 10; ++word) checksum ^= view.u16(word * 2);
  if (checksum != view.u16(20)) refuse();
}

void check_meta_header(const RecordView& view) {
  std::uint16_t type = view.u16(PlaceableSize);
  std::uint16_t headerWords = view.u16(PlaceableSize + 2);
  std::uint16_t version = view.u16(PlaceableSize + 4);
  if (type != 1 && type != 2) refuse();
  if (headerWords != 9) refuse();
  if (version != 0x100 && version != 0x300) refuse();
}

void walk_records(Metafile& file, const RecordView& view) {
  std::size_t offset = PlaceableSize + MetaHeaderSize;
  while (true) {
    if (!view.fits(offset, 6)) refuse();  // ran out before META_EOF
    std::uint32_t words = view.u32(offset);
    std::uint16_t function = view.u16(offset + 4);
    if (words < MinRecordWords || !view.fits(offset, words, 2)) refuse();
    std::uint32_t size = words * 2;
    file.records.push_back({static_cast<std::uint32_t>(offset), size, function});
    if (function == META_EOF) return;  // trailing bytes are ignored
    offset += size;
  }
}

}  // namespace

void read_wmf(Metafile& file, double pixelsPerInch) {
  RecordView view(file.bytes);
  if (!view.fits(0, PlaceableSize + MetaHeaderSize)) refuse();
  check_placeable(view);
  check_meta_header(view);
  double left = view.i16(6), top = view.i16(8), right = view.i16(10), bottom = view.i16(12);
  double unitsPerInch = view.u16(14);
  // Edge-to-edge box: right - left units wide, as writers give it (an 11 in
  // page at 2540 units per inch is 27940 wide, not 27941).
  file.width = natural_side(right - left, pixelsPerInch, unitsPerInch);
  file.height = natural_side(bottom - top, pixelsPerInch, unitsPerInch);
  file.frame = {left, top, right, bottom};
  file.unitsPerInch = unitsPerInch;
  std::uint32_t declared = view.u16(PlaceableSize + 10);
  std::uint32_t affordable = static_cast<std::uint32_t>(file.bytes.size() / (MinRecordWords * 2));
  file.handleCount = std::min({declared, affordable, MaxObjects});
  walk_records(file, view);
}

}  // namespace pixblock::metafile
