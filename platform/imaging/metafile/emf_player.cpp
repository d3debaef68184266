// Plays EMF records as GdiDevice calls, one function per record family.
// EMR_COMMENT (EMF+ and embedded metafiles included) is skipped, so dual
// files play their GDI records and nothing nests.
#include <algorithm>

#include "platform/core/saturating.h"
#include "platform/imaging/metafile/code_pages.h"
#include "platform/imaging/metafile/record_players.h"
#include "platform/imaging/metafile/region_data.h"

namespace pixblock::metafile {

namespace {

QPointF Point32(const RecordView& r, std::size_t at) { return QPointF(r.I32(at), r.I32(at + 4)); }
QRectF Box32(const RecordView& r, std::size_t at) { return QRectF(Point32(r, at), Point32(r, at + 8)); }
TColor Color(const RecordView& r, std::size_t at) { return r.U32(at) & 0xFFFFFF; }

QPolygonF ReadPoints(const RecordView& r, std::size_t at, std::uint64_t count, bool wide) {
  QPolygonF points;
  std::size_t unit = wide ? 8 : 4;
  if (!r.Fits(at, count, unit)) return points;
  points.reserve(qsizetype(count));
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t p = at + i * unit;
    points.append(wide ? Point32(r, p) : QPointF(r.I16(p), r.I16(p + 2)));
  }
  return points;
}

// A source rectangle from its 32-bit fields. Its edges are summed in 64
// bits and brought within 2^20 of the origin: a DIB has at most 65,536
// pixels a side, so what such a rectangle covers of it is unchanged, and
// QRect's int arithmetic cannot overflow.
constexpr std::int64_t SourceLimit = 1 << 20;

QRect SourceRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  int left = ClampToMagnitude(x, SourceLimit), top = ClampToMagnitude(y, SourceLimit);
  return QRect(left, top, ClampToMagnitude(std::int64_t(x) + width, SourceLimit) - left,
               ClampToMagnitude(std::int64_t(y) + height, SourceLimit) - top);
}

// POLYPOLY*: nPolys, total points, counts[nPolys], points.
std::vector<QPolygonF> ReadPolyPoly(const RecordView& r, bool wide) {
  std::uint64_t polys = r.U32(24), total = r.U32(28);
  if (!r.Fits(32, polys, 4)) return {};
  std::size_t at = 32 + std::size_t(polys) * 4;
  if (!r.Fits(at, total, wide ? 8 : 4)) return {};
  std::vector<QPolygonF> out;
  std::uint64_t used = 0;
  for (std::size_t i = 0; i < polys; ++i) {
    std::uint64_t count = r.U32(32 + i * 4);
    if (count > total - used) return {};
    out.push_back(ReadPoints(r, at + std::size_t(used) * (wide ? 8 : 4), count, wide));
    used += count;
  }
  return out;
}

bool PlayMapping(const RecordView& r, std::uint32_t type, GdiDevice& d, const Metafile& file) {
  switch (type) {
    case EMR_SETWINDOWEXTEX: d.SetWindowExt(Point32(r, 8)); return true;
    case EMR_SETWINDOWORGEX: d.SetWindowOrg(Point32(r, 8)); return true;
    case EMR_SETVIEWPORTEXTEX: d.SetViewportExt(Point32(r, 8)); return true;
    case EMR_SETVIEWPORTORGEX: d.SetViewportOrg(Point32(r, 8)); return true;
    case EMR_SETMAPMODE:
      d.SetMapMode(r.U32(8), QPointF(file.devicePixelsPerHundredthMmX, file.devicePixelsPerHundredthMmY));
      return true;
    case EMR_SCALEVIEWPORTEXTEX: d.ScaleViewportExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20)); return true;
    case EMR_SCALEWINDOWEXTEX: d.ScaleWindowExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20)); return true;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
      QTransform t(r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28));
      if (type == EMR_SETWORLDTRANSFORM) d.SetWorldTransform(t);
      else d.ModifyWorldTransform(t, r.U32(32));
      return true;
    }
    default: return false;
  }
}

