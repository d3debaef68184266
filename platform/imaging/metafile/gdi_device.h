// The drawing half of metafile playback, shared by the WMF and EMF players:
// a device context on a QPainter, with one small group of operations per
// record family. The players decode records into these calls; everything
// here takes logical coordinates and draws in target pixels with the
// painter's own transform left at identity, so pen widths, text sizes and
// GDI's "right and bottom edges excluded" rule are decided here, once.
// Leaves out: ROP3 codes beyond the common ones outside MaskBlt, EMF+ records,
// flood fills.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/imaging/metafile/device_context.h"
#include "platform/imaging/metafile/symbol_face_tables.h"
#include "platform/imaging/raster_image.h"

namespace pixblock::metafile {

// What a text record asks for, in logical units.
struct TextRun {
  QPointF reference;
  QString text;
  std::vector<double> advances;  // per character; empty when the record has none
  std::uint32_t options = 0;     // ETO_*
  std::optional<QRectF> rectangle;
};

// A block transfer: destination in logical units (width/height may be
// negative to mirror), the source rectangle in the DIB's pixels (top-down).
struct BitmapBlit {
  QRectF destination;
  QRect source;
  std::uint32_t rop = SRCCOPY;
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
  // baseClip (target pixels) bounds every drawing; visible is its bounding
  // box, the part of the target drawn on, and bounds what any record may
  // cost (clip paths, bitmaps), however large the picture.
  GdiDevice(QPainter& painter, const QTransform& deviceToTarget, const QRegion& baseClip, const QRect& visible,
            std::uint32_t objectSlots);

  DeviceContext& Context() { return dc_; }

  // mapping (gdi_mapping.cpp)
  void SetMapMode(std::uint32_t mode, QPointF devicePixelsPerHundredthMm);
  void SetWindowOrg(QPointF p) { dc_.windowOrg = p; }
  void SetWindowExt(QPointF e);
  void SetViewportOrg(QPointF p) { dc_.viewportOrg = p; }
  void SetViewportExt(QPointF e);
  void OffsetWindowOrg(QPointF d) { dc_.windowOrg += d; }
  void OffsetViewportOrg(QPointF d) { dc_.viewportOrg += d; }
  void ScaleWindowExt(double xNum, double xDenom, double yNum, double yDenom);
  void ScaleViewportExt(double xNum, double xDenom, double yNum, double yDenom);
  void SetWorldTransform(const QTransform& t);
  void ModifyWorldTransform(const QTransform& t, std::uint32_t mode);
  const QTransform& LogicalToTarget() const;  // valid until the mapping changes

  // objects (gdi_objects.cpp)
  void CreateObject(GdiObject object);                       // WMF: lowest free slot
  void CreateObject(std::uint32_t index, GdiObject object);  // EMF: given slot
  void SelectObject(std::uint32_t index);
  void SelectStockObject(std::uint32_t stock);
  void DeleteObject(std::uint32_t index);
  const GdiObject* Object(std::uint32_t index) const;
  // The brush at index, stock brushes included; none for anything else.
  std::optional<GdiBrush> BrushObject(std::uint32_t index) const;

  // state (gdi_state.cpp)
  void Save();
  void Restore(std::int32_t which);

  // shapes (gdi_shapes.cpp)
  void MoveTo(QPointF p);
  // Leaves the painter set up for the segment's pen and mix, for the
  // segments after it (a line run).
  void LineTo(QPointF p);
  void Rectangle(QRectF box);
  void RoundRectangle(QRectF box, QSizeF corner);
  void Ellipse(QRectF box);
  enum class ArcKind { Arc, ArcTo, Chord, Pie };
  void Arc(ArcKind kind, QRectF box, QPointF start, QPointF end);
  // A line from the current position, then a circular arc; angles in
  // degrees, counter-clockwise from the x axis.
  void AngleArc(QPointF center, double radius, double startDegrees, double sweepDegrees);
  void Polyline(const QPolygonF& points);
  void PolylineTo(const QPolygonF& points);
  void Polygon(const QPolygonF& points);
  void PolyPolygon(const std::vector<QPolygonF>& polygons);
  void PolyPolyline(const std::vector<QPolygonF>& polylines);
  void PolyBezier(const QPolygonF& points);
  void PolyBezierTo(const QPolygonF& points);
  // PolyDraw: each point with its PT_* type, from the current position.
  void PolyDraw(const QPolygonF& points, std::span<const std::uint8_t> types);
  void SetPixel(QPointF p, TColor color);

  // line runs (gdi_draw.cpp)
  // Ends the line run, leaving the painter as a shape record leaves it.
  // The players call it before every record other than a LINETO or a
  // MOVETO (after the last record the painter is done with).
  void EndLineRun();

  // paths (gdi_paths.cpp)
  void BeginPath();
  void EndPath() { pathOpen_ = false; }
  void CloseFigure();
  void AbortPath();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();
  void WidenPath();
  void SelectClipPath(std::uint32_t mode);

