// Resampling a raster picture to another size by area: each new pixel is
// the average of the source area it covers, partly covered pixels weighted
// by how much of them it covers. Shrinking keeps every source pixel's share
// (no pixel is dropped); enlarging blends neighbours at the seams.
#pragma once

#include "platform/graphics/raster_ops.h"
#include "platform/imaging/raster_image.h"

namespace pixblock {

// source's rows scaled to width x height (both at least 1). With alpha,
// colours are averaged weighted by their alpha, so a transparent pixel's
// colour does not bleed into its neighbours; the result then has alpha too.
RasterImage ScaleByArea(const raster::ImageRows& source, int width, int height);

}  // namespace pixblock
