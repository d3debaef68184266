// Playback: every corpus metafile plays without crashing and draws only
// inside its rectangle, or, for an EMF, inside where its header says it
// drew when that reaches further (playback does not clip to the picture);
// the caller's clip is honoured; a few hand-built files pin exact GDI pixel
// rules. The comparison with reference renderings is
// reference_rendering_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "corpus.h"
#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

using namespace metafile_test;

namespace {

const std::string Corpus = pixblock::corpus::Root().string();
constexpr QRgb Background = 0xFF123456;
constexpr int LargestTarget = 2048;

std::int32_t I32(const Bytes& b, std::size_t at) {
  return std::int32_t(std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
                      std::uint32_t(b[at + 3]) << 24);
}

// Where a file may draw on a target with its top-left at origin: its
// rectangle, one pixel more at the right and bottom (points on the frame's
// far edges are part of the picture), and for an EMF its header's bounds
// (inclusive device pixels, offset 8) stretched with the frame, grown by
// header_bounds_test's tolerance, max(2 px, 2 % of the side).
// A placeable WMF's header records no bounds of the drawing, and playback
// does not clip to its box either: these files' records draw past it, by
// what the walk's two-pixel margin shows.
const std::map<std::string, std::string> WmfDrawingPastItsBox = {
    {"libwmf_Eg.wmf", "a band above the box, picture rows -2 and -1, x 81 to 522"},
    {"libwmf_formula3.wmf", "text above the box and past its right edge, x 627 to 657"},
    {"pillow_drawing.wmf",
     "its circle's pen overflows its box, 0 to 1369 units, by 225 units right and below (reference_rendering_test "
     "moves its window onto the drawing for that reason)"},
};

QRegion MayDraw(const pixblock::Metafile& file, const Bytes& bytes, QPoint origin, const std::string& path) {
  QRegion allowed(QRect(origin, QSize(file.width + 1, file.height + 1)));
  if (file.format != pixblock::MetafileFormat::Emf) {
    const std::string name = std::filesystem::path(path).filename().string();
    const bool past = WmfDrawingPastItsBox.count(name) != 0;
    return past ? QRegion(QRect(0, 0, LargestTarget, LargestTarget)) : allowed;
  }
  const int left = I32(bytes, 8), top = I32(bytes, 12), right = I32(bytes, 16), bottom = I32(bytes, 20);
  if (right < left || bottom < top) return allowed;
  const pixblock::MetafileFrame& f = file.frame;
  const double sx = file.width / (f.right - f.left), sy = file.height / (f.bottom - f.top);
  const double tx = std::max(2.0, 0.02 * file.width), ty = std::max(2.0, 0.02 * file.height);
  const QRectF bounds(
      QPointF(origin.x() + (left - f.left) * sx - tx, origin.y() + (top - f.top) * sy - ty),
      QPointF(origin.x() + (right + 1 - f.left) * sx + tx, origin.y() + (bottom + 1 - f.top) * sy + ty));
  return allowed | bounds.toAlignedRect();
}

// The pixels of shown that differ from the ground outside allowed, and the
// first of them.
std::string DrawnOutside(const Picture& shown, const QRegion& allowed) {
  int count = 0;
  std::string first;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      if (shown.At(x, y) != Background && !allowed.contains(QPoint(x, y)) && count++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return count == 0 ? "" : std::to_string(count) + " pixels, the first at " + first;
}

}  // namespace

// A file drawn out of place, or spilling further than its header records,
// fails; a blank play passes this walk, and header_bounds_test holds each
// EMF to reaching its bounds.
TEST(MetafilePlayer, EveryCorpusFilePlaysInsideItsRectangleOrItsHeaderBounds) {
  PIXBLOCK_NEED_CORPUS();
  int playedFiles = 0;
  for (const char* folder : {"wmf", "emf", "emf/bounds"}) {
    for (const std::string& path : files_in(folder, folder == std::string("wmf") ? ".wmf" : ".emf")) {
      SCOPED_TRACE(path);
      Bytes bytes = pixblock::test::ReadFileBytes(path);
      // Non-placeable WMF files are refused by design; they must say so.
      if (bytes.size() >= 4 && bytes[0] != 0xD7 && folder == std::string("wmf")) {
        EXPECT_THROW(pixblock::ReadMetafile(bytes), EInvalidGraphic);
        continue;
      }
      pixblock::Metafile file;
      try {
        file = pixblock::ReadMetafile(bytes);
      } catch (const Exception& error) {
        ADD_FAILURE() << "a valid file refused: " << error.Message();
        continue;
      }
      // A page-sized picture is looked at by its top-left and bottom-right
      // corners on a window-sized target, not through a buffer of its size.
      const int width = std::min(file.width + 4, LargestTarget), height = std::min(file.height + 4, LargestTarget);
      std::vector<QPoint> origins{QPoint(2, 2)};
      if (width < file.width + 4 || height < file.height + 4)
        origins.push_back(QPoint(width - 2 - file.width, height - 2 - file.height));
      for (const QPoint origin : origins) {
        QImage target(width, height, QImage::Format_RGB32);
        target.fill(Background);
        pixblock::PlayMetafile(file, target, origin, QRegion(target.rect()));
        EXPECT_EQ(DrawnOutside(ToPicture(target), MayDraw(file, bytes, origin, path)), "")
            << "drawn outside the rectangle and the header's bounds, origin (" << origin.x() << ", " << origin.y()
            << ")";
      }
      ++playedFiles;
    }
  }
  EXPECT_EQ(playedFiles, 24 + 27 + 3);
}

TEST(MetafilePlayer, LeavesTheExcludedClipUntouched) {
  // A red rectangle covering the whole 96 x 48 frame.
  Bytes bytes = placeable_wmf(0, 0, 960, 480, 960,
                              {{0x02FC, {0, 0x00FF, 0x0000, 0}},  // CreateBrushIndirect solid red
                               {0x012D, {0}},                     // SelectObject
                               {0x041B, {480, 960, 0, 0}}});      // Rectangle over the frame
  pixblock::Metafile file = pixblock::ReadMetafile(bytes);
  ASSERT_EQ(file.width, 96);
  QImage target(120, 70, QImage::Format_RGB32);
  target.fill(Background);
  QPoint origin(10, 10);
  QRect hole(40, 20, 20, 15);
  pixblock::PlayMetafile(file, target, origin, QRegion(target.rect()).subtracted(QRegion(hole)));
  const Picture shown = ToPicture(target);
  int holePainted = 0, framePainted = 0, outsidePainted = 0;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      bool painted = shown.At(x, y) != Background;
      bool inFrame = QRect(origin, QSize(96, 48)).contains(x, y);
      if (hole.contains(x, y)) holePainted += painted;
      else if (inFrame) framePainted += painted;
      else outsidePainted += painted;
    }
  }
  EXPECT_EQ(holePainted, 0);
  EXPECT_EQ(outsidePainted, 0);
  EXPECT_EQ(framePainted, 96 * 48 - hole.width() * hole.height());
  EXPECT_EQ(shown.At(10, 10), 0xFF000000u);  // black pen outline at the corner
  EXPECT_EQ(shown.At(30, 30), 0xFFFF0000u);  // red fill inside
}

