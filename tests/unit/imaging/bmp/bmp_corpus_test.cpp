// Holds each bmpsuite folder to its promise: every good file decodes to its
// reference picture, every questionable file decodes to its reference or is
// refused with a bitmap message as stated in its row, every bad file is
// refused with a message from the failure table, or, where its only fault is
// runs past its rows' right edge or a bfSize past the file's end, drawn as a
// reader that clips those runs and reads the file as it is draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <span>
#include <string>

#include "corpus.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/imaging/bmp/bmp_decoder.h"
#include "program_pictures.h"

namespace pixblock {
namespace {

using test::AlphaRule;
using test::Outcome;
using test::Picture;

std::string Suite(const std::string& file) { return corpus::Path("bmpsuite/" + file).string(); }

Outcome Decode(const std::string& file) {
  return test::DecodeFile(Suite(file), [](std::span<const std::uint8_t> bytes) { return DecodeBmp(bytes); });
}

Picture LoadReference(const std::string& reference) {
  const auto image = test::ReadPng(Suite("html/" + reference));
  EXPECT_TRUE(image) << "reference " << reference << " is missing";
  return image.value_or(Picture{});
}

void ExpectMatches(const std::string& file, const Picture& expected, AlphaRule rule, int tolerance) {
  const Outcome outcome = Decode(file);
  ASSERT_TRUE(outcome.image) << file << ": " << outcome.message;
  std::string name = file;
  std::replace(name.begin(), name.end(), '/', '_');
  EXPECT_TRUE(test::MatchesReference(*outcome.image, expected, tolerance, rule, name));
}

struct GoodCase {
  const char* file;
  const char* reference;
};

// The reference each good file must show, as the suite's page lists it.
// pal8nonsquare: of the two references, the one at the stored size (a
// decoder does not stretch for pixel density).
const GoodCase GoodCases[] = {
    {"pal1.bmp", "pal1.png"},
    {"pal1wb.bmp", "pal1.png"},
    {"pal1bg.bmp", "pal1bg.png"},
    {"pal4.bmp", "pal4.png"},
    {"pal4gs.bmp", "pal4gs.png"},
    {"pal4rle.bmp", "pal4.png"},
    {"pal8.bmp", "pal8.png"},
    {"pal8-0.bmp", "pal8.png"},
    {"pal8gs.bmp", "pal8gs.png"},
    {"pal8rle.bmp", "pal8.png"},
    {"pal8w126.bmp", "pal8w126.png"},
    {"pal8w125.bmp", "pal8w125.png"},
    {"pal8w124.bmp", "pal8w124.png"},
    {"pal8topdown.bmp", "pal8.png"},
    {"pal8nonsquare.bmp", "pal8nonsquare-e.png"},
    {"pal8os2.bmp", "pal8.png"},
    {"pal8v4.bmp", "pal8.png"},
    {"pal8v5.bmp", "pal8.png"},
    {"rgb16.bmp", "rgb16.png"},
    {"rgb16bfdef.bmp", "rgb16.png"},
    {"rgb16-565.bmp", "rgb16-565.png"},
    {"rgb16-565pal.bmp", "rgb16-565.png"},
    {"rgb24.bmp", "rgb24.png"},
    {"rgb24pal.bmp", "rgb24.png"},
    {"rgb32.bmp", "rgb24.png"},
    {"rgb32bfdef.bmp", "rgb24.png"},
    {"rgb32bf.bmp", "rgb24.png"},
};

TEST(BmpCorpus, EveryGoodFileShowsItsReference) {
  PIXBLOCK_NEED_CORPUS();
  for (const GoodCase& c : GoodCases) {
    SCOPED_TRACE(c.file);
    ExpectMatches(std::string("g/") + c.file, LoadReference(c.reference), AlphaRule::Opaque, 0);
  }
}

enum class Expect { Matches, Decodes, Refused };

struct QuestionableCase {
  const char* file;
  Expect expect;
  const char* reference;  // for Matches
  AlphaRule rule;
  int tolerance;    // per channel
  const char* why;  // for anything but an exact match
};

constexpr AlphaRule Opaque = AlphaRule::Opaque;
constexpr AlphaRule Visible = AlphaRule::ColourWhereReferenceVisible;

const QuestionableCase QuestionableCases[] = {
    {"q/pal1p1.bmp", Expect::Matches, "pal1p1.png", Opaque, 0, ""},
    {"q/pal2.bmp", Expect::Matches, "pal2.png", Opaque, 0, ""},
    {"q/pal2color.bmp", Expect::Matches, "pal2color.png", Opaque, 0, ""},
    // Skipped run-length pixels show colour-table entry 0.
    {"q/pal4rletrns.bmp", Expect::Matches, "pal4rletrns-0.png", Opaque, 0, ""},
    {"q/pal4rlecut.bmp", Expect::Matches, "pal4rlecut-0.png", Opaque, 0, ""},
    {"q/pal8rletrns.bmp", Expect::Matches, "pal8rletrns-0.png", Opaque, 0, ""},
    {"q/pal8rlecut.bmp", Expect::Matches, "pal8rlecut-0.png", Opaque, 0, ""},
    {"q/pal8offs.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8oversizepal.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8os2-sz.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8os2-hs.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8os2sp.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8os2v2.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8os2v2-16.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8os2v2-sz.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal8os2v2-40sz.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/rgb24rle24.bmp", Expect::Matches, "pal8.png", Opaque, 0, ""},
    {"q/pal1huffmsb.bmp", Expect::Refused, "", Opaque, 0, "OS/2 Huffman compression"},
    {"q/rgb16faketrns.bmp", Expect::Matches, "rgb16.png", Opaque, 0, ""},
    {"q/rgb16-231.bmp", Expect::Matches, "rgb16-231.png", Opaque, 0, ""},
    {"q/rgb16-3103.bmp", Expect::Matches, "rgb16-3103.png", Opaque, 0, ""},
    // Bitmaps are opaque: colour is compared where the reference shows it.
    {"q/rgba16-4444.bmp", Expect::Matches, "rgba16-4444.png", Visible, 0, ""},
    {"q/rgba16-5551.bmp", Expect::Matches, "rgba16-5551.png", Visible, 0, ""},
    {"q/rgba16-1924.bmp", Expect::Matches, "rgba16-1924.png", Visible, 0, ""},
    {"q/rgb24largepal.bmp", Expect::Matches, "rgb24.png", Opaque, 0, ""},
    {"q/rgb24prof.bmp", Expect::Matches, "rgb24.png", Opaque, 0, ""},
    {"q/rgb24prof2.bmp", Expect::Decodes, "", Opaque, 0,
     "its colours are right only through its colour profile, which is not applied"},
    {"q/rgb24lprof.bmp", Expect::Matches, "rgb24.png", Opaque, 0, ""},
    {"q/rgb24jpeg.bmp", Expect::Refused, "", Opaque, 0, "embedded JPEG"},
    {"q/rgb24png.bmp", Expect::Refused, "", Opaque, 0, "embedded PNG"},
    {"q/rgb32h52.bmp", Expect::Matches, "rgb24.png", Opaque, 0, ""},
    {"q/rgb32-xbgr.bmp", Expect::Matches, "rgb24.png", Opaque, 0, ""},
    {"q/rgb32fakealpha.bmp", Expect::Matches, "rgb24.png", Opaque, 0, ""},
    // 10- and 11-bit fields round to 8 bits a step off the reference here and there.
    {"q/rgb32-111110.bmp", Expect::Matches, "rgb24.png", Opaque, 1, ""},
    // The suite's own references for these three are not a linear scaling of
    // the stored fields (top row, x = 1 of rgb32-7187: green 8456 of 262143,
    // blue 4 of 127, i.e. 8/255, where its reference shows 53/255). The
    // fields hold the standard picture, so that is what they must show.
    {"q/rgb32-7187.bmp", Expect::Matches, "rgb24.png", Opaque, 1, ""},
    {"q/rgba32-1.bmp", Expect::Matches, "rgba32.png", Visible, 0, ""},
    {"q/rgba32-2.bmp", Expect::Matches, "rgba32.png", Visible, 0, ""},
    {"q/rgba32-1010102.bmp", Expect::Matches, "rgba32-1010102.png", Visible, 0, ""},
    {"q/rgba32-81284.bmp", Expect::Matches, "rgba32.png", Visible, 1, ""},
    // Its 5-bit blue can only come within half a step (4) of 8-bit values.
    {"q/rgba32-61754.bmp", Expect::Matches, "rgba32.png", Visible, 4, ""},
    {"q/rgba32abf.bmp", Expect::Matches, "rgba32.png", Visible, 0, ""},
    {"q/rgba32h56.bmp", Expect::Matches, "rgba32.png", Visible, 0, ""},
    {"q/rgba64.bmp", Expect::Refused, "", Opaque, 0, "64-bit pixels"},
    {"x/ba-bm.bmp", Expect::Refused, "", Opaque, 0, "an OS/2 bitmap array, not a bitmap"},
};

TEST(BmpCorpus, EveryQuestionableFileDecodesOrIsRefusedAsListed) {
  PIXBLOCK_NEED_CORPUS();
  for (const QuestionableCase& c : QuestionableCases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.why);
    if (c.expect == Expect::Matches) {
      ExpectMatches(c.file, LoadReference(c.reference), c.rule, c.tolerance);
      continue;
    }
    const Outcome outcome = Decode(c.file);
    if (c.expect == Expect::Decodes) {
      ASSERT_TRUE(outcome.image) << outcome.message;
      EXPECT_EQ(outcome.image->width, 127);
      EXPECT_EQ(outcome.image->height, 64);
    } else {
      EXPECT_FALSE(outcome.image);
      EXPECT_EQ(outcome.message, "Bitmap image is not valid");
    }
  }
}

// A rectangle of the picture, right and bottom exclusive.
struct Area {
  int left, top, right, bottom;
};

struct BadCase {
  const char* file;
  const char* message;  // nullptr: the file loads
  // For a file that loads: the good picture it holds, and the part of it
  // that its data leaves undrawn (if any), which shows colour-table entry 0.
  const char* reference = "";
  Area undrawn = {};
};

const char* const SystemError = "System Error.  Code: 12.\nCannot allocate memory";

// Density and biSizeImage play no part in the pixels, but values no file
// can have mark a corrupt header, so those files are refused too. bfSize is
// not read: a file is taken as it is, and one whose rows are all there loads.
// The run-length files that write above the top row stay refused: their
// data describes rows the picture does not have.
const BadCase BadCases[] = {
    {"badbitcount.bmp", "Bitmap image is not valid"},
    {"badbitssize.bmp", "Bitmap image is not valid"},
    {"baddens1.bmp", "Bitmap image is not valid"},
    {"baddens2.bmp", "Bitmap image is not valid"},
    // pal1.bmp with a bfSize of about 2 GB.
    {"badfilesize.bmp", nullptr, "pal1.png"},
    {"badheadersize.bmp", "Bitmap image is not valid"},
    {"badpalettesize.bmp", "Stream read error"},
    {"badplanes.bmp", "Bitmap image is not valid"},
    {"badrle.bmp", "Bitmap image is not valid"},
    {"badrle4.bmp", "Bitmap image is not valid"},
    // Its runs and deltas reach past the right edge, never above the top.
    // Rows 21 to 42 (from the top) each leave the picture by a delta after
    // 27 pixels; a reader that wrapped into the next row instead would
    // show the letters there.
    {"badrle4bis.bmp", nullptr, "pal4.png", {27, 21, 127, 43}},
    {"badrle4ter.bmp", "Bitmap image is not valid"},
    {"badrlebis.bmp", nullptr, "pal8.png", {27, 21, 127, 43}},  // as badrle4bis
    {"badrleter.bmp", "Bitmap image is not valid"},
    {"badwidth.bmp", "Bitmap image is not valid"},
    {"pal8badindex.bmp", "Bitmap image is not valid"},
    {"reallybig.bmp", SystemError},
    {"rgb16-880.bmp", "Bitmap image is not valid"},
    {"rletopdown.bmp", "Bitmap image is not valid"},
    {"shortfile.bmp", "Bitmap image is not valid"},
};

// Both clipped files hold this as colour-table entry 0.
constexpr std::uint32_t EntryZero = 0xFF8000FF;

Picture WithUndrawnArea(Picture image, Area area) {
  for (int y = area.top; y < std::min(area.bottom, image.height); ++y)
    for (int x = area.left; x < std::min(area.right, image.width); ++x) image.At(x, y) = EntryZero;
  return image;
}

TEST(BmpCorpus, EveryBadFileIsRefusedOrClippedAsListed) {
  PIXBLOCK_NEED_CORPUS();
  for (const BadCase& c : BadCases) {
    SCOPED_TRACE(c.file);
    const std::string file = std::string("b/") + c.file;
    if (c.message) {
      const Outcome outcome = Decode(file);
      EXPECT_FALSE(outcome.image);
      EXPECT_EQ(outcome.message, c.message);
    } else {
      ExpectMatches(file, WithUndrawnArea(LoadReference(c.reference), c.undrawn), AlphaRule::Opaque, 0);
    }
  }
}

// The promise covers the whole of both folders: a file added to one needs a row.
TEST(BmpCorpus, EveryBadAndQuestionableFileHasARow) {
  PIXBLOCK_NEED_CORPUS();
  std::set<std::string> listed;
  for (const BadCase& c : BadCases) listed.insert(std::string("b/") + c.file);
  for (const QuestionableCase& c : QuestionableCases) listed.insert(c.file);
  for (const char* folder : {"bmpsuite/b", "bmpsuite/q"}) {
    for (const auto& path : corpus::Files(folder, {".bmp"})) {
      const auto unusable = corpus::Unusable(path);
      ASSERT_FALSE(unusable) << *unusable;
      const std::string file = path.parent_path().filename().string() + "/" + path.filename().string();
      EXPECT_TRUE(listed.count(file)) << file << " has no row";
    }
  }
}

}  // namespace
}  // namespace pixblock
