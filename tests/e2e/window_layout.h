// Where things are in the program's main window, in client coordinates, as
// the form description places them.
#pragma once

#include <cstdint>
#include <string>

#include "picture.h"

namespace pixblock::e2e::layout {

inline const std::string Title = "Selecting block part of image";
inline constexpr int ScreenX = 192, ScreenY = 114;  // the window's designed place
inline constexpr int ClientWidth = 675, ClientHeight = 455;
inline constexpr std::uint32_t WindowColor = 0xF0F0F0;
inline constexpr int PictureX = 10, PictureY = 10;
inline constexpr test::Area Panel{368, 64, 177, 241};
// The panel keeps a gap of 3 pixels to the client area's right and bottom.
inline constexpr int PanelRightGap = Panel.width + 3, PanelBottomGap = Panel.height + 3;

// Centres of the panel's controls, in panel coordinates.
struct PanelPoint {
  int x, y;
};
inline constexpr PanelPoint CopyTo{8 + 80, 24 + 12};
inline constexpr PanelPoint ShowImage{8 + 80, 53 + 12};
inline constexpr PanelPoint PickImageColor{8 + 80, 173 + 12};
inline constexpr PanelPoint TestButton{88 + 40, 208 + 12};
inline constexpr PanelPoint GreenBox{59 + 28, 149 + 8};
// A spot of the panel's own face, between its frame and the buttons.
inline constexpr PanelPoint EmptyFace{4, 120};

}  // namespace pixblock::e2e::layout
