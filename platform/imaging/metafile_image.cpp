#include "platform/imaging/metafile_image.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/core/saturating.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"
#include "platform/imaging/metafile/metafile_player.h"

void TMetafile::LoadFromBytes(std::vector<std::uint8_t> data) {
  // Natural size at the screen's resolution, as the picture would print.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  file_ = pixblock::ReadMetafile(std::move(data), dpi);
}

void TMetafile::DrawOn(TCanvas& canvas, int x, int y) {
  // Played under the canvas's clip, not cut to the picture's rectangle, and
  // only there, however large the picture: nothing here is sized by it.
  const TRect bounds{x, y, pixblock::SaturatingAdd(x, Width()), pixblock::SaturatingAdd(y, Height())};
  canvas.PaintWith(
      bounds, [&](QImage& target, const QRegion& clip) { pixblock::PlayMetafile(*file_, target, QPoint(x, y), clip); });
}

void TMetafile::StretchDrawOn(TCanvas& canvas, const TRect& rect) {
  canvas.PaintWith(rect, [&](QImage& target, const QRegion& clip) {
    pixblock::PlayMetafile(*file_, target, pixblock::ToQRect(rect), clip);
  });
}
