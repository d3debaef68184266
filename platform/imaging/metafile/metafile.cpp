// Chooses the reader by content (the caller has already chosen by extension)
// and holds the checks both formats share.
#include "platform/imaging/metafile/metafile.h"

#include <cmath>
#include <string>

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/raster_image.h"

namespace pixblock {

namespace metafile {

void refuse() { throw EInvalidGraphic(std::string(messages::InvalidMetafile)); }

int natural_side(double length, double pixelsPerInch, double unitsPerInch) {
  if (!(length > 0) || !(unitsPerInch > 0) || !(pixelsPerInch > 0)) refuse();
  double pixels = std::floor(length * pixelsPerInch / unitsPerInch + 0.5);
  if (!(pixels <= MaxPictureSide)) refuse();
  // A box smaller than half a pixel still is a picture: show one pixel.
  return pixels < 1 ? 1 : static_cast<int>(pixels);
}

void check_natural_size(int width, int height) {
  if (std::size_t(width) * std::size_t(height) > MaxPicturePixels) refuse();
}

}  // namespace metafile

namespace {
constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t EmfSignature = 0x464D4520;  // " EMF"
}  // namespace

Metafile read_metafile(std::vector<std::uint8_t> bytes, double pixelsPerInch) {
  Metafile file;
  file.bytes = std::move(bytes);
  metafile::RecordView view(file.bytes);
  if (view.u32(0) == PlaceableKey) {
    file.format = MetafileFormat::Wmf;
    metafile::read_wmf(file, pixelsPerInch);
  } else if (view.u32(0) == 1 && view.u32(40) == EmfSignature) {
    file.format = MetafileFormat::Emf;
    metafile::read_emf(file, pixelsPerInch);
  } else {
    metafile::refuse();
  }
  metafile::check_natural_size(file.width, file.height);
  return file;
}

}  // namespace pixblock
