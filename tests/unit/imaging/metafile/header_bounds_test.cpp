// Every corpus EMF checked against its own header. A recording device keeps
// in rclBounds the device pixels it drew (inclusive), and playback maps
// rclFrame, converted to the same pixels through the reference device's
// size, onto the picture's rectangle. So the drawing must land inside the
// bounds mapped onto the picture and reach each of their edges.
//
// Each file is played at its natural size, with a margin around it so that
// drawing outside is seen, and the box of the pixels it changed is held to
// that mapped box. It is played twice, on two grounds: a pixel counts as
// drawn if either play changed it, so a file that draws the ground's own
// colour (a white page) still counts, whatever colours it uses.
//
// Bounds that lie outside the frame are held like any others: playback
// maps the frame onto the picture and does not clip to it, so what lies
// outside lands on the window around the picture, and it is looked for
// there. A header that records nothing drawn, (0, 0, -1, -1), is held to
// exactly that. Where the bounds overstate what is drawn (a writer that did
// not measure, text cells, a wide pen's estimate) the file is listed in
// BoundsOverstated with the reason and held inside its bounds only. Where
// they leave out what a record draws (GDI counts no opaque text rectangle),
// the file is listed in BoundsUnderstated with the box its records reach,
// and held to that box instead.
//
// PIXBLOCK_BOUNDS_TABLE=1 prints each file's row for docs/METAFILES.md.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "corpus.h"
#include "metafile_fixtures.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

using namespace metafile_test;
namespace fs = std::filesystem;

namespace {

constexpr QRgb Grounds[] = {0xFF5A2E71, 0xFFA5D18E};  // each channel apart
// Room around the picture for drawing that escapes it, beyond the
// tolerance: a spill wider than the tolerance must show as one.
constexpr int Margin = 16;
// Played in tiles, so a page-sized picture needs no page-sized buffer.
constexpr int Tile = 2048;

// A box in picture pixels, right and bottom exclusive.
struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return !(right > left && bottom > top); }
};

std::string Show(const Box& box) {
  if (box.Empty()) return "nothing";
  std::ostringstream out;
  out << "(" << std::lround(box.left) << ", " << std::lround(box.top) << ")–(" << std::lround(box.right) << ", "
      << std::lround(box.bottom) << ")";
  return out.str();
}

std::int32_t I32(const Bytes& b, std::size_t at) {
  return std::int32_t(std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
                      std::uint32_t(b[at + 3]) << 24);
}

// What the header says, read here from the bytes by the format's own rules
// rather than through the reader under test.
struct Header {
  int bounds[4];  // rclBounds: device pixels, inclusive
  int frame[4];   // rclFrame: 0.01 mm, inclusive
  double pixelsPerHundredthMmX, pixelsPerHundredthMmY;

  bool NothingRecorded() const { return bounds[2] < bounds[0] || bounds[3] < bounds[1]; }

  // The bounds on the picture of size width x height: the frame, in
  // device pixels, stretched onto it.
  Box MappedBounds(int width, int height) const { return Mapped(bounds, width, height); }
  // Any box of device pixels (inclusive) stretched the same way.
  Box Mapped(const int (&box)[4], int width, int height) const {
    const double left = frame[0] * pixelsPerHundredthMmX, right = frame[2] * pixelsPerHundredthMmX;
    const double top = frame[1] * pixelsPerHundredthMmY, bottom = frame[3] * pixelsPerHundredthMmY;
    const double sx = width / (right - left), sy = height / (bottom - top);
    return {(box[0] - left) * sx, (box[1] - top) * sy, (box[2] + 1 - left) * sx, (box[3] + 1 - top) * sy};
  }
};

