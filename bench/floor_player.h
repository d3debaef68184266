// The floor of metafile playback: the same records played with one
// QPainter call a drawing record (aliased, a cosmetic pen set once, the
// records' own window and viewport kept as a scale and an offset,
// records it does not draw costing it nothing).
// What the floor does for the records beyond lines, shapes and text (the
// corpus files have one of nearly every kind):
//   clip rectangles      setClipRect (intersect) or setClipRegion (exclude)
//   SaveDC, RestoreDC    save and restore the painter
//   arcs, chords, pies   drawArc, drawChord, drawPie, from the record's box
//                        and the angles of its two points
//   bitmaps, gradients   drawImage of one small blank image (made once a
//                        play) stretched onto the destination: the least a
//                        bitmap costs, leaving out reading its pixels
//   paths, EMF regions   one fill of the record's bounds (fillRect for a
//                        region, drawRect for a path)
//   WMF regions          kept as the file creates them, in the object
//                        table's lowest free slot: a QRegion united from
//                        the record's spans, mapped as it is read (a
//                        record holding no whole region makes none, as in
//                        the player); a region clip, or a region
//                        selected as an object, is one setClipRegion
//                        (setClipping off for a slot with no region), a
//                        region fill one fillRect of the region's bounds,
//                        as for EMF
// The other records cost it nothing.
#pragma once

class QBrush;
class QImage;
class QPen;

namespace pixblock {
struct Metafile;
}

namespace pixblock::bench {

// ownPens: a WMF's pens and brushes are kept as the file creates them
// and set on the painter where it selects them (a pen's width scaled to
// pixels, round caps and joins, GDI's dash styles; solid, hatched and
// null brushes), in place of the one cosmetic pen and solid brush.
void PlayFloor(const Metafile& file, QImage& target, bool ownPens = false);

// The leanest floor, for EMF files in MM_TEXT at the target's own pixels:
// one drawLine from the current position a LINETO and one drawPolygon a
// POLYGON16, at the records' integer points with no mapping, in the pen
// and brush given, set once; every other record costs it nothing.
void PlayLeanFloor(const Metafile& file, QImage& target, const QPen& pen, const QBrush& brush);

}  // namespace pixblock::bench
