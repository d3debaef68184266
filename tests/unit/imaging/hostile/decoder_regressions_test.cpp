// Inputs the fuzz targets found faults with, kept in fuzz/regressions/
// <target>: each must load or be refused with its format's message, a
// loaded picture must draw (JPEG decoding and metafile playback happen
// there), and none may cost much memory. Also the JPEG size policy, which
// refuses at load a small file declaring a huge picture.
#include <QGuiApplication>
#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../jpeg/jpeg_fixtures.h"
#include "child_peak_memory.h"
#include "corpus.h"
#include "platform/core/exception.h"
#include "platform/imaging/bmp/bmp_decoder.h"
#include "platform/imaging/ico/ico_decoder.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's public interface; g++ ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace pixblock {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Text records need fonts, and fonts a QGuiApplication. It is made when
// first needed and ends with the test run: Qt crashes when the application
// is destroyed by the process's exit handlers.
class GuiEnvironment : public testing::Environment {
 public:
  void TearDown() override { app.reset(); }
  static inline std::unique_ptr<QGuiApplication> app;
};
const auto* const guiEnvironment = testing::AddGlobalTestEnvironment(new GuiEnvironment);

void EnsureGui() {
  static int argc = 1;
  static char name[] = "hostile_tests";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) GuiEnvironment::app = std::make_unique<QGuiApplication>(argc, argv);
}

// Several findings were allocations: a size field believed before the data
// behind it. Under AddressSanitizer its allocator hook sees every malloc,
// libpng's and libjpeg's included, and the largest of each case is checked.
// Plain builds check only the outcome.
std::atomic<std::size_t> largestAllocation{0};

#if defined(__SANITIZE_ADDRESS__)
void NoteAllocation(const volatile void*, std::size_t size) {
  std::size_t seen = largestAllocation.load();
  while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
  }
}
void NoteFree(const volatile void*) {}
[[maybe_unused]] const bool hooked = __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree) != 0;
#endif

// Decodes (and plays) the file as its extension says; "" when it loads,
// otherwise the refusal's message.
std::string Outcome(const fs::path& path) {
  const std::vector<std::uint8_t> bytes = ReadAll(path);
  const std::string extension = path.extension().string();
  try {
    if (extension == ".bmp") {
      DecodeBmp(bytes);
    } else if (extension == ".ico") {
      DecodeIco(bytes);
    } else if (extension == ".jpg") {
      ReadJpegHeader(bytes);
      RasterImage image;
      const JpegDecodeResult result = DecodeJpeg(bytes, image);
      if (result.error) return result.error->Message();
    } else if (extension == ".wmf" || extension == ".emf") {
      EnsureGui();
      const Metafile file = ReadMetafile(bytes);
      QImage target(64, 64, QImage::Format_RGB32);
      PlayMetafile(file, target, QPoint(0, 0), QRegion(target.rect()));
    } else {
      return "no decoder for " + extension;
    }
  } catch (const Exception& e) {
    return e.Message();
  }
  return "";
}

bool IsFormatMessage(const std::string& extension, const std::string& message) {
  if (message.empty()) return true;
  const std::string outOfMemory = "System Error.  Code: 12.\nCannot allocate memory";
  if (extension == ".bmp")
    return message == "Stream read error" || message == "Bitmap image is not valid" || message == outOfMemory;
  if (extension == ".ico")
    return message == "Stream read error" || message == "Icon image is not valid" || message == outOfMemory;
  if (extension == ".jpg") return message.rfind("JPEG error #", 0) == 0;
  return message == "Metafile is not valid";
}

// The decoder targets' kept findings; those of the targets that load whole
// files carry no extension of their own and are replayed by fuzz/ci.
std::vector<fs::path> KeptFindings() {
  std::vector<fs::path> files;
  for (const char* target : {"fuzz_bmp", "fuzz_ico", "fuzz_jpeg", "fuzz_wmf", "fuzz_emf"}) {
    const fs::path folder = fs::path(PIXBLOCK_SOURCE_DIR) / "fuzz" / "regressions" / target;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
  }
  return files;
}

TEST(DecoderRegressions, EachFuzzFindingLoadsOrIsRefusedWithItsFormatsMessage) {
  const std::vector<fs::path> files = KeptFindings();
  ASSERT_FALSE(files.empty()) << "no kept findings under fuzz/regressions";
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    largestAllocation = 0;
    const std::string message = Outcome(path);
    EXPECT_TRUE(IsFormatMessage(path.extension().string(), message)) << message;
    // A regression file is a few hundred bytes: nothing it declares may
    // cost a 64 MiB block.
    EXPECT_LT(largestAllocation.load(), std::size_t{64} << 20);
  }
}

// The same bound in every build, on the peak resident size of a child that
// loads the finding, against a child that loads nothing. Without its cap
// the icon whose text chunk declares 864 MB takes that much: libpng clears
// the buffer it allocates.
TEST(DecoderRegressions, EachFuzzFindingStaysNearABlankLoadsPeakMemory) {
  const std::vector<fs::path> files = KeptFindings();
  ASSERT_FALSE(files.empty()) << "no kept findings under fuzz/regressions";
  EnsureGui();  // before the children: each inherits it rather than paying for it
  PIXBLOCK_NEED_ONE_THREAD();
  const long blank = test::ChildPeakKib([] {});
  ASSERT_GT(blank, 0) << "the blank child failed";
  constexpr long BoundKib = 64 * 1024;
  for (const fs::path& path : files) {
    SCOPED_TRACE(path.string());
    const long peak = test::ChildPeakKib([&] { (void)Outcome(path); });
    ASSERT_GT(peak, 0) << "the child failed";
    EXPECT_LT(peak - blank, BoundKib) << "peak " << peak / 1024 << " MiB, blank " << blank / 1024 << " MiB";
  }
}

// imagers_3.jpg: a 91 KB progressive photograph, 650 x 470, three
// full-resolution components (6 bytes of coefficients a pixel). Patched to
// 8192 x 8192 it would need 403 MB of coefficients; without this policy it
// would decode (at first draw) in 33 s with a 659 MB peak.
TEST(JpegSizePolicy, RefusesASmallFileDeclaringAHugePictureAtLoad) {
  PIXBLOCK_NEED_CORPUS();
  const test::Bytes photo = test::corpus_jpeg("imagers_3.jpg");
  ASSERT_EQ(photo.size() / 1000, 91u);
  struct Case {
    int width, height;
    bool accepted;
  };
  const Case cases[] = {
      {650, 470, true},    {1664, 1664, true},  // 16.6 MB of coefficients: under the 16 MiB floor
      {3840, 2160, true},                       // 50 MB: 91 KB of file carries up to 93 MB
      {4096, 4096, false},                      // 101 MB
      {8192, 8192, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const test::Bytes file = test::with_frame_size(photo, c.width, c.height);
    if (c.accepted) {
      EXPECT_EQ(ReadJpegHeader(file).width, c.width);
      continue;
    }
    try {
      ReadJpegHeader(file);
      ADD_FAILURE() << "accepted";
    } catch (const EJPEG& e) {
      EXPECT_EQ(e.ErrorCode(), JERR_IMAGE_TOO_BIG);
    }
    RasterImage image;
    const JpegDecodeResult result = DecodeJpeg(file, image);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->ErrorCode(), JERR_IMAGE_TOO_BIG);
    EXPECT_TRUE(image.pixels.empty());
  }
}

}  // namespace
}  // namespace pixblock
