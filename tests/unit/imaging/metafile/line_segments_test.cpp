// A LineTo is drawn as a line where its pen is one pixel wide and solid,
// and as its two-point path otherwise (see GdiDevice::DrawSegment): both
// ways must give the pixels of the same segment drawn as a two-point
// polyline, which always strokes the path, under every pen and mix that
// treats them differently. Segments overlap, so a mix that reads the
// target (XOR, NOT) shows any pixel drawn twice or missed. Consecutive
// segments are never joined into one polyline: the painter then leaves
// out the shared end of each segment, which a mix that reads the target
// would show, and a wide or dashed pen would join or restart its pattern
// differently from GDI's separate lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "metafile_fixtures.h"
#include "picture_compare.h"
#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/record_types.h"

using namespace metafile_test;
using namespace pixblock::metafile;

namespace {

struct Segment {
  int x0, y0, x1, y1;  // logical units, three to a pixel
};

// Steep, shallow, diagonal, straight, reversed, a single point, touching
// and crossing each other, and running off the page.
const std::vector<Segment> Segments = {
    {10, 10, 200, 40},    {200, 40, 30, 190},   {30, 190, 30, 20}, {45, 45, 250, 45},    {250, 46, 45, 46},
    {100, 100, 101, 102}, {150, 150, 150, 150}, {0, 299, 299, 0},  {-60, 120, 400, 130}, {120, -40, 140, 380},
    {61, 61, 62, 200},    {280, 10, 10, 280},   {5, 5, 6, 5},
};

struct PenCase {
  const char* name;
  std::uint32_t style;  // PS_*
  std::uint32_t width;  // logical units
};

// The mixes: copy, XOR and NOT read the target in different ways; black
// forces the colour; NOP draws nothing.
const std::uint32_t Mixes[] = {13, 7, 6, 1, 11};
const PenCase Pens[] = {{"thin solid", 0, 0},  {"thin dashed", 1, 0},  {"thin dotted", 2, 0},
                        {"wide solid", 0, 15}, {"wide dashed", 1, 15}, {"null", 5, 0}};

std::uint32_t Pack(int x, int y) { return std::uint32_t(std::uint16_t(x)) | (std::uint32_t(std::uint16_t(y)) << 16); }

Picture PlaySegments(const PenCase& pen, std::uint32_t mix, bool asLines) {
  std::vector<EmfRecord> records = {
      {EMR_SETMAPMODE, {MM_ANISOTROPIC}},  // three logical units a pixel
      {EMR_SETWINDOWEXTEX, {300, 300}},
      {EMR_SETVIEWPORTEXTEX, {100, 100}},
      {EMR_CREATEPEN, {1, pen.style, pen.width, 0, 0x3080F0}},
      {EMR_SELECTOBJECT, {1}},
      {EMR_SETROP2, {mix}},
  };
  for (const Segment& s : Segments) {
    if (asLines) {
      records.push_back({EMR_MOVETOEX, {std::uint32_t(s.x0), std::uint32_t(s.y0)}});
      records.push_back({EMR_LINETO, {std::uint32_t(s.x1), std::uint32_t(s.y1)}});
    } else {
      records.push_back({EMR_POLYLINE16, {0, 0, 0, 0, 2, Pack(s.x0, s.y0), Pack(s.x1, s.y1)}});
    }
  }
  // 0.01 mm frame of 100 x 100 pixels at 96 dpi.
  return played(emf(0, 0, 2645, 2645, records), 0xFF6A4C22);
}

TEST(LineSegments, LineToDrawsAsTheTwoPointPolylineUnderEveryPenAndMix) {
  for (const PenCase& pen : Pens)
    for (std::uint32_t mix : Mixes) {
      const Picture lines = PlaySegments(pen, mix, true), polylines = PlaySegments(pen, mix, false);
      ASSERT_EQ(lines.width, 100);
      EXPECT_TRUE(
          pixblock::test::SamePixels(lines, polylines, {}, std::string(pen.name) + " R2 " + std::to_string(mix)))
          << pen.name << " pen under mix " << mix;
    }
}

// The comparison above means something only if the segments are drawn:
// under the copy mix a thin pen's segments change several hundred pixels.
TEST(LineSegments, TheSegmentsAreDrawn) {
  const Picture lines = PlaySegments(Pens[0], 13, true);
  // The pixels that differ from the ground are the ones drawn.
  EXPECT_GT(pixblock::test::CompareWithColour(lines, 0xFF6A4C22).count, 300);
}

}  // namespace
