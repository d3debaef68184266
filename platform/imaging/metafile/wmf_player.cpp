// Reads WMF records into GdiDevice calls, one function per record family.
// WMF stores most parameters in reverse order (y before x, bottom-right
// before top-left); the helpers below read them back in reading order.
// The map mode and the viewport's extent stay as the player set them: a
// placeable file is always played into its picture rectangle. The
// viewport's origin does move, in the picture's pixels, as GDI moves it.
#include "platform/imaging/metafile/record_players.h"
#include "platform/imaging/metafile/region_data.h"

namespace pixblock::metafile {

namespace {

constexpr std::size_t Params = 6;  // after rdSize (4) and rdFunction (2)

QPointF yx(const RecordView& r, std::size_t at) { return QPointF(r.i16(at + 2), r.i16(at)); }

// bottom, right, top, left
QRectF reversed_box(const RecordView& r, std::size_t at) {
  return QRectF(QPointF(r.i16(at + 6), r.i16(at + 4)), QPointF(r.i16(at + 2), r.i16(at)));
}

QPolygonF points_at(const RecordView& r, std::size_t at, std::size_t count) {
  QPolygonF points;
  if (!r.fits(at, count, 4)) return points;
  points.reserve(qsizetype(count));
  for (std::size_t i = 0; i < count; ++i) points.append(QPointF(r.i16(at + i * 4), r.i16(at + i * 4 + 2)));
  return points;
}

bool play_mapping(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_SETWINDOWORG: d.set_window_org(yx(r, Params)); return true;
    case META_SETWINDOWEXT: d.set_window_ext(yx(r, Params)); return true;
    case META_OFFSETWINDOWORG: d.offset_window_org(yx(r, Params)); return true;
    case META_SCALEWINDOWEXT:  // yDenom, yNum, xDenom, xNum
      d.scale_window_ext(r.i16(Params + 6), r.i16(Params + 4), r.i16(Params + 2), r.i16(Params));
      return true;
    case META_SETVIEWPORTORG: d.set_viewport_org(yx(r, Params)); return true;
    case META_OFFSETVIEWPORTORG: d.offset_viewport_org(yx(r, Params)); return true;
    case META_SETMAPMODE:
    case META_SETVIEWPORTEXT:
    case META_SCALEVIEWPORTEXT: return true;
    default: return false;
  }
}

GdiPen read_pen(const RecordView& r) {
  return GdiPen{r.u16(Params), double(r.i16(Params + 2)), false, r.u32(Params + 6) & 0xFFFFFF};
}

GdiBrush read_brush(const RecordView& r) {
  GdiBrush brush;
  std::uint16_t style = r.u16(Params);
  brush.color = r.u32(Params + 2) & 0xFFFFFF;
  brush.hatch = r.u16(Params + 6);
  brush.kind = style == 1 ? GdiBrush::Kind::Null : style == 2 ? GdiBrush::Kind::Hatched : GdiBrush::Kind::Solid;
  return brush;
}

GdiFont read_font(const RecordView& r) {
  GdiFont font;
  font.height = r.i16(Params);
  font.width = r.i16(Params + 2);
  font.escapement = r.i16(Params + 4);
  font.weight = r.i16(Params + 8);
  font.italic = r.u8(Params + 10) != 0;
  font.underline = r.u8(Params + 11) != 0;
  font.strikeOut = r.u8(Params + 12) != 0;
  std::span<const std::uint8_t> face =
      r.sub(Params + 18, std::min<std::size_t>(32, r.size() > Params + 18 ? r.size() - Params - 18 : 0));
  std::size_t length = 0;
  while (length < face.size() && face[length] != 0) ++length;
  font.faceName = QString::fromLatin1(reinterpret_cast<const char*>(face.data()), qsizetype(length)).toStdString();
  return font;
}

GdiBrush read_dib_pattern_brush(const RecordView& r, GdiDevice& d) {
  GdiBrush brush;
  std::span<const std::uint8_t> dib = r.sub(Params + 4, r.size() > Params + 4 ? r.size() - Params - 4 : 0);
  if (std::optional<QImage> pattern = d.decode_pattern(dib, 0)) {
    brush.kind = GdiBrush::Kind::Pattern;
    brush.pattern = *pattern;
  }
  return brush;
}

bool play_objects(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_CREATEPENINDIRECT: d.create_object(read_pen(r)); return true;
    case META_CREATEBRUSHINDIRECT: d.create_object(read_brush(r)); return true;
    case META_CREATEFONTINDIRECT: d.create_object(read_font(r)); return true;
    case META_DIBCREATEPATTERNBRUSH: d.create_object(read_dib_pattern_brush(r, d)); return true;
    case META_CREATEREGION:
      // The table gains an object only once it is made: a region the data
      // cannot describe takes no slot, and later objects take the lower ones.
      if (std::optional<QRegion> region = read_wmf_region(r, Params)) d.create_object(GdiRegion{*region});
      return true;
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH: d.create_object(GdiPlaceholder{}); return true;  // palette, bitmap brush
    case META_SELECTOBJECT: d.select_object(r.u16(Params)); return true;
    case META_DELETEOBJECT: d.delete_object(r.u16(Params)); return true;
    case META_SELECTPALETTE:
    case META_REALIZEPALETTE:
    case META_SETPALENTRIES:
    case META_RESIZEPALETTE:
    case META_ANIMATEPALETTE: return true;  // palettes
    default: return false;
  }
}

