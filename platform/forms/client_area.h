// The form's client area as a Qt widget: it shows the surface's pixels, and
// nothing else ever paints there. Its mouse events go to the form through
// the pointer router.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/controls/pointer_widget.h"
#include "platform/graphics/surface.h"

namespace pixblock {

class ClientArea : public PointerWidget<QWidget> {
 public:
  ClientArea(TWinControl* form, const Surface* surface);

  std::function<void(int width, int height)> OnResized;
  std::function<void()> OnPaintRequest;

  // Asks for the form's paint to run once the queue is empty, as window
  // systems schedule theirs.
  void RequestPaint();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  const Surface* surface_;
  bool paintRequested_ = false;
};

}  // namespace pixblock
