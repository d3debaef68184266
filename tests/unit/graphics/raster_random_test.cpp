// Seeded random raster operations on real surfaces, each checked against a
// pixel-by-pixel version of the operation written here from its rules:
// rectangles under both pen modes and brush styles, fills, block transfers
// (shifted, stretched, mirrored on either axis, within one surface and
// between two), channel masks, pixel writes and reads, and image draws.
// Surfaces come in random sizes up to 320 x 160, tiny and odd ones among
// them, with the row padding the surface gives them, and their clips come
// from random child cut-outs and paint regions. The whole run is repeated
// with the span loops built for each x86-64 level the CPU has.
//
// A failure names its seed: PIXBLOCK_RASTER_SEED=<seed> replays it, and any
// other number runs a different sequence.
#include <gtest/gtest.h>

#include <QRegion>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "picture_compare.h"
#include "platform/core/saturating.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/span_loops.h"
#include "platform/graphics/surface.h"
#include "program_pictures.h"

namespace pixblock {

namespace raster {
// Names the level in gtest's messages.
void PrintTo(CpuLevel level, std::ostream* out) { *out << CpuLevelName(level); }
}  // namespace raster

namespace {

using raster::CpuLevel;

constexpr std::uint64_t kDefaultSeed = 20261217;
constexpr int kRounds = 64;
constexpr int kOperationsPerRound = 40;

// TColor 0x00BBGGRR and the buffer's 0xFFRRGGBB.
constexpr std::uint32_t BufferPixel(TColor c) {
  return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
}
constexpr TColor ColourOf(std::uint32_t p) { return (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu); }
// Written into the padding at the end of every row; no write may reach it.
constexpr std::uint32_t kGuard = 0x5AA55AA5u;

std::string Show(const TRect& r) {
  std::ostringstream out;
  out << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
  return out.str();
}

// r normalised.
bool Inside(const TRect& r, std::int64_t x, std::int64_t y) {
  return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// What one surface should hold, and which of its pixels a write may change:
// those in the buffer, under no child, and inside the paint region while
// one is set.
struct Expected {
  test::Picture picture;
  std::vector<TRect> children;
  std::optional<std::vector<TRect>> paintRegion;

  bool InBuffer(std::int64_t x, std::int64_t y) const {
    return x >= 0 && x < picture.width && y >= 0 && y < picture.height;
  }
  // Callers stay within InBuffer.
  std::uint32_t& At(std::int64_t x, std::int64_t y) { return picture.At(static_cast<int>(x), static_cast<int>(y)); }
  std::uint32_t At(std::int64_t x, std::int64_t y) const {
    return picture.At(static_cast<int>(x), static_cast<int>(y));
  }
  bool Writable(std::int64_t x, std::int64_t y) const {
    if (!InBuffer(x, y)) return false;
    for (const TRect& c : children)
      if (Inside(c, x, y)) return false;
    if (!paintRegion) return true;
    for (const TRect& p : *paintRegion)
      if (Inside(p, x, y)) return true;
    return false;
  }
  // A write of `pixel` at (x, y) under the pen mode: pmNot inverts whatever
  // is there instead.
  void Put(std::int64_t x, std::int64_t y, TPenMode mode, std::uint32_t pixel) {
    if (Writable(x, y)) At(x, y) = mode == pmNot ? test::Inverted(At(x, y)) : pixel;
  }
  // Calls f(x, y) for every pixel of the normalised r inside the buffer.
  template <class F>
  void EachPixel(const TRect& r, F f) const {
    for (std::int64_t y = std::max<std::int64_t>(r.Top, 0); y < std::min<std::int64_t>(r.Bottom, picture.height); ++y)
      for (std::int64_t x = std::max<std::int64_t>(r.Left, 0); x < std::min<std::int64_t>(r.Right, picture.width); ++x)
        f(x, y);
  }
};

// The rules, one loop each.

void ExpectRectangle(Expected& e, const TRect& r, TPenMode mode, TBrushStyle style, TColor pen, TColor brush) {
  const TRect n = Normalized(r);
  e.EachPixel(n, [&](std::int64_t x, std::int64_t y) {
    const bool edge = x == n.Left || x == std::int64_t{n.Right} - 1 || y == n.Top || y == std::int64_t{n.Bottom} - 1;
    if (edge) e.Put(x, y, mode, BufferPixel(pen));
    else if (style == bsSolid) e.Put(x, y, mode, BufferPixel(brush));
  });
}

void ExpectFill(Expected& e, const TRect& r, TPenMode mode, TColor brush) {
  e.EachPixel(Normalized(r), [&](std::int64_t x, std::int64_t y) { e.Put(x, y, mode, BufferPixel(brush)); });
}

// Pixels[x][y] = Pixels[x][y] & mask for x from Left while x < Right, y
// likewise: an unordered rectangle covers nothing.
void ExpectMask(Expected& e, const TRect& r, TPenMode mode, TColor mask) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  e.EachPixel(r, [&](std::int64_t x, std::int64_t y) { e.Put(x, y, mode, BufferPixel(ColourOf(e.At(x, y)) & mask)); });
}

// Destination pixel k of a run of |destSize| takes source pixel
// floor(k * |sourceSize| / |destSize|) of its run, counted from the other
// end when the two runs go in opposite directions.
std::int64_t Sample(std::int64_t k, std::int64_t sourceStart, std::int64_t sourceSize, std::int64_t destSize) {
  const auto s = static_cast<std::uint64_t>(std::abs(sourceSize)), d = static_cast<std::uint64_t>(std::abs(destSize));
  auto index = static_cast<std::uint64_t>(k);
  if ((sourceSize < 0) != (destSize < 0)) index = d - 1 - index;
  return sourceStart + static_cast<std::int64_t>(index * s / d);
}

// `source` as it was before the transfer; outside its buffer it reads as
// the window colour.
void ExpectCopy(Expected& e, const TRect& dest, const Expected& source, const TRect& sourceRect) {
  if (dest.Width() == 0 || dest.Height() == 0 || sourceRect.Width() == 0 || sourceRect.Height() == 0) return;
  const TRect dn = Normalized(dest), sn = Normalized(sourceRect);
  e.EachPixel(dn, [&](std::int64_t x, std::int64_t y) {
    const std::int64_t sx = Sample(x - dn.Left, sn.Left, sourceRect.Width(), dest.Width());
    const std::int64_t sy = Sample(y - dn.Top, sn.Top, sourceRect.Height(), dest.Height());
    e.Put(x, y, pmCopy, source.InBuffer(sx, sy) ? source.At(sx, sy) : BufferPixel(clBtnFace));
  });
}

// Each channel becomes (over * a + under * (255 - a) + 127) / 255, which is
// the image's pixel at 255 and the buffer's at 0; no alpha is 255.
void ExpectDraw(Expected& e, std::int64_t left, std::int64_t top, const raster::ImageRows& image) {
  for (int j = 0; j < image.rows; ++j)
    for (int i = 0; i < image.width; ++i) {
      const std::int64_t x = left + i, y = top + j;
      if (!e.Writable(x, y)) continue;
      const std::size_t k = static_cast<std::size_t>(j) * image.width + i;
      const unsigned a = image.alpha ? image.alpha[k] : 255;
      std::uint32_t blended = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8) {
        const unsigned over = image.pixels[k] >> shift & 0xFF, under = e.At(x, y) >> shift & 0xFF;
        blended |= (over * a + under * (255 - a) + 127) / 255 << shift;
      }
      e.At(x, y) = blended;
    }
}

// A real surface and canvas beside what they should show.
struct Screen {
  Surface surface{[this](const TRect& r) { presented.push_back(r); }};
  TCanvas canvas{&surface};
  Expected expected;
  std::vector<TRect> presented;