TEST(MetafilePlayer, GdiPixelRules) {
  struct Case {
    const char* name;
    std::vector<WmfRecord> records;
    QPoint pixel;
    QRgb expected;
  };
  // 1 logical unit = 1 pixel on a 20 x 20 frame; white before playing.
  const WmfRecord nullPen{0x02FA, {5, 0, 0, 0, 0}}, select0{0x012D, {0}};
  const Case cases[] = {
      // Rectangle(2, 2, 8, 8): outline on columns 2 and 7, right/bottom edges excluded.
      {"rectangle right edge inside", {{0x041B, {8, 8, 2, 2}}}, {7, 5}, 0xFF000000},
      {"rectangle right edge excluded", {{0x041B, {8, 8, 2, 2}}}, {8, 5}, 0xFFFFFFFF},
      {"rectangle fill", {{0x041B, {8, 8, 2, 2}}}, {5, 5}, 0xFFFFFFFF},
      // Null pen: the fill alone covers columns 2..7.
      {"filled without pen",
       {nullPen, select0, {0x02FC, {0, 0x00FF, 0, 0}}, {0x012D, {1}}, {0x041B, {8, 8, 2, 2}}},
       {7, 7},
       0xFFFF0000},
      // LineTo leaves its end point undrawn.
      {"line end point excluded", {{0x0214, {3, 1}}, {0x0213, {3, 9}}}, {9, 3}, 0xFFFFFFFF},
      {"line start drawn", {{0x0214, {3, 1}}, {0x0213, {3, 9}}}, {1, 3}, 0xFF000000},
      // R2_NOT twice restores; once inverts white to black.
      {"R2_NOT inverts", {{0x0104, {6}}, {0x0214, {3, 1}}, {0x0213, {3, 9}}}, {4, 3}, 0xFF000000},
      {"R2_NOT twice restores",
       {{0x0104, {6}}, {0x0214, {3, 1}}, {0x0213, {3, 9}}, {0x0214, {3, 1}}, {0x0213, {3, 9}}},
       {4, 3},
       0xFFFFFFFF},
      {"R2_NOP draws nothing", {{0x0104, {11}}, {0x041B, {8, 8, 2, 2}}}, {2, 2}, 0xFFFFFFFF},
      // IntersectClipRect(0, 0, 5, 20) cuts the rectangle's right side off.
      {"clip rectangle", {{0x0416, {20, 5, 0, 0}}, {0x041B, {8, 8, 2, 2}}}, {7, 5}, 0xFFFFFFFF},
      {"clip keeps inside", {{0x0416, {20, 5, 0, 0}}, {0x041B, {8, 8, 2, 2}}}, {2, 5}, 0xFF000000},
      // SaveDC, clip, RestoreDC(-1): the clip goes with the restored state.
      {"restore drops clip",
       {{0x001E, {}}, {0x0416, {20, 5, 0, 0}}, {0x0127, {0xFFFF}}, {0x041B, {8, 8, 2, 2}}},
       {7, 5},
       0xFF000000},
  };
  for (const Case& c : cases) {
    pixblock::Metafile file = pixblock::ReadMetafile(placeable_wmf(0, 0, 20, 20, 96, c.records));
    EXPECT_EQ(PixelAt(played(file), c.pixel), c.expected) << c.name;
  }
}