// The micrometre sizes are there only when the header reaches them; a
// description or pixel format that starts earlier ends the header there,
// whatever nSize says (the bytes at those offsets are then its text).
Header ReadHeader(const Bytes& b) {
  Header h{};
  for (int i = 0; i < 4; ++i) h.bounds[i] = I32(b, 8 + 4 * i), h.frame[i] = I32(b, 24 + 4 * i);
  std::uint32_t headerSize = std::uint32_t(I32(b, 4));
  const std::uint32_t descriptionLength = std::uint32_t(I32(b, 60)), descriptionAt = std::uint32_t(I32(b, 64));
  if (descriptionLength != 0 && descriptionAt >= 88) headerSize = std::min(headerSize, descriptionAt);
  if (headerSize >= 100) {
    const std::uint32_t pixelFormatSize = std::uint32_t(I32(b, 88)), pixelFormatAt = std::uint32_t(I32(b, 92));
    if (pixelFormatSize != 0 && pixelFormatAt >= 88) headerSize = std::min(headerSize, pixelFormatAt);
  }
  const double deviceX = I32(b, 72), deviceY = I32(b, 76);
  if (headerSize >= 108 && I32(b, 100) > 0 && I32(b, 104) > 0) {
    h.pixelsPerHundredthMmX = deviceX / (I32(b, 100) / 10.0);
    h.pixelsPerHundredthMmY = deviceY / (I32(b, 104) / 10.0);
  } else {
    h.pixelsPerHundredthMmX = deviceX / (I32(b, 80) * 100.0);
    h.pixelsPerHundredthMmY = deviceY / (I32(b, 84) * 100.0);
  }
  return h;
}

// The box of the pixels the file changes when played onto picture, looked at
// over area (it may reach left of and above the picture).
Box DrawnBox(const pixblock::Metafile& file, const QRect& picture, const QRect& area) {
  int left = area.right() + 1, top = area.bottom() + 1, right = area.left(), bottom = area.top();
  QImage target[2];
  for (int ty = area.top(); ty <= area.bottom(); ty += Tile) {
    for (int tx = area.left(); tx <= area.right(); tx += Tile) {
      const QRect tile = QRect(tx, ty, Tile, Tile).intersected(area);
      for (int g = 0; g < 2; ++g) {
        target[g] = QImage(tile.size(), QImage::Format_RGB32);
        target[g].fill(Grounds[g]);
        pixblock::PlayMetafile(file, target[g], picture.translated(-tile.topLeft()), QRegion(target[g].rect()));
      }
      for (int y = 0; y < tile.height(); ++y) {
        const auto* row0 = reinterpret_cast<const QRgb*>(target[0].constScanLine(y));
        const auto* row1 = reinterpret_cast<const QRgb*>(target[1].constScanLine(y));
        for (int x = 0; x < tile.width(); ++x) {
          if (row0[x] == Grounds[0] && row1[x] == Grounds[1]) continue;
          left = std::min(left, tile.x() + x), right = std::max(right, tile.x() + x + 1);
          top = std::min(top, tile.y() + y), bottom = std::max(bottom, tile.y() + y + 1);
        }
      }
    }
  }
  return {double(left), double(top), double(right), double(bottom)};
}

// A pixel or two for small pictures; on a large one 2 % of the side,
// because bounds recorded on the reference device are whole device pixels,
// and the stretch onto the picture widens the rounding.
double Tolerance(int side) { return std::max(2.0, 0.02 * side); }

std::string FileName(const fs::path& file) {
  const std::string folder = file.parent_path().filename().string();
  return (folder == "emf" ? "" : folder + "/") + file.filename().string();
}

// Files whose bounds hold what they draw but overstate it, so that the
// drawing need not reach their edges; each says why the header is no
// measure here.
const std::map<std::string, std::string> BoundsOverstated = {
    {"emf2svg_test-039.emf",
     "it was written by a program that builds the records itself (its description: \"produced by libUEMF "
     "testbed_emf program\"): its bounds are its frame less one device pixel, and its drawing records' own "
     "bounds are in the frame's 0.01 mm, up to (29699, 20999)"},
    {"emf2svg_test-186.emf",
     "the file's bounds are those of its one wide-pen stroke (EMR_STROKEPATH, a 2-pixel pen), (0, 0, 156, 54): "
     "its clip rectangle on every side, 3 to 4 device pixels beyond the fill under it, (4, 3, 152, 49); an "
     "estimate of the pen's reach cut to the clip, not its pixels"},
    {"pillow_drawing.emf",
     "it was written by Inkscape 0.91 (its description), with bounds from -256 and none on its records; the "
     "rendering of it made on the classic platform, held in reference_rendering_test.cpp, has the drawing "
     "inside the picture"},
    {"poi_63327.emf",
     "it is one line of text and nothing else: the bounds of text are its character cells, which the glyphs "
     "do not fill (leading above, descent below)"},
    {"poi_SimpleEMF_mac.emf",
     "its bounds are its frame to the device pixel, (0, 0)-(825, 1168); its drawing records' own bounds span "
     "(25, 24)-(801, 1111), where the drawing lies"},
    {"poi_jack-sign.emf",
     "it was written by Inkscape 1.1-dev (its description): its bounds are its frame in device pixels, "
     "(0, 0)-(3401, 1322), and its records carry none"},
    {"wmf2svg_fulltest.emf",
     "it was made by a test generator: its bounds, and every drawing record's own, are the same (0, 0, 1600, "
     "1200), a page wider and taller than its 1060 x 793-pixel frame"},
};

