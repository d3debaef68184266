// The main window's client area as a picture is painted on it: a surface of
// the designed client size in the form's colour, the panel's rectangle cut
// out of every write, and the picture drawn at its natural size with its
// top-left where the paint handler puts it. Drawing goes through TCanvas,
// so a metafile plays with the clip the window gives it and a JPEG decodes
// as at its first draw.
#pragma once

#include "picture/picture_display.h"
#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"

namespace pixblock::fuzz {

// From the form description: the client area and Panel1's bounds.
inline constexpr int ClientWidth = 675;
inline constexpr int ClientHeight = 455;
inline constexpr TRect PanelBounds{368, 64, 368 + 177, 64 + 241};

class WindowCanvas {
 public:
  WindowCanvas() : surface_([](const TRect&) {}), canvas_(&surface_) {
    surface_.Resize(ClientWidth, ClientHeight, clBtnFace);
    surface_.SetCutouts({PanelBounds});
  }
  WindowCanvas(const WindowCanvas&) = delete;
  WindowCanvas& operator=(const WindowCanvas&) = delete;

  void Draw(CanvasGraphic* graphic) { canvas_.Draw(PictureLeft, PictureTop, graphic); }

 private:
  Surface surface_;
  TCanvas canvas_;
};

}  // namespace pixblock::fuzz