  std::uint32_t* RowStart(int y) { return reinterpret_cast<std::uint32_t*>(surface.Image().scanLine(y)); }
  int Pitch() const { return static_cast<int>(surface.Image().bytesPerLine() / 4); }
};

// Success, or where the surface first differs from what it should hold and
// how many pixels differ; the padding after each row must still hold the
// guard, which no write may reach.
::testing::AssertionResult Matches(Screen& s) {
  const test::Picture& e = s.expected.picture;
  const int pitch = s.Pitch();
  for (int y = 0; y < e.height; ++y) {
    const std::uint32_t* row = s.RowStart(y);
    for (int x = e.width; x < pitch; ++x)
      if (row[x] != kGuard)
        return ::testing::AssertionFailure()
               << "the padding after row " << y << " at column " << x << " is " << test::Hex(row[x]) << " (surface "
               << e.width << " x " << e.height << ", row pitch " << pitch << ")";
  }
  return test::SamePixels(test::ToPicture(s.surface.Buffer()), e, test::EveryBit);
}

// Success, or a changed pixel that no presented rectangle covers.
::testing::AssertionResult PresentedChanges(const Screen& s, const test::Picture& before) {
  const test::Picture& e = s.expected.picture;
  for (int y = 0; y < e.height; ++y)
    for (int x = 0; x < e.width; ++x) {
      if (e.At(x, y) == before.At(x, y)) continue;
      bool shown = false;
      for (const TRect& r : s.presented) shown = shown || Inside(Normalized(r), x, y);
      if (!shown)
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") changed but was not presented";
    }
  return ::testing::AssertionSuccess();
}

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool OneIn(int n) { return Between(1, n) == 1; }
  std::uint32_t Bits() { return static_cast<std::uint32_t>(engine_()); }
  TColor Colour() { return Bits() & 0xFFFFFFu; }
  std::uint32_t Pixel() { return 0xFF000000u | Bits(); }

