// TFont: a control's font as the form description gives it.
#pragma once

#include <string>
#include <string_view>

#include "platform/controls/property_value.h"
#include "platform/core/color.h"

class QFont;

class TFont {
 public:
  std::string Name = "MS Sans Serif";
  // Negative: character height in pixels; positive: cell height.
  int Height = -11;
  TColor Color = clWindowText;
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  std::string Charset = "DEFAULT_CHARSET";

  QFont ToQFont() const;
  // Font.Name, Font.Height, Font.Color, Font.Style, Font.Charset.
  bool SetProperty(std::string_view name, const pixblock::PropertyValue& value);
  friend bool operator==(const TFont&, const TFont&) = default;
};

namespace pixblock {
// clBlack, clPurple, clBtnFace, ... as named in form descriptions.
TColor ColorByName(std::string_view name);
}  // namespace pixblock