// The DIB a record points at: header from offBmi, bits at offBits.
std::span<const std::uint8_t> DibAt(const RecordView& r, std::size_t headerAt, std::size_t* pixelsOffset) {
  std::uint64_t offBmi = r.U32(headerAt), cbBmi = r.U32(headerAt + 4);
  std::uint64_t offBits = r.U32(headerAt + 8), cbBits = r.U32(headerAt + 12);
  if (offBmi == 0 || cbBmi < 12 || offBits < offBmi + cbBmi) return {};
  if (!r.Fits(std::size_t(offBmi), cbBmi) || !r.Fits(std::size_t(offBits), cbBits)) return {};
  *pixelsOffset = std::size_t(offBits - offBmi);
  return r.Sub(std::size_t(offBmi), std::size_t(offBits + cbBits - offBmi));
}

GdiBrush DibPatternBrush(const RecordView& r, GdiDevice& d) {
  GdiBrush brush;
  std::size_t pixelsOffset = 0;
  std::span<const std::uint8_t> dib = DibAt(r, 16, &pixelsOffset);
  if (std::optional<QImage> pattern = d.DecodePattern(dib, pixelsOffset)) {
    brush.kind = GdiBrush::Kind::Pattern;
    brush.pattern = *pattern;
  }
  return brush;
}

GdiBrush LogicalBrush(std::uint32_t style, TColor c, std::uint32_t hatch) {
  GdiBrush brush;
  brush.color = c;
  brush.hatch = hatch;
  brush.kind = style == BS_NULL      ? GdiBrush::Kind::Null
               : style == BS_HATCHED ? GdiBrush::Kind::Hatched
                                     : GdiBrush::Kind::Solid;
  return brush;
}

GdiPen ExtendedPen(const RecordView& r) {
  GdiPen pen{r.U32(28), double(r.U32(32)), (r.U32(28) & PS_TYPE_MASK) == PS_COSMETIC, Color(r, 40)};
  if (r.U32(36) == BS_NULL) pen.style = (pen.style & ~PS_STYLE_MASK) | PS_NULL;  // a null brush draws nothing
  return pen;
}

GdiFont LogicalFont(const RecordView& r) {
  GdiFont font;
  font.height = r.I32(12);
  font.width = r.I32(16);
  font.escapement = r.I32(20);
  font.weight = r.I32(28);
  font.italic = r.U8(32) != 0;
  font.underline = r.U8(33) != 0;
  font.strikeOut = r.U8(34) != 0;
  font.charSet = r.U8(35);
  QString face;
  for (std::size_t i = 0; i < 32 && r.Fits(40 + i * 2, 2); ++i) {
    char16_t c = r.U16(40 + i * 2);
    if (c == 0) break;
    face.append(QChar(c));
  }
  font.faceName = face.toStdString();
  return font;
}

bool PlayObjects(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  std::uint32_t index = r.U32(8);
  switch (type) {
    case EMR_CREATEPEN: d.CreateObject(index, GdiPen{r.U32(12), double(r.I32(16)), false, Color(r, 24)}); return true;
    case EMR_EXTCREATEPEN: d.CreateObject(index, ExtendedPen(r)); return true;
    case EMR_CREATEBRUSHINDIRECT: d.CreateObject(index, LogicalBrush(r.U32(12), Color(r, 16), r.U32(20))); return true;
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: d.CreateObject(index, DibPatternBrush(r, d)); return true;
    case EMR_EXTCREATEFONTINDIRECTW: d.CreateObject(index, LogicalFont(r)); return true;
    case EMR_CREATEPALETTE: d.CreateObject(index, GdiPlaceholder{}); return true;
    case EMR_SELECTOBJECT: d.SelectObject(index); return true;
    case EMR_DELETEOBJECT: d.DeleteObject(index); return true;
    case EMR_SELECTPALETTE:
    case EMR_SETPALETTEENTRIES:
    case EMR_RESIZEPALETTE:
    case EMR_REALIZEPALETTE: return true;  // palettes
    default: return false;
  }
}

bool PlayState(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  DeviceContext& dc = d.Context();
  switch (type) {
    case EMR_SAVEDC: d.Save(); return true;
    case EMR_RESTOREDC: d.Restore(r.I32(8)); return true;
    case EMR_SETBKMODE: dc.opaqueBackground = r.U32(8) == OPAQUE; return true;
    case EMR_SETBKCOLOR: dc.backgroundColor = Color(r, 8); return true;
    case EMR_SETTEXTCOLOR: dc.textColor = Color(r, 8); return true;
    case EMR_SETTEXTALIGN: dc.textAlign = r.U32(8); return true;
    case EMR_SETPOLYFILLMODE: dc.polyFillMode = r.U32(8); return true;
    case EMR_SETROP2: dc.rop2 = r.U32(8); return true;
    case EMR_SETARCDIRECTION: dc.clockwiseArcs = r.U32(8) == AD_CLOCKWISE; return true;
    default: return false;
  }
}

