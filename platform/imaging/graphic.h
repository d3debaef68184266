// TGraphic: one decoded picture of some format, drawn at its natural size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"
#include "platform/graphics/canvas_graphic.h"

class TGraphic : public TObject, public pixblock::CanvasGraphic {
 public:
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  bool Empty() const override { return Width() <= 0 || Height() <= 0; }
  // Takes a whole file's bytes. Throws the format's error; an object whose
  // load failed is discarded by its caller, never drawn.
  virtual void LoadFromBytes(std::vector<std::uint8_t> data) = 0;
};
