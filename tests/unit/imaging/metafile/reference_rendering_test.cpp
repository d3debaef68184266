// Side by side with renderings made of the same files on the classic
// platform (the full tests with its GDI+ library, the Pillow drawings
// through GDI). The figure is the share of pixels within
// Tolerance per channel, counted only among the pixels that either side
// draws: the reference's non-white pixels and every pixel our player
// touched. pixblock plays onto a colour none of the files use, so what it
// drew is known exactly; undrawn pixels then stand for the white page.
// Without that, the white around the drawings would lift every figure.
//
// A blank page scores only where the reference itself is within Tolerance
// of white; that score is computed and printed for every area, and every
// threshold must lie above it, so a player that skips a panel cannot pass.
//
// Text is a share of its own: the references draw it with the classic
// platform's fonts and its subpixel smoothing, which this machine has
// neither of (the metric-compatible fonts here give the same advances but
// other glyph shapes). So each area is also measured without text: the
// pixels the text records draw in our rendering, two pixels around each,
// are left out of that second figure (see text_mask), which then shows
// how the rest of the player does.
//
// Each run writes <name>_actual.png, _expected.png and _diff.png (red:
// counted and wrong; grey: counted and right) to /tmp/pixblock_metafile_test/;
// PIXBLOCK_METAFILE_DOCS=<folder> also writes the two full tests'
// renderings and diffs there, for the side-by-side page in docs/.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "corpus.h"
#include "metafile_fixtures.h"
#include "picture_files.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"
#include "platform/imaging/metafile/record_types.h"

using namespace metafile_test;

