// Plays WMF records as GdiDevice calls, one function per record family.
// WMF stores most parameters in reverse order (y before x, bottom-right
// before top-left); the helpers below read them back in reading order.
// The map mode and the viewport's extent stay as the player set them: a
// placeable file is always played into its picture rectangle. The
// viewport's origin does move, in the picture's pixels, as GDI moves it.
#include "platform/imaging/metafile/code_pages.h"
#include "platform/imaging/metafile/record_players.h"
#include "platform/imaging/metafile/region_data.h"

namespace pixblock::metafile {

namespace {

constexpr std::size_t Params = 6;  // after rdSize (4) and rdFunction (2)

QPointF YX(const RecordView& r, std::size_t at) { return QPointF(r.I16(at + 2), r.I16(at)); }

// bottom, right, top, left
QRectF ReversedBox(const RecordView& r, std::size_t at) {
  return QRectF(QPointF(r.I16(at + 6), r.I16(at + 4)), QPointF(r.I16(at + 2), r.I16(at)));
}

QPolygonF PointsAt(const RecordView& r, std::size_t at, std::size_t count) {
  QPolygonF points;
  if (!r.Fits(at, count, 4)) return points;
  points.reserve(qsizetype(count));
  for (std::size_t i = 0; i < count; ++i) points.append(QPointF(r.I16(at + i * 4), r.I16(at + i * 4 + 2)));
  return points;
}

bool PlayMapping(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_SETWINDOWORG: d.SetWindowOrg(YX(r, Params)); return true;
    case META_SETWINDOWEXT: d.SetWindowExt(YX(r, Params)); return true;
    case META_OFFSETWINDOWORG: d.OffsetWindowOrg(YX(r, Params)); return true;
    case META_SCALEWINDOWEXT:  // yDenom, yNum, xDenom, xNum
      d.ScaleWindowExt(r.I16(Params + 6), r.I16(Params + 4), r.I16(Params + 2), r.I16(Params));
      return true;
    case META_SETVIEWPORTORG: d.SetViewportOrg(YX(r, Params)); return true;
    case META_OFFSETVIEWPORTORG: d.OffsetViewportOrg(YX(r, Params)); return true;
    case META_SETMAPMODE:
    case META_SETVIEWPORTEXT:
    case META_SCALEVIEWPORTEXT: return true;
    default: return false;
  }
}

GdiPen ReadPen(const RecordView& r) {
  return GdiPen{r.U16(Params), double(r.I16(Params + 2)), false, r.U32(Params + 6) & 0xFFFFFF};
}

GdiBrush ReadBrush(const RecordView& r) {
  GdiBrush brush;
  std::uint16_t style = r.U16(Params);
  brush.color = r.U32(Params + 2) & 0xFFFFFF;
  brush.hatch = r.U16(Params + 6);
  brush.kind = style == BS_NULL      ? GdiBrush::Kind::Null
               : style == BS_HATCHED ? GdiBrush::Kind::Hatched
                                     : GdiBrush::Kind::Solid;
  return brush;
}

GdiFont ReadFont(const RecordView& r) {
  GdiFont font;
  font.height = r.I16(Params);
  font.width = r.I16(Params + 2);
  font.escapement = r.I16(Params + 4);
  font.weight = r.I16(Params + 8);
  font.italic = r.U8(Params + 10) != 0;
  font.underline = r.U8(Params + 11) != 0;
  font.strikeOut = r.U8(Params + 12) != 0;
  font.charSet = r.U8(Params + 13);
  std::span<const std::uint8_t> face =
      r.Sub(Params + 18, std::min<std::size_t>(32, r.Size() > Params + 18 ? r.Size() - Params - 18 : 0));
  std::size_t length = 0;
  while (length < face.size() && face[length] != 0) ++length;
  font.faceName = DecodeCodePage(face.first(length), font.charSet).text.toStdString();
  return font;
}

GdiBrush ReadDibPatternBrush(const RecordView& r, GdiDevice& d) {
  GdiBrush brush;
  std::span<const std::uint8_t> dib = r.Sub(Params + 4, r.Size() > Params + 4 ? r.Size() - Params - 4 : 0);
  if (std::optional<QImage> pattern = d.DecodePattern(dib, 0)) {
    brush.kind = GdiBrush::Kind::Pattern;
    brush.pattern = *pattern;
  }
  return brush;
}

bool PlayObjects(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_CREATEPENINDIRECT: d.CreateObject(ReadPen(r)); return true;
    case META_CREATEBRUSHINDIRECT: d.CreateObject(ReadBrush(r)); return true;
    case META_CREATEFONTINDIRECT: d.CreateObject(ReadFont(r)); return true;
    case META_DIBCREATEPATTERNBRUSH: d.CreateObject(ReadDibPatternBrush(r, d)); return true;
    case META_CREATEREGION:
      // The table gains an object only once it is made: a region the data
      // cannot describe takes no slot, and later objects take the lower ones.
      if (std::optional<QRegion> region = ReadWmfRegion(r, Params)) d.CreateObject(GdiRegion{*region});
      return true;
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH: d.CreateObject(GdiPlaceholder{}); return true;  // palette, bitmap brush
    case META_SELECTOBJECT: d.SelectObject(r.U16(Params)); return true;
    case META_DELETEOBJECT: d.DeleteObject(r.U16(Params)); return true;
    case META_SELECTPALETTE:
    case META_REALIZEPALETTE:
    case META_SETPALENTRIES:
    case META_RESIZEPALETTE:
    case META_ANIMATEPALETTE: return true;  // palettes
    default: return false;
  }
}

