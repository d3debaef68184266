// Faults the fuzz targets found in playback, and their neighbours: the kept
// findings replay cleanly, a clip path clips exactly what a fill of
// the same path paints (at any height), and playing a small picture costs
// little memory however large the bitmaps its records declare.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_peak_memory.h"
#include "metafile_fixtures.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

using namespace metafile_test;
namespace fs = std::filesystem;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// The fuzz targets' playback, which is the window's: at (10, 10) on a
// buffer of the client area's size, the panel cut out of the clip.
void play_as_fuzz_target(const Bytes& bytes) {
  pixblock::Metafile file;
  try {
    file = pixblock::ReadMetafile(bytes);
  } catch (const Exception&) {
    return;
  }
  QImage target(675, 455, QImage::Format_RGB32);
  target.fill(White);
  const QRegion clip = QRegion(target.rect()) - QRegion(368, 64, 177, 241);
  pixblock::PlayMetafile(file, target, QPoint(10, 10), clip);
}

std::vector<fs::path> kept_findings() {
  std::vector<fs::path> files;
  for (const char* target : {"fuzz_emf", "fuzz_wmf"}) {
    fs::path folder = fs::path(PIXBLOCK_SOURCE_DIR) / "fuzz" / "regressions" / target;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  }
  return files;
}

// EMF records. Frame 0..1693 hundredths of a millimetre on the fixtures'
// 96-dpi device: a 64 x 64 picture, one logical unit a pixel.
constexpr int Frame = 1693;
const EmfRecord BlackBrush{37, {0x80000004}}, NullPen{37, {0x80000008}};
EmfRecord fill_mode(std::uint32_t mode) { return {19, {mode}}; }
const EmfRecord WholePicture{43, {0, 0, 64, 64}};  // Rectangle

// EMR_POLYGON with 32-bit points: bounds (unused), count, points.
EmfRecord polygon(const std::vector<QPoint>& points) {
  EmfRecord r{3, {0, 0, 0, 0, std::uint32_t(points.size())}};
  for (QPoint p : points) {
    r.params.push_back(std::uint32_t(p.x()));
    r.params.push_back(std::uint32_t(p.y()));
  }
  return r;
}

int count_of(const Picture& image, QRgb color) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) n += image.At(x, y) == color;
  return n;
}

// DIB fixtures: an info header declaring side x side pixels, two colours.
void put_info_header(std::vector<std::uint32_t>& words, int side, int bitCount, int compression) {
  for (std::uint32_t v : {40u, std::uint32_t(side), std::uint32_t(side), 1u | (std::uint32_t(bitCount) << 16),
                          std::uint32_t(compression), 4u, 0u, 0u, 2u, 0u, 0x000000FFu, 0x00FFFFFFu})
    words.push_back(v);
}
constexpr std::uint32_t InfoHeaderBytes = 48;  // header and two colours
constexpr std::uint32_t EndOfBitmap = 0x0100;  // RLE8: 00 01, padded
constexpr int Huge = 8192;                     // 256 MiB of pixels once decoded

// EMR_STRETCHDIBITS of the whole DIB onto the picture; the bits are one
// word (an RLE end of bitmap, or too few rows for an uncompressed DIB).
EmfRecord stretch_dib_bits(int side, int bitCount, int compression) {
  constexpr std::uint32_t HeaderBytes = 80;
  EmfRecord r{81,
              {0, 0, 0, 0, 0, 0, 0, 0, std::uint32_t(side), std::uint32_t(side), HeaderBytes, InfoHeaderBytes,
               HeaderBytes + InfoHeaderBytes, 4, 0, pixblock::metafile::SRCCOPY, 64, 64}};
  put_info_header(r.params, side, bitCount, compression);
  r.params.push_back(EndOfBitmap);
  return r;
}

// EMR_CREATEDIBPATTERNBRUSHPT into slot 1, then selected.
std::vector<EmfRecord> pattern_brush(int side) {
  constexpr std::uint32_t HeaderBytes = 32;
  EmfRecord r{94, {1, 0, HeaderBytes, InfoHeaderBytes, HeaderBytes + InfoHeaderBytes, 4}};
  put_info_header(r.params, side, 8, 1);
  r.params.push_back(EndOfBitmap);
  return {r, {37, {1}}, NullPen, WholePicture};
}

// META_STRETCHDIB of an RLE8 DIB onto a 64 x 64 placeable WMF.
Bytes wmf_stretch_dib(int side) {
  std::vector<std::uint32_t> dib;
  put_info_header(dib, side, 8, 1);
  dib.push_back(EndOfBitmap);
  WmfRecord r{0x0F43, {0x0020, 0x00CC, 0, std::uint16_t(side), std::uint16_t(side), 0, 0, 64, 64, 0, 0}};
  for (std::uint32_t w : dib) {
    r.params.push_back(std::uint16_t(w));
    r.params.push_back(std::uint16_t(w >> 16));
  }
  return placeable_wmf(0, 0, 64, 64, 96, {r});
}

}  // namespace

// Under the sanitizers a finding's undefined behaviour aborts the test, and
// LeakSanitizer's check at exit fails it (CTest runs each test in a process
// of its own, after the fonts' caches have been released with the
// application). A check in the middle would also count those caches.
TEST(MetafileFuzzFindings, EachPlaysCleanly) {
  std::vector<fs::path> files = kept_findings();
  ASSERT_FALSE(files.empty()) << "no kept findings under fuzz/regressions";
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    play_as_fuzz_target(pixblock::test::ReadFileBytes(path.string()));
  }
}

