// The graphics state the WMF and EMF players share: GDI objects as values
// and the device context they are selected into. Colours are 0x00BBGGRR
// COLORREFs as the files store them.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRegion>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/color.h"
#include "platform/imaging/metafile/format_constants.h"

namespace pixblock::metafile {

struct GdiPen {
  std::uint32_t style = 0;  // PS_* including the EMF end-cap/join/type bits
  double width = 0;         // logical units; 0 is one pixel
  bool cosmetic = false;    // ExtCreatePen PS_COSMETIC: one pixel whatever the mapping
  TColor color = clBlack;
};

struct GdiBrush {
  enum class Kind { Solid, Null, Hatched, Pattern };
  Kind kind = Kind::Solid;
  TColor color = clWhite;
  std::uint32_t hatch = 0;  // HS_*
  QImage pattern;           // Kind::Pattern
};

struct GdiFont {
  std::int32_t height = 0;  // < 0 character height, > 0 cell height, logical units
  std::int32_t width = 0;
  std::int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  std::int32_t weight = 0;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  std::uint8_t charSet = ANSI_CHARSET;  // lfCharSet
  std::string faceName;                 // UTF-8
};

// Palettes and bitmap brushes only hold their slot in the object table.
struct GdiPlaceholder {};

// A region object: an exact set of cells in logical units, each rectangle
// covering [left, right) x [top, bottom) as the file gives it.
struct GdiRegion {
  QRegion area;
};

using GdiObject = std::variant<std::monostate, GdiPen, GdiBrush, GdiFont, GdiPlaceholder, GdiRegion>;

struct DeviceContext {
  // Mapping: logical -> (world, EMF only) -> page -> window/viewport -> device.
  std::uint32_t mapMode = MM_TEXT;
  QPointF windowOrg{0, 0};
  QPointF windowExt{1, 1};
  QPointF viewportOrg{0, 0};
  QPointF viewportExt{1, 1};
  QTransform world;

  GdiPen pen;
  GdiBrush brush;
  GdiFont font;
  TColor textColor = clBlack;
  TColor backgroundColor = clWhite;
  bool opaqueBackground = true;  // OPAQUE is the default background mode
  std::uint32_t textAlign = 0;
  // SetTextCharacterExtra and SetTextJustification, logical units; text
  // records without their own advances are spaced by them.
  double textCharacterExtra = 0;
  double textBreakExtra = 0;
  std::uint32_t textBreakCount = 0;
  std::uint32_t polyFillMode = ALTERNATE;
  std::uint32_t rop2 = R2_COPYPEN;
  bool clockwiseArcs = false;
  QPointF currentPosition;  // logical units

  // Metafile clip in target pixels; empty optional is "no clip".
  std::optional<QRegion> clip;
};

}  // namespace pixblock::metafile