  // Corners up to 8 pixels beyond the edges, in either order, now and then
  // at the ends of 32 bits.
  std::int32_t Coordinate(int size) {
    if (OneIn(40)) return OneIn(2) ? INT32_MIN : INT32_MAX;
    return Between(-8, size + 8);
  }
  TRect AnyRect(int width, int height) {
    return TRect{Coordinate(width), Coordinate(height), Coordinate(width), Coordinate(height)};
  }

  // Surface sizes by kind, so that every run has tiny surfaces, odd
  // widths, widths whose rows the surface pads by a whole 32 bytes and
  // widths it does not pad at all.
  std::pair<int, int> SurfaceSize(int kind) {
    switch (kind % 5) {
      case 0: return {Between(1, 4), Between(1, 4)};
      case 1: return {2 * Between(2, 60) + 1, Between(1, 160)};
      case 2: return {16 * Between(1, 20), Between(1, 160)};
      case 3: return {16 * Between(0, 19) + 8, Between(1, 160)};
      default: return {Between(100, 320), Between(1, 160)};
    }
  }

 private:
  std::mt19937_64 engine_;
};

// A fresh surface of random pixels, its padding guarded, and a clip from
// up to four children (some hanging over the edges) and, one time in
// three, a paint region of up to three rectangles.
std::unique_ptr<Screen> NewScreen(Dice& dice, int kind) {
  auto s = std::make_unique<Screen>();
  const auto [width, height] = dice.SurfaceSize(kind);
  s->surface.Resize(width, height, clBtnFace);
  Expected& e = s->expected;
  e.picture = test::Picture(width, height);
  for (std::uint32_t& p : e.picture.pixels) p = dice.Pixel();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < s->Pitch(); ++x) s->RowStart(y)[x] = x < width ? e.At(x, y) : kGuard;
  const auto piece = [&] {
    const int x = dice.Between(-2, width), y = dice.Between(-2, height);
    return TRect{x, y, x + dice.Between(1, width / 2 + 2), y + dice.Between(1, height / 2 + 2)};
  };
  for (int i = dice.Between(0, 4); i > 0; --i) e.children.push_back(piece());
  s->surface.SetCutouts(e.children);
  if (dice.OneIn(3)) {
    e.paintRegion.emplace();
    QRegion region;
    for (int i = dice.Between(1, 3); i > 0; --i) {
      e.paintRegion->push_back(piece());
      region += ToQRect(e.paintRegion->back());
    }
    s->surface.SetPaintRegion(&region);
  }
  return s;
}

struct Outcome {
  std::string what;       // for the failure message
  std::string wrongRead;  // a Pixels read that gave the wrong colour
};

