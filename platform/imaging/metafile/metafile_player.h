// Plays a validated metafile onto a window's pixel buffer with QPainter,
// aliased as the classic graphics interface draws, at the natural size.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include "platform/imaging/metafile/metafile.h"

namespace pixblock {

// Draws file onto target (Format_RGB32) with its frame mapped onto the
// natural-size rectangle at origin, clipped to clip (target coordinates)
// alone: what the records draw outside the frame lands outside that
// rectangle, as the classic playback draws it. Pixels the records do not
// draw keep their value. Malformed records are skipped.
void PlayMetafile(const Metafile& file, QImage& target, QPoint origin, const QRegion& clip);
// The same with the frame mapped onto picture, whatever its size.
void PlayMetafile(const Metafile& file, QImage& target, const QRect& picture, const QRegion& clip);

}  // namespace pixblock
