#include "platform/graphics/canvas.h"

#include <QImage>
#include <QRegion>
#include <algorithm>

#include "platform/core/saturating.h"
#include "platform/graphics/surface.h"

using pixblock::raster::Combine;

TCanvas::TCanvas(pixblock::Surface* surface) : surface_(surface) {}

Combine TCanvas::PenCombine() const { return pen_.Mode == pmNot ? Combine::Invert : Combine::Copy; }

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  const TRect r{X1, Y1, X2, Y2};
  auto buffer = surface_->Buffer();
  // Each edge is presented on its own: a moving outline updates only thin
  // strips of the screen, never the rectangle it encloses.
  for (const TRect& edge : pixblock::raster::OutlineEdges(r, buffer.Bounds())) {
    pixblock::raster::FillRect(buffer, surface_->Clip(), edge, PenCombine(), pixblock::ColorToPixel(pen_.Color));
    surface_->Present(edge);
  }
  if (brush_.Style == bsSolid) {
    const TRect inside = pixblock::raster::Interior(r, buffer.Bounds());
    pixblock::raster::FillRect(buffer, surface_->Clip(), inside, PenCombine(), pixblock::ColorToPixel(brush_.Color));
    surface_->Present(inside);
  }
}

void TCanvas::FillRect(const TRect& Rect) {
  auto buffer = surface_->Buffer();
  const TRect area = pixblock::Intersection(pixblock::Normalized(Rect), buffer.Bounds());
  pixblock::raster::FillRect(buffer, surface_->Clip(), area, PenCombine(), pixblock::ColorToPixel(brush_.Color));
  surface_->Present(area);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  auto buffer = surface_->Buffer();
  // Source pixels outside the source's client area read as the window
  // colour; those under its child controls read as the buffer holds them.
  pixblock::raster::CopyBlock(buffer, surface_->Clip(), Dest, Canvas->surface_->Buffer(), Source,
                              pixblock::ColorToPixel(clBtnFace));
  surface_->Present(pixblock::Intersection(pixblock::Normalized(Dest), buffer.Bounds()));
}

void TCanvas::Draw(int X, int Y, pixblock::CanvasGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->Empty()) return;
  Graphic->DrawOn(*this, X, Y);
}

void TCanvas::StretchDraw(const TRect& Rect, pixblock::CanvasGraphic* Graphic) {
  const TRect rect = pixblock::Normalized(Rect);
  if (Graphic == nullptr || Graphic->Empty() || rect.IsEmpty()) return;
  Graphic->StretchDrawOn(*this, rect);
}

void TCanvas::MaskPixels(const TRect& Rect, TColor Mask) {
  // The loop this stands for runs x from Left while x < Right (y likewise),
  // so an unordered rectangle covers nothing: it is not normalised here.
  if (Rect.IsEmpty()) return;
  auto buffer = surface_->Buffer();
  const TRect area = pixblock::Intersection(pixblock::Normalized(Rect), buffer.Bounds());
  // A pixel write under pmNot inverts whatever colour is written.
  if (pen_.Mode == pmNot) pixblock::raster::FillRect(buffer, surface_->Clip(), area, Combine::Invert, 0);
  else pixblock::raster::AndRect(buffer, surface_->Clip(), area, pixblock::ColorToPixel(Mask));
  surface_->Present(area);
}

TColor TCanvas::GetPixel(int x, int y) const {
  // Outside the client area the window shows its own colour; under a child
  // control the buffer still holds what was drawn there, and that is read.
  if (x < 0 || y < 0 || x >= surface_->Width() || y >= surface_->Height()) return clBtnFace;
  return pixblock::PixelToColor(surface_->Buffer().Row(y)[x]);
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  if (x == INT32_MAX || y == INT32_MAX) return;  // beyond any buffer; dot would overflow
  const TRect dot{x, y, x + 1, y + 1};
  pixblock::raster::FillRect(surface_->Buffer(), surface_->Clip(), dot, PenCombine(), pixblock::ColorToPixel(color));
  surface_->Present(pixblock::Intersection(dot, surface_->Buffer().Bounds()));
}

void TCanvas::DrawImage(int x, int y, const pixblock::raster::ImageRows& image) {
  auto buffer = surface_->Buffer();
  pixblock::raster::DrawImage(buffer, surface_->Clip(), x, y, image);
  const TRect area{x, y, pixblock::SaturatingAdd(x, image.width), pixblock::SaturatingAdd(y, image.rows)};
  surface_->Present(pixblock::Intersection(area, buffer.Bounds()));
}

void TCanvas::PaintWith(const TRect& bounds, const std::function<void(QImage&, const QRegion&)>& paint) {
  // Not cut to bounds: a vector picture may draw outside its rectangle (a
  // metafile's records outside its frame), and the classic playback draws
  // that too, limited only by the canvas's clip. Every pixel paint can
  // change lies in that clip, so its parts are what is presented.
  const QRegion clip = surface_->ClipRegion();
  if (clip.isEmpty() || pixblock::Normalized(bounds).IsEmpty()) return;
  paint(surface_->Image(), clip);
  for (const QRect& part : clip) surface_->Present(pixblock::ToTRect(part));
}
