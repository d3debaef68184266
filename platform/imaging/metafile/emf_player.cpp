// Reads EMF records into GdiDevice calls, one function per record family.
// EMR_COMMENT (EMF+ and embedded metafiles included) is skipped, so dual
// files play their GDI records and nothing nests.
#include <algorithm>

#include "platform/imaging/metafile/record_players.h"
#include "platform/imaging/metafile/region_data.h"

namespace pixblock::metafile {

namespace {

QPointF point32(const RecordView& r, std::size_t at) { return QPointF(r.i32(at), r.i32(at + 4)); }
QRectF box32(const RecordView& r, std::size_t at) { return QRectF(point32(r, at), point32(r, at + 8)); }
TColor color(const RecordView& r, std::size_t at) { return r.u32(at) & 0xFFFFFF; }

QPolygonF read_points(const RecordView& r, std::size_t at, std::uint64_t count, bool wide) {
  QPolygonF points;
  std::size_t unit = wide ? 8 : 4;
  if (!r.fits(at, count, unit)) return points;
  points.reserve(qsizetype(count));
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t p = at + i * unit;
    points.append(wide ? point32(r, p) : QPointF(r.i16(p), r.i16(p + 2)));
  }
  return points;
}

// A source rectangle from its 32-bit fields. Its edges are summed in 64
// bits and brought within 2^20 of the origin: a DIB has at most 65,536
// pixels a side, so what such a rectangle covers of it is unchanged, and
// QRect's int arithmetic cannot overflow.
constexpr std::int64_t SourceLimit = 1 << 20;

QRect source_rect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
  auto edge = [](std::int64_t v) { return int(std::clamp(v, -SourceLimit, SourceLimit)); };
  int left = edge(x), top = edge(y);
  return QRect(left, top, edge(std::int64_t(x) + width) - left, edge(std::int64_t(y) + height) - top);
}

// POLYPOLY*: nPolys, total points, counts[nPolys], points.
std::vector<QPolygonF> read_poly_poly(const RecordView& r, bool wide) {
  std::uint64_t polys = r.u32(24), total = r.u32(28);
  if (!r.fits(32, polys, 4)) return {};
  std::size_t at = 32 + std::size_t(polys) * 4;
  if (!r.fits(at, total, wide ? 8 : 4)) return {};
  std::vector<QPolygonF> out;
  std::uint64_t used = 0;
  for (std::size_t i = 0; i < polys; ++i) {
    std::uint64_t count = r.u32(32 + i * 4);
    if (count > total - used) return {};
    out.push_back(read_points(r, at + std::size_t(used) * (wide ? 8 : 4), count, wide));
    used += count;
  }
  return out;
}

bool play_mapping(const RecordView& r, std::uint32_t type, GdiDevice& d, const Metafile& file) {
  switch (type) {
    case EMR_SETWINDOWEXTEX: d.set_window_ext(point32(r, 8)); return true;
    case EMR_SETWINDOWORGEX: d.set_window_org(point32(r, 8)); return true;
    case EMR_SETVIEWPORTEXTEX: d.set_viewport_ext(point32(r, 8)); return true;
    case EMR_SETVIEWPORTORGEX: d.set_viewport_org(point32(r, 8)); return true;
    case EMR_SETMAPMODE:
      d.set_map_mode(r.u32(8), QPointF(file.devicePixelsPerHundredthMmX, file.devicePixelsPerHundredthMmY));
      return true;
    case EMR_SCALEVIEWPORTEXTEX: d.scale_viewport_ext(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); return true;
    case EMR_SCALEWINDOWEXTEX: d.scale_window_ext(r.i32(8), r.i32(12), r.i32(16), r.i32(20)); return true;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
      QTransform t(r.f32(8), r.f32(12), r.f32(16), r.f32(20), r.f32(24), r.f32(28));
      if (type == EMR_SETWORLDTRANSFORM) d.set_world_transform(t);
      else d.modify_world_transform(t, r.u32(32));
      return true;
    }
    default: return false;
  }
}