bool PlayPolys(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  bool wide = type < 80;
  switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16: d.PolyBezier(ReadPoints(r, 28, r.U32(24), wide)); return true;
    case EMR_POLYGON:
    case EMR_POLYGON16: d.Polygon(ReadPoints(r, 28, r.U32(24), wide)); return true;
    case EMR_POLYLINE:
    case EMR_POLYLINE16: d.Polyline(ReadPoints(r, 28, r.U32(24), wide)); return true;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16: d.PolyBezierTo(ReadPoints(r, 28, r.U32(24), wide)); return true;
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16: d.PolylineTo(ReadPoints(r, 28, r.U32(24), wide)); return true;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16: d.PolyPolyline(ReadPolyPoly(r, wide)); return true;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16: d.PolyPolygon(ReadPolyPoly(r, wide)); return true;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16: {  // count, points, then a type byte a point
      std::uint64_t count = r.U32(24);
      QPolygonF points = ReadPoints(r, 28, count, wide);
      std::size_t typesAt = 28 + std::size_t(points.size()) * (wide ? 8 : 4);
      if (std::uint64_t(points.size()) == count && r.Fits(typesAt, count)) d.PolyDraw(points, r.Sub(typesAt, count));
      return true;
    }
    default: return false;
  }
}

// MOVETOEX and LINETO are played before the families (PlayEmfRecords).
bool PlayShapes(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  using Arc = GdiDevice::ArcKind;
  switch (type) {
    case EMR_RECTANGLE: d.Rectangle(Box32(r, 8)); return true;
    case EMR_ELLIPSE: d.Ellipse(Box32(r, 8)); return true;
    case EMR_ROUNDRECT: d.RoundRectangle(Box32(r, 8), QSizeF(r.I32(24), r.I32(28))); return true;
    case EMR_ARC: d.Arc(Arc::Arc, Box32(r, 8), Point32(r, 24), Point32(r, 32)); return true;
    case EMR_CHORD: d.Arc(Arc::Chord, Box32(r, 8), Point32(r, 24), Point32(r, 32)); return true;
    case EMR_PIE: d.Arc(Arc::Pie, Box32(r, 8), Point32(r, 24), Point32(r, 32)); return true;
    case EMR_ARCTO: d.Arc(Arc::ArcTo, Box32(r, 8), Point32(r, 24), Point32(r, 32)); return true;
    case EMR_ANGLEARC: d.AngleArc(Point32(r, 8), r.U32(16), r.F32(20), r.F32(24)); return true;
    case EMR_SETPIXELV: d.SetPixel(Point32(r, 8), Color(r, 16)); return true;
    default: return PlayPolys(r, type, d);
  }
}

bool PlayPaths(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  switch (type) {
    case EMR_BEGINPATH: d.BeginPath(); return true;
    case EMR_ENDPATH: d.EndPath(); return true;
    case EMR_CLOSEFIGURE: d.CloseFigure(); return true;
    case EMR_FILLPATH: d.FillPath(); return true;
    case EMR_STROKEANDFILLPATH: d.StrokeAndFillPath(); return true;
    case EMR_STROKEPATH: d.StrokePath(); return true;
    case EMR_ABORTPATH: d.AbortPath(); return true;
    case EMR_SELECTCLIPPATH: d.SelectClipPath(r.U32(8)); return true;
    case EMR_WIDENPATH: d.WidenPath(); return true;
    case EMR_FLATTENPATH: return true;  // flattening changes nothing drawn
    default: return false;
  }
}

// EXTSELECTCLIPRGN: cbRgnData, mode, RGNDATA in device units.
void SelectClipRegion(const RecordView& r, GdiDevice& d) {
  std::uint32_t size = r.U32(8), mode = r.U32(12);
  if (size == 0) {
    if (mode == RGN_COPY) d.ResetClip();  // no region: back to no clip
    return;
  }
  if (std::optional<QRegion> region = ReadRegionData(r, 16, size)) d.SelectClipDeviceRegion(*region, mode);
}

