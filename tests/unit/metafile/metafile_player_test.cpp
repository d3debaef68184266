// Playback: every corpus metafile plays without crashing and stays inside
// its rectangle; the files with shipped reference renderings match them
// within a stated tolerance; the caller's clip is honoured; a few
// hand-built files pin exact GDI pixel rules.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "corpus.h"
#include "metafile_fixtures.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

using namespace metafile_test;

namespace {

const std::string Corpus = pixblock::corpus::Root().string();
constexpr QRgb Background = 0xFF123456;

QImage render(const pixblock::Metafile& file, QRgb fill = 0xFFFFFFFF) {
  QImage target(file.width, file.height, QImage::Format_RGB32);
  target.fill(fill);
  pixblock::play_metafile(file, target, QPoint(0, 0), QRegion(target.rect()));
  return target;
}

int channel_difference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Share of pixels in area whose channels all lie within tolerance; on a
// miss, writes actual, expected and diff images for a look.
double matching_share(const QImage& actual, const QImage& expected, QRect area, int tolerance,
                      const std::string& name) {
  QImage diff(area.size(), QImage::Format_RGB32);
  diff.fill(Qt::white);
  std::size_t close = 0, total = 0;
  QPoint first(-1, -1);
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
    const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
    QRgb* d = reinterpret_cast<QRgb*>(diff.scanLine(y - area.top()));
    for (int x = area.left(); x <= area.right(); ++x, ++total) {
      if (channel_difference(a[x], e[x]) <= tolerance) {
        ++close;
        continue;
      }
      d[x - area.left()] = 0xFFFF0000;
      if (first.x() < 0) first = QPoint(x, y);
    }
  }
  double share = total ? double(close) / double(total) : 1;
  QString folder = QDir::temp().filePath("pixblock_metafile_test");
  QDir().mkpath(folder);
  QString stem = folder + "/" + QString::fromStdString(name);
  actual.save(stem + "_actual.png");
  expected.save(stem + "_expected.png");
  diff.save(stem + "_diff.png");
  std::printf("%s: %.2f%% of pixels within %d; first difference at (%d, %d); images in %s_*.png\n", name.c_str(),
              share * 100, tolerance, first.x(), first.y(), stem.toStdString().c_str());
  return share;
}

QImage reference(const std::string& path) {
  // Transparent reference pixels are the white page the renderer drew on.
  QImage loaded(QString::fromStdString(path));
  QImage page(loaded.size(), QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.drawImage(0, 0, loaded);
  return page;
}

}  // namespace

TEST(MetafilePlayer, EveryCorpusFilePlaysInsideItsRectangle) {
  PIXBLOCK_NEED_CORPUS();
  int played = 0;
  for (const char* folder : {"wmf", "emf"}) {
    for (const std::string& path : files_in(folder, folder == std::string("wmf") ? ".wmf" : ".emf")) {
      SCOPED_TRACE(path);
      Bytes bytes = read_file(path);
      // Non-placeable WMF files are refused by design; they must say so.
      if (bytes.size() >= 4 && bytes[0] != 0xD7 && folder == std::string("wmf")) {
        EXPECT_THROW(pixblock::read_metafile(bytes), EInvalidGraphic);
        continue;
      }
      pixblock::Metafile file = pixblock::read_metafile(bytes);
      QImage target(file.width + 4, file.height + 4, QImage::Format_RGB32);
      target.fill(Background);
      pixblock::play_metafile(file, target, QPoint(2, 2), QRegion(target.rect()));
      ++played;
      bool borderUntouched = true;
      for (int x = 0; x < target.width(); ++x)
        borderUntouched &= target.pixel(x, 0) == Background && target.pixel(x, target.height() - 1) == Background;
      for (int y = 0; y < target.height(); ++y)
        borderUntouched &= target.pixel(0, y) == Background && target.pixel(target.width() - 1, y) == Background;
      EXPECT_TRUE(borderUntouched);
    }
  }
  EXPECT_EQ(played, 24 + 27);
}

// The reference renderings were made by the system's own metafile player.
// Shapes and fills must be pixel-close; text differs by font, so the share
// asked for leaves room for it.
TEST(MetafilePlayer, MatchesShippedReferenceRenderings) {
  PIXBLOCK_NEED_CORPUS();
  struct Case {
    const char* file;
    const char* reference;
    double dpi;
    int rows;  // compared from the top; 0: all
    double share;
  };
  constexpr int Tolerance = 48;
  const Case cases[] = {
      // Rendered at 1625 px across: the reference's own resolution.
      {"emf/pillow_drawing.emf", "emf/pillow_drawing_emf_ref.png", 1625.0 * 2540 / 2899, 0, 0.995},
      {"wmf/wmf2svg_fulltest.wmf", "wmf/wmf2svg_fulltest.png", 96, 0, 0.96},
      // The shipped PNG predates the file's last row of panels (13 to 15),
      // and its renderer took the picture as 1056 x 790 where rclFrame says
      // 792, so edges drift by up to a pixel. Its renderer also skipped the
      // mask blit of panel 7, which draws black outside its mask here, as
      // the record's background ROP (BLACKNESS) says.
      {"emf/wmf2svg_fulltest.emf", "emf/wmf2svg_fulltest.png", 96, 525, 0.92},
  };
  for (const Case& c : cases) {
    pixblock::Metafile file = pixblock::read_metafile(read_file(Corpus + "/" + c.file), c.dpi);
    QImage actual = render(file);
    QImage expected = reference(Corpus + "/" + c.reference);
    QRect area = actual.rect().intersected(expected.rect());
    if (c.rows > 0) area.setHeight(std::min(area.height(), c.rows));
    std::string name = QFileInfo(QString(c.file)).fileName().replace('.', '_').toStdString();
    EXPECT_GE(matching_share(actual, expected, area, Tolerance, name), c.share) << c.file;
  }
}

