#include "platform/forms/testing/input_injection.h"

#include <QApplication>
#include <QExposeEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include "platform/forms/form.h"

// Qt's own entry for window-system mouse input, exported for its test
// library: it runs the same delivery as a real pointer event.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace pixblock::testing {

namespace {

Qt::MouseButtons held;
int timestamp = 0;

Qt::MouseButton QtButton(TMouseButton button) {
  switch (button) {
    case mbLeft: return Qt::LeftButton;
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
  }
  return Qt::NoButton;
}

void Send(TWinControl& control, int x, int y, Qt::MouseButton button, QEvent::Type type, int step) {
  QWidget* client = control.ClientWidget();
  QWidget* top = client->window();
  const QPoint local = client->mapTo(top, QPoint(x, y));
  const QPoint global = top->mapToGlobal(local);
  // Far apart in time unless a double click is wanted, so that Qt sees
  // separate clicks.
  timestamp += step;
  qt_handleMouseEvent(top->windowHandle(), local, global, held, button, type, Qt::NoModifier, timestamp);
  ProcessEvents();
}

}  // namespace

void Press(TWinControl& control, TMouseButton button, int x, int y) {
  held |= QtButton(button);
  Send(control, x, y, QtButton(button), QEvent::MouseButtonPress, 10000);
}

void DoubleClick(TWinControl& control, TMouseButton button, int x, int y) {
  Press(control, button, x, y);
  Release(control, button, x, y);
  held |= QtButton(button);
  Send(control, x, y, QtButton(button), QEvent::MouseButtonPress, 1);
}

void Move(TWinControl& control, int x, int y) { Send(control, x, y, Qt::NoButton, QEvent::MouseMove, 10000); }

void Release(TWinControl& control, TMouseButton button, int x, int y) {
  held &= ~QtButton(button);
  Send(control, x, y, QtButton(button), QEvent::MouseButtonRelease, 1);
}

void Click(TWinControl& control) {
  const TRect r = control.BoundsRect();
  const int x = (r.Right - r.Left) / 2, y = (r.Bottom - r.Top) / 2;
  Press(control, mbLeft, x, y);
  Release(control, mbLeft, x, y);
}

void Key(int qtKey) {
  QWidget* target = QApplication::focusWidget();
  if (!target) return;
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QApplication::sendEvent(target, &release);
  ProcessEvents();
}

void Activate(TForm& form) {
  form.Widget()->activateWindow();
  ProcessEvents();
}

void ResizeClient(TForm& form, int width, int height) {
  QWidget* client = form.ClientWidget();
  QWidget* top = client->window();
  top->resize(width, height + (top->height() - client->height()));
  ProcessEvents();
}

void Expose(TForm& form, const TRect& clientRect) {
  QWidget* top = form.Widget();
  const QPoint origin = form.ClientWidget()->mapTo(top, QPoint(0, 0));
  QExposeEvent event(QRegion(QRect(clientRect.Left, clientRect.Top, clientRect.Right - clientRect.Left,
                                   clientRect.Bottom - clientRect.Top))
                         .translated(origin));
  QApplication::sendEvent(top->windowHandle(), &event);
  ProcessEvents();
}

void ProcessEvents() {
  // Twice: a paint posted while the first round runs is handled too.
  for (int i = 0; i < 2; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace pixblock::testing
