// pixblock-render's pixels are the window's own: every corpus picture,
// loaded into the real main window through File › Load and repainted with
// Form Refresh, shows in the picture area exactly what the render function
// draws at its natural size on the window's face colour; and a file the
// window refuses is refused by the render path with the same message.
//
// The comparison is made after a repaint, which draws the picture once, as
// every later paint does: Load itself draws it a second time over the
// first, which shows on pictures that blend (an icon's edges, a metafile's
// raster operations).
#include <algorithm>
#include <filesystem>
#include <optional>

#include "corpus.h"
#include "platform/core/exception.h"
#include "platform/core/message_format.h"
#include "platform/forms/testing/input_injection.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picture_render.h"
#include "tests/window/window_fixture.h"

namespace pixblock::testing {
namespace {

namespace fs = std::filesystem;

const Area Panel{368, 64, 177, 241};

std::vector<fs::path> CorpusPictures() {
  std::vector<fs::path> files;
  for (const char* folder : {"bmpsuite/g", "bmpsuite/q", "bmpsuite/b", "ico", "ico/broken", "jpeg", "jpeg/broken",
                             "wmf", "wmf/broken", "emf", "emf/bounds", "emf/broken"}) {
    for (const fs::path& file : corpus::Files(folder, {".bmp", ".ico", ".wmf", ".emf", ".jpg", ".jpeg"}))
      files.push_back(file);
  }
  return files;
}

std::string TestName(const ::testing::TestParamInfo<fs::path>& info) {
  std::string name = fs::relative(info.param, corpus::Root()).string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

struct Rendered {
  std::optional<Picture> picture;
  std::string message;  // as the window would show it, when refused
};

// The render path: a picture of its own, loaded and drawn as
// pixblock-render does it, on the window's face colour.
Rendered RenderAlone(const std::string& path) {
  try {
    TPicture picture;
    picture.LoadFromFile(path);
    TGraphic* graphic = picture.Graphic;
    if (!graphic || graphic->Empty()) return {};
    // A zero-length JPEG has no size: drawing it reports its error.
    if (graphic->Width() <= 0 || graphic->Height() <= 0) RenderPicture(*graphic, 1, 1, clBtnFace);
    const RenderedPicture rendered = RenderPicture(*graphic, graphic->Width(), graphic->Height(), clBtnFace);
    Picture out(rendered.Width(), rendered.Height());
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x) out.At(x, y) = rendered.Row(y)[x] | 0xFF000000u;
    return {out, ""};
  } catch (const Exception& e) {
    return {std::nullopt, DisplayText(e.Message())};
  }
}

// Files whose playback depends on how much of the picture is visible, with
// why and how many pixels of the window's picture area may differ. The
// window shows only its client's part of a large picture; the render
// function plays the whole picture.
struct ClipDependent {
  const char* file;
  long pixels;
  const char* why;
};
const ClipDependent ClipDependentFiles[] = {
    {"emf/emf2svg_test-039.emf", 2000,
     "its one-pixel outlines are drawn as four filled edges where their box lies wholly inside the part "
     "drawn on, and by Qt's stroker where it runs off the window's client, as many boxes here do; the two "
     "differ under its rotated world transform (1626 of the 253268 pixels compared, near the client's edge)"},
};

class RenderMatchesTheWindow : public MainWindowTest, public ::testing::WithParamInterface<fs::path> {};

TEST_P(RenderMatchesTheWindow, PixelForPixelOrTheSameMessage) {
  const fs::path& file = GetParam();
  PIXBLOCK_CORPUS_FILE(file);
  modal->fileChoices = {file.string()};
  Form1->Load1->Click();
  ProcessEvents();
  Click(*Form1->btnRefresh);
  const Rendered rendered = RenderAlone(file.string());
  if (!modal->messages.empty()) {
    EXPECT_FALSE(rendered.picture) << "the window refuses it with \"" << modal->messages[0].text
                                   << "\", the render path draws it";
    EXPECT_EQ(rendered.message, modal->messages[0].text);
    return;
  }
  ASSERT_EQ(rendered.message, "") << "the window loads it, the render path refuses it";
  if (!rendered.picture) {
    // An empty picture: the window keeps its old size and draws nothing.
    EXPECT_EQ(Form1->Image1->Width, 284);
    return;
  }
  const Picture& picture = *rendered.picture;
  ASSERT_EQ(Form1->Image1->Width, picture.width);
  ASSERT_EQ(Form1->Image1->Height, picture.height);
  // The picture area, as far as the client shows it, less the panel.
  const test::Comparison area{.area = {10, 10, std::min(picture.width, 665), std::min(picture.height, 445)},
                              .dx = 10,
                              .dy = 10,
                              .except = Panel};
  const std::string name = fs::relative(file, corpus::Root()).string();
  for (const ClipDependent& known : ClipDependentFiles) {
    if (name != known.file) continue;
    const test::Difference difference = test::Compare(Client(), picture, area);
    EXPECT_LE(difference.count, known.pixels) << known.why << "\n" << difference.Describe();
    return;
  }
  EXPECT_TRUE(SamePixels(Client(), picture, area));
}

INSTANTIATE_TEST_SUITE_P(Corpus, RenderMatchesTheWindow, ::testing::ValuesIn(CorpusPictures()), TestName);

}  // namespace
}  // namespace pixblock::testing
