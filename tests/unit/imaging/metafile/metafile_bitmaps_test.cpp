// Bitmap and gradient records on known shapes: each test builds a small
// metafile byte by byte, plays it onto a filled buffer and checks the pixels
// the record must (and must not) change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"
#include "platform/imaging/metafile/record_types.h"

using namespace metafile_test;
using namespace pixblock::metafile;

namespace {

// EMF frame of 635 hundredths of a millimetre on the fixtures' 96-dpi
// device: a 24 x 24 picture, one logical unit a pixel.
constexpr int Frame = 635;
constexpr int Size = 24;
constexpr QRgb Ground = 0xFF204060;        // the buffer before playing
constexpr std::uint32_t One = 0x3F800000;  // 1.0f

constexpr std::uint32_t makerop4(std::uint32_t fore, std::uint32_t back) { return ((back << 8) & 0xFF000000) | fore; }

// Played on a ground no record draws, so what a record leaves shows.
Picture play(const Bytes& bytes, QRgb ground = Ground) { return played(bytes, ground); }

std::string hex(QRgb c) {
  char text[16];
  std::snprintf(text, sizeof text, "%06X", c & 0xFFFFFF);
  return text;
}

int channel_difference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A DIB with 32-bit pixels (0xAARRGGBB, top row first), stored bottom-up as
// BI_RGB: BITMAPINFOHEADER words, then the pixel words.
struct Dib {
  std::vector<std::uint32_t> header, bits;
};

Dib dib32(int width, const std::vector<std::uint32_t>& pixels, bool bitFields = false) {
  int height = int(pixels.size()) / width;
  Dib dib{{40, std::uint32_t(width), std::uint32_t(height), 1 | (32u << 16), 0, 0, 0, 0, 0, 0}, {}};
  if (bitFields) {  // BI_BITFIELDS with the masks BI_RGB implies
    dib.header[4] = 3;
    dib.header.insert(dib.header.end(), {0xFF0000, 0xFF00, 0xFF});
  }
  for (int y = height - 1; y >= 0; --y)
    for (int x = 0; x < width; ++x) dib.bits.push_back(pixels[std::size_t(y * width + x)]);
  return dib;
}

// A 1-bit DIB of at most 32 columns, black (0) and white (1); rows top
// first, each given as its bits from the left ("1100").
Dib dib1(const std::vector<std::string>& rows) {
  int width = int(rows[0].size()), height = int(rows.size());
  Dib dib{{40, std::uint32_t(width), std::uint32_t(height), 1 | (1u << 16), 0, 0, 0, 0, 2, 0, 0x000000, 0xFFFFFF}, {}};
  for (int y = height - 1; y >= 0; --y) {
    std::uint32_t word = 0;  // the row's four bytes, first pixel in the first byte's top bit
    for (int x = 0; x < width; ++x)
      if (rows[std::size_t(y)][std::size_t(x)] == '1') word |= 0x80u >> (x % 8) << (8 * (x / 8));
    dib.bits.push_back(word);
  }
  return dib;
}

// Appends a DIB to a record whose fixed part is params, filling the four
// offBmi, cbBmi, offBits, cbBits words at field (a byte offset in the record).
void attach(std::vector<std::uint32_t>& params, std::size_t field, const Dib& dib) {
  std::uint32_t at = 8 + 4 * std::uint32_t(params.size());
  std::size_t index = (field - 8) / 4;
  params[index] = at;
  params[index + 1] = 4 * std::uint32_t(dib.header.size());
  params[index + 2] = at + 4 * std::uint32_t(dib.header.size());
  params[index + 3] = 4 * std::uint32_t(dib.bits.size());
  params.insert(params.end(), dib.header.begin(), dib.header.end());
  params.insert(params.end(), dib.bits.begin(), dib.bits.end());
}

// ALPHABLEND and TRANSPARENTBLT: destination, the word at 40, source
// rectangle, DIB (108 bytes of fixed fields).
EmfRecord stretched_blit(std::uint32_t type, QRect destination, std::uint32_t word40, QRect source, const Dib& dib) {
  std::vector<std::uint32_t> p = {0, 0, 0, 0};
  for (int v : {destination.x(), destination.y(), destination.width(), destination.height()})
    p.push_back(std::uint32_t(v));
  p.push_back(word40);
  p.push_back(std::uint32_t(source.x()));
  p.push_back(std::uint32_t(source.y()));
  for (std::uint32_t v : {One, 0u, 0u, One, 0u, 0u, 0u, 0u}) p.push_back(v);  // XformSrc, BkColorSrc, UsageSrc
  for (int i = 0; i < 4; ++i) p.push_back(0);                                 // the DIB's offsets
  p.push_back(std::uint32_t(source.width()));
  p.push_back(std::uint32_t(source.height()));
  attach(p, 84, dib);
  return {type, p};
}

void expect_pixels(const Picture& image, const std::vector<std::pair<QPoint, QRgb>>& expected, int tolerance,
                   const std::string& name) {
  for (const auto& [at, color] : expected)
    EXPECT_LE(channel_difference(PixelAt(image, at), color), tolerance)
        << name << " at (" << at.x() << ", " << at.y() << "): " << hex(PixelAt(image, at)) << ", expected "
        << hex(color);
}

// A TRIVERTEX: position and 16-bit channels, given here as bytes.
std::vector<std::uint32_t> vertex(int x, int y, QRgb c) {
  return {std::uint32_t(x), std::uint32_t(y), std::uint32_t(qRed(c) << 8) | std::uint32_t(qGreen(c) << 8) << 16,
          std::uint32_t(qBlue(c) << 8)};
}

EmfRecord gradient(std::uint32_t mode, const std::vector<std::vector<std::uint32_t>>& vertices,
                   const std::vector<std::uint32_t>& mesh) {
  std::vector<std::uint32_t> p = {0, 0, 0, 0, std::uint32_t(vertices.size()), 1, mode};
  for (const auto& v : vertices) p.insert(p.end(), v.begin(), v.end());
  p.insert(p.end(), mesh.begin(), mesh.end());
  return {EMR_GRADIENTFILL, p};
}

}  // namespace