// The WMF twin of the drawing above frames its circle with a bounding box
// that the drawing overflows by 256 units; the reference was made by a
// player that frames the drawn bounds instead (the pen's outer edge,
// 256..1594). Moving the file's window onto those bounds compares the
// drawing itself.
TEST(MetafilePlayer, MatchesPillowWmfReferenceOnItsDrawnBounds) {
  PIXBLOCK_NEED_CORPUS();
  Bytes bytes = read_file(Corpus + "/wmf/pillow_drawing.wmf");
  ASSERT_GE(bytes.size(), 60u);
  // Record 1 SetWindowExt(1369, 1369) at 40, record 2 SetWindowOrg(0, 0) at 50.
  ASSERT_EQ(bytes[44] | (bytes[45] << 8), 0x020C);
  ASSERT_EQ(bytes[54] | (bytes[55] << 8), 0x020B);
  for (std::size_t at : {46u, 48u}) {
    bytes[at] = 1338 & 0xFF;
    bytes[at + 1] = 1338 >> 8;
  }
  for (std::size_t at : {56u, 58u}) {
    bytes[at] = 0;
    bytes[at + 1] = 1;
  }  // 256
  pixblock::Metafile file = pixblock::read_metafile(bytes, 72);
  QImage expected = reference(Corpus + "/wmf/pillow_drawing_wmf_ref.png");
  QImage actual = render(file);
  EXPECT_GE(matching_share(actual, expected, expected.rect(), 48, "pillow_drawing_wmf"), 0.96);
}

TEST(MetafilePlayer, LeavesTheExcludedClipUntouched) {
  // A red rectangle covering the whole 96 x 48 frame.
  Bytes bytes = placeable_wmf(0, 0, 960, 480, 960,
                              {{0x02FC, {0, 0x00FF, 0x0000, 0}},  // CreateBrushIndirect solid red
                               {0x012D, {0}},                     // SelectObject
                               {0x041B, {480, 960, 0, 0}}});      // Rectangle over the frame
  pixblock::Metafile file = pixblock::read_metafile(bytes);
  ASSERT_EQ(file.width, 96);
  QImage target(120, 70, QImage::Format_RGB32);
  target.fill(Background);
  QPoint origin(10, 10);
  QRect hole(40, 20, 20, 15);
  pixblock::play_metafile(file, target, origin, QRegion(target.rect()).subtracted(QRegion(hole)));
  int holePainted = 0, framePainted = 0, outsidePainted = 0;
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      bool painted = target.pixel(x, y) != Background;
      bool inFrame = QRect(origin, QSize(96, 48)).contains(x, y);
      if (hole.contains(x, y)) holePainted += painted;
      else if (inFrame) framePainted += painted;
      else outsidePainted += painted;
    }
  }
  EXPECT_EQ(holePainted, 0);
  EXPECT_EQ(outsidePainted, 0);
  EXPECT_EQ(framePainted, 96 * 48 - hole.width() * hole.height());
  EXPECT_EQ(target.pixel(10, 10), 0xFF000000u);  // black pen outline at the corner
  EXPECT_EQ(target.pixel(30, 30), 0xFFFF0000u);  // red fill inside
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
    pixblock::Metafile file = pixblock::read_metafile(placeable_wmf(0, 0, 20, 20, 96, c.records));
    QImage image = render(file);
    EXPECT_EQ(image.pixel(c.pixel), c.expected) << c.name;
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
  pixblock::Metafile file = pixblock::read_metafile(bytes);
  QImage image = render(file);
  EXPECT_EQ(image.pixel(2, 2), 0xFF000000u);  // the rectangle after them still draws
  // The same in EMF: a polyline with 2^31 points and a huge world transform.
  Bytes emfBytes =
      emf(0, 0, 529, 529,  // 20 px
          {{4, {0, 0, 0, 0, 0x80000000u, 1, 1}}, {35, {0x7F7FFFFF, 0, 0, 0x7F7FFFFF, 0, 0}}, {43, {2, 2, 8, 8}}});
  pixblock::Metafile emfFile = pixblock::read_metafile(emfBytes);
  QImage emfImage = render(emfFile);
  EXPECT_EQ(emfImage.pixel(emfImage.width() - 1, emfImage.height() - 1), 0xFFFFFFFFu);
}