// Region fills: bounds, cbRgnData, then the brush (FILLRGN, FRAMERGN) and
// the frame's width and height (FRAMERGN), then RGNDATA in logical units.
bool PlayRegions(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  std::uint32_t size = r.U32(24);
  switch (type) {
    case EMR_FILLRGN: {
      std::optional<QRegion> region = ReadRegionData(r, 32, size);
      std::optional<GdiBrush> brush = d.BrushObject(r.U32(28));
      if (region && brush) d.FillRgn(*region, *brush);
      return true;
    }
    case EMR_FRAMERGN: {
      std::optional<QRegion> region = ReadRegionData(r, 40, size);
      std::optional<GdiBrush> brush = d.BrushObject(r.U32(28));
      if (region && brush) d.FrameRgn(*region, *brush, QSizeF(r.I32(32), r.I32(36)));
      return true;
    }
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: {
      std::optional<QRegion> region = ReadRegionData(r, 28, size);
      if (region && type == EMR_INVERTRGN) d.InvertRgn(*region);
      if (region && type == EMR_PAINTRGN) d.PaintRgn(*region);
      return true;
    }
    default: return false;
  }
}

bool PlayClipping(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  switch (type) {
    case EMR_INTERSECTCLIPRECT: d.IntersectClipRect(Box32(r, 8)); return true;
    case EMR_EXCLUDECLIPRECT: d.ExcludeClipRect(Box32(r, 8)); return true;
    case EMR_OFFSETCLIPRGN: d.OffsetClip(Point32(r, 8)); return true;
    case EMR_EXTSELECTCLIPRGN: SelectClipRegion(r, d); return true;
    default: return false;
  }
}

constexpr std::size_t EmrTextSize = 40;

// SMALLTEXTOUT's 8-bit characters are the low bytes of UTF-16 codes
// (ETO_SMALL_CHARS), not a code page's.
QString ReadString(const RecordView& r, std::size_t at, std::uint64_t count, bool wide) {
  QString text;
  if (!r.Fits(at, count, wide ? 2 : 1)) return text;
  text.reserve(qsizetype(count));
  for (std::size_t i = 0; i < count; ++i)
    text.append(wide ? QChar(char16_t(r.U16(at + i * 2))) : QChar::fromLatin1(char(r.U8(at + i))));
  return text;
}

// An EMRTEXT at `at`: reference, nChars, offString, options, rcl, offDx;
// the string and the advances lie at offsets from the record's start.
void PlayEmrText(const RecordView& r, std::size_t at, bool wide, GdiDevice& d) {
  TextRun run;
  run.reference = Point32(r, at);
  std::uint64_t count = r.U32(at + 8);
  run.options = r.U32(at + 16);
  if (run.options & (ETO_OPAQUE | ETO_CLIPPED)) run.rectangle = Box32(r, at + 20);
  const std::size_t string = r.U32(at + 12);
  if (!r.Fits(string, count, wide ? 2 : 1)) return;
  // ETO_PDY gives an (x, y) pair per character; only x is used.
  std::size_t dx = r.U32(at + 36), step = (run.options & ETO_PDY) ? 8 : 4;
  if (dx != 0 && r.Fits(dx, count, step))
    for (std::size_t i = 0; i < count; ++i) run.advances.push_back(r.I32(dx + i * step));
  if (wide) {
    run.text = ReadString(r, string, count, true);
  } else {
    // ANSI text is in the code page of the font's character set, its
    // advances one a byte.
    CodePageText text = DecodeCodePage(r.Sub(string, count), d.Context().font.charSet, run.advances);
    run.text = std::move(text.text);
    run.advances = std::move(text.advances);
  }
  d.TextOut(run);
}

// POLYTEXTOUTA/W: bounds, iGraphicsMode, exScale, eyScale, cStrings, then
// cStrings EMRTEXTs, each drawn as its own ExtTextOut.
void PlayPolyTextOut(const RecordView& r, bool wide, GdiDevice& d) {
  std::uint64_t strings = r.U32(36);
  if (!r.Fits(40, strings, EmrTextSize)) return;
  for (std::size_t i = 0; i < strings; ++i) PlayEmrText(r, 40 + i * EmrTextSize, wide, d);
}

// SMALLTEXTOUT: reference, cChars, fuOptions, iGraphicsMode, exScale,
// eyScale, the clip rectangle unless ETO_NO_RECT, then the characters:
// 8-bit with ETO_SMALL_CHARS, else 16-bit; no advances.
void PlaySmallTextOut(const RecordView& r, GdiDevice& d) {
  TextRun run;
  run.reference = Point32(r, 8);
  std::uint64_t count = r.U32(16);
  run.options = r.U32(20);
  std::size_t at = 36;
  if (!(run.options & ETO_NO_RECT)) {
    if (run.options & (ETO_OPAQUE | ETO_CLIPPED)) run.rectangle = Box32(r, at);
    at += 16;
  }
  run.text = ReadString(r, at, count, !(run.options & ETO_SMALL_CHARS));
  if (run.text.size() != qsizetype(count)) return;
  d.TextOut(run);
}