// Rectangles shade along one axis from the colour of the vertex on their
// left (or top) side, reaching (n - 1) / n of the way to the other's over n
// pixels; the other axis is constant and nothing outside changes.
TEST(MetafileGradients, RectanglesRunFromEndColourToEndColourMonotonically) {
  constexpr QRgb Red = 0xFFFF2828, Blue = 0xFF2828FF;
  struct Case {
    const char* name;
    std::uint32_t mode;
    QPoint red, blue;  // the two vertices
    bool vertical;
    QRgb first, last;  // at the left (top) and right (bottom) pixel
  };
  // 15/16 of the way from 0x28 to 0xFF is 0xF1, from 0xFF to 0x28 0x35.
  const Case cases[] = {
      {"horizontal", 0, {2, 4}, {18, 20}, false, Red, 0xFF3528F1},
      {"vertical", 1, {2, 4}, {18, 20}, true, Red, 0xFF3528F1},
      {"horizontal, blue vertex on the left", 0, {18, 20}, {2, 4}, false, Blue, 0xFFF12835},
  };
  for (const Case& c : cases) {
    Picture image = play(
        emf(0, 0, Frame, Frame,
            {gradient(c.mode, {vertex(c.red.x(), c.red.y(), Red), vertex(c.blue.x(), c.blue.y(), Blue)}, {0, 1})}));
    const int n = 16;  // pixels along the shaded axis: 2..17 or 4..19
    auto at = [&](int i, int across) { return c.vertical ? QPoint(2 + across, 4 + i) : QPoint(2 + i, 4 + across); };
    EXPECT_EQ(PixelAt(image, at(0, 0)), c.first) << c.name << ": " << hex(PixelAt(image, at(0, 0)));
    EXPECT_EQ(PixelAt(image, at(n - 1, 0)), c.last) << c.name << ": " << hex(PixelAt(image, at(n - 1, 0)));
    const int redStep = qRed(c.last) < qRed(c.first) ? -1 : 1;
    for (int i = 1; i < n; ++i) {
      QRgb before = PixelAt(image, at(i - 1, 0)), now = PixelAt(image, at(i, 0));
      EXPECT_TRUE((qRed(now) - qRed(before)) * redStep > 0) << c.name << ": red at step " << i;
      EXPECT_TRUE((qBlue(now) - qBlue(before)) * redStep < 0) << c.name << ": blue at step " << i;
      EXPECT_EQ(qGreen(now), 0x28) << c.name;
    }
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(PixelAt(image, at(i, 15)), PixelAt(image, at(i, 0))) << c.name << ": the other axis is constant";
    // Right and bottom edges excluded, and nothing around.
    for (QPoint outside : {QPoint(1, 10), QPoint(18, 10), QPoint(10, 3), QPoint(10, 20)})
      EXPECT_EQ(PixelAt(image, outside), Ground) << c.name << " at (" << outside.x() << ", " << outside.y() << ")";
  }
}