// The DIB a record points at: header from offBmi, bits at offBits.
std::span<const std::uint8_t> dib_at(const RecordView& r, std::size_t headerAt, std::size_t* pixelsOffset) {
  std::uint64_t offBmi = r.u32(headerAt), cbBmi = r.u32(headerAt + 4);
  std::uint64_t offBits = r.u32(headerAt + 8), cbBits = r.u32(headerAt + 12);
  if (offBmi == 0 || cbBmi < 12 || offBits < offBmi + cbBmi) return {};
  if (!r.fits(std::size_t(offBmi), cbBmi) || !r.fits(std::size_t(offBits), cbBits)) return {};
  *pixelsOffset = std::size_t(offBits - offBmi);
  return r.sub(std::size_t(offBmi), std::size_t(offBits + cbBits - offBmi));
}

GdiBrush dib_pattern_brush(const RecordView& r, GdiDevice& d) {
  GdiBrush brush;
  std::size_t pixelsOffset = 0;
  std::span<const std::uint8_t> dib = dib_at(r, 16, &pixelsOffset);
  if (std::optional<QImage> pattern = d.decode_pattern(dib, pixelsOffset)) {
    brush.kind = GdiBrush::Kind::Pattern;
    brush.pattern = *pattern;
  }
  return brush;
}

GdiBrush logical_brush(std::uint32_t style, TColor c, std::uint32_t hatch) {
  GdiBrush brush;
  brush.color = c;
  brush.hatch = hatch;
  brush.kind = style == 1 ? GdiBrush::Kind::Null : style == 2 ? GdiBrush::Kind::Hatched : GdiBrush::Kind::Solid;
  return brush;
}

GdiPen extended_pen(const RecordView& r) {
  GdiPen pen{r.u32(28), double(r.u32(32)), (r.u32(28) & 0xF0000) == 0, color(r, 40)};
  if (r.u32(36) == 1) pen.style = (pen.style & ~0xFu) | 5;  // a null brush draws nothing
  return pen;
}

GdiFont logical_font(const RecordView& r) {
  GdiFont font;
  font.height = r.i32(12);
  font.width = r.i32(16);
  font.escapement = r.i32(20);
  font.weight = r.i32(28);
  font.italic = r.u8(32) != 0;
  font.underline = r.u8(33) != 0;
  font.strikeOut = r.u8(34) != 0;
  QString face;
  for (std::size_t i = 0; i < 32 && r.fits(40 + i * 2, 2); ++i) {
    char16_t c = r.u16(40 + i * 2);
    if (c == 0) break;
    face.append(QChar(c));
  }
  font.faceName = face.toStdString();
  return font;
}

bool play_objects(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  std::uint32_t index = r.u32(8);
  switch (type) {
    case EMR_CREATEPEN: d.create_object(index, GdiPen{r.u32(12), double(r.i32(16)), false, color(r, 24)}); return true;
    case EMR_EXTCREATEPEN: d.create_object(index, extended_pen(r)); return true;
    case EMR_CREATEBRUSHINDIRECT:
      d.create_object(index, logical_brush(r.u32(12), color(r, 16), r.u32(20)));
      return true;
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: d.create_object(index, dib_pattern_brush(r, d)); return true;
    case EMR_EXTCREATEFONTINDIRECTW: d.create_object(index, logical_font(r)); return true;
    case EMR_CREATEPALETTE: d.create_object(index, GdiPlaceholder{}); return true;
    case EMR_SELECTOBJECT: d.select_object(index); return true;
    case EMR_DELETEOBJECT: d.delete_object(index); return true;
    case EMR_SELECTPALETTE:
    case EMR_SETPALETTEENTRIES:
    case EMR_RESIZEPALETTE:
    case EMR_REALIZEPALETTE: return true;  // palettes
    default: return false;
  }
}

bool play_state(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  DeviceContext& dc = d.context();
  switch (type) {
    case EMR_SAVEDC: d.save(); return true;
    case EMR_RESTOREDC: d.restore(r.i32(8)); return true;
    case EMR_SETBKMODE: dc.opaqueBackground = r.u32(8) == 2; return true;
    case EMR_SETBKCOLOR: dc.backgroundColor = color(r, 8); return true;
    case EMR_SETTEXTCOLOR: dc.textColor = color(r, 8); return true;
    case EMR_SETTEXTALIGN: dc.textAlign = r.u32(8); return true;
    case EMR_SETPOLYFILLMODE: dc.polyFillMode = r.u32(8); return true;
    case EMR_SETROP2: dc.rop2 = r.u32(8); return true;
    case EMR_SETARCDIRECTION: dc.clockwiseArcs = r.u32(8) == 2; return true;
    default: return false;
  }
}

