// The drawing half of metafile playback, shared by the WMF and EMF players:
// a device context on a QPainter, with one small group of operations per
// record family. The players decode records into these calls; everything
// here takes logical coordinates and draws in target pixels with the
// painter's own transform left at identity, so pen widths, text sizes and
// GDI's "right and bottom edges excluded" rule are decided here, once.
// Leaves out: ROP3 codes beyond the common ones outside MaskBlt, EMF+ records,
// flood fills.
#pragma once

#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/imaging/metafile/device_context.h"
#include "platform/imaging/raster_image.h"

namespace pixblock::metafile {

// What a text record asks for, in logical units.
struct TextRun {
  QPointF reference;
  QString text;
  std::vector<double> advances;  // per character; empty when the record has none
  std::uint32_t options = 0;     // ETO_OPAQUE 2, ETO_CLIPPED 4
  std::optional<QRectF> rectangle;
};

// A block transfer: destination in logical units (width/height may be
// negative to mirror), the source rectangle in the DIB's pixels (top-down).
struct BitmapBlit {
  QRectF destination;
  QRect source;
  std::uint32_t rop = 0x00CC0020;  // SRCCOPY
  std::span<const std::uint8_t> dib;
  std::size_t pixelsOffset = 0;  // inside dib; 0 when the bits follow the colour table
  // StretchDIBits and SetDIBitsToDevice count source rows from the bottom of
  // a bottom-up DIB; blits from a bitmap count them from the top.
  bool sourceFromBottom = false;
  // SetDIBitsToDevice: the extents are device pixels and the DIB's pixels
  // land one to one on them, wherever the source rectangle puts them.
  bool unstretched = false;
  // WMF BitBlt and StretchBlt: dib holds a Bitmap16, not a DIB.
  bool bitmap16 = false;
};

// The monochrome bitmap of MaskBlt and PlgBlt, read from origin on; an
// empty dib is no mask.
struct BlitMask {
  std::span<const std::uint8_t> dib;
  std::size_t pixelsOffset = 0;
  QPoint origin;
};

// The target pixels a blit writes: its destination box (target pixels)
// with its mirroring, and the part of it that is visible and not clipped.
struct BlitArea {
  QRect box, area;
  bool mirrorX = false, mirrorY = false;
};

// A GradientFill vertex: logical position, 16 bits a channel.
struct GradientVertex {
  QPointF point;
  std::uint16_t red = 0, green = 0, blue = 0;
};

class GdiDevice {
 public:
  // deviceToTarget maps the players' device space onto target pixels;
  // baseClip (target pixels) bounds every drawing; visible is the part of
  // the target the picture covers, whatever the clip, and bounds what any
  // record may cost (clip paths, bitmaps).
  GdiDevice(QPainter& painter, const QTransform& deviceToTarget, const QRegion& baseClip, const QRect& visible,
            std::uint32_t objectSlots);

  DeviceContext& context() { return dc_; }

  // mapping (gdi_mapping.cpp)
  void set_map_mode(std::uint32_t mode, QPointF devicePixelsPerHundredthMm);
  void set_window_org(QPointF p) { dc_.windowOrg = p; }
  void set_window_ext(QPointF e);
  void set_viewport_org(QPointF p) { dc_.viewportOrg = p; }
  void set_viewport_ext(QPointF e);
  void offset_window_org(QPointF d) { dc_.windowOrg += d; }
  void offset_viewport_org(QPointF d) { dc_.viewportOrg += d; }
  void scale_window_ext(double xNum, double xDenom, double yNum, double yDenom);
  void scale_viewport_ext(double xNum, double xDenom, double yNum, double yDenom);
  void set_world_transform(const QTransform& t);
  void modify_world_transform(const QTransform& t, std::uint32_t mode);
  QTransform logical_to_target() const;

  // objects (gdi_objects.cpp)
  void create_object(GdiObject object);                       // WMF: lowest free slot
  void create_object(std::uint32_t index, GdiObject object);  // EMF: given slot
  void select_object(std::uint32_t index);
  void select_stock_object(std::uint32_t stock);
  void delete_object(std::uint32_t index);
  const GdiObject* object(std::uint32_t index) const;
  // The brush at index, stock brushes included; none for anything else.
  std::optional<GdiBrush> brush_object(std::uint32_t index) const;

  // state (gdi_state.cpp)
  void save();
  void restore(std::int32_t which);

  // shapes (gdi_shapes.cpp)
  void move_to(QPointF p);
  void line_to(QPointF p);
  void rectangle(QRectF box);
  void round_rectangle(QRectF box, QSizeF corner);
  void ellipse(QRectF box);
  enum class ArcKind { Arc, ArcTo, Chord, Pie };
  void arc(ArcKind kind, QRectF box, QPointF start, QPointF end);
  // A line from the current position, then a circular arc; angles in
  // degrees, counter-clockwise from the x axis.
  void angle_arc(QPointF center, double radius, double startDegrees, double sweepDegrees);
  void polyline(const QPolygonF& points);
  void polyline_to(const QPolygonF& points);
  void polygon(const QPolygonF& points);
  void poly_polygon(const std::vector<QPolygonF>& polygons);
  void poly_polyline(const std::vector<QPolygonF>& polylines);
  void poly_bezier(const QPolygonF& points);
  void poly_bezier_to(const QPolygonF& points);
  // PolyDraw: each point with its PT_* type, from the current position.
  void poly_draw(const QPolygonF& points, std::span<const std::uint8_t> types);
  void set_pixel(QPointF p, TColor color);
  void fill_rectangle(QRectF box, std::uint32_t rop);  // PatBlt and source-less blits