// A triangle takes each corner's colour near that corner, their mean at its
// centre, and leaves the pixels beyond its long edge alone.
TEST(MetafileGradients, TrianglesBlendTheirCornerColours) {
  constexpr QRgb Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF;
  Picture image = play(emf(0, 0, Frame, Frame,
                           {gradient(2, {vertex(0, 0, Red), vertex(21, 0, Green), vertex(0, 21, Blue)}, {0, 1, 2})}));
  expect_pixels(image,
                {{{0, 0}, Red},
                 {{19, 0}, Green},
                 {{0, 19}, Blue},
                 {{10, 0}, 0xFF808000},
                 {{0, 10}, 0xFF800080},
                 {{6, 6}, 0xFF555555}},
                24, "triangle");
  for (QPoint outside : {QPoint(20, 20), QPoint(12, 12), QPoint(23, 1)})
    EXPECT_EQ(PixelAt(image, outside), Ground) << "(" << outside.x() << ", " << outside.y() << ")";
}

// Constant alpha mixes source and destination; per-pixel alpha takes a
// premultiplied source and keeps (1 - alpha) of the destination; both at
// once scale the source, its alpha included, by the constant first.
TEST(MetafileAlphaBlend, BlendsAsTheBlendFunctionSays) {
  constexpr std::uint32_t PerPixelAlpha = std::uint32_t{AC_SRC_ALPHA} << 24;  // the AlphaFormat byte
  auto sca = [](std::uint32_t a) { return a << 16; };
  auto mix = [](int s, int d, int a) { return (s * a + d * (255 - a) + 127) / 255; };
  auto over = [](int s, int d, int a) { return std::min(255, s + (d * (255 - a) + 127) / 255); };
  const int dr = qRed(Ground), dg = qGreen(Ground), db = qBlue(Ground);
  struct Case {
    const char* name;
    std::uint32_t blend;
    std::uint32_t source;  // 0xAARRGGBB as stored
    QRgb expected;
    bool bitFields = false;
  };
  const Case cases[] = {
      {"constant 128", sca(128), 0x00C86400, qRgb(mix(200, dr, 128), mix(100, dg, 128), mix(0, db, 128))},
      {"constant 255 copies", sca(255), 0x00C86400, qRgb(200, 100, 0)},
      {"constant 0 keeps", sca(0), 0x00C86400, Ground},
      {"per pixel, half", sca(255) | PerPixelAlpha, 0x80643200,
       qRgb(over(100, dr, 128), over(50, dg, 128), over(0, db, 128))},
      {"per pixel, transparent", sca(255) | PerPixelAlpha, 0x00000000, Ground},
      {"per pixel, opaque", sca(255) | PerPixelAlpha, 0xFFC86400, qRgb(200, 100, 0)},
      {"per pixel, bit fields", sca(255) | PerPixelAlpha, 0x80643200,
       qRgb(over(100, dr, 128), over(50, dg, 128), over(0, db, 128)), true},
      // Constant 128 on the half-transparent pixel: source 50, 25, 0 at alpha 64.
      {"per pixel and constant", sca(128) | PerPixelAlpha, 0x80643200,
       qRgb(over(50, dr, 64), over(25, dg, 64), over(0, db, 64))},
  };
  for (const Case& c : cases) {
    // A 2 x 2 source stretched onto 4 x 4 pixels at (4, 4).
    Dib source = dib32(2, {c.source, c.source, c.source, c.source}, c.bitFields);
    Picture image = play(emf(0, 0, Frame, Frame,
                             {stretched_blit(EMR_ALPHABLEND, QRect(4, 4, 4, 4), c.blend, QRect(0, 0, 2, 2), source)}));
    expect_pixels(image, {{{4, 4}, c.expected}, {{7, 7}, c.expected}}, 1, c.name);
    expect_pixels(image, {{{3, 4}, Ground}, {{8, 7}, Ground}, {{5, 8}, Ground}}, 0, c.name);
  }
}

