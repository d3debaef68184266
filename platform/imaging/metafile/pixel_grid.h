// Geometry rules every fill and the clip path share: how far from the
// target a shape may reach before it is skipped, and GDI's whole-pixel
// device coordinates.
#pragma once

#include <QPainterPath>
#include <cmath>
#include <cstdint>

namespace pixblock::metafile {

// Beyond this many pixels from the target nothing is visible, and Qt's
// integer rectangles would overflow.
inline constexpr double FarAway = 1 << 24;

// Shapes whose coordinates went non-finite or absurd are skipped whole.
inline bool Drawable(const QRectF& r) {
  return std::isfinite(r.left()) && std::isfinite(r.right()) && std::isfinite(r.top()) && std::isfinite(r.bottom()) &&
         std::abs(r.left()) < FarAway && std::abs(r.right()) < FarAway && std::abs(r.top()) < FarAway &&
         std::abs(r.bottom()) < FarAway;
}
inline bool Drawable(const QPainterPath& path) { return Drawable(path.controlPointRect()); }

// std::round of a coordinate within FarAway, without its library call: the
// whole part by truncation to an integer (exact in that range), a step away
// from zero where what is left is at least a half (x less its whole part is
// exact too), and the sign of x kept, so -0.3 rounds to -0 as std::round
// has it. Neither a NaN nor anything out of reach may be given.
inline double RoundInReach(double x) {
  double whole = double(std::int64_t(x));
  if (std::abs(x - whole) >= 0.5) whole += x < 0 ? -1 : 1;
  return std::copysign(whole, x);
}

// Device coordinates are whole pixels: fills then cover the pixels whose
// centres lie inside, and aliased strokes at whole coordinates land on the
// pixel they name (Qt takes the pixel whose square holds the point).
inline QPainterPath OnPixelGrid(const QPainterPath& path) {
  QPainterPath out = path;
  for (int i = 0; i < out.elementCount(); ++i) {
    QPainterPath::Element e = out.elementAt(i);
    out.setElementPositionAt(i, std::round(e.x), std::round(e.y));
  }
  return out;
}

}  // namespace pixblock::metafile