  // paths (gdi_paths.cpp)
  void begin_path();
  void end_path() { pathOpen_ = false; }
  void close_figure();
  void abort_path();
  void fill_path();
  void stroke_path();
  void stroke_and_fill_path();
  void widen_path();
  void select_clip_path(std::uint32_t mode);

  // clipping (gdi_clipping.cpp)
  void intersect_clip_rect(QRectF box);
  void exclude_clip_rect(QRectF box);
  void offset_clip(QPointF delta);
  void reset_clip();
  // A region in device units (EMF region data) combined by RGN_* mode.
  void select_clip_device_region(const QRegion& device, std::uint32_t mode);
  void select_clip_logical_region(const QRegion& logical);  // WMF: a region object becomes the clip

  // regions (gdi_regions.cpp); regions in logical units
  void fill_rgn(const QRegion& logical, const GdiBrush& brush);
  void frame_rgn(const QRegion& logical, const GdiBrush& brush, QSizeF strokeLogical);
  void invert_rgn(const QRegion& logical);
  void paint_rgn(const QRegion& logical) { fill_rgn(logical, dc_.brush); }

  // text (gdi_text.cpp)
  void text_out(const TextRun& run);

  // bitmaps (gdi_bitmaps.cpp)
  void draw_bitmap(const BitmapBlit& blit);
  std::optional<QImage> decode_pattern(std::span<const std::uint8_t> dib, std::size_t pixelsOffset);

  // blits that combine pixel by pixel (gdi_pixel_blits.cpp)
  void alpha_blend(const BitmapBlit& blit, std::uint32_t blendFunction);
  void transparent_blit(const BitmapBlit& blit, TColor transparent);
  void mask_blit(const BitmapBlit& blit, const BlitMask& mask);  // blit.rop is the ROP4
  // corners: where the source's top-left, top-right and bottom-left go.
  void parallelogram_blit(const BitmapBlit& blit, const QPolygonF& corners, const BlitMask& mask);

  // gradients (gdi_gradients.cpp)
  void gradient_rectangle(const GradientVertex& from, const GradientVertex& to, bool vertical);
  void gradient_triangle(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c);

 private:
  // Shared drawing core (gdi_draw.cpp).
  void draw(const QPainterPath& targetFill, const QPainterPath& targetStroke, bool fill, bool stroke);
  void draw_logical(const QPainterPath& logicalPath, bool fill, bool stroke);
  bool setup_rop();
  QPen target_pen() const;
  QBrush target_brush() const;
  double target_scale() const;
  bool axis_aligned() const;
  QRectF target_box(QRectF logicalBox) const;  // normalised, rounded to pixels
  void apply_clip();
  QRegion painted_clip() const;  // what the painter clips to: the caller's clip and the metafile's
  QRegion target_region(const QRegion& logical) const;
  QRegion mapped_region(const QRegion& region, const QTransform& toTarget) const;
  void fill_target_region(const QRegion& target, const GdiBrush& brush);
  void combine_clip(const QRegion& region, std::uint32_t mode);
  QRegion current_clip() const;
  // Adds a figure to the open path, or draws it.
  void emit_shape(const QPainterPath& logicalPath, bool fill, bool stroke);
  void emit_open_figure(const QPolygonF& logicalPoints, bool fromCurrent, bool bezier);
  // A line from the current position to the figure's start, then the figure
  // (an open curve); the current position moves to its end.
  void emit_from_current(const QPainterPath& logicalFigure);
  // Adds a figure (target pixels) to the open path, continuing its current
  // figure when the new one starts where that ends.
  void append_to_path(const QPainterPath& targetFigure);
  // A record's DIB, decoded when its declared size is within the limits.
  std::optional<RasterImage> decode_within_limits(std::span<const std::uint8_t> dib, std::size_t pixelsOffset);
  bool admit_decode(std::uint64_t pixels);  // counts pixels against the limits
  // The blit's source rectangle of its bitmap: Format_ARGB32 holding the
  // stored top byte when keepAlpha is set and the DIB has 32-bit pixels,
  // else Format_RGB32. target, when given, receives where the pixels land
  // unstretched (target pixels).
  std::optional<QImage> blit_source(const BitmapBlit& blit, bool keepAlpha, QRectF* target);
  // Per-pixel blits (gdi_pixel_blits.cpp): where they write, and the pixels
  // they read back.
  std::optional<BlitArea> blit_area(QRectF logicalDestination) const;
  QImage* target_image() const;

  QPainter& painter_;
  QTransform deviceToTarget_;
  QRegion baseClip_;
  QRect visible_;
  std::uint64_t dibPixelsDecoded_ = 0;  // over the whole playback
  DeviceContext dc_;
  std::vector<DeviceContext> saved_;
  std::vector<GdiObject> objects_;
  QPainterPath path_;  // target pixels
  bool pathOpen_ = false;
  bool pathWidened_ = false;  // a widened path is an outline: filled by winding
};

}  // namespace pixblock::metafile