// The transparent colour's pixels leave the destination as it was, also
// when the source is stretched; every other pixel is copied.
TEST(MetafileTransparentBlit, LeavesTheTransparentColourUntouched) {
  constexpr std::uint32_t Key = 0x00FF00FF, A = 0x00FF0000, B = 0x000000FF;
  Dib source = dib32(4, {Key, A, Key, B});
  struct Case {
    const char* name;
    int scale;
  };
  for (const Case& c : {Case{"one to one", 1}, Case{"stretched twice", 2}}) {
    Picture image = play(emf(0, 0, Frame, Frame,
                             {stretched_blit(EMR_TRANSPARENTBLT, QRect(2, 2, 4 * c.scale, c.scale), 0x00FF00FF,
                                             QRect(0, 0, 4, 1), source)}));
    for (int x = 0; x < 4 * c.scale; ++x) {
      QRgb expected = (x / c.scale) % 2 == 0 ? Ground : (x / c.scale == 1 ? 0xFFFF0000 : 0xFF0000FF);
      for (int y = 0; y < c.scale; ++y)
        EXPECT_EQ(image.At(2 + x, 2 + y), expected) << c.name << " at (" << 2 + x << ", " << 2 + y << ")";
    }
    EXPECT_EQ(image.At(2 + 4 * c.scale, 2), Ground) << c.name;
  }
}

namespace {

// MASKBLT of a 4 x 2 source onto (2, 2) with the given ROP4 and mask.
EmfRecord mask_blit(std::uint32_t rop4, const Dib& source, const Dib* mask) {
  std::vector<std::uint32_t> p = {0, 0, 0, 0, 2, 2, 4, 2, rop4, 0, 0};
  for (std::uint32_t v : {One, 0u, 0u, One, 0u, 0u, 0u, 0u}) p.push_back(v);
  for (int i = 0; i < 4; ++i) p.push_back(0);  // source DIB
  for (int i = 0; i < 7; ++i) p.push_back(0);  // xMask, yMask, UsageMask, mask DIB
  attach(p, 84, source);
  if (mask) attach(p, 112, *mask);
  return {EMR_MASKBLT, p};
}

}  // namespace

// Where the mask is 1 the foreground ROP3 applies, where it is 0 the
// background one; without a mask the foreground one applies throughout.
TEST(MetafileMaskBlit, EachHalfTakesItsRasterOperation) {
  constexpr std::uint32_t S = 0x00C86400;  // source
  constexpr QRgb Source = 0xFFC86400, Brush = 0xFF00FF00;
  const Dib source = dib32(4, {S, S, S, S, S, S, S, S});
  const Dib mask = dib1({"1100", "1100"});  // left half 1
  const EmfRecord GreenBrush{EMR_CREATEBRUSHINDIRECT, {1, 0, 0x0000FF00, 0}}, SelectIt{EMR_SELECTOBJECT, {1}};
  struct Case {
    const char* name;
    std::uint32_t rop4;
    bool withMask;
    QRgb left, right;
  };
  const Case cases[] = {
      {"copy / keep", makerop4(SRCCOPY, DSTCOPY), true, Source, Ground},
      {"keep / copy", makerop4(DSTCOPY, SRCCOPY), true, Ground, Source},
      {"copy / black", makerop4(SRCCOPY, BLACKNESS), true, Source, 0xFF000000},
      {"pattern / xor", makerop4(PATCOPY, SRCINVERT), true, Brush, 0xFF000000 | ((Source ^ Ground) & 0xFFFFFF)},
      {"no mask: foreground only", makerop4(SRCCOPY, BLACKNESS), false, Source, Source},
  };
  for (const Case& c : cases) {
    Picture image =
        play(emf(0, 0, Frame, Frame, {GreenBrush, SelectIt, mask_blit(c.rop4, source, c.withMask ? &mask : nullptr)}));
    expect_pixels(image, {{{2, 2}, c.left}, {{3, 3}, c.left}, {{4, 2}, c.right}, {{5, 3}, c.right}}, 0, c.name);
    expect_pixels(image, {{{6, 2}, Ground}, {{2, 4}, Ground}, {{1, 2}, Ground}}, 0, c.name);
  }
}