namespace {

constexpr int Tolerance = 48;
constexpr QRgb PageWhite = 0xFFFFFFFF;
// Drawn by none of the files (checked against each reference below).
constexpr QRgb Unpainted = 0xFF5A2E71;

struct Area {
  const char* name;
  QRect frame;                      // in the reference's pixels, the panel's frame included
  double threshold;                 // share of drawn pixels within Tolerance
  double withoutTextThreshold = 0;  // the same, text left out; none for text-only areas
};

struct Reference {
  const char* name;  // stem of the written images
  const char* file;
  const char* png;
  double dpi;
  QSize naturalSize;  // the picture's size at dpi, as read from its header
  // The reference renderer's canvas; the picture is stretched onto it when
  // it differs from naturalSize.
  QSize referenceSize;
  // The part of the reference that shows the file; the rest of the picture
  // is neither counted nor drawn on.
  QRect shown;
  double threshold;  // over `shown`
  double withoutTextThreshold;
  std::vector<Area> panels;
  // Changes to the file before it is read (see the Pillow WMF case).
  void (*adjust)(Bytes&) = nullptr;
};

struct Tally {
  std::size_t counted = 0;
  std::size_t right = 0;
  double share() const { return counted ? double(right) / double(counted) : 0; }
};

int channel_difference(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Counts the pixels of area that either side draws, leaving out those
// where `leftOut` (when given) is set; marks each counted one in diff.
Tally compare(const Picture& actual, const Picture& expected, QRect area, Picture* diff,
              const std::vector<bool>* leftOut = nullptr) {
  Tally tally;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const QRgb* a = actual.Row(y);
    const QRgb* e = expected.Row(y);
    QRgb* d = diff ? diff->Row(y) : nullptr;
    for (int x = area.left(); x <= area.right(); ++x) {
      if (leftOut && (*leftOut)[std::size_t(y) * std::size_t(actual.width) + std::size_t(x)]) continue;
      QRgb got = a[x] == Unpainted ? PageWhite : a[x];
      if (got == PageWhite && e[x] == PageWhite) continue;
      ++tally.counted;
      bool right = channel_difference(got, e[x]) <= Tolerance;
      tally.right += right;
      if (d) d[x] = right ? 0xFFC8C8C8 : 0xFFFF0000;
    }
  }
  return tally;
}

bool IsTextRecord(const pixblock::Metafile& file, std::uint32_t type) {
  using namespace pixblock::metafile;
  if (file.format == pixblock::MetafileFormat::Wmf) return type == META_TEXTOUT || type == META_EXTTEXTOUT;
  return type == EMR_EXTTEXTOUTA || type == EMR_EXTTEXTOUTW || type == EMR_POLYTEXTOUTA || type == EMR_POLYTEXTOUTW ||
         type == EMR_SMALLTEXTOUT;
}

// Where our rendering's text lies: the pixels that change when the text
// records are left out of the play, each widened by TextMargin pixels to
// cover the other font's glyph shapes around the same advances.
constexpr int TextMargin = 2;
std::vector<bool> text_mask(pixblock::Metafile file, const Picture& withText, const QRegion& clip) {
  for (pixblock::MetafileRecord& record : file.records)
    if (IsTextRecord(file, record.type)) record.type = 0xFFFF;  // a type neither player knows
  QImage target(withText.width, withText.height, QImage::Format_RGB32);
  target.fill(Unpainted);
  pixblock::PlayMetafile(file, target, QPoint(0, 0), clip);
  const Picture withoutText = ToPicture(target);
  std::vector<bool> mask(withText.pixels.size(), false);
  for (int y = 0; y < withText.height; ++y)
    for (int x = 0; x < withText.width; ++x) {
      if (withText.At(x, y) == withoutText.At(x, y)) continue;
      for (int v = std::max(0, y - TextMargin); v <= std::min(withText.height - 1, y + TextMargin); ++v)
        for (int u = std::max(0, x - TextMargin); u <= std::min(withText.width - 1, x + TextMargin); ++u)
          mask[std::size_t(v) * std::size_t(withText.width) + std::size_t(u)] = true;
    }
  return mask;
}

// Transparent reference pixels are the white page the renderer drew on.
std::optional<Picture> load_reference(const std::string& path) {
  std::optional<Picture> page = pixblock::test::ReadPng(path);
  if (!page) return page;
  for (QRgb& pixel : page->pixels) {
    const int alpha = qAlpha(pixel);
    auto over_white = [alpha](int c) { return (c * alpha + 255 * (255 - alpha) + 127) / 255; };
    pixel = qRgb(over_white(qRed(pixel)), over_white(qGreen(pixel)), over_white(qBlue(pixel)));
  }
  return page;
}

Picture on_page(Picture actual) {
  std::replace(actual.pixels.begin(), actual.pixels.end(), Unpainted, PageWhite);
  return actual;
}

void write_images(const std::string& name, const Picture& actual, const Picture& expected, const Picture& diff,
                  bool forDocs) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pixblock_metafile_test";
  std::filesystem::create_directories(folder);
  const std::string stem = (folder / name).string();
  pixblock::test::WritePng(stem + "_actual.png", on_page(actual));
  pixblock::test::WritePng(stem + "_expected.png", expected);
  pixblock::test::WritePng(stem + "_diff.png", diff);
  std::printf("%s: images in %s_{actual,expected,diff}.png\n", name.c_str(), stem.c_str());
  const char* docs = std::getenv("PIXBLOCK_METAFILE_DOCS");
  if (!docs || !forDocs) return;
  const std::string docsStem = (std::filesystem::path(docs) / name).string();
  pixblock::test::WritePng(docsStem + "_pixblock.png", on_page(actual));
  pixblock::test::WritePng(docsStem + "_diff.png", diff);
}

// The WMF twin of the Pillow drawing frames its circle with a bounding box
// that the drawing overflows by 256 units; its reference was made by a
// player that frames the drawn bounds instead (the pen's outer edge,
// 256..1594). Moving the file's window onto those bounds compares the
// drawing itself.
void frame_pillow_wmf_on_its_drawing(Bytes& bytes) {
  // Record 1 SetWindowExt(1369, 1369) at 40, record 2 SetWindowOrg(0, 0) at 50.
  if (bytes.size() < 60 || (bytes[44] | (bytes[45] << 8)) != 0x020C || (bytes[54] | (bytes[55] << 8)) != 0x020B) {
    ADD_FAILURE() << "pillow_drawing.wmf no longer starts with SetWindowExt, SetWindowOrg";
    return;
  }
  for (std::size_t at : {46u, 48u}) {
    bytes[at] = 1338 & 0xFF;
    bytes[at + 1] = 1338 >> 8;
  }
  for (std::size_t at : {56u, 58u}) {
    bytes[at] = 0;
    bytes[at + 1] = 1;  // 256
  }
}

