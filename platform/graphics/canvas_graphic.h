// What TCanvas::Draw needs of a picture; the picture classes implement it.
#pragma once

class TCanvas;
struct TRect;

namespace pixblock {

class CanvasGraphic {
 public:
  virtual ~CanvasGraphic() = default;
  virtual bool Empty() const = 0;
  // Draws the picture at its natural size with its top-left at (x, y).
  virtual void DrawOn(TCanvas& canvas, int x, int y) = 0;
  // Draws the picture stretched or shrunk onto rect (normalised, not empty).
  virtual void StretchDrawOn(TCanvas& canvas, const TRect& rect) = 0;
};

}  // namespace pixblock