namespace {

// PLGBLT of the source onto the parallelogram with the given corners.
EmfRecord parallelogram_blit(const std::vector<QPoint>& corners, QSize size, const Dib& source, const Dib* mask) {
  std::vector<std::uint32_t> p = {0, 0, 0, 0};
  for (QPoint c : corners) {
    p.push_back(std::uint32_t(c.x()));
    p.push_back(std::uint32_t(c.y()));
  }
  for (int v : {0, 0, size.width(), size.height()}) p.push_back(std::uint32_t(v));
  for (std::uint32_t v : {One, 0u, 0u, One, 0u, 0u, 0u, 0u}) p.push_back(v);
  for (int i = 0; i < 4; ++i) p.push_back(0);  // source DIB
  for (int i = 0; i < 7; ++i) p.push_back(0);  // xMask, yMask, UsageMask, mask DIB
  attach(p, 96, source);
  if (mask) attach(p, 124, *mask);
  return {EMR_PLGBLT, p};
}

}  // namespace

// The source's top edge runs from the first corner to the second, its left
// edge from the first to the third: a 4 x 4 source of four coloured
// quadrants onto the parallelogram (10, 2), (18, 2), (2, 10), (10, 10).
TEST(MetafileParallelogramBlit, MapsTheSourceOntoItsCorners) {
  constexpr std::uint32_t R = 0x00FF0000, G = 0x0000FF00, B = 0x000000FF, W = 0x00FFFFFF;
  const Dib source = dib32(4, {R, R, G, G, R, R, G, G, B, B, W, W, B, B, W, W});
  const std::vector<QPoint> corners = {{10, 2}, {18, 2}, {2, 10}};
  Picture image = play(emf(0, 0, Frame, Frame, {parallelogram_blit(corners, QSize(4, 4), source, nullptr)}));
  // Row 3 spans x 8..15, row 8 x 3..10.
  expect_pixels(image,
                {{{10, 3}, 0xFFFF0000},
                 {{15, 3}, 0xFF00FF00},
                 {{4, 8}, 0xFF0000FF},
                 {{10, 8}, 0xFFFFFFFF},
                 // Outside its slanted edges, inside its bounding box.
                 {{3, 3}, Ground},
                 {{18, 8}, Ground},
                 {{12, 10}, Ground}},
                0, "parallelogram");
  // A mask of 0 on the source's right half keeps the destination there.
  const Dib mask = dib1({"1100", "1100", "1100", "1100"});
  Picture masked = play(emf(0, 0, Frame, Frame, {parallelogram_blit(corners, QSize(4, 4), source, &mask)}));
  expect_pixels(masked, {{{10, 3}, 0xFFFF0000}, {{15, 3}, Ground}, {{4, 8}, 0xFF0000FF}, {{10, 8}, Ground}}, 0,
                "masked parallelogram");
}

namespace {

// SETDIBITSTODEVICE at logical (2, 2): source rectangle (x, y from the
// bottom of a bottom-up DIB, w, h); STRETCHDIBITS the same onto w x h.
EmfRecord dib_bits(std::uint32_t type, QRect source, const Dib& dib) {
  std::vector<std::uint32_t> p = {0, 0, 0, 0, 2, 2};
  for (int v : {source.x(), source.y(), source.width(), source.height()}) p.push_back(std::uint32_t(v));
  for (int i = 0; i < 4; ++i) p.push_back(0);  // the DIB's offsets
  if (type == EMR_SETDIBITSTODEVICE) {
    for (std::uint32_t v : {0u, 0u, std::uint32_t(source.height())}) p.push_back(v);  // usage, first scan, scans
  } else {
    for (std::uint32_t v : {0u, SRCCOPY, std::uint32_t(source.width()), std::uint32_t(source.height())}) p.push_back(v);
  }
  attach(p, 48, dib);
  return {type, p};
}

}  // namespace