bool play_polys(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  bool wide = type < 80;
  switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYBEZIER16: d.poly_bezier(read_points(r, 28, r.u32(24), wide)); return true;
    case EMR_POLYGON:
    case EMR_POLYGON16: d.polygon(read_points(r, 28, r.u32(24), wide)); return true;
    case EMR_POLYLINE:
    case EMR_POLYLINE16: d.polyline(read_points(r, 28, r.u32(24), wide)); return true;
    case EMR_POLYBEZIERTO:
    case EMR_POLYBEZIERTO16: d.poly_bezier_to(read_points(r, 28, r.u32(24), wide)); return true;
    case EMR_POLYLINETO:
    case EMR_POLYLINETO16: d.polyline_to(read_points(r, 28, r.u32(24), wide)); return true;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYLINE16: d.poly_polyline(read_poly_poly(r, wide)); return true;
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYGON16: d.poly_polygon(read_poly_poly(r, wide)); return true;
    case EMR_POLYDRAW:
    case EMR_POLYDRAW16: {  // count, points, then a type byte a point
      std::uint64_t count = r.u32(24);
      QPolygonF points = read_points(r, 28, count, wide);
      std::size_t typesAt = 28 + std::size_t(points.size()) * (wide ? 8 : 4);
      if (std::uint64_t(points.size()) == count && r.fits(typesAt, count)) d.poly_draw(points, r.sub(typesAt, count));
      return true;
    }
    default: return false;
  }
}

bool play_shapes(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  using Arc = GdiDevice::ArcKind;
  switch (type) {
    case EMR_MOVETOEX: d.move_to(point32(r, 8)); return true;
    case EMR_LINETO: d.line_to(point32(r, 8)); return true;
    case EMR_RECTANGLE: d.rectangle(box32(r, 8)); return true;
    case EMR_ELLIPSE: d.ellipse(box32(r, 8)); return true;
    case EMR_ROUNDRECT: d.round_rectangle(box32(r, 8), QSizeF(r.i32(24), r.i32(28))); return true;
    case EMR_ARC: d.arc(Arc::Arc, box32(r, 8), point32(r, 24), point32(r, 32)); return true;
    case EMR_CHORD: d.arc(Arc::Chord, box32(r, 8), point32(r, 24), point32(r, 32)); return true;
    case EMR_PIE: d.arc(Arc::Pie, box32(r, 8), point32(r, 24), point32(r, 32)); return true;
    case EMR_ARCTO: d.arc(Arc::ArcTo, box32(r, 8), point32(r, 24), point32(r, 32)); return true;
    case EMR_ANGLEARC: d.angle_arc(point32(r, 8), r.u32(16), r.f32(20), r.f32(24)); return true;
    case EMR_SETPIXELV: d.set_pixel(point32(r, 8), color(r, 16)); return true;
    default: return play_polys(r, type, d);
  }
}

bool play_paths(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  switch (type) {
    case EMR_BEGINPATH: d.begin_path(); return true;
    case EMR_ENDPATH: d.end_path(); return true;
    case EMR_CLOSEFIGURE: d.close_figure(); return true;
    case EMR_FILLPATH: d.fill_path(); return true;
    case EMR_STROKEANDFILLPATH: d.stroke_and_fill_path(); return true;
    case EMR_STROKEPATH: d.stroke_path(); return true;
    case EMR_ABORTPATH: d.abort_path(); return true;
    case EMR_SELECTCLIPPATH: d.select_clip_path(r.u32(8)); return true;
    case EMR_WIDENPATH: d.widen_path(); return true;
    case EMR_FLATTENPATH: return true;  // flattening changes nothing drawn
    default: return false;
  }
}

// EXTSELECTCLIPRGN: cbRgnData, mode, RGNDATA in device units.
void select_clip_region(const RecordView& r, GdiDevice& d) {
  constexpr std::uint32_t RgnCopy = 5;
  std::uint32_t size = r.u32(8), mode = r.u32(12);
  if (size == 0) {
    if (mode == RgnCopy) d.reset_clip();  // no region: back to no clip
    return;
  }
  if (std::optional<QRegion> region = read_region_data(r, 16, size)) d.select_clip_device_region(*region, mode);
}

