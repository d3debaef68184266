// Playback: every corpus metafile plays without crashing and stays inside
// its rectangle; the caller's clip is honoured; a few hand-built files pin
// exact GDI pixel rules. The comparison with reference renderings is
// reference_rendering_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace

TEST(MetafilePlayer, EveryCorpusFilePlaysInsideItsRectangle) {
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
        const Picture shown = ToPicture(target);
        EXPECT_TRUE(pixblock::test::AllPixels(shown, Background,
                                              {.except = {origin.x(), origin.y(), file.width, file.height}}));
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
