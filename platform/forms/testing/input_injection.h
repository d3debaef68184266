// Input for tests, sent the way the window system sends it: into the form's
// top-level window, so Qt's delivery, the pointer router and the guarded
// handlers all take part. Coordinates are relative to a control's client
// area and may lie outside it.
#pragma once

#include "platform/controls/control.h"
#include "platform/core/rect.h"

class TForm;

namespace pixblock::testing {

void Press(TWinControl& control, TMouseButton button, int x, int y);
// The second press of a double click, right after a press and release at
// the same point.
void DoubleClick(TWinControl& control, TMouseButton button, int x, int y);
void Move(TWinControl& control, int x, int y);
void Release(TWinControl& control, TMouseButton button, int x, int y);
// A left click in the middle of the control.
void Click(TWinControl& control);
// A key press and release sent to the widget that has the focus.
void Key(int qtKey);
// Focuses the form's window, as the user's first click would.
void Activate(TForm& form);

// Resizes the window so that its client area is width x height.
void ResizeClient(TForm& form, int width, int height);
// Reports part of the client area exposed, as the window system does when
// another window over it goes away.
void Expose(TForm& form, const TRect& clientRect);

// Runs what is queued, the form's deferred paints among it.
void ProcessEvents();

}  // namespace pixblock::testing
