// TIcon: an icon file, drawn with its transparency.
#pragma once

#include "platform/imaging/raster_graphic.h"

class TIcon : public pixblock::RasterGraphic {
 public:
  void LoadFromBytes(std::vector<std::uint8_t> data) override;
};