TEST(MetafileClipPath, ClipsWhatAFillOfThePathPaints) {
  struct Case {
    const char* name;
    std::uint32_t fillMode;  // ALTERNATE 1, WINDING 2
    std::vector<QPoint> points;
  };
  const std::vector<QPoint> star{{32, 2}, {50, 60}, {3, 22}, {61, 22}, {14, 60}};
  const Case cases[] = {
      {"star, alternate: the centre is a hole", 1, star},
      {"star, winding: the centre is filled", 2, star},
      // Qt's polygon regions give up (empty, leaking) beyond 100,000 rows.
      {"a sliver 400,000 pixels tall", 1, {{0, -200000}, {64, 200000}, {20, 200000}}},
      {"partly off the picture", 1, {{-40, -40}, {40, 10}, {10, 90}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture filled = played(emf(0, 0, Frame, Frame, {BlackBrush, NullPen, fill_mode(c.fillMode), polygon(c.points)}));
    Picture clipped = played(emf(0, 0, Frame, Frame,
                                 {fill_mode(c.fillMode),
                                  {59, {}},
                                  polygon(c.points),
                                  {60, {}},
                                  {67, {5}},  // SelectClipPath(RGN_COPY)
                                  BlackBrush,
                                  NullPen,
                                  WholePicture}));
    ASSERT_EQ(QSize(filled.width, filled.height), QSize(64, 64));
    int painted = count_of(filled, Black);
    ASSERT_GT(painted, 40) << "the fill itself drew almost nothing";
    ASSERT_LT(painted, 64 * 64);
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (filled.At(x, y) != clipped.At(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "first at (" << first.x() << ", " << first.y() << ")";
  }
}

TEST(MetafileClipPath, CombinesWithTheClipByMode) {
  // Clip: the left half. Path: a triangle over the top right, so its region
  // is many bands. Three pixels: in both, in the path only, in the clip only.
  struct Case {
    std::uint32_t mode;  // RGN_AND 1, OR 2, XOR 3, DIFF 4, COPY 5
    QRgb both, pathOnly, clipOnly;
  };
  const Case cases[] = {
      {1, Black, White, White}, {2, Black, Black, Black}, {3, White, Black, Black},
      {4, White, White, Black}, {5, Black, Black, White},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Picture image = played(emf(0, 0, Frame, Frame,
                               {{30, {0, 0, 32, 64}},  // IntersectClipRect
                                {59, {}},
                                polygon({{24, 0}, {64, 0}, {64, 40}}),
                                {60, {}},
                                {67, {c.mode}},
                                BlackBrush,
                                NullPen,
                                WholePicture}));
    EXPECT_EQ(image.At(30, 2), c.both);
    EXPECT_EQ(image.At(50, 5), c.pathOnly);
    EXPECT_EQ(image.At(10, 40), c.clipOnly);
  }
}

TEST(MetafilePeakMemory, PlayingSmallPicturesStaysNearABlankPlayback) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const Case cases[] = {
      {"kept finding: a clip path of many rows",
       pixblock::test::ReadFileBytes(std::string(PIXBLOCK_SOURCE_DIR) +
                                     "/fuzz/regressions/fuzz_emf/emf-player-memory.emf")},
      {"EMF blit of an RLE DIB declaring 8192 x 8192", emf(0, 0, Frame, Frame, {stretch_dib_bits(Huge, 8, 1)})},
      {"EMF blit of an uncompressed DIB declaring 8192 x 8192 without its rows",
       emf(0, 0, Frame, Frame, {stretch_dib_bits(Huge, 32, 0)})},
      {"EMF pattern brush of an RLE DIB declaring 8192 x 8192", emf(0, 0, Frame, Frame, pattern_brush(Huge))},
      {"WMF blit of an RLE DIB declaring 8192 x 8192", wmf_stretch_dib(Huge)},
  };
  // One DIB may take 64 MiB (a photograph downscaled into a small picture);
  // each case without its limit takes 256 MiB or more (the kept finding:
  // 1 GiB under AddressSanitizer, whose quarantine holds what it churns).
  constexpr long BoundKib = 96 * 1024;
  const Bytes blankPicture = emf(0, 0, Frame, Frame, {});
  PIXBLOCK_NEED_ONE_THREAD();
  const long blank = pixblock::test::ChildPeakKib([&] { play_as_fuzz_target(blankPicture); });
  ASSERT_GT(blank, 0) << "the blank playback's child failed";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.bytes.size(), 100u);
    long peak = pixblock::test::ChildPeakKib([&] { play_as_fuzz_target(c.bytes); });
    ASSERT_GT(peak, 0) << "the child failed";
    EXPECT_LT(peak - blank, BoundKib) << "peak " << peak / 1024 << " MiB, blank playback " << blank / 1024 << " MiB";
  }
}

TEST(MetafilePeakMemory, BitmapsWithinTheLimitsStillDraw) {
  // A 2 x 2 RLE8 DIB over the picture: colour 0 (blue) everywhere, as the
  // stream ends at once. Guards the limits against refusing everything.
  constexpr QRgb Blue = 0xFF0000FF;
  EXPECT_EQ(played(emf(0, 0, Frame, Frame, {stretch_dib_bits(2, 8, 1)})).At(32, 32), Blue);
  EXPECT_EQ(played(emf(0, 0, Frame, Frame, pattern_brush(2))).At(32, 32), Blue);
  // At the floor a DIB is decoded even on a small picture.
  EXPECT_EQ(played(emf(0, 0, Frame, Frame, {stretch_dib_bits(4096, 8, 1)})).At(32, 32), Blue);
}
