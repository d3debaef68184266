// Where an EMF's frame lands and how large a metafile may be: small files
// built byte by byte whose pixels are worked out by hand from the header,
// the mapping records and GDI's fill rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_peak_memory.h"
#include "metafile_fixtures.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"
#include "platform/imaging/picture_limits.h"

using namespace metafile_test;

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;

// Stock objects and the records the cases share.
const EmfRecord BlackBrush{37, {0x80000004}};  // SELECTOBJECT BLACK_BRUSH
const EmfRecord NullPen{37, {0x80000008}};     // SELECTOBJECT NULL_PEN
EmfRecord point_record(std::uint32_t type, int x, int y) { return {type, {std::uint32_t(x), std::uint32_t(y)}}; }

// POLYGON16 through the four corners of the box (left, top)-(right, bottom).
EmfRecord polygon16(int left, int top, int right, int bottom) {
  auto point = [](int x, int y) { return std::uint32_t(std::uint16_t(x)) | std::uint32_t(std::uint16_t(y)) << 16; };
  return {86, {0, 0, 0, 0, 4, point(left, top), point(right, top), point(right, bottom), point(left, bottom)}};
}

// Black exactly on [left, right) x [top, bottom), white elsewhere; on a miss
// names the first wrong pixel and the count.
void expect_box(const Picture& image, QRect box, const std::string& name) {
  int wrong = 0;
  QPoint first(-1, -1);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y) != (box.contains(x, y) ? Black : White) && wrong++ == 0) first = QPoint(x, y);
  EXPECT_EQ(wrong, 0) << name << ": first wrong pixel at (" << first.x() << ", " << first.y() << ")";
}

}  // namespace

// A 48 x 48 picture on a 96-dpi reference device (frame 1270 = 48 pixels),
// each case drawing one polygon that must fill exactly [1, 47) x [1, 47):
// GDI fills a polygon's left and top edges and leaves out its right and
// bottom ones. A blank playback leaves 2116 pixels wrong; one whose frame is
// scaled by the micrometre fields' 24.5 (the fault) shows only a corner.
TEST(MetafileFrame, MapsOntoThePictureWhereverItLiesAndWhateverTheMicrometresSay) {
  // Files converted from WMF carry numbers in szlMicrometers that are not
  // the millimetres (6,619 m for a 254 mm screen); their bounds and records
  // follow the millimetres.
  const EmfDevice converted{960, 960, 254, 254, 6619244, 4390944};
  const EmfDevice precise{960, 960, 254, 254, 254000, 254000};
  const EmfDevice noMicrometres{960, 960, 254, 254};
  // Clip art as converters write it: 1440 logical units onto 48 device
  // pixels, so (30, 30)-(1410, 1410) is device (1, 1)-(47, 47).
  const std::vector<EmfRecord> clipArt{{17, {pixblock::metafile::MM_ANISOTROPIC}},  // SETMAPMODE
                                       point_record(10, 0, 0),
                                       point_record(9, 1440, 1440),  // window org, ext
                                       point_record(12, 0, 0),
                                       point_record(11, 48, 48),  // viewport org, ext
                                       BlackBrush,
                                       NullPen,
                                       polygon16(30, 30, 1410, 1410)};
  // A frame at (48, -96)-(96, -48) device pixels, logical units a third of a
  // pixel: (147, -285)-(285, -147) is device (49, -95)-(95, -49), one pixel
  // inside the frame.
  const std::vector<EmfRecord> below{{17, {pixblock::metafile::MM_ANISOTROPIC}},  // SETMAPMODE
                                     point_record(9, 3, 3),                       // window ext
                                     point_record(11, 1, 1),                      // viewport ext
                                     BlackBrush,
                                     NullPen,
                                     polygon16(147, -285, 285, -147)};
  struct Case {
    const char* name;
    Bytes file;
  };
  const Case cases[] = {
      {"clip art, micrometres that are not the millimetres", emf(converted, 0, 0, 1270, 1270, clipArt)},
      {"clip art, micrometres that are the millimetres", emf(precise, 0, 0, 1270, 1270, clipArt)},
      {"frame at negative coordinates, micrometres that are not the millimetres",
       emf(converted, 1270, -2540, 2540, -1270, below)},
      {"frame at negative coordinates, no micrometres", emf(noMicrometres, 1270, -2540, 2540, -1270, below)},
  };
  for (const Case& c : cases) {
    pixblock::Metafile file = pixblock::ReadMetafile(c.file);
    ASSERT_EQ(file.width, 48) << c.name;
    ASSERT_EQ(file.height, 48) << c.name;
    expect_box(played(file), QRect(QPoint(1, 1), QPoint(46, 46)), c.name);
  }
}

