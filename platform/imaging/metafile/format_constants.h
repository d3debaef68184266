// The formats' other constants, beside the record types: the values records
// carry (map modes, mixes, raster operations, object styles, flags), each
// named as the WMF and EMF formats name it, so a player's test of a field
// reads as the format's documentation writes it.
#pragma once

#include <cstdint>

namespace pixblock::metafile {

// Map modes.
inline constexpr std::uint32_t MM_TEXT = 1;
inline constexpr std::uint32_t MM_LOMETRIC = 2;
inline constexpr std::uint32_t MM_HIMETRIC = 3;
inline constexpr std::uint32_t MM_LOENGLISH = 4;
inline constexpr std::uint32_t MM_HIENGLISH = 5;
inline constexpr std::uint32_t MM_TWIPS = 6;
inline constexpr std::uint32_t MM_ISOTROPIC = 7;
inline constexpr std::uint32_t MM_ANISOTROPIC = 8;

// Binary raster operations (the mix of SetROP2): pen P over destination D.
inline constexpr std::uint32_t R2_BLACK = 1;         // 0
inline constexpr std::uint32_t R2_NOTMERGEPEN = 2;   // ~(P | D)
inline constexpr std::uint32_t R2_MASKNOTPEN = 3;    // ~P & D
inline constexpr std::uint32_t R2_NOTCOPYPEN = 4;    // ~P
inline constexpr std::uint32_t R2_MASKPENNOT = 5;    // P & ~D
inline constexpr std::uint32_t R2_NOT = 6;           // ~D
inline constexpr std::uint32_t R2_XORPEN = 7;        // P ^ D
inline constexpr std::uint32_t R2_NOTMASKPEN = 8;    // ~(P & D)
inline constexpr std::uint32_t R2_MASKPEN = 9;       // P & D
inline constexpr std::uint32_t R2_NOTXORPEN = 10;    // ~(P ^ D)
inline constexpr std::uint32_t R2_NOP = 11;          // D
inline constexpr std::uint32_t R2_MERGENOTPEN = 12;  // ~P | D
inline constexpr std::uint32_t R2_COPYPEN = 13;      // P
inline constexpr std::uint32_t R2_MERGEPENNOT = 14;  // P | ~D
inline constexpr std::uint32_t R2_MERGEPEN = 15;     // P | D
inline constexpr std::uint32_t R2_WHITE = 16;        // 1

// Ternary raster operations of the blits: the operation's index (its truth
// table over pattern, source and destination) in bits 16-23.
inline constexpr std::uint32_t BLACKNESS = 0x00000042;
inline constexpr std::uint32_t NOTSRCERASE = 0x001100A6;
inline constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
inline constexpr std::uint32_t SRCERASE = 0x00440328;
inline constexpr std::uint32_t DSTINVERT = 0x00550009;
inline constexpr std::uint32_t PATINVERT = 0x005A0049;
inline constexpr std::uint32_t SRCINVERT = 0x00660046;
inline constexpr std::uint32_t SRCAND = 0x008800C6;
inline constexpr std::uint32_t DSTCOPY = 0x00AA0029;  // the destination unchanged
inline constexpr std::uint32_t MERGEPAINT = 0x00BB0226;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;
inline constexpr std::uint32_t PATCOPY = 0x00F00021;
inline constexpr std::uint32_t WHITENESS = 0x00FF0062;

// A ternary raster operation's index, the byte its pixels are combined by.
constexpr std::uint8_t RopIndex(std::uint32_t rop) { return std::uint8_t(rop >> 16); }

// ExtTextOut options.
inline constexpr std::uint32_t ETO_OPAQUE = 0x0002;
inline constexpr std::uint32_t ETO_CLIPPED = 0x0004;
inline constexpr std::uint32_t ETO_NO_RECT = 0x0100;
inline constexpr std::uint32_t ETO_SMALL_CHARS = 0x0200;
inline constexpr std::uint32_t ETO_PDY = 0x2000;

// Text alignment: the horizontal field is TA_CENTER's bits, the vertical
// one TA_BASELINE's.
inline constexpr std::uint32_t TA_UPDATECP = 1;
inline constexpr std::uint32_t TA_RIGHT = 2;
inline constexpr std::uint32_t TA_CENTER = 6;
inline constexpr std::uint32_t TA_BOTTOM = 8;
inline constexpr std::uint32_t TA_BASELINE = 24;

// Character sets of a font.
inline constexpr std::uint8_t ANSI_CHARSET = 0;
inline constexpr std::uint8_t DEFAULT_CHARSET = 1;
inline constexpr std::uint8_t SYMBOL_CHARSET = 2;
inline constexpr std::uint8_t MAC_CHARSET = 77;
inline constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
inline constexpr std::uint8_t HANGUL_CHARSET = 129;
inline constexpr std::uint8_t JOHAB_CHARSET = 130;
inline constexpr std::uint8_t GB2312_CHARSET = 134;
inline constexpr std::uint8_t CHINESEBIG5_CHARSET = 136;
inline constexpr std::uint8_t GREEK_CHARSET = 161;
inline constexpr std::uint8_t TURKISH_CHARSET = 162;
inline constexpr std::uint8_t VIETNAMESE_CHARSET = 163;
inline constexpr std::uint8_t HEBREW_CHARSET = 177;
inline constexpr std::uint8_t ARABIC_CHARSET = 178;
inline constexpr std::uint8_t BALTIC_CHARSET = 186;
inline constexpr std::uint8_t RUSSIAN_CHARSET = 204;
inline constexpr std::uint8_t THAI_CHARSET = 222;
inline constexpr std::uint8_t EASTEUROPE_CHARSET = 238;
inline constexpr std::uint8_t OEM_CHARSET = 255;

// Pen styles: the style in the low bits, and in an extended pen its end
// cap, join and type.
inline constexpr std::uint32_t PS_SOLID = 0;
inline constexpr std::uint32_t PS_DASH = 1;
inline constexpr std::uint32_t PS_DOT = 2;
inline constexpr std::uint32_t PS_DASHDOT = 3;
inline constexpr std::uint32_t PS_DASHDOTDOT = 4;
inline constexpr std::uint32_t PS_NULL = 5;
inline constexpr std::uint32_t PS_ALTERNATE = 8;
inline constexpr std::uint32_t PS_STYLE_MASK = 0x0000000F;
inline constexpr std::uint32_t PS_ENDCAP_SQUARE = 0x00000100;
inline constexpr std::uint32_t PS_ENDCAP_FLAT = 0x00000200;
inline constexpr std::uint32_t PS_ENDCAP_MASK = 0x00000F00;
inline constexpr std::uint32_t PS_JOIN_BEVEL = 0x00001000;
inline constexpr std::uint32_t PS_JOIN_MITER = 0x00002000;
inline constexpr std::uint32_t PS_JOIN_MASK = 0x0000F000;
inline constexpr std::uint32_t PS_COSMETIC = 0x00000000;
inline constexpr std::uint32_t PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatch styles.
inline constexpr std::uint32_t BS_SOLID = 0;
inline constexpr std::uint32_t BS_NULL = 1;
inline constexpr std::uint32_t BS_HATCHED = 2;
inline constexpr std::uint32_t HS_HORIZONTAL = 0;
inline constexpr std::uint32_t HS_VERTICAL = 1;
inline constexpr std::uint32_t HS_FDIAGONAL = 2;
inline constexpr std::uint32_t HS_BDIAGONAL = 3;
inline constexpr std::uint32_t HS_CROSS = 4;
inline constexpr std::uint32_t HS_DIAGCROSS = 5;

// Stock objects, by their number; an EMF object index names one when its
// ENHMETA_STOCK_OBJECT bit is set.
inline constexpr std::uint32_t ENHMETA_STOCK_OBJECT = 0x80000000;
inline constexpr std::uint32_t WHITE_BRUSH = 0;
inline constexpr std::uint32_t LTGRAY_BRUSH = 1;
inline constexpr std::uint32_t GRAY_BRUSH = 2;
inline constexpr std::uint32_t DKGRAY_BRUSH = 3;
inline constexpr std::uint32_t BLACK_BRUSH = 4;
inline constexpr std::uint32_t NULL_BRUSH = 5;
inline constexpr std::uint32_t WHITE_PEN = 6;
inline constexpr std::uint32_t BLACK_PEN = 7;
inline constexpr std::uint32_t NULL_PEN = 8;
inline constexpr std::uint32_t OEM_FIXED_FONT = 10;
inline constexpr std::uint32_t ANSI_FIXED_FONT = 11;
inline constexpr std::uint32_t ANSI_VAR_FONT = 12;
inline constexpr std::uint32_t SYSTEM_FONT = 13;
inline constexpr std::uint32_t DEVICE_DEFAULT_FONT = 14;
inline constexpr std::uint32_t SYSTEM_FIXED_FONT = 16;
inline constexpr std::uint32_t DEFAULT_GUI_FONT = 17;
inline constexpr std::uint32_t DC_BRUSH = 18;
inline constexpr std::uint32_t DC_PEN = 19;

// Background modes, polygon fill modes and the clockwise arc direction.
inline constexpr std::uint32_t TRANSPARENT = 1;
inline constexpr std::uint32_t OPAQUE = 2;
inline constexpr std::uint32_t ALTERNATE = 1;
inline constexpr std::uint32_t WINDING = 2;
inline constexpr std::uint32_t AD_CLOCKWISE = 2;

// How a region combines with the clip.
inline constexpr std::uint32_t RGN_AND = 1;
inline constexpr std::uint32_t RGN_OR = 2;
inline constexpr std::uint32_t RGN_XOR = 3;
inline constexpr std::uint32_t RGN_DIFF = 4;
inline constexpr std::uint32_t RGN_COPY = 5;

// How ModifyWorldTransform combines its transform with the world's.
inline constexpr std::uint32_t MWT_IDENTITY = 1;
inline constexpr std::uint32_t MWT_LEFTMULTIPLY = 2;
inline constexpr std::uint32_t MWT_RIGHTMULTIPLY = 3;
inline constexpr std::uint32_t MWT_SET = 4;

// PolyDraw point types.
inline constexpr std::uint8_t PT_CLOSEFIGURE = 1;
inline constexpr std::uint8_t PT_LINETO = 2;
inline constexpr std::uint8_t PT_BEZIERTO = 4;
inline constexpr std::uint8_t PT_MOVETO = 6;

// GradientFill modes.
inline constexpr std::uint32_t GRADIENT_FILL_RECT_H = 0;
inline constexpr std::uint32_t GRADIENT_FILL_RECT_V = 1;
inline constexpr std::uint32_t GRADIENT_FILL_TRIANGLE = 2;

// AlphaBlend's BLENDFUNCTION AlphaFormat: the source has per-pixel alpha.
inline constexpr std::uint8_t AC_SRC_ALPHA = 0x01;

}  // namespace pixblock::metafile