  // clipping (gdi_clipping.cpp)
  void IntersectClipRect(QRectF box);
  void ExcludeClipRect(QRectF box);
  void OffsetClip(QPointF delta);
  void ResetClip();
  // A region in device units (EMF region data) combined by RGN_* mode.
  void SelectClipDeviceRegion(const QRegion& device, std::uint32_t mode);
  void SelectClipLogicalRegion(const QRegion& logical);  // WMF: a region object becomes the clip

  // regions (gdi_regions.cpp); regions in logical units
  void FillRgn(const QRegion& logical, const GdiBrush& brush);
  void FrameRgn(const QRegion& logical, const GdiBrush& brush, QSizeF strokeLogical);
  void InvertRgn(const QRegion& logical);
  void PaintRgn(const QRegion& logical) { FillRgn(logical, dc_.brush); }

  // text (gdi_text.cpp)
  void TextOut(const TextRun& run);

  // bitmaps (gdi_bitmaps.cpp)
  void DrawBitmap(const BitmapBlit& blit);
  void FillRectangle(QRectF box, std::uint32_t rop);  // PatBlt and source-less blits
  std::optional<QImage> DecodePattern(std::span<const std::uint8_t> dib, std::size_t pixelsOffset);

  // blits that combine pixel by pixel (gdi_pixel_blits.cpp)
  void AlphaBlend(const BitmapBlit& blit, std::uint32_t blendFunction);
  void TransparentBlit(const BitmapBlit& blit, TColor transparent);
  void MaskBlit(const BitmapBlit& blit, const BlitMask& mask);  // blit.rop is the ROP4
  // corners: where the source's top-left, top-right and bottom-left go.
  void ParallelogramBlit(const BitmapBlit& blit, const QPolygonF& corners, const BlitMask& mask);

  // gradients (gdi_gradients.cpp)
  void GradientRectangle(const GradientVertex& from, const GradientVertex& to, bool vertical);
  void GradientTriangle(const GradientVertex& a, const GradientVertex& b, const GradientVertex& c);

 private:
  // shared drawing core (gdi_draw.cpp)
  void Draw(const QPainterPath& targetFill, const QPainterPath& targetStroke, bool fill, bool stroke);
  void DrawLogical(const QPainterPath& logicalPath, bool fill, bool stroke);
  // As Draw(mapped, mapped, ...), rounding mapped onto the pixel grid in
  // place rather than in copies.
  void DrawMapped(QPainterPath& mapped, bool fill, bool stroke);
  void Paint(const QPainterPath& fillPath, const QPainterPath& strokePath, bool fill, bool stroke, bool onGrid);
  // Paint's fill of rectangles in target pixels, none of them stroked.
  void FillPixelRects(std::span<const QRect> rects);
  // A rectangle record's box, normalised and in whole target pixels.
  void DrawBox(const QRectF& box);
  // A polygon (logical units) under the null pen, drawn as DrawMapped fills
  // its closed figure; false, drawing nothing, for one it leaves to it.
  bool FillPolygon(const QPolygonF& logical);
  // A LineTo's segment, its ends mapped (target pixels, finite and in
  // reach) and on the pixel grid, in a pen the line run does not draw
  // itself: as Paint would stroke its two-point path.
  void DrawSegment(QPointF from, QPointF to);
  // Takes the mapping for a line run and, for a pen and mix it draws
  // itself, sets the painter up for them.
  void OpenLineRun();
  // A line run's segment within one column of pixels (start and end share
  // their x): added to the run's column where it touches it, else the
  // column is drawn and a new one starts with the segment. False, drawing
  // nothing, for a segment it leaves to drawLine.
  bool ExtendColumn(QPointF start, QPointF end);
  void DrawColumn();
  bool SetupRop();
  const QPen& TargetPen() const;
  QBrush TargetBrush() const;
  double TargetScale() const;
  bool AxisAligned() const;
  QRectF TargetBox(QRectF logicalBox) const;  // normalised, rounded to pixels

  // clipping (gdi_clipping.cpp)
  void ApplyClip();
  QRegion PaintedClip() const;  // what the painter clips to: the caller's clip and the metafile's
  void CombineClip(const QRegion& region, std::uint32_t mode);
  QRegion CurrentClip() const;

  // regions (gdi_regions.cpp)
  QRegion TargetRegion(const QRegion& logical) const;
  QRegion MappedRegion(const QRegion& region, const QTransform& toTarget) const;
  void FillTargetRegion(const QRegion& target, const GdiBrush& brush);

  // shapes (gdi_shapes.cpp)
  // figure_ made the path of straight segments from start (when given)
  // through points (logical units), closed or open, then mapped to target
  // pixels element by element, as QTransform::map maps a path.
  void MapFigure(const QPointF* start, const QPointF* points, qsizetype count, bool closed);
  // Adds a figure to the open path, or draws it.
  void EmitShape(const QPainterPath& logicalPath, bool fill, bool stroke);
  void EmitOpenFigure(const QPolygonF& logicalPoints, bool fromCurrent, bool bezier);
  // A line from the current position to the figure's start, then the figure
  // (an open curve); the current position moves to its end.
  void EmitFromCurrent(const QPainterPath& logicalFigure);
  // Adds a figure (target pixels) to the open path, continuing its current
  // figure when the new one starts where that ends.
  void AppendToPath(const QPainterPath& targetFigure);

