// Chooses the reader by content (the caller has already chosen by extension)
// and holds the checks both formats share.
#include "platform/imaging/metafile/metafile.h"

#include <cmath>
#include <string>

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/picture_limits.h"

namespace pixblock {

namespace metafile {

void Refuse() { throw EInvalidGraphic(std::string(messages::InvalidMetafile)); }

int NaturalSide(double length, double pixelsPerInch, double unitsPerInch) {
  if (!(length > 0) || !(unitsPerInch > 0) || !(pixelsPerInch > 0)) Refuse();
  double pixels = std::floor(length * pixelsPerInch / unitsPerInch + 0.5);
  if (!(pixels <= MaxMetafileSide)) Refuse();
  // A box smaller than half a pixel still is a picture: show one pixel.
  return pixels < 1 ? 1 : static_cast<int>(pixels);
}

}  // namespace metafile

namespace {
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t EmfSignature = 0x464D4520;  // " EMF"
}  // namespace

Metafile ReadMetafile(std::vector<std::uint8_t> bytes, double pixelsPerInch) {
  Metafile file;
  file.bytes = std::move(bytes);
  metafile::RecordView view(file.bytes);
  if (view.U32(0) == PlaceableKey) {
    file.format = MetafileFormat::Wmf;
    metafile::ReadWmf(file, pixelsPerInch);
  } else if (view.U32(0) == 1 && view.U32(40) == EmfSignature) {
    file.format = MetafileFormat::Emf;
    metafile::ReadEmf(file, pixelsPerInch);
  } else {
    metafile::Refuse();
  }
  return file;
}

}  // namespace pixblock