bool play_state(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  DeviceContext& dc = d.context();
  switch (function) {
    case META_SAVEDC: d.save(); return true;
    case META_RESTOREDC: d.restore(r.i16(Params)); return true;
    case META_SETBKMODE: dc.opaqueBackground = r.u16(Params) == 2; return true;
    case META_SETBKCOLOR: dc.backgroundColor = r.u32(Params) & 0xFFFFFF; return true;
    case META_SETTEXTCOLOR: dc.textColor = r.u32(Params) & 0xFFFFFF; return true;
    case META_SETTEXTALIGN: dc.textAlign = r.u16(Params); return true;
    case META_SETPOLYFILLMODE: dc.polyFillMode = r.u16(Params); return true;
    case META_SETROP2: dc.rop2 = r.u16(Params); return true;
    case META_SETSTRETCHBLTMODE:
    case META_SETMAPPERFLAGS:
    case META_ESCAPE:
    case META_SETLAYOUT: return true;
    default: return false;
  }
}

std::vector<QPolygonF> read_poly_polygon(const RecordView& r) {
  std::vector<QPolygonF> polygons;
  std::size_t count = r.u16(Params);
  if (!r.fits(Params + 2, count, 2)) return polygons;
  std::size_t at = Params + 2 + count * 2;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t points = r.u16(Params + 2 + i * 2);
    if (!r.fits(at, points, 4)) return {};
    polygons.push_back(points_at(r, at, points));
    at += points * 4;
  }
  return polygons;
}

bool play_shapes(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  using Arc = GdiDevice::ArcKind;
  switch (function) {
    case META_MOVETO: d.move_to(yx(r, Params)); return true;
    case META_LINETO: d.line_to(yx(r, Params)); return true;
    case META_RECTANGLE: d.rectangle(reversed_box(r, Params)); return true;
    case META_ELLIPSE: d.ellipse(reversed_box(r, Params)); return true;
    case META_ROUNDRECT:
      d.round_rectangle(reversed_box(r, Params + 4), QSizeF(r.i16(Params + 2), r.i16(Params)));
      return true;
    case META_ARC:
    case META_CHORD:
    case META_PIE: {
      Arc kind = function == META_ARC ? Arc::Arc : function == META_CHORD ? Arc::Chord : Arc::Pie;
      d.arc(kind, reversed_box(r, Params + 8), yx(r, Params + 4), yx(r, Params));
      return true;
    }
    case META_POLYGON: d.polygon(points_at(r, Params + 2, r.u16(Params))); return true;
    case META_POLYLINE: d.polyline(points_at(r, Params + 2, r.u16(Params))); return true;
    case META_POLYPOLYGON: d.poly_polygon(read_poly_polygon(r)); return true;
    case META_SETPIXEL: d.set_pixel(yx(r, Params + 4), r.u32(Params) & 0xFFFFFF); return true;
    default: return false;
  }
}