// SetDIBitsToDevice does not stretch: under a world transform doubling
// everything its DIB still covers as many device pixels as it has, and a
// source rectangle taller than a bottom-up DIB puts the DIB at its bottom.
TEST(MetafileDibBits, SetDIBitsToDeviceKeepsDibPixelsOneToOne) {
  constexpr std::uint32_t R = 0x00FF0000, B = 0x000000FF;
  const Dib dib = dib32(2, {R, R, B, B});  // red row above a blue one
  const EmfRecord Double{EMR_SETWORLDTRANSFORM, {0x40000000, 0, 0, 0x40000000, 0, 0}};
  struct Case {
    const char* name;
    std::uint32_t type;
    QRect source;
    QRect red, blue;  // where the rows land
  };
  const Case cases[] = {
      {"unstretched", EMR_SETDIBITSTODEVICE, QRect(0, 0, 2, 2), QRect(4, 4, 2, 1), QRect(4, 5, 2, 1)},
      {"stretched for comparison", EMR_STRETCHDIBITS, QRect(0, 0, 2, 2), QRect(4, 4, 4, 2), QRect(4, 6, 4, 2)},
      {"taller than the DIB", EMR_SETDIBITSTODEVICE, QRect(0, 0, 2, 4), QRect(4, 6, 2, 1), QRect(4, 7, 2, 1)},
  };
  for (const Case& c : cases) {
    Picture image = play(emf(0, 0, Frame, Frame, {Double, dib_bits(c.type, c.source, dib)}));
    int red = 0, blue = 0, other = 0;
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        QRgb p = image.At(x, y);
        if (p == 0xFFFF0000) red += c.red.contains(x, y) ? 1 : 1000;
        else if (p == 0xFF0000FF) blue += c.blue.contains(x, y) ? 1 : 1000;
        else other += p != Ground;
      }
    EXPECT_EQ(red, c.red.width() * c.red.height()) << c.name;
    EXPECT_EQ(blue, c.blue.width() * c.blue.height()) << c.name;
    EXPECT_EQ(other, 0) << c.name;
  }
}

// WMF BitBlt and StretchBlt with a Bitmap16: monochrome bits 1 take the
// background colour and 0 the text colour; 32-bit pixels are copied;
// depths no device here has (24 bits) draw nothing.
TEST(MetafileBitmap16, BlitsMonochromeAndDeviceBitmaps) {
  // 1 logical unit = 1 pixel on a 20 x 20 frame.
  const WmfRecord YellowBackground{META_SETBKCOLOR, {0xFFFF, 0x0000}}, BlueText{META_SETTEXTCOLOR, {0x0000, 0x00FF}};
  constexpr QRgb Yellow = 0xFFFFFF00, Blue = 0xFF0000FF;
  // Type, Width, Height, WidthBytes, Planes | BitsPixel << 8, bits.
  const std::vector<std::uint16_t> mono = {0, 4, 2, 2, 1 | (1 << 8), 0x00A0, 0x0050};                   // 1010 / 0101
  const std::vector<std::uint16_t> deep = {0, 2, 1, 8, 1 | (32 << 8), 0x0000, 0x00FF, 0xFF00, 0x0000};  // red, green
  const std::vector<std::uint16_t> rgb24 = {0, 2, 1, 6, 1 | (24 << 8), 0x0000, 0xFFFF, 0x0000};
  auto bit_blt = [](const std::vector<std::uint16_t>& bitmap, int width, int height) {
    WmfRecord r{META_BITBLT, {0x0020, 0x00CC, 0, 0, std::uint16_t(height), std::uint16_t(width), 2, 2}};  // at (2, 2)
    r.params.insert(r.params.end(), bitmap.begin(), bitmap.end());
    return r;
  };
  auto stretch_blt = [](const std::vector<std::uint16_t>& bitmap, int width, int height) {
    // Source 0, 0, width x height onto twice its size at (2, 2).
    WmfRecord r{META_STRETCHBLT,
                {0x0020, 0x00CC, std::uint16_t(height), std::uint16_t(width), 0, 0, std::uint16_t(2 * height),
                 std::uint16_t(2 * width), 2, 2}};
    r.params.insert(r.params.end(), bitmap.begin(), bitmap.end());
    return r;
  };
  struct Case {
    const char* name;
    WmfRecord blit;
    std::vector<std::pair<QPoint, QRgb>> expected;
  };
  const Case cases[] = {
      {"monochrome BitBlt",
       bit_blt(mono, 4, 2),
       {{{2, 2}, Yellow},
        {{3, 2}, Blue},
        {{4, 2}, Yellow},
        {{5, 2}, Blue},
        {{2, 3}, Blue},
        {{3, 3}, Yellow},
        {{6, 2}, 0xFFFFFFFF},
        {{2, 4}, 0xFFFFFFFF}}},
      {"monochrome StretchBlt",
       stretch_blt(mono, 4, 2),
       {{{2, 2}, Yellow}, {{3, 3}, Yellow}, {{4, 2}, Blue}, {{2, 4}, Blue}, {{4, 4}, Yellow}, {{10, 2}, 0xFFFFFFFF}}},
      {"32-bit BitBlt", bit_blt(deep, 2, 1), {{{2, 2}, 0xFFFF0000}, {{3, 2}, 0xFF00FF00}, {{4, 2}, 0xFFFFFFFF}}},
      {"24-bit draws nothing", bit_blt(rgb24, 2, 1), {{{2, 2}, 0xFFFFFFFF}, {{3, 2}, 0xFFFFFFFF}}},
  };
  for (const Case& c : cases) {
    Picture image = play(placeable_wmf(0, 0, 20, 20, 96, {YellowBackground, BlueText, c.blit}), 0xFFFFFFFF);
    expect_pixels(image, c.expected, 0, c.name);
  }
}