  // bitmaps (gdi_bitmaps.cpp)
  // A record's DIB, decoded when its declared size is within the limits.
  std::optional<RasterImage> DecodeWithinLimits(std::span<const std::uint8_t> dib, std::size_t pixelsOffset);
  bool AdmitDecode(std::uint64_t pixels);  // counts pixels against the limits
  // The blit's source rectangle of its bitmap: Format_ARGB32 holding the
  // stored top byte when keepAlpha is set and the DIB has 32-bit pixels,
  // else Format_RGB32. target, when given, receives where the pixels land
  // unstretched (target pixels).
  std::optional<QImage> BlitSource(const BitmapBlit& blit, bool keepAlpha, QRectF* target);

  // blits that combine pixel by pixel (gdi_pixel_blits.cpp): where they
  // write, and the pixels they read back
  std::optional<BlitArea> BlitTargetArea(QRectF logicalDestination) const;
  QImage* TargetImage() const;

  // text (gdi_text.cpp)
  // The face text records draw in, made from the selected font at a scale,
  // kept while the two stay as they are.
  struct TextFace {
    GdiFont font;
    double scale = 0;
    QFont face;
    QFontMetricsF metrics;
    QRawFont raw;                       // its primary face, without fallback
    std::optional<SymbolFace> symbols;  // a symbol face this machine lacks, its codes recoded (symbol_faces.h)
  };
  const TextFace& Face(double scale);
  // A run's characters at their offsets along the baseline from origin:
  // DrawGlyphs as one glyph run where that draws what DrawCharacters does
  // (false where it does not, drawing nothing), DrawCharacters one
  // drawText each.
  bool DrawGlyphs(const QString& text, const std::vector<double>& offsets, QPointF origin);
  void DrawCharacters(const QString& text, const std::vector<double>& offsets, QPointF origin);

  // symbol text (gdi_symbol_text.cpp)
  // A run of the face's codes, each as the character it stands for,
  // centred in its cell: the cells start at offsets and the last ends at
  // width.
  void DrawSymbols(const QString& codes, const std::vector<double>& offsets, double width, QPointF origin);

  // data, shared by the groups above
  QPainter& painter_;
  QTransform deviceToTarget_;
  QRegion baseClip_;
  QRect visible_;
  std::uint64_t dibPixelsDecoded_ = 0;  // over the whole playback
  DeviceContext dc_;
  std::vector<DeviceContext> saved_;
  std::vector<GdiObject> objects_;
  QPainterPath path_;    // target pixels
  QPainterPath figure_;  // MapFigure's, its memory kept from one record to the next
  // FillPolygon's points, their memory kept likewise.
  std::vector<QPointF> polygon_;
  // The last mapping, pen and brush made, with what they were made from:
  // most records draw with the same ones as the record before, and the
  // painter takes a pen or brush it was given last without setting it up.
  struct MappingCache {
    std::uint32_t mapMode = 0;
    QPointF windowOrg, windowExt, viewportOrg, viewportExt;
    QTransform world, logicalToTarget;
    bool valid = false;
  };
  struct PenCache {
    GdiPen pen;
    double scale = 0;
    QPen target;
    bool valid = false;
  };
  struct BrushCache {
    GdiBrush::Kind kind = GdiBrush::Kind::Solid;
    TColor color = 0;
    std::uint32_t hatch = 0;
    qint64 pattern = 0;
    QBrush target;
    bool valid = false;
  };
  QList<quint32> glyphIndexes_;  // DrawGlyphs' run, its memory kept from one record to the next
  QList<QPointF> glyphPositions_;
  std::optional<TextFace> face_;
  mutable MappingCache mapping_;
  // The background colour SetupRop last gave the painter (nothing else sets it).
  std::optional<TColor> background_;
  mutable PenCache pen_;
  mutable BrushCache brush_;
  bool pathOpen_ = false;
  bool pathWidened_ = false;  // a widened path is an outline: filled by winding
  // Consecutive LineTo segments share the mapping and, for a one-pixel
  // solid pen, the painter's pen, mix and background mode, set once for the
  // run instead of once a segment: while a run is open only LINETO and
  // MOVETO records are played, which change none of them.
  struct LineRun {
    bool open = false;
    QTransform mapping;
    bool scaleOnly = false;    // the mapping is a scale and an offset
    bool drawsLines = false;   // the painter is set up to drawLine each segment
    bool dropsPoints = false;  // a segment of no length draws nothing
    // The mix writes the pen's colour whatever the target holds, so a pixel
    // drawn twice is drawn once, in any order: a column's segments are
    // drawn as one line when the column changes or the run ends.
    bool mergesColumns = false;
    bool columnOpen = false;
    int columnX = 0, columnTop = 0, columnBottom = 0;  // the pixels covered, inclusive
  };
  LineRun lineRun_;
};

}  // namespace pixblock::metafile