const GdiRegion* region_at(const RecordView& r, std::size_t at, const GdiDevice& d) {
  const GdiObject* object = d.object(r.u16(at));
  return object ? std::get_if<GdiRegion>(object) : nullptr;
}

bool play_clipping(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_INTERSECTCLIPRECT: d.intersect_clip_rect(reversed_box(r, Params)); return true;
    case META_EXCLUDECLIPRECT: d.exclude_clip_rect(reversed_box(r, Params)); return true;
    case META_OFFSETCLIPRGN: d.offset_clip(yx(r, Params)); return true;
    case META_SELECTCLIPREGION: {  // a region object, or none to reset
      const GdiRegion* region = region_at(r, Params, d);
      if (region) d.select_clip_logical_region(region->area);
      else d.reset_clip();
      return true;
    }
    default: return false;
  }
}

// Region fills name a region object and, for FILLREGION and FRAMEREGION, a
// brush object; FRAMEREGION then gives the frame's height and width.
bool play_regions(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  const GdiRegion* region = region_at(r, Params, d);
  switch (function) {
    case META_FILLREGION:
    case META_FRAMEREGION: {
      std::optional<GdiBrush> brush = d.brush_object(r.u16(Params + 2));
      if (!region || !brush) return true;
      if (function == META_FILLREGION) d.fill_rgn(region->area, *brush);
      else d.frame_rgn(region->area, *brush, QSizeF(r.i16(Params + 6), r.i16(Params + 4)));
      return true;
    }
    case META_INVERTREGION:
      if (region) d.invert_rgn(region->area);
      return true;
    case META_PAINTREGION:
      if (region) d.paint_rgn(region->area);
      return true;
    default: return false;
  }
}

