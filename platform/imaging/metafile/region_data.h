// Region data as the two formats store it, read into exact QRegions: the
// WMF Region Object (scans of left/right pairs) and the EMF RGNDATA block
// (a rectangle list). Each rectangle covers [left, right) x [top, bottom)
// of the file's units; nothing is widened to a bounding box. Data that does
// not add up yields no region at all.
#pragma once

#include <QRegion>
#include <optional>
#include <vector>

#include "platform/imaging/metafile/record_view.h"

namespace pixblock::metafile {

// The union of rectangles, built pairwise so a long list costs
// n log n rectangle merges rather than one growing merge per rectangle.
QRegion RegionUnion(std::vector<QRect> rects);

// The same union for rectangles one pixel high each (a thin outline's
// pixels): sorted, merged along each row and each run of equal rows, and
// handed to the region whole, in n log n steps without a merge of regions.
QRegion RowUnion(std::vector<QRect> rows);

// WMF Region Object at `at`: nextInChain, ObjectType, ObjectCount,
// RegionSize, ScanCount, maxScan, Bounds, then ScanCount scans.
std::optional<QRegion> ReadWmfRegion(const RecordView& r, std::size_t at);

// EMF RGNDATA of `size` bytes at `at`: a 32-byte header (dwSize, iType,
// nCount, nRgnSize, rcBound), then nCount RECTLs.
std::optional<QRegion> ReadRegionData(const RecordView& r, std::size_t at, std::uint64_t size);

}  // namespace pixblock::metafile