namespace {

// 12047 x 15591 pixels at 96 dpi: a 3.19 x 4.13 m page (0.01 mm units).
constexpr int PosterWidth = 318744, PosterHeight = 412512;

// The poster with a polygon at device (5, 5)-(20, 15) and one in its far
// corner, well outside any window.
Bytes poster() {
  return emf(0, 0, PosterWidth, PosterHeight,
             {BlackBrush, NullPen, polygon16(5, 5, 20, 15), polygon16(12000, 15500, 12040, 15580)});
}

std::string refusal(const Bytes& bytes) {
  try {
    pixblock::ReadMetafile(bytes);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

}  // namespace

// A metafile's natural size needs no buffer, so it is held only to sides of
// MaxMetafileSide, not to the raster pictures' 2^26 pixels.
TEST(MetafileFrame, LargePagesLoadAtTheirNaturalSizeUpToTheSideLimit) {
  struct Case {
    const char* name;
    Bytes file;
    int width, height;  // 0: refused
  };
  static_assert(pixblock::MaxMetafileSide == 1 << 20);
  const Case cases[] = {
      {"EMF page of 3.19 x 4.13 m", poster(), 12047, 15591},
      // 30000 units at 96 an inch: 900 megapixels.
      {"WMF box of 30000 x 30000 pixels", placeable_wmf(0, 0, 30000, 30000, 96, {}), 30000, 30000},
      // 27,743,573 hundredths of a millimetre are 1,048,575.99 pixels.
      {"EMF frame of 2^20 pixels a side", emf(0, 0, 27743573, 2540, {}), 1 << 20, 96},
      {"EMF frame a pixel over 2^20", emf(0, 0, 27743600, 2540, {}), 0, 0},
      // 65535 units at one an inch: 6.3 million pixels.
      {"WMF box of 65535 inches", placeable_wmf(-32768, 0, 32767, 1, 1, {}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.width == 0) {
      EXPECT_EQ(refusal(c.file), "Metafile is not valid");
      continue;
    }
    ASSERT_EQ(refusal(c.file), "");
    pixblock::Metafile file = pixblock::ReadMetafile(c.file);
    EXPECT_EQ(file.width, c.width);
    EXPECT_EQ(file.height, c.height);
  }
}

// The poster drawn as the window draws it: at (10, 10) onto a 64 x 48
// target. The device-to-picture scale is 12047 / 12047.01, so the polygon
// fills [15, 30) x [15, 25) of the target; a blank playback scores 150
// pixels wrong.
TEST(MetafileFrame, ALargePageDrawsItsTopLeftPartIntoASmallTarget) {
  pixblock::Metafile file = pixblock::ReadMetafile(poster());
  QImage target(64, 48, QImage::Format_RGB32);
  target.fill(White);
  pixblock::PlayMetafile(file, target, QPoint(10, 10), QRegion(target.rect()));
  expect_box(ToPicture(target), QRect(15, 15, 15, 10), "poster");
}

// Playing the poster into a window-sized buffer costs what playing a small
// picture does: a buffer of its size would be 717 MiB.
TEST(MetafileFrame, PlayingALargePageAllocatesNothingOfItsSize) {
  auto play = [](const Bytes& bytes) {
    pixblock::Metafile file = pixblock::ReadMetafile(bytes);
    QImage target(675, 455, QImage::Format_RGB32);
    target.fill(White);
    pixblock::PlayMetafile(file, target, QPoint(10, 10), QRegion(target.rect()));
  };
  const Bytes small = emf(0, 0, 1270, 1270, {BlackBrush, NullPen, polygon16(5, 5, 20, 15)});
  ASSERT_EQ(refusal(poster()), "");
  PIXBLOCK_NEED_ONE_THREAD();
  const long blank = pixblock::test::ChildPeakKib([&] { play(small); });
  ASSERT_GT(blank, 0) << "the small playback's child failed";
  const long peak = pixblock::test::ChildPeakKib([&] { play(poster()); });
  ASSERT_GT(peak, 0) << "the poster's child failed";
  EXPECT_LT(peak - blank, 16 * 1024) << "peak " << peak / 1024 << " MiB, small picture " << blank / 1024 << " MiB";
}