// Files whose bounds leave out what a record draws, with the box of device
// pixels (inclusive) that the drawing really reaches, read from the
// records, and why the header leaves it out. They are held to that box.
struct Understated {
  int box[4];
  std::string reason;
};
// Both files open with EMR_EXTTEXTOUTA of no characters and ETO_OPAQUE
// over logical (0, 0)-(25033, 17375), their frame's size in 0.01 mm taken
// as logical units, under MM_ISOTROPIC with window extent (948, -659) and
// viewport extent (947, -658): device (0, 0)-(24995, 17347) inclusive, scaled by
// 658 / 659 on both axes, the smaller of the two.
const std::string PageFill =
    "its first record clears the page with ExtTextOut (no characters, ETO_OPAQUE) over a rectangle 26 times "
    "the frame's size, and GDI counts an opaque rectangle in neither the record's bounds, (0, 0, -1, -1) here, "
    "nor the header's; playback fills it in the background colour, white, wherever it lies";
const std::map<std::string, Understated> BoundsUnderstated = {
    {"emf2svg_test-165.emf", {{0, 0, 24995, 17347}, PageFill}},
    {"emf2svg_test-166.emf", {{0, 0, 24995, 17347}, PageFill}},
};

std::vector<fs::path> EmfFiles() {
  std::vector<fs::path> files = pixblock::corpus::Files("emf", {".emf"});
  for (const fs::path& file : pixblock::corpus::Files("emf/bounds", {".emf"})) files.push_back(file);
  return files;
}