bool PlayText(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  DeviceContext& dc = d.Context();
  switch (type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: PlayEmrText(r, 36, type == EMR_EXTTEXTOUTW, d); return true;
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: PlayPolyTextOut(r, type == EMR_POLYTEXTOUTW, d); return true;
    case EMR_SMALLTEXTOUT: PlaySmallTextOut(r, d); return true;
    case EMR_SETTEXTJUSTIFICATION:  // nBreakExtra, nBreakCount
      dc.textBreakExtra = r.I32(8);
      dc.textBreakCount = std::uint32_t(std::max(r.I32(12), 0));
      return true;
    default: return false;
  }
}

void PlayBlit(const RecordView& r, bool stretch, GdiDevice& d) {
  QRectF destination(Point32(r, 24), QSizeF(r.I32(32), r.I32(36)));
  std::uint32_t rop = r.U32(40);
  BitmapBlit blit;
  blit.rop = rop;
  blit.destination = destination;
  blit.dib = DibAt(r, 84, &blit.pixelsOffset);
  if (blit.dib.empty()) return d.FillRectangle(destination, rop);
  std::int32_t width = stretch ? r.I32(100) : r.I32(32), height = stretch ? r.I32(104) : r.I32(36);
  blit.source = SourceRect(r.I32(44), r.I32(48), width, height);
  d.DrawBitmap(blit);
}

void PlayDibBits(const RecordView& r, bool stretch, GdiDevice& d) {
  BitmapBlit blit;
  blit.source = SourceRect(r.I32(32), r.I32(36), r.I32(40), r.I32(44));
  QSizeF extent = stretch ? QSizeF(r.I32(72), r.I32(76)) : QSizeF(r.I32(40), r.I32(44));
  blit.destination = QRectF(Point32(r, 24), extent);
  blit.rop = stretch ? r.U32(68) : SRCCOPY;
  blit.dib = DibAt(r, 48, &blit.pixelsOffset);
  blit.sourceFromBottom = true;
  blit.unstretched = !stretch;
  if (blit.dib.empty()) {
    if (stretch) d.FillRectangle(blit.destination, blit.rop);
    return;
  }
  d.DrawBitmap(blit);
}

// ALPHABLEND and TRANSPARENTBLT: STRETCHBLT's fields, the word at 40 being
// the blend function or the transparent colour.
BitmapBlit StretchedBlit(const RecordView& r) {
  BitmapBlit blit;
  blit.destination = QRectF(Point32(r, 24), QSizeF(r.I32(32), r.I32(36)));
  blit.dib = DibAt(r, 84, &blit.pixelsOffset);
  blit.source = SourceRect(r.I32(44), r.I32(48), r.I32(100), r.I32(104));
  return blit;
}

// MASKBLT: BITBLT's fields with the ROP4 at 40, then xMask, yMask,
// UsageMask and the mask's DIB (offBmiMask at 112).
void PlayMaskBlit(const RecordView& r, GdiDevice& d) {
  BitmapBlit blit;
  blit.destination = QRectF(Point32(r, 24), QSizeF(r.I32(32), r.I32(36)));
  blit.rop = r.U32(40);
  blit.dib = DibAt(r, 84, &blit.pixelsOffset);
  blit.source = SourceRect(r.I32(44), r.I32(48), r.I32(32), r.I32(36));
  BlitMask mask;
  mask.origin = SourceRect(r.I32(100), r.I32(104), 0, 0).topLeft();
  mask.dib = DibAt(r, 112, &mask.pixelsOffset);
  if (mask.dib.empty() && r.U32(116) != 0) return;  // a mask, but not one that can be read
  d.MaskBlit(blit, mask);
}

