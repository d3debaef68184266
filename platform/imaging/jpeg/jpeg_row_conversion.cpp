#include "platform/imaging/jpeg/jpeg_row_conversion.h"

#include <cstddef>

namespace pixblock::jpeg {

namespace {

constexpr std::uint32_t Opaque(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
  return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

// ink * black / 255 rounded to nearest; the exact quotient never ends in
// one half, so this matches a floating-point rounding of the same product.
constexpr std::uint32_t ScaleByBlack(std::uint32_t ink, std::uint32_t black) { return (2 * ink * black + 255) / 510; }

}  // namespace

GreyPalette MakeGreyPalette(const std::uint8_t* levels, int count) {
  GreyPalette palette;
  palette.fill(Opaque(0, 0, 0));
  for (int index = 0; index < count && index < 256; ++index) {
    std::uint32_t level = levels[index];
    palette[static_cast<std::size_t>(index)] = Opaque(level, level, level);
  }
  return palette;
}

void ExpandPaletteRow(const std::uint8_t* indices, const GreyPalette& palette, std::uint32_t* row, int width) {
  for (int x = 0; x < width; ++x) row[x] = palette[indices[x]];
}

void CmykRowToRgb(std::uint32_t* row, int width) {
  // Reading the bytes through unsigned char is allowed on any object, and
  // each pixel's four bytes are read before its word is written.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* cmyk = bytes + std::size_t{4} * static_cast<std::size_t>(x);
    std::uint32_t black = cmyk[3];
    row[x] = Opaque(ScaleByBlack(cmyk[0], black), ScaleByBlack(cmyk[1], black), ScaleByBlack(cmyk[2], black));
  }
}

}  // namespace pixblock::jpeg
