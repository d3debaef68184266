// The colours the layer gives Qt's widgets, so that they agree with the
// colours the program draws with.
#pragma once

#include <QColor>
#include <QPalette>

#include "platform/core/color.h"

namespace pixblock {

inline QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// A light palette whose window and button face are clBtnFace.
QPalette DesktopPalette();

}  // namespace pixblock