// Panel frames read off the reference images (the black outline's outer
// pixels, both edges included).
QRect frame(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

// What a blank page scores, as the test prints it: 12.0 % on the EMF's text
// panel and 7.4 % on the WMF's (light grey text backgrounds lie within
// Tolerance of white), at most 2.7 % on every other panel, 1.3 % over a
// whole full test and 0 % on the Pillow drawings.
std::vector<Reference> references() {
  return {
      {"wmf2svg_fulltest_wmf",
       "wmf/wmf2svg_fulltest.wmf",
       "wmf/wmf2svg_fulltest.png",
       96,
       {1056, 816},
       {1056, 816},
       {0, 0, 1056, 816},
       0.79,
       0.91,
       {
           {"title", frame(0, 0, 1055, 60), 0.57},
           {"1 primitives", frame(15, 64, 260, 203), 0.89, 0.92},
           {"2 arcs and fill modes", frame(276, 64, 521, 203), 0.85, 0.88},
           {"3 pens and ROP2", frame(537, 64, 785, 203), 0.81, 0.99},
           {"4 brushes", frame(801, 64, 1038, 203), 0.85, 0.95},
           {"5 text records", frame(15, 221, 260, 362), 0.32, 0.97},
           {"6 clipping and regions", frame(276, 221, 521, 362), 0.88, 0.93},
           {"7 raster transfers", frame(537, 221, 785, 362), 0.78, 0.81},
           {"8 palette records", frame(801, 221, 1038, 362), 0.79, 0.99},
           {"9 mapping and DC state", frame(15, 380, 347, 536), 0.76, 0.89},
           {"10 object lifecycle", frame(363, 380, 694, 536), 0.76, 0.99},
           {"11 stress", frame(711, 380, 1038, 536), 0.84, 0.91},
       }},
      // The shipped PNG predates the file's last row of panels (13 to 15),
      // so only the part above them is compared. Its renderer drew the
      // picture 1056 x 790 where rclFrame makes it 1056 x 792; the picture
      // is stretched onto that canvas as it was there (cropping it instead
      // puts the lower panels up to 2 pixels off and scores 4 points less).
      {"wmf2svg_fulltest_emf",
       "emf/wmf2svg_fulltest.emf",
       "emf/wmf2svg_fulltest.png",
       96,
       {1056, 792},
       {1056, 790},
       {0, 0, 1056, 530},
       0.76,
       0.82,
       {
           {"title", frame(0, 0, 1055, 61), 0.47},
           {"1 primitives", frame(13, 65, 243, 193), 0.79, 0.82},
           {"2 arcs", frame(260, 65, 490, 193), 0.73, 0.76},
           {"3 paths and bezier", frame(506, 65, 736, 193), 0.78, 0.85},
           {"4 polygon variants", frame(752, 65, 1035, 193), 0.78, 0.82},
           {"5 text records", frame(13, 210, 243, 347), 0.27, 0.68},
           {"6 raster transfer", frame(260, 210, 490, 347), 0.82, 0.85},
           // Its renderer skipped the small mask blit at the top left, which
           // draws black outside its mask here, as its background ROP
           // (BLACKNESS) says.
           {"7 mask blit", frame(506, 210, 736, 347), 0.68, 0.70},
           {"8 gradients", frame(752, 210, 1035, 347), 0.93, 0.95},
           {"9 clipping and regions", frame(13, 364, 243, 518), 0.84, 0.87},
           {"10 palette and color", frame(260, 364, 490, 518), 0.77, 0.81},
           {"11 16-bit records", frame(506, 364, 736, 518), 0.70, 0.76},
           {"12 DC and state", frame(752, 364, 1035, 518), 0.64, 0.69},
       }},
      // Rendered at the reference's own resolution: 1625 px across.
      {"pillow_drawing_emf",
       "emf/pillow_drawing.emf",
       "emf/pillow_drawing_emf_ref.png",
       1625.0 * 2540 / 2899,
       {1625, 1625},
       {1625, 1625},
       {0, 0, 1625, 1625},
       0.99,
       0.99,
       {}},
      {"pillow_drawing_wmf",
       "wmf/pillow_drawing.wmf",
       "wmf/pillow_drawing_wmf_ref.png",
       72,
       {82, 82},
       {82, 82},
       {0, 0, 82, 82},
       0.96,
       0.96,
       {},
       frame_pillow_wmf_on_its_drawing},
  };
}

// Names the case in failure messages instead of dumping its bytes.
void PrintTo(const Reference& reference, std::ostream* out) { *out << reference.name; }

class MetafileReference : public testing::TestWithParam<Reference> {};

TEST_P(MetafileReference, DrawnPixelsMatchTheReferenceRendering) {
  const Reference& c = GetParam();
  const std::string file = pixblock::corpus::Path(c.file).string();
  const std::string png = pixblock::corpus::Path(c.png).string();
  PIXBLOCK_CORPUS_FILE(file);
  PIXBLOCK_CORPUS_FILE(png);

  Bytes bytes = pixblock::test::ReadFileBytes(file);
  if (c.adjust) c.adjust(bytes);
  pixblock::Metafile metafile = pixblock::ReadMetafile(bytes, c.dpi);
  const std::optional<Picture> loaded = load_reference(png);
  ASSERT_TRUE(loaded) << png << " does not load";
  const Picture& expected = *loaded;
  ASSERT_EQ(QSize(metafile.width, metafile.height), c.naturalSize);
  ASSERT_EQ(QSize(expected.width, expected.height), c.referenceSize) << png;
  ASSERT_EQ(std::find(expected.pixels.begin(), expected.pixels.end(), Unpainted), expected.pixels.end())
      << png << " uses the colour that stands for undrawn pixels";

  metafile.width = c.referenceSize.width();
  metafile.height = c.referenceSize.height();
  QImage target(c.referenceSize, QImage::Format_RGB32);
  target.fill(Unpainted);
  pixblock::PlayMetafile(metafile, target, QPoint(0, 0), QRegion(c.shown));
  const Picture actual = ToPicture(target);
  const Picture blank(expected.width, expected.height, Unpainted);
  Picture diff(expected.width, expected.height, PageWhite);
  const std::vector<bool> text = text_mask(metafile, actual, QRegion(c.shown));

  std::vector<Area> areas = c.panels;
  areas.insert(areas.begin(), Area{"whole", c.shown, c.threshold, c.withoutTextThreshold});
  for (const Area& area : areas) {
    QRect inside = area.frame.intersected(c.shown);
    Tally got = compare(actual, expected, inside, &diff);
    Tally blankPage = compare(blank, expected, inside, nullptr);
    Tally withoutText = compare(actual, expected, inside, nullptr, &text);
    Tally blankWithoutText = compare(blank, expected, inside, nullptr, &text);
    std::printf(
        "%-22s %-24s %6.2f%% of %7zu drawn pixels right (threshold %5.1f%%, blank page %5.2f%%); "
        "without text %6.2f%% of %7zu (threshold %5.1f%%, blank page %5.2f%%)\n",
        c.name, area.name, got.share() * 100, got.counted, area.threshold * 100, blankPage.share() * 100,
        withoutText.share() * 100, withoutText.counted, area.withoutTextThreshold * 100,
        blankWithoutText.share() * 100);
    EXPECT_GT(area.threshold, blankPage.share()) << c.name << " " << area.name << ": a blank page would pass";
    EXPECT_GE(got.share(), area.threshold) << c.name << " " << area.name;
    if (area.withoutTextThreshold == 0) continue;  // the titles: text only
    EXPECT_GT(area.withoutTextThreshold, blankWithoutText.share())
        << c.name << " " << area.name << " without text: a blank page would pass";
    EXPECT_GE(withoutText.share(), area.withoutTextThreshold) << c.name << " " << area.name << " without text";
  }
  write_images(c.name, actual, expected, diff, !c.panels.empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, MetafileReference, testing::ValuesIn(references()),
                         [](const testing::TestParamInfo<Reference>& info) { return std::string(info.param.name); });

}  // namespace
