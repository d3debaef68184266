// The paint cycle of one window's client area: the surface the program draws
// on, its canvas, and the region still waiting to be painted. A region gets
// there when the window is first shown or refreshed, when a resize uncovers
// a strip, when a child control moves off it, and when the window system
// reports it exposed (less what a closed drop-down covered: those restore
// their own pixels). Painting fills the pending region with the form's
// colour, children cut out, then runs the form's paint handler with the
// canvas held to it. It knows no widget: the form tells it what happened.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/rect.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/surface.h"

namespace pixblock {

class PaintCycle {
 public:
  struct Hooks {
    // Shows the rectangle's pixels on the screen.
    std::function<void(const TRect&)> present;
    // Asks for PaintPending once the event queue is empty.
    std::function<void()> schedule;
    // The form's paint handler.
    std::function<void()> paint;
  };

  explicit PaintCycle(Hooks hooks);
  PaintCycle(const PaintCycle&) = delete;
  PaintCycle& operator=(const PaintCycle&) = delete;

  Surface& ClientSurface() { return surface_; }
  TCanvas& Canvas() { return canvas_; }
  // What waits to be painted, in client coordinates, not yet cut to the
  // surface.
  const QRegion& Pending() const { return pending_; }

  void Invalidate(const QRegion& region);

  // The client area's new size; only what it uncovers needs painting.
  void Resize(int width, int height, TColor fill);
  // Where the visible child controls are now; no write lands there.
  void SetChildren(const std::vector<TRect>& children);
  // A child moved away from `from` and now covers `to`, or nothing when it
  // was hidden or removed.
  void ChildMoved(const TRect& from, const std::optional<TRect>& to);

  // The window system's exposure, in window coordinates (menu bar
  // included): windowOnScreen is the window's top-left on the screen and
  // clientInWindow the client area's place in it.
  void WindowExposed(const QRegion& region, QPoint windowOnScreen, QPoint clientInWindow);
  // A drop-down closed over this rectangle of the screen.
  void DropDownClosed(const QRect& onScreen);
  // The user pressed something: any drop-down's exposure has come by now.
  void ForgetDropDowns() { closedDropDowns_.clear(); }

  // Erases the pending region with `background` and runs the paint
  // handler with the canvas held to it; nothing when none is pending.
  void PaintPending(TColor background);

 private:
  Hooks hooks_;
  Surface surface_;
  TCanvas canvas_;
  QRegion pending_;
  std::vector<QRect> closedDropDowns_;
};

}  // namespace pixblock
