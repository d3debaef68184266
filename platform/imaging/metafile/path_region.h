// The region a path fills, as the clip path records need it, or that a
// stroke of it paints, built inside a given area only: the picture can show no more, and what lies outside is
// never drawn. Qt's QRegion(QPolygon) is not used: on a polygon taller than
// 100,000 pixels it returns an empty region and leaks its edge table, and
// below that it reallocates its rectangle list once per scanline, so a tall
// jagged path costs memory quadratic in its height.
#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRegion>

namespace pixblock::metafile {

// The pixels of area whose centres the path (target pixels, its own fill
// rule) covers, exactly as a fill of the same path paints them.
QRegion FillRegion(const QPainterPath& path, const QRect& area);

// The pixels of area an aliased stroke of the path with pen paints.
QRegion StrokeRegion(const QPainterPath& path, const QPen& pen, const QRect& area);

}  // namespace pixblock::metafile