std::string TestName(const testing::TestParamInfo<fs::path>& info) {
  std::string name = FileName(info.param);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

struct Verdict {
  bool holds;
  std::string summary;  // for the table
  std::string details;  // for a failure
};

// tx, ty: the tolerance across and down, in the picture's pixels.
Verdict Judge(const std::string& name, const Header& header, const Box& expected, const Box& drawn, int width,
              int height, double tx, double ty) {
  std::ostringstream why;
  why << name << " (" << width << " x " << height << " px): bounds mapped onto the picture " << Show(expected)
      << ", tolerance " << tx << " px across and " << ty << " px down; drawn " << Show(drawn) << "\n";
  if (header.NothingRecorded()) {
    why << "  the header records that nothing is drawn; any drawn pixel fails";
    return {drawn.Empty(), "nothing drawn, as recorded", why.str()};
  }
  const auto within = [&](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
  const bool inside = !drawn.Empty() && drawn.left >= expected.left - tx && drawn.right <= expected.right + tx &&
                      drawn.top >= expected.top - ty && drawn.bottom <= expected.bottom + ty;
  if (const auto overstated = BoundsOverstated.find(name); overstated != BoundsOverstated.end()) {
    why << "  held inside the bounds only, because " << overstated->second
        << ".\n  A blank play draws nothing and fails; so does a drawing that leaves the bounds";
    return {inside, inside ? "inside; the header overstates" : "FAILS", why.str()};
  }
  const auto understated = BoundsUnderstated.find(name);
  if (understated != BoundsUnderstated.end())
    why << "  held to the box its records reach, not to its header's bounds, because " << understated->second.reason
        << "\n";
  const bool across = within(drawn.left, expected.left, tx) && within(drawn.right, expected.right, tx) &&
                      within(drawn.top, expected.top, ty) && within(drawn.bottom, expected.bottom, ty);
  if (expected.left < -tx || expected.top < -ty || expected.right > width + tx || expected.bottom > height + ty) {
    why << "  these bounds reach outside the picture's rectangle: playback maps the frame onto the picture but "
           "does not clip to it, so what lies outside the frame lands on the window around the picture\n";
  }
  why << "  a blank play draws nothing and fails; a drawing shifted, cut or spread by more than the tolerance "
         "fails at the edge it misses";
  const char* holds = understated == BoundsUnderstated.end() ? "holds" : "holds the box its records reach";
  return {across, across ? holds : "FAILS", why.str()};
}

class HeaderBounds : public testing::TestWithParam<fs::path> {
 protected:
  // Plays the file at its natural size, or shrunk with its longer side made
  // `longest` (half its own where that is already smaller: a thumbnail, the
  // frame mapped straight onto that size), and holds what it draws to its
  // header's bounds mapped onto that picture. Bounds are whole device
  // pixels, so enlarging would only magnify their rounding.
  void Check(std::optional<int> longest) {
    const fs::path& path = GetParam();
    PIXBLOCK_CORPUS_FILE(path);
    const std::string name = FileName(path);
    const Bytes bytes = pixblock::test::ReadFileBytes(path.string());
    ASSERT_GE(bytes.size(), 108u) << name << " is shorter than an EMF header and its first records";
    const Header header = ReadHeader(bytes);
    std::optional<pixblock::Metafile> file;
    std::string refusal;
    try {
      file = pixblock::ReadMetafile(bytes);
    } catch (const Exception& error) {
      refusal = error.Message();
    }
    const bool table = !longest && std::getenv("PIXBLOCK_BOUNDS_TABLE") != nullptr;
    if (!file && table) {
      std::printf("| `%s` | – | (%d, %d)–(%d, %d) | – | refused (\"%s\") | FAILS |\n", name.c_str(), header.frame[0],
                  header.frame[1], header.frame[2], header.frame[3], refusal.c_str());
    }
    ASSERT_TRUE(file) << name << " is a valid file and was refused: " << refusal;

    int width = file->width, height = file->height;
    double tx = Tolerance(width), ty = Tolerance(height);
    if (longest) {
      const int longer = std::max(width, height);
      if (*longest >= longer) longest = std::max(1, longer / 2);
      width = std::max(1, int(std::lround(double(width) * *longest / longer)));
      height = std::max(1, int(std::lround(double(height) * *longest / longer)));
      // Shrunk with the picture, the natural size's tolerance keeps a pixel
      // or two for rounding.
      tx = std::max(2.0, tx * width / file->width);
      ty = std::max(2.0, ty * height / file->height);
    }
    const auto understated = BoundsUnderstated.find(name);
    const Box expected = understated == BoundsUnderstated.end() ? header.MappedBounds(width, height)
                                                                : header.Mapped(understated->second.box, width, height);
    // The picture and the whole mapped bounds, wherever they lie, and a margin.
    const QRect picture(0, 0, width, height);
    QRect area = picture;
    if (!expected.Empty()) {
      area |= QRect(QPoint(int(std::floor(expected.left)), int(std::floor(expected.top))),
                    QPoint(int(std::ceil(expected.right)) - 1, int(std::ceil(expected.bottom)) - 1));
    }
    const int mx = Margin + int(std::ceil(tx)), my = Margin + int(std::ceil(ty));
    area.adjust(-mx, -my, mx, my);
    const Box drawn = DrawnBox(*file, picture, area);
    const Verdict verdict = Judge(name, header, expected, drawn, width, height, tx, ty);
    if (table) {
      std::printf("| `%s` | %d × %d | (%d, %d)–(%d, %d) | %s | %s | %s |\n", name.c_str(), width, height,
                  header.frame[0], header.frame[1], header.frame[2], header.frame[3], Show(expected).c_str(),
                  Show(drawn).c_str(), verdict.summary.c_str());
    }
    EXPECT_TRUE(verdict.holds) << verdict.details;
  }
};

TEST_P(HeaderBounds, DrawsInsideAndAcrossTheBoundsItsHeaderRecords) { Check(std::nullopt); }

// A thumbnail is the frame played straight onto the small picture, not the
// natural size shrunk afterwards, so the bounds must land just as well there.
TEST_P(HeaderBounds, DrawsInsideAndAcrossItsBoundsAtThumbnailSize) { Check(256); }

INSTANTIATE_TEST_SUITE_P(Corpus, HeaderBounds, testing::ValuesIn(EmfFiles()), TestName);

}  // namespace