bool PlayState(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  DeviceContext& dc = d.Context();
  switch (function) {
    case META_SAVEDC: d.Save(); return true;
    case META_RESTOREDC: d.Restore(r.I16(Params)); return true;
    case META_SETBKMODE: dc.opaqueBackground = r.U16(Params) == OPAQUE; return true;
    case META_SETBKCOLOR: dc.backgroundColor = r.U32(Params) & 0xFFFFFF; return true;
    case META_SETTEXTCOLOR: dc.textColor = r.U32(Params) & 0xFFFFFF; return true;
    case META_SETTEXTALIGN: dc.textAlign = r.U16(Params); return true;
    case META_SETPOLYFILLMODE: dc.polyFillMode = r.U16(Params); return true;
    case META_SETROP2: dc.rop2 = r.U16(Params); return true;
    case META_SETSTRETCHBLTMODE:
    case META_SETMAPPERFLAGS:
    case META_ESCAPE:
    case META_SETLAYOUT: return true;
    default: return false;
  }
}

std::vector<QPolygonF> ReadPolyPolygon(const RecordView& r) {
  std::vector<QPolygonF> polygons;
  std::size_t count = r.U16(Params);
  if (!r.Fits(Params + 2, count, 2)) return polygons;
  std::size_t at = Params + 2 + count * 2;
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t points = r.U16(Params + 2 + i * 2);
    if (!r.Fits(at, points, 4)) return {};
    polygons.push_back(PointsAt(r, at, points));
    at += points * 4;
  }
  return polygons;
}

bool PlayShapes(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  using Arc = GdiDevice::ArcKind;
  switch (function) {
    case META_MOVETO: d.MoveTo(YX(r, Params)); return true;
    case META_LINETO: d.LineTo(YX(r, Params)); return true;
    case META_RECTANGLE: d.Rectangle(ReversedBox(r, Params)); return true;
    case META_ELLIPSE: d.Ellipse(ReversedBox(r, Params)); return true;
    case META_ROUNDRECT:
      d.RoundRectangle(ReversedBox(r, Params + 4), QSizeF(r.I16(Params + 2), r.I16(Params)));
      return true;
    case META_ARC:
    case META_CHORD:
    case META_PIE: {
      Arc kind = function == META_ARC ? Arc::Arc : function == META_CHORD ? Arc::Chord : Arc::Pie;
      d.Arc(kind, ReversedBox(r, Params + 8), YX(r, Params + 4), YX(r, Params));
      return true;
    }
    case META_POLYGON: d.Polygon(PointsAt(r, Params + 2, r.U16(Params))); return true;
    case META_POLYLINE: d.Polyline(PointsAt(r, Params + 2, r.U16(Params))); return true;
    case META_POLYPOLYGON: d.PolyPolygon(ReadPolyPolygon(r)); return true;
    case META_SETPIXEL: d.SetPixel(YX(r, Params + 4), r.U32(Params) & 0xFFFFFF); return true;
    default: return false;
  }
}

