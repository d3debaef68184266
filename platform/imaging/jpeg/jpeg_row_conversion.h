// Turns one row of libjpeg output that is not already in our 0xFFRRGGBB form
// into it: quantised greyscale through its colour map, and CMYK. Colour
// files need no conversion here; libjpeg writes them as BGRA directly.
#pragma once

#include <array>
#include <cstdint>

namespace pixblock::jpeg {

// One opaque pixel for each colour index libjpeg's quantiser can emit.
using GreyPalette = std::array<std::uint32_t, 256>;

// levels: the quantiser's grey level of each of its count colours (count at
// most 256); indices beyond count map to black.
GreyPalette MakeGreyPalette(const std::uint8_t* levels, int count);

void ExpandPaletteRow(const std::uint8_t* indices, const GreyPalette& palette, std::uint32_t* row, int width);

// row holds width CMYK pixels as libjpeg writes them (4 bytes, C first),
// stored inverted as Adobe applications write them: 255 is no ink. Replaced in
// place by the RGB that viewers show: each of C, M, Y times K, over 255.
void CmykRowToRgb(std::uint32_t* row, int width);

}  // namespace pixblock::jpeg
