// A WMF (with placeable header) or EMF file, validated once: the file bytes,
// the format, the natural size in pixels and the record list. Parsing is
// Qt-free; playing is metafile_player.h. Non-placeable WMF is refused, as is
// anything whose headers or record sizes do not add up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/imaging/metafile/record_view.h"

namespace pixblock {

enum class MetafileFormat { Wmf, Emf };

struct MetafileRecord {
  std::uint32_t offset = 0;  // from the start of the file
  std::uint32_t size = 0;    // in bytes, header included
  std::uint32_t type = 0;    // WMF rdFunction or EMF iType
};

// The box the records draw into, in the records' own coordinates: for WMF
// the placeable bounding box in logical units, for EMF rclFrame converted to
// reference-device pixels. Playback maps it onto the natural-size rectangle.
struct MetafileFrame {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

struct Metafile {
  MetafileFormat format = MetafileFormat::Wmf;
  int width = 0;  // natural size in pixels at the resolution given to the reader
  int height = 0;
  MetafileFrame frame;
  // Object-table size the header declares, already capped (see readers).
  std::uint32_t handleCount = 0;
  // WMF placeable header: logical units per inch.
  double unitsPerInch = 0;
  // EMF reference device: pixels per 0.01 mm, for the metric mapping modes.
  double devicePixelsPerHundredthMmX = 96.0 / 2540.0;
  double devicePixelsPerHundredthMmY = 96.0 / 2540.0;
  std::vector<std::uint8_t> bytes;
  std::vector<MetafileRecord> records;  // header and EOF included

  metafile::RecordView RecordView(const MetafileRecord& record) const {
    return metafile::RecordView(std::span<const std::uint8_t>(bytes).subspan(record.offset, record.size));
  }
};

// Validates and takes the bytes; throws EInvalidGraphic("Metafile is not
// valid") for anything that is neither format or does not add up.
// pixelsPerInch is the screen's logical resolution (96 unless told).
Metafile ReadMetafile(std::vector<std::uint8_t> bytes, double pixelsPerInch = 96.0);

namespace metafile {
// The format readers behind ReadMetafile; each fills records, frame and size.
void ReadWmf(Metafile& file, double pixelsPerInch);
void ReadEmf(Metafile& file, double pixelsPerInch);
[[noreturn]] void Refuse();
// Natural size from a length in some unit: round(length * ppi / unitsPerInch),
// at least 1 for a non-empty box; refuses sides over MaxMetafileSide.
int NaturalSide(double length, double pixelsPerInch, double unitsPerInch);
}  // namespace metafile

}  // namespace pixblock
