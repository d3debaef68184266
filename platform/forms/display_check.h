// Whether the window system that Qt is about to start on can be reached and
// drawn on. Qt aborts the process when it cannot connect to its display, and
// crashes on an X screen whose default visual it has no image format for;
// asking first lets a program say in one sentence what is wrong and exit
// cleanly. It follows Qt's own choice of platform: QT_QPA_PLATFORM, else the
// session type, else X11. Platforms that need no display (offscreen, vnc,
// ...) pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pixblock {

// Empty when a display can be used; otherwise one sentence saying what is
// missing and how to run `program` all the same, or what the display offers
// and what `program` needs of it.
std::optional<std::string> UnusableDisplay(std::string_view program);

}  // namespace pixblock
