// A picture drawn into pixels of its own, away from any window: at its
// natural size exactly as a window's canvas draws it, or fitted to another
// size (a metafile played onto that size, a raster averaged by area).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/color.h"
#include "platform/imaging/graphic.h"
#include "platform/imaging/raster_image.h"

namespace pixblock {

class Surface;

class RenderedPicture {
 public:
  RenderedPicture(RenderedPicture&&) noexcept;
  RenderedPicture& operator=(RenderedPicture&&) noexcept;
  ~RenderedPicture();

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The rows carry the picture's own transparency; otherwise all opaque.
  bool Transparent() const { return !transparent_.pixels.empty(); }
  // width pixels, 0xAARRGGBB.
  const std::uint32_t* Row(int y) const;

 private:
  friend RenderedPicture RenderPicture(TGraphic&, int, int, std::optional<TColor>);
  RenderedPicture();
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<Surface> surface_;  // the drawn picture, opaque
  RasterImage transparent_;           // or the picture with alpha on top
};

// graphic at width x height (each at least 1) on ground. Without a ground a
// picture with transparency (an icon) keeps it, and a metafile is played
// onto white, as on paper. Throws what drawing the picture throws (a JPEG
// decoding error) and std::bad_alloc when the pixels cannot be had.
RenderedPicture RenderPicture(TGraphic& graphic, int width, int height, std::optional<TColor> ground);

}  // namespace pixblock
