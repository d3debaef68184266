// A picture drawn away from the window: resampling by area, each kind of
// picture's ground and transparency, and shrinking checked against an
// independent box filter (ImageMagick's -scale).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corpus.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "platform/imaging/area_scale.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picture_render.h"

namespace pixblock {
namespace {

using test::Picture;

Picture FromRendered(const RenderedPicture& rendered) {
  Picture picture(rendered.Width(), rendered.Height());
  for (int y = 0; y < rendered.Height(); ++y)
    for (int x = 0; x < rendered.Width(); ++x)
      picture.At(x, y) = rendered.Transparent() ? rendered.Row(y)[x] : rendered.Row(y)[x] | 0xFF000000u;
  return picture;
}

TEST(ScaleByArea, AveragesTheAreaEachPixelCovers) {
  struct Case {
    const char* what;
    std::vector<std::uint32_t> pixels;  // one row
    std::vector<std::uint8_t> alpha;    // empty: opaque
    int width, height;
    std::vector<std::uint32_t> expected;  // 0xAARRGGBB, rows top first
  };
  const Case cases[] = {
      {"halved: pairs averaged", {0xFF000000, 0xFF646464, 0xFFC8C8C8, 0xFFFAFAFA}, {}, 2, 1, {0xFF323232, 0xFFE1E1E1}},
      // Three into two: each new pixel takes one whole source pixel and half
      // of the middle one, (0 + 0.5 * 90) / 1.5 = 30 and (0.5 * 90 + 180) / 1.5 = 150.
      {"three into two", {0xFF000000, 0xFF5A5A5A, 0xFFB4B4B4}, {}, 2, 1, {0xFF1E1E1E, 0xFF969696}},
      {"one pixel spread over a block", {0xFF123456}, {}, 2, 3, std::vector<std::uint32_t>(6, 0xFF123456)},
      // A transparent pixel's colour does not bleed into what shows.
      {"alpha weighs the colour", {0xFFFF0000, 0xFF0000FF}, {255, 0}, 1, 1, {0x80FF0000}},
      {"nothing shows: alpha 0", {0xFFFF0000, 0xFF00FF00}, {0, 0}, 1, 1, {0x00000000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const raster::ImageRows rows{c.pixels.data(), c.alpha.empty() ? nullptr : c.alpha.data(), int(c.pixels.size()), 1};
    const RasterImage scaled = ScaleByArea(rows, c.width, c.height);
    ASSERT_EQ(scaled.width, c.width);
    ASSERT_EQ(scaled.height, c.height);
    ASSERT_EQ(scaled.alpha.empty(), c.alpha.empty());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const std::uint32_t alpha = scaled.alpha.empty() ? 0xFFu : scaled.alpha[i];
      const std::uint32_t pixel = alpha == 0 ? 0 : (scaled.pixels[i] & 0xFFFFFFu) | alpha << 24;
      EXPECT_EQ(test::Hex(pixel), test::Hex(c.expected[i])) << "pixel " << i;
    }
  }
}

class PictureRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "imaging_tests";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) app_ = new QGuiApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  static Picture Render(const std::string& corpusFile, int width, int height, std::optional<TColor> ground) {
    TPicture picture;
    picture.LoadFromFile(corpus::Path(corpusFile).string());
    return FromRendered(RenderPicture(*picture.Graphic, width, height, ground));
  }

 private:
  static inline QGuiApplication* app_ = nullptr;
};

// Shrinking by area is what a box filter over the exact source area does:
// ImageMagick's -scale is one, written elsewhere. One level of rounding is
// allowed; a blank picture, or a resize that drops pixels, is far off it.
TEST_F(PictureRenderTest, ShrinkingMatchesAnIndependentBoxFilter) {
  PIXBLOCK_NEED_CORPUS();
  if (std::system("command -v convert >/dev/null") != 0) GTEST_SKIP() << "ImageMagick's convert is not installed";
  struct Case {
    const char* file;
    int width, height;
  };
  const Case cases[] = {
      {"jpeg/imagers_3.jpg", 100, 36}, {"bmpsuite/g/rgb24.bmp", 50, 25}, {"bmpsuite/g/pal8.bmp", 37, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TPicture loaded;
    loaded.LoadFromFile(corpus::Path(c.file).string());
    const Picture natural = Render(c.file, loaded.Width, loaded.Height, std::nullopt);
    const std::string in = ::testing::TempDir() + "box_in.ppm", out = ::testing::TempDir() + "box_out.ppm";
    ASSERT_TRUE(test::WritePpm(in, natural));
    const std::string command =
        "convert " + in + " -scale " + std::to_string(c.width) + "x" + std::to_string(c.height) + "! -depth 8 " + out;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const auto reference = test::ReadNetpbm(out);
    ASSERT_TRUE(reference) << "no reference from " << command;
    const Picture shrunk = Render(c.file, c.width, c.height, std::nullopt);
    EXPECT_TRUE(test::SamePixels(shrunk, *reference, {.tolerance = 1}, c.file));
  }
}

TEST_F(PictureRenderTest, AnIconKeepsItsTransparencyUnlessAGroundIsGiven) {
  PIXBLOCK_NEED_CORPUS();
  const std::string icon = "ico/imagers_bmp-32bpp-alpha.ico";
  TPicture picture;
  picture.LoadFromFile(corpus::Path(icon).string());
  const RenderedPicture own = RenderPicture(*picture.Graphic, 32, 32, std::nullopt);
  ASSERT_TRUE(own.Transparent());
  int clear = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t a = own.Row(y)[x] >> 24;
      clear += a == 0;
    }
  EXPECT_GT(clear, 0) << "the icon's transparent corners came out opaque";
  // On a ground the same pixels are blended onto it: where the icon is
  // clear the ground shows, exactly.
  const RenderedPicture grounded = RenderPicture(*picture.Graphic, 32, 32, TColor(0x00FF00));
  EXPECT_FALSE(grounded.Transparent());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if ((own.Row(y)[x] >> 24) == 0) {
        ASSERT_EQ(grounded.Row(y)[x] & 0xFFFFFFu, 0x00FF00u) << x << ", " << y;
      }
  // Shrunk, it still has transparency.
  EXPECT_TRUE(RenderPicture(*picture.Graphic, 16, 16, std::nullopt).Transparent());
}

}  // namespace
}  // namespace pixblock