const GdiRegion* RegionAt(const RecordView& r, std::size_t at, const GdiDevice& d) {
  const GdiObject* object = d.Object(r.U16(at));
  return object ? std::get_if<GdiRegion>(object) : nullptr;
}

bool PlayClipping(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_INTERSECTCLIPRECT: d.IntersectClipRect(ReversedBox(r, Params)); return true;
    case META_EXCLUDECLIPRECT: d.ExcludeClipRect(ReversedBox(r, Params)); return true;
    case META_OFFSETCLIPRGN: d.OffsetClip(YX(r, Params)); return true;
    case META_SELECTCLIPREGION: {  // a region object, or none to reset
      const GdiRegion* region = RegionAt(r, Params, d);
      if (region) d.SelectClipLogicalRegion(region->area);
      else d.ResetClip();
      return true;
    }
    default: return false;
  }
}

// Region fills name a region object and, for FILLREGION and FRAMEREGION, a
// brush object; FRAMEREGION then gives the frame's height and width.
bool PlayRegions(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  const GdiRegion* region = RegionAt(r, Params, d);
  switch (function) {
    case META_FILLREGION:
    case META_FRAMEREGION: {
      std::optional<GdiBrush> brush = d.BrushObject(r.U16(Params + 2));
      if (!region || !brush) return true;
      if (function == META_FILLREGION) d.FillRgn(region->area, *brush);
      else d.FrameRgn(region->area, *brush, QSizeF(r.I16(Params + 6), r.I16(Params + 4)));
      return true;
    }
    case META_INVERTREGION:
      if (region) d.InvertRgn(region->area);
      return true;
    case META_PAINTREGION:
      if (region) d.PaintRgn(region->area);
      return true;
    default: return false;
  }
}

// TEXTOUT: length, string (padded to even), y, x
void PlayTextOut(const RecordView& r, GdiDevice& d) {
  std::size_t length = r.U16(Params);
  std::size_t padded = (length + 1) / 2 * 2;
  if (!r.Fits(Params + 2, padded + 4)) return;
  TextRun run;
  run.text = DecodeCodePage(r.Sub(Params + 2, length), d.Context().font.charSet).text;
  run.reference = YX(r, Params + 2 + padded);
  d.TextOut(run);
}

// EXTTEXTOUT: y, x, length, options, [rectangle], string, [dx]
void PlayExtTextOut(const RecordView& r, GdiDevice& d) {
  TextRun run;
  run.reference = YX(r, Params);
  std::size_t length = r.U16(Params + 4);
  run.options = r.U16(Params + 6);
  std::size_t at = Params + 8;
  if (run.options & 6) {
    run.rectangle = QRectF(QPointF(r.I16(at), r.I16(at + 2)), QPointF(r.I16(at + 4), r.I16(at + 6)));
    at += 8;
  }
  if (!r.Fits(at, length)) return;
  const std::span<const std::uint8_t> bytes = r.Sub(at, length);
  at += (length + 1) / 2 * 2;
  std::vector<double> advances;  // one a byte
  if (r.Fits(at, length, 2))
    for (std::size_t i = 0; i < length; ++i) advances.push_back(r.I16(at + i * 2));
  CodePageText text = DecodeCodePage(bytes, d.Context().font.charSet, advances);
  run.text = std::move(text.text);
  run.advances = std::move(text.advances);
  d.TextOut(run);
}

bool PlayText(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  DeviceContext& dc = d.Context();
  switch (function) {
    case META_TEXTOUT: PlayTextOut(r, d); return true;
    case META_EXTTEXTOUT: PlayExtTextOut(r, d); return true;
    case META_SETTEXTCHAREXTRA: dc.textCharacterExtra = r.I16(Params); return true;
    case META_SETTEXTJUSTIFICATION:  // BreakCount, BreakExtra
      dc.textBreakCount = r.U16(Params);
      dc.textBreakExtra = r.U16(Params + 2);
      return true;
    default: return false;
  }
}

// DIB blits. A record without a bitmap (size says so) is a pattern blit.
BitmapBlit BlitWithDib(const RecordView& r, std::size_t dibAt, QRectF destination, QRect source) {
  BitmapBlit blit;
  blit.rop = r.U32(Params);
  blit.destination = destination;
  blit.source = source;
  blit.dib = r.Sub(dibAt, r.Size() > dibAt ? r.Size() - dibAt : 0);
  return blit;
}

