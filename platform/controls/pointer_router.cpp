#include "platform/controls/pointer_router.h"

#include <QHash>
#include <cmath>

#include "platform/controls/control.h"

namespace pixblock {

namespace {

QHash<QWidget*, TWinControl*>& Targets() {
  static QHash<QWidget*, TWinControl*> targets;
  return targets;
}

TWinControl*& Capture() {
  static TWinControl* capture = nullptr;
  return capture;
}

TShiftState ShiftOf(const QMouseEvent* event, bool doubleClick) {
  std::uint16_t bits = 0;
  const auto mods = event->modifiers();
  if (mods & Qt::ShiftModifier) bits |= ssShift;
  if (mods & Qt::AltModifier) bits |= ssAlt;
  if (mods & Qt::ControlModifier) bits |= ssCtrl;
  const auto buttons = event->buttons();
  if (buttons & Qt::LeftButton) bits |= ssLeft;
  if (buttons & Qt::RightButton) bits |= ssRight;
  if (buttons & Qt::MiddleButton) bits |= ssMiddle;
  if (doubleClick) bits |= ssDouble;
  return TShiftState{bits};
}

bool ButtonOf(const QMouseEvent* event, TMouseButton& button) {
  switch (event->button()) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::RightButton: button = mbRight; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    default: return false;
  }
}

// The pixel of widget that holds the pointer. Under a scale factor a
// position may fall inside a pixel (20.5 lies in pixel 20): round down,
// never to the nearest. Qt's X11 platform has already rounded to whole
// pixels by then; Wayland's fractional positions reach us as they are.
QPoint PixelIn(const QWidget* widget, const QMouseEvent* event) {
  const QPointF local = widget->mapFromGlobal(event->globalPosition());
  return QPoint(static_cast<int>(std::floor(local.x())), static_cast<int>(std::floor(local.y())));
}

// The control that gets the event: the capturing one, else the one whose
// own face is under the pointer (a child widget that is not a registered
// face, such as a push button, hides the face behind it).
TWinControl* Receiver(QWidget* source, const QMouseEvent* event) {
  if (Capture()) return Capture();
  // The event reaches us on the widget Qt delivered it to; what lies under
  // the pointer is decided on its top-level window.
  QWidget* top = source->window();
  const QPoint local = PixelIn(top, event);
  if (!top->rect().contains(local)) return nullptr;
  QWidget* under = top->childAt(local);
  return Targets().value(under ? under : top, nullptr);
}

QPoint PositionIn(TWinControl* control, const QMouseEvent* event) { return PixelIn(control->ClientWidget(), event); }

}  // namespace

void RegisterPointerTarget(QWidget* widget, TWinControl* control) {
  widget->setMouseTracking(true);
  Targets().insert(widget, control);
}

void UnregisterPointerTarget(QWidget* widget) {
  if (auto it = Targets().find(widget); it != Targets().end()) {
    if (Capture() == it.value()) Capture() = nullptr;
    Targets().erase(it);
  }
}

void RoutePress(QWidget* source, QMouseEvent* event, bool doubleClick) {
  TMouseButton button;
  TWinControl* receiver = Receiver(source, event);
  if (!receiver || !ButtonOf(event, button)) return;
  if (button == mbLeft) Capture() = receiver;
  const QPoint p = PositionIn(receiver, event);
  receiver->MouseDown(button, ShiftOf(event, doubleClick), p.x(), p.y());
}

void RouteMove(QWidget* source, QMouseEvent* event) {
  TWinControl* receiver = Receiver(source, event);
  if (!receiver) return;
  const QPoint p = PositionIn(receiver, event);
  receiver->MouseMove(ShiftOf(event, false), p.x(), p.y());
}

void RouteRelease(QWidget* source, QMouseEvent* event) {
  TMouseButton button;
  TWinControl* receiver = Receiver(source, event);
  if (!ButtonOf(event, button)) return;
  if (button == mbLeft) Capture() = nullptr;
  if (!receiver) return;
  const QPoint p = PositionIn(receiver, event);
  receiver->MouseUp(button, ShiftOf(event, false), p.x(), p.y());
}

void CancelCapture() { Capture() = nullptr; }
TWinControl* CaptureControl() { return Capture(); }

}  // namespace pixblock
