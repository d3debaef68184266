#include "platform/imaging/picture_render.h"

#include <new>

#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "platform/imaging/area_scale.h"
#include "platform/imaging/raster_graphic.h"

namespace pixblock {

RenderedPicture::RenderedPicture() = default;
RenderedPicture::RenderedPicture(RenderedPicture&&) noexcept = default;
RenderedPicture& RenderedPicture::operator=(RenderedPicture&&) noexcept = default;
RenderedPicture::~RenderedPicture() = default;

const std::uint32_t* RenderedPicture::Row(int y) const {
  if (surface_) return reinterpret_cast<const std::uint32_t*>(surface_->Image().constScanLine(y));
  return transparent_.pixels.data() + std::size_t(y) * std::size_t(width_);
}

namespace {

// The colour with the alpha in the top byte, where the PNG encoder wants it.
RasterImage WithAlphaOnTop(RasterImage image) {
  for (std::size_t i = 0; i < image.pixels.size(); ++i)
    image.pixels[i] = (image.pixels[i] & 0xFFFFFFu) | std::uint32_t{image.alpha[i]} << 24;
  return image;
}

}  // namespace

RenderedPicture RenderPicture(TGraphic& graphic, int width, int height, std::optional<TColor> ground) {
  RenderedPicture result;
  result.width_ = width;
  result.height_ = height;
  const auto* raster = dynamic_cast<const RasterGraphic*>(&graphic);
  if (!ground && raster && !raster->Image().alpha.empty()) {
    const RasterImage& image = raster->Image();
    const bool natural = width == image.width && height == image.height;
    result.transparent_ = WithAlphaOnTop(
        natural ? image
                : ScaleByArea(raster::ImageRows{image.pixels.data(), image.alpha.data(), image.width, image.height},
                              width, height));
    return result;
  }
  result.surface_ = std::make_unique<Surface>([](const TRect&) {});
  result.surface_->Resize(width, height, ground.value_or(clWhite));
  if (result.surface_->Image().isNull()) throw std::bad_alloc();
  TCanvas canvas(result.surface_.get());
  if (width == graphic.Width() && height == graphic.Height()) canvas.Draw(0, 0, &graphic);
  else canvas.StretchDraw(TRect{0, 0, width, height}, &graphic);
  return result;
}

}  // namespace pixblock