// Region fills: bounds, cbRgnData, then the brush (FILLRGN, FRAMERGN) and
// the frame's width and height (FRAMERGN), then RGNDATA in logical units.
bool play_regions(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  std::uint32_t size = r.u32(24);
  switch (type) {
    case EMR_FILLRGN: {
      std::optional<QRegion> region = read_region_data(r, 32, size);
      std::optional<GdiBrush> brush = d.brush_object(r.u32(28));
      if (region && brush) d.fill_rgn(*region, *brush);
      return true;
    }
    case EMR_FRAMERGN: {
      std::optional<QRegion> region = read_region_data(r, 40, size);
      std::optional<GdiBrush> brush = d.brush_object(r.u32(28));
      if (region && brush) d.frame_rgn(*region, *brush, QSizeF(r.i32(32), r.i32(36)));
      return true;
    }
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: {
      std::optional<QRegion> region = read_region_data(r, 28, size);
      if (region && type == EMR_INVERTRGN) d.invert_rgn(*region);
      if (region && type == EMR_PAINTRGN) d.paint_rgn(*region);
      return true;
    }
    default: return false;
  }
}

bool play_clipping(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  switch (type) {
    case EMR_INTERSECTCLIPRECT: d.intersect_clip_rect(box32(r, 8)); return true;
    case EMR_EXCLUDECLIPRECT: d.exclude_clip_rect(box32(r, 8)); return true;
    case EMR_OFFSETCLIPRGN: d.offset_clip(point32(r, 8)); return true;
    case EMR_EXTSELECTCLIPRGN: select_clip_region(r, d); return true;
    default: return false;
  }
}

constexpr std::uint32_t ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004, ETO_NO_RECT = 0x0100, ETO_SMALL_CHARS = 0x0200,
                        ETO_PDY = 0x2000;
constexpr std::size_t EmrTextSize = 40;

QString read_string(const RecordView& r, std::size_t at, std::uint64_t count, bool wide) {
  QString text;
  if (!r.fits(at, count, wide ? 2 : 1)) return text;
  text.reserve(qsizetype(count));
  for (std::size_t i = 0; i < count; ++i)
    text.append(wide ? QChar(char16_t(r.u16(at + i * 2))) : QChar::fromLatin1(char(r.u8(at + i))));
  return text;
}

// An EMRTEXT at `at`: reference, nChars, offString, options, rcl, offDx;
// the string and the advances lie at offsets from the record's start.
void play_emr_text(const RecordView& r, std::size_t at, bool wide, GdiDevice& d) {
  TextRun run;
  run.reference = point32(r, at);
  std::uint64_t count = r.u32(at + 8);
  run.options = r.u32(at + 16);
  if (run.options & (ETO_OPAQUE | ETO_CLIPPED)) run.rectangle = box32(r, at + 20);
  run.text = read_string(r, r.u32(at + 12), count, wide);
  if (run.text.size() != qsizetype(count)) return;
  // ETO_PDY gives an (x, y) pair per character; only x is used.
  std::size_t dx = r.u32(at + 36), step = (run.options & ETO_PDY) ? 8 : 4;
  if (dx != 0 && r.fits(dx, count, step))
    for (std::size_t i = 0; i < count; ++i) run.advances.push_back(r.i32(dx + i * step));
  d.text_out(run);
}

// POLYTEXTOUTA/W: bounds, iGraphicsMode, exScale, eyScale, cStrings, then
// cStrings EMRTEXTs, each drawn as its own ExtTextOut.
void play_poly_text_out(const RecordView& r, bool wide, GdiDevice& d) {
  std::uint64_t strings = r.u32(36);
  if (!r.fits(40, strings, EmrTextSize)) return;
  for (std::size_t i = 0; i < strings; ++i) play_emr_text(r, 40 + i * EmrTextSize, wide, d);
}

// SMALLTEXTOUT: reference, cChars, fuOptions, iGraphicsMode, exScale,
// eyScale, the clip rectangle unless ETO_NO_RECT, then the characters:
// 8-bit with ETO_SMALL_CHARS, else 16-bit; no advances.
void play_small_text_out(const RecordView& r, GdiDevice& d) {
  TextRun run;
  run.reference = point32(r, 8);
  std::uint64_t count = r.u32(16);
  run.options = r.u32(20);
  std::size_t at = 36;
  if (!(run.options & ETO_NO_RECT)) {
    if (run.options & (ETO_OPAQUE | ETO_CLIPPED)) run.rectangle = box32(r, at);
    at += 16;
  }
  run.text = read_string(r, at, count, !(run.options & ETO_SMALL_CHARS));
  if (run.text.size() != qsizetype(count)) return;
  d.text_out(run);
}

