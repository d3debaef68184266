// TCanvas: drawing on a surface with a persistent pen and brush. Pen mode,
// brush style and colours belong to the canvas object and stay as the last
// handler left them.
#pragma once

#include <functional>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/graphics/canvas_graphic.h"
#include "platform/graphics/raster_ops.h"

class QImage;
class QRegion;

namespace pixblock {
class Surface;
}

enum TPenMode { pmCopy, pmNot };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
  TPenMode Mode = pmCopy;
  TColor Color = clBlack;
  int Width = 1;  // outlines are one pixel wide whatever this says
};

struct TBrush {
  TBrushStyle Style = bsSolid;
  TColor Color = clWhite;
};

class TCanvas {
 public:
  explicit TCanvas(pixblock::Surface* surface);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

 private:
  TPen pen_;
  TBrush brush_;

 public:
  TPen* const Pen = &pen_;
  TBrush* const Brush = &brush_;

  // Outline of columns X1..X2-1 and rows Y1..Y2-1 with the pen, interior
  // by the brush; both combined under the pen mode.
  void Rectangle(int X1, int Y1, int X2, int Y2);
  // One block transfer from Source on Canvas to Dest here.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
  // The picture at its natural size at (X, Y); nothing for none or empty.
  void Draw(int X, int Y, pixblock::CanvasGraphic* Graphic);
  // The picture fitted to Rect; nothing for none, an empty picture or an
  // empty rectangle.
  void StretchDraw(const TRect& Rect, pixblock::CanvasGraphic* Graphic);
  // Fills with the brush colour under the pen mode.
  void FillRect(const TRect& Rect);
  // Pixels[x][y] = Pixels[x][y] & Mask for every pixel of Rect, row by row,
  // each write under the pen mode: the bulk form of that loop.
  void MaskPixels(const TRect& Rect, TColor Mask);

  class PixelRef {
   public:
    PixelRef(TCanvas* canvas, int x, int y) : canvas_(canvas), x_(x), y_(y) {}
    operator TColor() const { return canvas_->GetPixel(x_, y_); }
    PixelRef& operator=(TColor color) {
      canvas_->SetPixel(x_, y_, color);
      return *this;
    }
    PixelRef& operator=(const PixelRef& other) { return *this = static_cast<TColor>(other); }

   private:
    TCanvas* canvas_;
    int x_, y_;
  };
  class PixelColumn {
   public:
    PixelColumn(TCanvas* canvas, int x) : canvas_(canvas), x_(x) {}
    PixelRef operator[](int y) const { return PixelRef(canvas_, x_, y); }

   private:
    TCanvas* canvas_;
    int x_;
  };
  class PixelsAccess {
   public:
    explicit PixelsAccess(TCanvas* canvas) : canvas_(canvas) {}
    PixelColumn operator[](int x) const { return PixelColumn(canvas_, x); }

   private:
    TCanvas* canvas_;
  };
  // Pixels[x][y]: the colour shown at (x, y), as 0x00BBGGRR.
  const PixelsAccess Pixels{this};

  TColor GetPixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  // For picture classes: rows of decoded pixels at (x, y), clipped.
  void DrawImage(int x, int y, const pixblock::raster::ImageRows& image);
  // For vector pictures whose rectangle is bounds: runs paint on the buffer
  // with the clip that applies now, which is not cut to bounds (what the
  // picture draws outside its rectangle shows), then presents that clip.
  void PaintWith(const TRect& bounds, const std::function<void(QImage&, const QRegion&)>& paint);

 private:
  pixblock::raster::Combine PenCombine() const;
  pixblock::Surface* surface_;
};
