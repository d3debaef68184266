#include "platform/controls/palette.h"

namespace pixblock {

QPalette DesktopPalette() {
  QPalette palette(ToQColor(clWindowText), ToQColor(clBtnFace), ToQColor(clBtnHighlight), ToQColor(clBtnShadow),
                   ToQColor(clGray), ToQColor(clWindowText), ToQColor(clWhite), ToQColor(clWhite), ToQColor(clBtnFace));
  palette.setColor(QPalette::ButtonText, ToQColor(clWindowText));
  return palette;
}

}  // namespace pixblock
