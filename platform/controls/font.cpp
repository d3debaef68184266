#include "platform/controls/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

// A face that is not installed is asked for by its stand-in (the first
// substitute the application gave it) at once, when that one is installed.
// Asked for by its own name, Qt first has fontconfig sort every installed
// face for the missing one's fallbacks, and again for the stand-in's, the
// largest part of measuring the first text, only to arrive at the same face.
QString InstalledFamily(const std::string& name) {
  const QString family = QString::fromStdString(name);
  const QStringList standIns = QFont::substitutes(family);
  if (standIns.isEmpty()) return family;
  const QStringList installed = QFontDatabase::families();
  if (installed.contains(family, Qt::CaseInsensitive) || !installed.contains(standIns.constFirst(), Qt::CaseInsensitive))
    return family;
  return standIns.constFirst();
}

}  // namespace

QFont TFont::ToQFont() const {
  QFont font(InstalledFamily(Name));
  // A cell height includes the internal leading, which a pixel size does
  // not; about a fifth of the cell for the usual faces.
  const int pixels = Height < 0 ? -Height : (Height * 4 + 2) / 5;
  font.setPixelSize(std::max(pixels, 1));
  font.setBold(Bold);
  font.setItalic(Italic);
  font.setUnderline(Underline);
  font.setStrikeOut(StrikeOut);
  return font;
}

bool TFont::SetProperty(std::string_view name, const pixblock::PropertyValue& value) {
  using namespace pixblock;
  if (name == "Name") Name = StringValue(value);
  else if (name == "Height") Height = IntValue(value);
  else if (name == "Color") Color = ColorByName(IdentifierValue(value));
  else if (name == "Charset") {
    Charset = IdentifierValue(value);
    if (Charset != "DEFAULT_CHARSET" && Charset != "ANSI_CHARSET") throw BadPropertyValue("unknown character set");
  } else if (name == "Style") {
    const auto* set = std::get_if<IdentifierSet>(&value);
    if (!set) throw BadPropertyValue("a set of styles was expected");
    Bold = Italic = Underline = StrikeOut = false;
    for (const std::string& style : set->names) {
      if (style == "fsBold") Bold = true;
      else if (style == "fsItalic") Italic = true;
      else if (style == "fsUnderline") Underline = true;
      else if (style == "fsStrikeOut") StrikeOut = true;
      else throw BadPropertyValue("unknown font style " + style);
    }
  } else {
    return false;
  }
  return true;
}

namespace pixblock {

TColor ColorByName(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, TColor>, 20> names{{
      {"clBlack", clBlack},
      {"clWhite", clWhite},
      {"clRed", clRed},
      {"clGreen", clGreen},
      {"clBlue", clBlue},
      {"clTeal", clTeal},
      {"clPurple", clPurple},
      {"clMaroon", clMaroon},
      {"clNavy", clNavy},
      {"clOlive", clOlive},
      {"clGray", clGray},
      {"clSilver", clSilver},
      {"clLime", clLime},
      {"clYellow", clYellow},
      {"clFuchsia", clFuchsia},
      {"clAqua", clAqua},
      {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow},
      {"clBtnHighlight", clBtnHighlight},
      {"clWindowText", clWindowText},
  }};
  for (const auto& [known, color] : names)
    if (known == name) return color;
  throw BadPropertyValue("unknown colour");
}

}  // namespace pixblock
