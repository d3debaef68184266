// TBitmap: a device-independent bitmap file. A file of zero length is an
// empty picture.
#pragma once

#include "platform/imaging/raster_graphic.h"

class TBitmap : public pixblock::RasterGraphic {
 public:
  void LoadFromBytes(std::vector<std::uint8_t> data) override;
};