// PLGBLT: three destination corners at 24, the source rectangle at 48, the
// source DIB at 96, then xMask, yMask, UsageMask and the mask's DIB at 124.
void PlayParallelogramBlit(const RecordView& r, GdiDevice& d) {
  BitmapBlit blit;
  blit.source = SourceRect(r.I32(48), r.I32(52), r.I32(56), r.I32(60));
  blit.dib = DibAt(r, 96, &blit.pixelsOffset);
  BlitMask mask;
  mask.origin = SourceRect(r.I32(112), r.I32(116), 0, 0).topLeft();
  mask.dib = DibAt(r, 124, &mask.pixelsOffset);
  if (mask.dib.empty() && r.U32(128) != 0) return;
  d.ParallelogramBlit(blit, QPolygonF({Point32(r, 24), Point32(r, 32), Point32(r, 40)}), mask);
}

// GRADIENTFILL: rclBounds, nVer, nTri, ulMode, TRIVERTEX[nVer] (x, y and
// 16-bit red, green, blue, alpha), then nTri meshes of vertex indices: two
// for a rectangle, three for a triangle. Writers store rectangle meshes
// with a triangle's 12 bytes as often as with their own 8; the record's
// size tells which.
void PlayGradientFill(const RecordView& r, GdiDevice& d) {
  constexpr std::size_t VerticesAt = 36, VertexSize = 16;
  std::uint64_t vertices = r.U32(24), meshes = r.U32(28);
  std::uint32_t mode = r.U32(32);
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V && mode != GRADIENT_FILL_TRIANGLE) return;
  if (!r.Fits(VerticesAt, vertices, VertexSize)) return;
  std::size_t meshesAt = VerticesAt + std::size_t(vertices) * VertexSize;
  std::size_t stride = mode == GRADIENT_FILL_TRIANGLE || r.Fits(meshesAt, meshes, 12) ? 12 : 8;
  if (!r.Fits(meshesAt, meshes, stride)) return;
  auto vertex = [&](std::uint32_t index) {
    std::size_t at = VerticesAt + std::size_t(index) * VertexSize;
    return GradientVertex{Point32(r, at), r.U16(at + 8), r.U16(at + 10), r.U16(at + 12)};
  };
  for (std::size_t i = 0; i < meshes; ++i) {
    std::size_t at = meshesAt + i * stride;
    std::uint32_t a = r.U32(at), b = r.U32(at + 4), c = r.U32(at + 8);
    if (a >= vertices || b >= vertices || (mode == GRADIENT_FILL_TRIANGLE && c >= vertices)) continue;
    if (mode == GRADIENT_FILL_TRIANGLE) d.GradientTriangle(vertex(a), vertex(b), vertex(c));
    else d.GradientRectangle(vertex(a), vertex(b), mode == GRADIENT_FILL_RECT_V);
  }
}

bool PlayBitmaps(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  switch (type) {
    case EMR_BITBLT: PlayBlit(r, false, d); return true;
    case EMR_STRETCHBLT: PlayBlit(r, true, d); return true;
    case EMR_SETDIBITSTODEVICE: PlayDibBits(r, false, d); return true;
    case EMR_STRETCHDIBITS: PlayDibBits(r, true, d); return true;
    case EMR_ALPHABLEND: d.AlphaBlend(StretchedBlit(r), r.U32(40)); return true;
    case EMR_TRANSPARENTBLT: d.TransparentBlit(StretchedBlit(r), Color(r, 40)); return true;
    case EMR_MASKBLT: PlayMaskBlit(r, d); return true;
    case EMR_PLGBLT: PlayParallelogramBlit(r, d); return true;
    case EMR_GRADIENTFILL: PlayGradientFill(r, d); return true;
    default: return false;
  }
}

}  // namespace

void PlayEmfRecords(const Metafile& file, GdiDevice& device) {
  for (const MetafileRecord& record : file.records) {
    RecordView r = file.RecordView(record);
    std::uint32_t type = record.type;
    // A plot is almost all LINETO and MOVETOEX: played at once, not after
    // asking every family before shapes.
    if (type == EMR_LINETO) {
      device.LineTo(Point32(r, 8));
      continue;
    }
    if (type == EMR_MOVETOEX) {
      device.MoveTo(Point32(r, 8));
      continue;
    }
    // Every other record finds the painter as a shape record leaves it.
    device.EndLineRun();
    if (PlayMapping(r, type, device, file) || PlayObjects(r, type, device) || PlayState(r, type, device) ||
        PlayShapes(r, type, device) || PlayPaths(r, type, device) || PlayRegions(r, type, device) ||
        PlayClipping(r, type, device) || PlayText(r, type, device) || PlayBitmaps(r, type, device))
      continue;
    // Header, EOF, comments and records left out are skipped by their size.
  }
}

}  // namespace pixblock::metafile