QString latin1(std::span<const std::uint8_t> bytes) {
  return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// TEXTOUT: length, string (padded to even), y, x
void play_text_out(const RecordView& r, GdiDevice& d) {
  std::size_t length = r.u16(Params);
  std::size_t padded = (length + 1) / 2 * 2;
  if (!r.fits(Params + 2, padded + 4)) return;
  TextRun run;
  run.text = latin1(r.sub(Params + 2, length));
  run.reference = yx(r, Params + 2 + padded);
  d.text_out(run);
}

// EXTTEXTOUT: y, x, length, options, [rectangle], string, [dx]
void play_ext_text_out(const RecordView& r, GdiDevice& d) {
  TextRun run;
  run.reference = yx(r, Params);
  std::size_t length = r.u16(Params + 4);
  run.options = r.u16(Params + 6);
  std::size_t at = Params + 8;
  if (run.options & 6) {
    run.rectangle = QRectF(QPointF(r.i16(at), r.i16(at + 2)), QPointF(r.i16(at + 4), r.i16(at + 6)));
    at += 8;
  }
  if (!r.fits(at, length)) return;
  run.text = latin1(r.sub(at, length));
  at += (length + 1) / 2 * 2;
  if (r.fits(at, length, 2))
    for (std::size_t i = 0; i < length; ++i) run.advances.push_back(r.i16(at + i * 2));
  d.text_out(run);
}

bool play_text(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  DeviceContext& dc = d.context();
  switch (function) {
    case META_TEXTOUT: play_text_out(r, d); return true;
    case META_EXTTEXTOUT: play_ext_text_out(r, d); return true;
    case META_SETTEXTCHAREXTRA: dc.textCharacterExtra = r.i16(Params); return true;
    case META_SETTEXTJUSTIFICATION:  // BreakCount, BreakExtra
      dc.textBreakCount = r.u16(Params);
      dc.textBreakExtra = r.u16(Params + 2);
      return true;
    default: return false;
  }
}

// DIB blits. A record without a bitmap (size says so) is a pattern blit.
BitmapBlit blit_with_dib(const RecordView& r, std::size_t dibAt, QRectF destination, QRect source) {
  BitmapBlit blit;
  blit.rop = r.u32(Params);
  blit.destination = destination;
  blit.source = source;
  blit.dib = r.sub(dibAt, r.size() > dibAt ? r.size() - dibAt : 0);
  return blit;
}

bool play_bitmaps(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_STRETCHDIB: {  // rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
      QRect source(r.i16(Params + 12), r.i16(Params + 10), r.i16(Params + 8), r.i16(Params + 6));
      QRectF destination(r.i16(Params + 20), r.i16(Params + 18), r.i16(Params + 16), r.i16(Params + 14));
      BitmapBlit blit = blit_with_dib(r, Params + 22, destination, source);
      blit.sourceFromBottom = true;
      d.draw_bitmap(blit);
      return true;
    }
    // The Bitmap16 blits share the DIB blits' layout, a Bitmap16 in the DIB's place.
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT: {  // rop, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, bitmap
      bool withBitmap = r.size() > 2 * 14;
      std::size_t dest = Params + (withBitmap ? 12 : 14);
      QRect source(r.i16(Params + 10), r.i16(Params + 8), r.i16(Params + 6), r.i16(Params + 4));
      QRectF destination(r.i16(dest + 6), r.i16(dest + 4), r.i16(dest + 2), r.i16(dest));
      if (!withBitmap) return d.fill_rectangle(destination, r.u32(Params)), true;
      BitmapBlit blit = blit_with_dib(r, dest + 8, destination, source);
      blit.bitmap16 = function == META_STRETCHBLT;
      d.draw_bitmap(blit);
      return true;
    }
    case META_BITBLT:
    case META_DIBBITBLT: {  // rop, ySrc, xSrc, height, width, yDest, xDest, bitmap
      bool withBitmap = r.size() > 2 * 12;
      std::size_t size = Params + (withBitmap ? 8 : 10);
      QSizeF extent(r.i16(size + 2), r.i16(size));
      QRectF destination(QPointF(r.i16(size + 6), r.i16(size + 4)), extent);
      if (!withBitmap) return d.fill_rectangle(destination, r.u32(Params)), true;
      QRect source(r.i16(Params + 6), r.i16(Params + 4), int(extent.width()), int(extent.height()));
      BitmapBlit blit = blit_with_dib(r, size + 8, destination, source);
      blit.bitmap16 = function == META_BITBLT;
      d.draw_bitmap(blit);
      return true;
    }
    case META_SETDIBTODEV: {  // usage, scans, startScan, yDib, xDib, h, w, yDest, xDest, DIB
      QSizeF extent(r.i16(Params + 12), r.i16(Params + 10));
      QRectF destination(QPointF(r.i16(Params + 16), r.i16(Params + 14)), extent);
      QRect source(r.i16(Params + 8), r.i16(Params + 6), int(extent.width()), int(extent.height()));
      BitmapBlit blit = blit_with_dib(r, Params + 18, destination, source);
      blit.rop = 0x00CC0020;
      blit.sourceFromBottom = true;
      blit.unstretched = true;
      d.draw_bitmap(blit);
      return true;
    }
    case META_PATBLT: {  // rop, height, width, y, x
      QRectF box(QPointF(r.i16(Params + 10), r.i16(Params + 8)), QSizeF(r.i16(Params + 6), r.i16(Params + 4)));
      d.fill_rectangle(box, r.u32(Params));
      return true;
    }
    default: return false;
  }
}

}  // namespace

void play_wmf_records(const Metafile& file, GdiDevice& device) {
  for (const MetafileRecord& record : file.records) {
    RecordView r = file.record_view(record);
    auto function = static_cast<std::uint16_t>(record.type);
    if (play_mapping(r, function, device) || play_objects(r, function, device) || play_state(r, function, device) ||
        play_shapes(r, function, device) || play_clipping(r, function, device) || play_regions(r, function, device) ||
        play_text(r, function, device) || play_bitmaps(r, function, device))
      continue;
    // Anything else (escapes, flood fills) is skipped by its size.
  }
}

}  // namespace pixblock::metafile
