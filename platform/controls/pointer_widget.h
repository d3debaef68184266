// The mouse face of a windowed control: a Qt widget whose mouse events go
// through the pointer router to its control.
#pragma once

#include <QMouseEvent>

#include "platform/controls/pointer_router.h"

namespace pixblock {

template <class Base>
class PointerWidget : public Base {
 public:
  explicit PointerWidget(TWinControl* control) { RegisterPointerTarget(this, control); }
  ~PointerWidget() override { UnregisterPointerTarget(this); }

 protected:
  void mousePressEvent(QMouseEvent* event) override { RoutePress(this, event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { RoutePress(this, event, true); }
  void mouseMoveEvent(QMouseEvent* event) override { RouteMove(this, event); }
  void mouseReleaseEvent(QMouseEvent* event) override { RouteRelease(this, event); }
};

}  // namespace pixblock