// One random operation on `target` (with `other` as a second surface for
// block transfers), done on the canvas and in the expectation.
Outcome RandomOperation(Dice& dice, Screen& target, Screen& other) {
  TCanvas& canvas = target.canvas;
  Expected& e = target.expected;
  const TPenMode mode = dice.OneIn(2) ? pmNot : pmCopy;
  canvas.Pen->Mode = mode;
  std::ostringstream what;
  what << (mode == pmNot ? "pmNot " : "pmCopy ");
  switch (dice.Between(0, 5)) {
    case 0: {
      const TRect r = dice.AnyRect(e.picture.width, e.picture.height);
      const TBrushStyle style = dice.OneIn(2) ? bsClear : bsSolid;
      canvas.Pen->Color = dice.Colour();
      canvas.Brush->Style = style;
      canvas.Brush->Color = dice.Colour();
      canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
      ExpectRectangle(e, r, mode, style, canvas.Pen->Color, canvas.Brush->Color);
      what << (style == bsSolid ? "bsSolid " : "bsClear ") << "Rectangle " << Show(r);
      break;
    }
    case 1: {
      const TRect r = dice.AnyRect(e.picture.width, e.picture.height);
      canvas.Brush->Color = dice.Colour();
      canvas.FillRect(r);
      ExpectFill(e, r, mode, canvas.Brush->Color);
      what << "FillRect " << Show(r);
      break;
    }
    case 2: {
      Screen& from = dice.OneIn(2) ? target : other;
      const Expected source = from.expected;
      const TRect s = dice.AnyRect(source.picture.width, source.picture.height);
      // Same size, moved a little (overlapping on one surface) or anywhere;
      // or any size: stretched or shrunk.
      TRect d = dice.AnyRect(e.picture.width, e.picture.height);
      if (dice.OneIn(2)) {
        const bool near = dice.OneIn(2);
        const int dx = near ? dice.Between(-6, 6) : dice.Coordinate(e.picture.width);
        const int dy = near ? dice.Between(-6, 6) : dice.Coordinate(e.picture.height);
        d = TRect{SaturatingAdd(s.Left, dx), SaturatingAdd(s.Top, dy), SaturatingAdd(s.Right, dx),
                  SaturatingAdd(s.Bottom, dy)};
      }
      if (dice.OneIn(3)) std::swap(d.Left, d.Right);  // mirrored left to right
      if (dice.OneIn(3)) std::swap(d.Top, d.Bottom);  // upside down
      canvas.CopyRect(d, &from.canvas, s);
      ExpectCopy(e, d, source, s);
      what << "CopyRect to " << Show(d) << " from " << Show(s) << (&from == &target ? " on the same surface" : "")
           << " (pen mode has no effect)";
      break;
    }
    case 3: {
      const TRect r = dice.AnyRect(e.picture.width, e.picture.height);
      const TColor channels[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0, 0xFFFFFF};
      const TColor mask = dice.OneIn(4) ? dice.Colour() : channels[dice.Between(0, 7)];
      canvas.MaskPixels(r, mask);
      ExpectMask(e, r, mode, mask);
      what << "MaskPixels " << Show(r) << " mask " << test::Hex(mask);
      break;
    }
    case 4: {
      what << "Pixels writes";
      for (int i = dice.Between(1, 16); i > 0; --i) {
        const int x = dice.OneIn(8) ? dice.Coordinate(e.picture.width) : dice.Between(0, e.picture.width - 1);
        const int y = dice.OneIn(8) ? dice.Coordinate(e.picture.height) : dice.Between(0, e.picture.height - 1);
        const TColor colour = dice.Colour();
        const TColor shown = static_cast<TColor>(canvas.Pixels[x][y]);
        const TColor want = e.InBuffer(x, y) ? ColourOf(e.At(x, y)) : clBtnFace;
        if (shown != want)
          return {what.str(), "(" + std::to_string(x) + ", " + std::to_string(y) + ") read as " + test::Hex(shown) +
                                  ", expected " + test::Hex(want)};
        canvas.Pixels[x][y] = colour;
        e.Put(x, y, mode, BufferPixel(colour));
        what << " (" << x << ", " << y << ")";
      }
      break;
    }
    default: {
      const int width = dice.Between(1, 48), rows = dice.Between(1, 48);
      std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * rows);
      for (std::uint32_t& p : pixels) p = dice.Pixel();
      std::vector<std::uint8_t> alpha;
      if (dice.OneIn(2)) {
        alpha.resize(pixels.size());
        for (std::uint8_t& a : alpha) a = dice.OneIn(3) ? (dice.OneIn(2) ? 0 : 255) : dice.Bits() & 0xFF;
      }
      const raster::ImageRows image{pixels.data(), alpha.empty() ? nullptr : alpha.data(), width, rows};
      // Now and then hanging over the top or left edge.
      const int left = dice.Coordinate(e.picture.width), top = dice.Coordinate(e.picture.height);
      const int x = dice.OneIn(2) ? SaturatingAdd(left, -width) : left;
      const int y = dice.OneIn(2) ? SaturatingAdd(top, -rows) : top;
      canvas.DrawImage(x, y, image);
      ExpectDraw(e, x, y, image);
      what << "DrawImage " << width << " x " << rows << (alpha.empty() ? "" : " with alpha") << " at (" << x << ", "
           << y << ")";
      break;
    }
  }
  return {what.str(), ""};
}