bool play_text(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  DeviceContext& dc = d.context();
  switch (type) {
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW: play_emr_text(r, 36, type == EMR_EXTTEXTOUTW, d); return true;
    case EMR_POLYTEXTOUTA:
    case EMR_POLYTEXTOUTW: play_poly_text_out(r, type == EMR_POLYTEXTOUTW, d); return true;
    case EMR_SMALLTEXTOUT: play_small_text_out(r, d); return true;
    case EMR_SETTEXTJUSTIFICATION:  // nBreakExtra, nBreakCount
      dc.textBreakExtra = r.i32(8);
      dc.textBreakCount = std::uint32_t(std::max(r.i32(12), 0));
      return true;
    default: return false;
  }
}

void play_blit(const RecordView& r, bool stretch, GdiDevice& d) {
  QRectF destination(point32(r, 24), QSizeF(r.i32(32), r.i32(36)));
  std::uint32_t rop = r.u32(40);
  BitmapBlit blit;
  blit.rop = rop;
  blit.destination = destination;
  blit.dib = dib_at(r, 84, &blit.pixelsOffset);
  if (blit.dib.empty()) return d.fill_rectangle(destination, rop);
  std::int32_t width = stretch ? r.i32(100) : r.i32(32), height = stretch ? r.i32(104) : r.i32(36);
  blit.source = source_rect(r.i32(44), r.i32(48), width, height);
  d.draw_bitmap(blit);
}