TEST(MetafilePlayer, MalformedRecordsAreSkipped) {
  // A polygon claiming 30000 points in a 3-point record, a poly-polygon
  // whose counts overrun, a huge RestoreDC and select of a missing object.
  Bytes bytes = placeable_wmf(0, 0, 20, 20, 96,
                              {{0x0324, {30000, 1, 1, 5, 5, 9, 1}},
                               {0x0538, {2, 60000, 3, 1, 1, 2, 2}},
                               {0x0127, {0x8000}},
                               {0x012D, {4000}},
                               {0x0A32, {5, 5, 0xFFFF, 6}},
                               {0x041B, {8, 8, 2, 2}}});
  pixblock::Metafile file = pixblock::ReadMetafile(bytes);
  EXPECT_EQ(played(file).At(2, 2), 0xFF000000u);  // the rectangle after them still draws
  // The same in EMF: a polyline with 2^31 points and a huge world transform.
  Bytes emfBytes =
      emf(0, 0, 529, 529,  // 20 px
          {{4, {0, 0, 0, 0, 0x80000000u, 1, 1}}, {35, {0x7F7FFFFF, 0, 0, 0x7F7FFFFF, 0, 0}}, {43, {2, 2, 8, 8}}});
  pixblock::Metafile emfFile = pixblock::ReadMetafile(emfBytes);
  const Picture emfImage = played(emfFile);
  EXPECT_EQ(emfImage.At(emfImage.width - 1, emfImage.height - 1), 0xFFFFFFFFu);
}

// ExtTextOut with no characters and ETO_OPAQUE fills its rectangle in the
// background colour: a common way to clear a page. The rectangle is drawn
// wherever it lies, past the frame too, and GDI counts none of it in the
// record's or the header's bounds (here (0, 0, -1, -1) on the record, as
// in emf2svg_test-165 and -166, whose page fill runs far past their frame).
TEST(MetafilePlayer, AnOpaqueTextRectangleFillsPastTheFrame) {
  constexpr std::uint32_t NoBounds[] = {0, 0, 0xFFFFFFFF, 0xFFFFFFFF};
  std::vector<std::uint32_t> text(NoBounds, NoBounds + 4);
  // iGraphicsMode GM_COMPATIBLE, exScale, eyScale; EmrText: ptlReference,
  // nChars 0, offString, fOptions ETO_OPAQUE, rcl (4, 8)-(40, 30), offDx.
  for (std::uint32_t v : {1u, 0u, 0u, 0u, 0u, 0u, 76u, 2u, 4u, 8u, 40u, 30u, 76u}) text.push_back(v);
  // A 24 x 24 frame (635 hundredths of a millimetre at 96 dpi) at (0, 0).
  const pixblock::Metafile file = pixblock::ReadMetafile(emf(0, 0, 635, 635, {{25, {0x0000FF}}, {84, text}}));
  ASSERT_EQ(file.width, 24);
  QImage target(50, 40, QImage::Format_RGB32);
  target.fill(Background);
  pixblock::PlayMetafile(file, target, QPoint(4, 4), QRegion(target.rect()));
  // Device (4, 8)-(40, 30), right and bottom left out, lands at (8, 12).
  Picture expected(50, 40, Background);
  for (int y = 12; y < 34; ++y)
    for (int x = 8; x < 44; ++x) expected.At(x, y) = 0xFFFF0000;
  EXPECT_TRUE(pixblock::test::SamePixels(ToPicture(target), expected));
}