std::optional<std::uint64_t> SeedFromEnvironment() {
  const char* text = std::getenv("PIXBLOCK_RASTER_SEED");
  if (text == nullptr || *text == '\0') return kDefaultSeed;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(text, &end, 0);
  if (*end != '\0') return std::nullopt;
  return seed;
}

// Puts the loops back to the CPU's own choice however the test ends.
struct ForcedLevel {
  explicit ForcedLevel(CpuLevel level) : taken(raster::ForceCpuLevelForTesting(level)) {}
  ~ForcedLevel() { raster::ForceCpuLevelForTesting(std::nullopt); }
  bool taken;
};

class RandomRaster : public ::testing::TestWithParam<CpuLevel> {};

TEST_P(RandomRaster, EveryOperationMatchesItsPixelByPixelRule) {
  const CpuLevel level = GetParam();
  if (!raster::CpuHas(level))
    GTEST_SKIP() << "this CPU lacks " << raster::CpuLevelName(level) << ", so its build of the span loops cannot run";
  const ForcedLevel forced(level);
  ASSERT_TRUE(forced.taken);
  const std::optional<std::uint64_t> seed = SeedFromEnvironment();
  ASSERT_TRUE(seed) << "PIXBLOCK_RASTER_SEED must be a number, not \"" << std::getenv("PIXBLOCK_RASTER_SEED") << "\"";
  SCOPED_TRACE("seed " + std::to_string(*seed) + " (replay: PIXBLOCK_RASTER_SEED=" + std::to_string(*seed) +
               "), span loops " + raster::CpuLevelName(level));
  Dice dice(*seed);
  for (int round = 0; round < kRounds; ++round) {
    const auto target = NewScreen(dice, round);
    const auto other = NewScreen(dice, dice.Between(0, 4));
    ASSERT_TRUE(Matches(*target)) << "round " << round << ", before any operation";
    for (int step = 0; step < kOperationsPerRound; ++step) {
      const test::Picture before = target->expected.picture;
      target->presented.clear();
      const Outcome outcome = RandomOperation(dice, *target, *other);
      const std::string where =
          "round " + std::to_string(round) + ", operation " + std::to_string(step) + ": " + outcome.what;
      ASSERT_EQ(outcome.wrongRead, "") << where;
      ASSERT_TRUE(Matches(*target)) << where;
      ASSERT_TRUE(Matches(*other)) << where << "; the second surface changed";
      ASSERT_TRUE(PresentedChanges(*target, before)) << where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SpanLoops, RandomRaster, ::testing::Values(CpuLevel::Baseline, CpuLevel::V3, CpuLevel::V4),
                         [](const ::testing::TestParamInfo<CpuLevel>& info) {
                           std::string name = raster::CpuLevelName(info.param);
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace pixblock