void play_dib_bits(const RecordView& r, bool stretch, GdiDevice& d) {
  BitmapBlit blit;
  blit.source = source_rect(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
  QSizeF extent = stretch ? QSizeF(r.i32(72), r.i32(76)) : QSizeF(r.i32(40), r.i32(44));
  blit.destination = QRectF(point32(r, 24), extent);
  blit.rop = stretch ? r.u32(68) : 0x00CC0020;
  blit.dib = dib_at(r, 48, &blit.pixelsOffset);
  blit.sourceFromBottom = true;
  blit.unstretched = !stretch;
  if (blit.dib.empty()) {
    if (stretch) d.fill_rectangle(blit.destination, blit.rop);
    return;
  }
  d.draw_bitmap(blit);
}

// ALPHABLEND and TRANSPARENTBLT: STRETCHBLT's fields, the word at 40 being
// the blend function or the transparent colour.
BitmapBlit stretched_blit(const RecordView& r) {
  BitmapBlit blit;
  blit.destination = QRectF(point32(r, 24), QSizeF(r.i32(32), r.i32(36)));
  blit.dib = dib_at(r, 84, &blit.pixelsOffset);
  blit.source = source_rect(r.i32(44), r.i32(48), r.i32(100), r.i32(104));
  return blit;
}

// MASKBLT: BITBLT's fields with the ROP4 at 40, then xMask, yMask,
// UsageMask and the mask's DIB (offBmiMask at 112).
void play_mask_blit(const RecordView& r, GdiDevice& d) {
  BitmapBlit blit;
  blit.destination = QRectF(point32(r, 24), QSizeF(r.i32(32), r.i32(36)));
  blit.rop = r.u32(40);
  blit.dib = dib_at(r, 84, &blit.pixelsOffset);
  blit.source = source_rect(r.i32(44), r.i32(48), r.i32(32), r.i32(36));
  BlitMask mask;
  mask.origin = source_rect(r.i32(100), r.i32(104), 0, 0).topLeft();
  mask.dib = dib_at(r, 112, &mask.pixelsOffset);
  if (mask.dib.empty() && r.u32(116) != 0) return;  // a mask, but not one that can be read
  d.mask_blit(blit, mask);
}

// PLGBLT: three destination corners at 24, the source rectangle at 48, the
// source DIB at 96, then xMask, yMask, UsageMask and the mask's DIB at 124.
void play_parallelogram_blit(const RecordView& r, GdiDevice& d) {
  BitmapBlit blit;
  blit.source = source_rect(r.i32(48), r.i32(52), r.i32(56), r.i32(60));
  blit.dib = dib_at(r, 96, &blit.pixelsOffset);
  BlitMask mask;
  mask.origin = source_rect(r.i32(112), r.i32(116), 0, 0).topLeft();
  mask.dib = dib_at(r, 124, &mask.pixelsOffset);
  if (mask.dib.empty() && r.u32(128) != 0) return;
  d.parallelogram_blit(blit, QPolygonF({point32(r, 24), point32(r, 32), point32(r, 40)}), mask);
}

constexpr std::uint32_t GRADIENT_FILL_RECT_H = 0;
constexpr std::uint32_t GRADIENT_FILL_RECT_V = 1;
constexpr std::uint32_t GRADIENT_FILL_TRIANGLE = 2;

// GRADIENTFILL: rclBounds, nVer, nTri, ulMode, TRIVERTEX[nVer] (x, y and
// 16-bit red, green, blue, alpha), then nTri meshes of vertex indices: two
// for a rectangle, three for a triangle. Writers store rectangle meshes
// with a triangle's 12 bytes as often as with their own 8; the record's
// size tells which.
void play_gradient_fill(const RecordView& r, GdiDevice& d) {
  constexpr std::size_t VerticesAt = 36, VertexSize = 16;
  std::uint64_t vertices = r.u32(24), meshes = r.u32(28);
  std::uint32_t mode = r.u32(32);
  if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V && mode != GRADIENT_FILL_TRIANGLE) return;
  if (!r.fits(VerticesAt, vertices, VertexSize)) return;
  std::size_t meshesAt = VerticesAt + std::size_t(vertices) * VertexSize;
  std::size_t stride = mode == GRADIENT_FILL_TRIANGLE || r.fits(meshesAt, meshes, 12) ? 12 : 8;
  if (!r.fits(meshesAt, meshes, stride)) return;
  auto vertex = [&](std::uint32_t index) {
    std::size_t at = VerticesAt + std::size_t(index) * VertexSize;
    return GradientVertex{point32(r, at), r.u16(at + 8), r.u16(at + 10), r.u16(at + 12)};
  };
  for (std::size_t i = 0; i < meshes; ++i) {
    std::size_t at = meshesAt + i * stride;
    std::uint32_t a = r.u32(at), b = r.u32(at + 4), c = r.u32(at + 8);
    if (a >= vertices || b >= vertices || (mode == GRADIENT_FILL_TRIANGLE && c >= vertices)) continue;
    if (mode == GRADIENT_FILL_TRIANGLE) d.gradient_triangle(vertex(a), vertex(b), vertex(c));
    else d.gradient_rectangle(vertex(a), vertex(b), mode == GRADIENT_FILL_RECT_V);
  }
}

bool play_bitmaps(const RecordView& r, std::uint32_t type, GdiDevice& d) {
  switch (type) {
    case EMR_BITBLT: play_blit(r, false, d); return true;
    case EMR_STRETCHBLT: play_blit(r, true, d); return true;
    case EMR_SETDIBITSTODEVICE: play_dib_bits(r, false, d); return true;
    case EMR_STRETCHDIBITS: play_dib_bits(r, true, d); return true;
    case EMR_ALPHABLEND: d.alpha_blend(stretched_blit(r), r.u32(40)); return true;
    case EMR_TRANSPARENTBLT: d.transparent_blit(stretched_blit(r), color(r, 40)); return true;
    case EMR_MASKBLT: play_mask_blit(r, d); return true;
    case EMR_PLGBLT: play_parallelogram_blit(r, d); return true;
    case EMR_GRADIENTFILL: play_gradient_fill(r, d); return true;
    default: return false;
  }
}

}  // namespace

void play_emf_records(const Metafile& file, GdiDevice& device) {
  for (const MetafileRecord& record : file.records) {
    RecordView r = file.record_view(record);
    std::uint32_t type = record.type;
    if (play_mapping(r, type, device, file) || play_objects(r, type, device) || play_state(r, type, device) ||
        play_shapes(r, type, device) || play_paths(r, type, device) || play_regions(r, type, device) ||
        play_clipping(r, type, device) || play_text(r, type, device) || play_bitmaps(r, type, device))
      continue;
    // Header, EOF, comments and records left out are skipped by their size.
  }
}

}  // namespace pixblock::metafile