bool PlayBitmaps(const RecordView& r, std::uint16_t function, GdiDevice& d) {
  switch (function) {
    case META_STRETCHDIB: {  // rop, usage, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, DIB
      QRect source(r.I16(Params + 12), r.I16(Params + 10), r.I16(Params + 8), r.I16(Params + 6));
      QRectF destination(r.I16(Params + 20), r.I16(Params + 18), r.I16(Params + 16), r.I16(Params + 14));
      BitmapBlit blit = BlitWithDib(r, Params + 22, destination, source);
      blit.sourceFromBottom = true;
      d.DrawBitmap(blit);
      return true;
    }
    // The Bitmap16 blits share the DIB blits' layout, a Bitmap16 in the DIB's place.
    case META_STRETCHBLT:
    case META_DIBSTRETCHBLT: {  // rop, srcH, srcW, ySrc, xSrc, destH, destW, yDest, xDest, bitmap
      bool withBitmap = r.Size() > 2 * 14;
      std::size_t dest = Params + (withBitmap ? 12 : 14);
      QRect source(r.I16(Params + 10), r.I16(Params + 8), r.I16(Params + 6), r.I16(Params + 4));
      QRectF destination(r.I16(dest + 6), r.I16(dest + 4), r.I16(dest + 2), r.I16(dest));
      if (!withBitmap) return d.FillRectangle(destination, r.U32(Params)), true;
      BitmapBlit blit = BlitWithDib(r, dest + 8, destination, source);
      blit.bitmap16 = function == META_STRETCHBLT;
      d.DrawBitmap(blit);
      return true;
    }
    case META_BITBLT:
    case META_DIBBITBLT: {  // rop, ySrc, xSrc, height, width, yDest, xDest, bitmap
      bool withBitmap = r.Size() > 2 * 12;
      std::size_t size = Params + (withBitmap ? 8 : 10);
      QSizeF extent(r.I16(size + 2), r.I16(size));
      QRectF destination(QPointF(r.I16(size + 6), r.I16(size + 4)), extent);
      if (!withBitmap) return d.FillRectangle(destination, r.U32(Params)), true;
      QRect source(r.I16(Params + 6), r.I16(Params + 4), int(extent.width()), int(extent.height()));
      BitmapBlit blit = BlitWithDib(r, size + 8, destination, source);
      blit.bitmap16 = function == META_BITBLT;
      d.DrawBitmap(blit);
      return true;
    }
    case META_SETDIBTODEV: {  // usage, scans, startScan, yDib, xDib, h, w, yDest, xDest, DIB
      QSizeF extent(r.I16(Params + 12), r.I16(Params + 10));
      QRectF destination(QPointF(r.I16(Params + 16), r.I16(Params + 14)), extent);
      QRect source(r.I16(Params + 8), r.I16(Params + 6), int(extent.width()), int(extent.height()));
      BitmapBlit blit = BlitWithDib(r, Params + 18, destination, source);
      blit.rop = SRCCOPY;
      blit.sourceFromBottom = true;
      blit.unstretched = true;
      d.DrawBitmap(blit);
      return true;
    }
    case META_PATBLT: {  // rop, height, width, y, x
      QRectF box(QPointF(r.I16(Params + 10), r.I16(Params + 8)), QSizeF(r.I16(Params + 6), r.I16(Params + 4)));
      d.FillRectangle(box, r.U32(Params));
      return true;
    }
    default: return false;
  }
}

}  // namespace

void PlayWmfRecords(const Metafile& file, GdiDevice& device) {
  for (const MetafileRecord& record : file.records) {
    RecordView r = file.RecordView(record);
    auto function = static_cast<std::uint16_t>(record.type);
    // A line run stays open across LINETO and MOVETO records only.
    if (function != META_LINETO && function != META_MOVETO) device.EndLineRun();
    if (PlayMapping(r, function, device) || PlayObjects(r, function, device) || PlayState(r, function, device) ||
        PlayShapes(r, function, device) || PlayClipping(r, function, device) || PlayRegions(r, function, device) ||
        PlayText(r, function, device) || PlayBitmaps(r, function, device))
      continue;
    // Anything else (escapes, flood fills) is skipped by its size.
  }
}

}  // namespace pixblock::metafile
