// The metafiles the playback benchmarks play, written byte by byte: EMF
// records at a 96-dpi reference device, in MM_ANISOTROPIC with ten logical
// units a pixel (as plotting programs write them), on a page of
// PageWidth x PageHeight pixels; the dense ones (as measurement programs
// write them) in MM_TEXT, a logical unit a pixel, on a page of
// DensePageWidth x DensePageHeight.
#pragma once

#include <cstdint>
#include <vector>

#include "bench/test_pictures.h"

namespace pixblock::bench {

inline constexpr int PageWidth = 1600, PageHeight = 1200;
inline constexpr int UnitsPerPixel = 10;
inline constexpr int DensePageWidth = 1280, DensePageHeight = 880;

// A plot of `segments` line segments: curves of 1000 segments across the
// page, each a MOVETOEX then one LINETO a segment, in a one-pixel pen.
Bytes PlotEmf(int segments);
// A damped sine of one MOVETOEX then `segments` LINETO records across
// 1,240 pixels, in a one-pixel pen: at 200,000 a segment advances less
// than a hundredth of a pixel, so most repeat a point or step within a
// column.
Bytes DensePlotEmf(int segments);
// `count` POLYGON16 triangles of 12 x 11 pixels (scatter markers) filled
// with a solid brush under the null pen.
Bytes MarkerEmf(int count);
// `count` POLYLINE16 records of `points` points each, in a one-pixel pen.
Bytes PolylineEmf(int count, int points);
// `count` POLYGON16 triangles filled with a solid brush under the null pen.
Bytes TriangleEmf(int count);
// `count` EXTTEXTOUTW runs of `characters` characters, each with its
// advances, in a 16-pixel face on a transparent background.
Bytes TextEmf(int count, int characters);

}  // namespace pixblock::bench