// The blits that read the destination back write it through the clip like
// any drawing: IntersectClipRect(0, 0, 4, 24) keeps column 4 on untouched.
TEST(MetafilePixelBlits, KeepToTheClip) {
  constexpr std::uint32_t S = 0x00C86400;
  const Dib source = dib32(2, {S, S, S, S});
  const Dib mask = dib1({"1111", "1111"});
  const EmfRecord ClipLeft{EMR_INTERSECTCLIPRECT, {0, 0, 4, 24}};
  struct Case {
    const char* name;
    EmfRecord blit;
  };
  const Case cases[] = {
      {"alpha blend", stretched_blit(EMR_ALPHABLEND, QRect(2, 2, 4, 2), 255 << 16, QRect(0, 0, 2, 2), source)},
      {"transparent blit",
       stretched_blit(EMR_TRANSPARENTBLT, QRect(2, 2, 4, 2), 0x00FFFFFF, QRect(0, 0, 2, 2), source)},
      {"mask blit", mask_blit(makerop4(SRCCOPY, BLACKNESS), dib32(4, {S, S, S, S, S, S, S, S}), &mask)},
      {"gradient", gradient(0, {vertex(2, 2, 0xFFC86400), vertex(6, 4, 0xFFC86400)}, {0, 1})},
  };
  for (const Case& c : cases) {
    Picture image = play(emf(0, 0, Frame, Frame, {ClipLeft, c.blit}));
    expect_pixels(image, {{{2, 2}, 0xFFC86400}, {{3, 3}, 0xFFC86400}, {{4, 2}, Ground}, {{5, 3}, Ground}}, 1, c.name);
  }
}

// Counts and offsets that overrun their record, indices past the vertices
// and absurd corners are skipped; the record after them still draws.
TEST(MetafilePixelBlits, MalformedRecordsAreSkipped) {
  constexpr std::uint32_t S = 0x00C86400;
  const Dib source = dib32(2, {S, S, S, S});
  EmfRecord overrunDib = stretched_blit(EMR_ALPHABLEND, QRect(2, 2, 4, 4), 255 << 16, QRect(0, 0, 2, 2), source);
  overrunDib.params[22] = 0x7FFFFFF0;  // cbBits
  EmfRecord maskOutside = mask_blit(makerop4(SRCCOPY, BLACKNESS), dib32(4, {S, S, S, S, S, S, S, S}), nullptr);
  maskOutside.params[26] = 0xFFFFFF00;  // offBmiMask
  maskOutside.params[27] = 48;
  EmfRecord farCorners =
      parallelogram_blit({{0x7FFFFFFF, 0}, {-0x7FFFFFFF, 0}, {0, 0x7FFFFFFF}}, QSize(2, 2), source, nullptr);
  const std::vector<EmfRecord> records = {
      overrunDib,
      maskOutside,
      farCorners,
      gradient(2, {vertex(0, 0, 0xFFFF0000)}, {0, 1, 2}),                         // indices past the vertices
      {EMR_GRADIENTFILL, {0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0, 1, 2, 3}},       // counts past the record
      gradient(7, {vertex(0, 0, 0xFFFF0000), vertex(9, 9, 0xFFFF0000)}, {0, 1}),  // no such mode
      {EMR_RECTANGLE, {12, 12, 16, 16}},
  };
  Picture image = play(emf(0, 0, Frame, Frame, records));
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      bool outline = QRect(12, 12, 4, 4).contains(x, y) && !QRect(13, 13, 2, 2).contains(x, y);
      bool fill = QRect(13, 13, 2, 2).contains(x, y);
      QRgb expected = outline ? 0xFF000000 : fill ? 0xFFFFFFFF : Ground;
      ASSERT_EQ(image.At(x, y), expected) << "(" << x << ", " << y << ")";
    }
}
