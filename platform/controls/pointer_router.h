// Delivers the mouse events of Qt widgets to the controls behind them, with
// the pointer rules of the classic desktop rather than Qt's: a left press
// captures the pointer for its control until the left release; a right or
// middle press captures nothing, so its moves and release go to whatever
// control is under the pointer, or nowhere when that is not one that takes
// mouse events (Qt itself would send all of them to the pressed widget).
#pragma once

#include <QMouseEvent>
#include <QWidget>

class TWinControl;

namespace pixblock {

// Marks widget as the mouse face of control. Its mouse event handlers call
// the functions below.
void RegisterPointerTarget(QWidget* widget, TWinControl* control);
void UnregisterPointerTarget(QWidget* widget);

// source: the widget Qt delivered the event to.
void RoutePress(QWidget* source, QMouseEvent* event, bool doubleClick);
void RouteMove(QWidget* source, QMouseEvent* event);
void RouteRelease(QWidget* source, QMouseEvent* event);

// Drops the capture, as an error in a handler does.
void CancelCapture();
TWinControl* CaptureControl();

}  // namespace pixblock
