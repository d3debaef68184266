// Files that are not pictures, handed to TPicture::LoadFromFile under a
// picture's name: each gets the message a user would see, or loads where it
// is a real picture under an awkward path. None may block (a FIFO, a
// device), loop (a symbolic link cycle) or read gigabytes (a sparse file).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "corpus.h"
#include "platform/core/exception.h"
#include "platform/imaging/picture.h"

namespace {

namespace fs = std::filesystem;

const fs::path GoodBitmap = pixblock::corpus::Path("bmpsuite/g/pal8.bmp");

class HostileFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "pixblock-hostile-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

// What loading says: the exception's message, or "loads WxH".
std::string LoadOutcome(TPicture& picture, const std::string& path) {
  try {
    picture.LoadFromFile(path);
  } catch (const Exception& e) {
    return e.Message();
  }
  return "loads " + std::to_string(picture.Width) + "x" + std::to_string(picture.Height);
}

struct Case {
  const char* name;  // the file name inside the test's folder
  // Makes the file at that path; empty expected means "Cannot open file <path>".
  std::function<void(const fs::path&)> make;
  std::string expected;
};

TEST_F(HostileFileTest, EachGetsItsMessageOrLoads) {
  PIXBLOCK_NEED_CORPUS();
  const std::string tooLarge = "System Error.  Code: 12.\nCannot allocate memory";
  const Case cases[] = {
      {"folder.bmp", [](const fs::path& p) { fs::create_directory(p); }, ""},
      {"pipe.jpg", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, ""},
      {"zero.bmp", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, ""},
      {"loop.wmf",
       [](const fs::path& p) {
         fs::create_symlink(p.parent_path() / "loop2.wmf", p);
         fs::create_symlink(p, p.parent_path() / "loop2.wmf");
       },
       ""},
      {"dangling.ico", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone.ico", p); }, ""},
      // Removed between the dialog and the read: the name no longer exists.
      {"removed.emf",
       [](const fs::path& p) {
         fs::copy_file(GoodBitmap, p);
         fs::remove(p);
       },
       ""},
      {"sparse.bmp",
       [](const fs::path& p) {
         const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0600);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, off_t{1} << 32), 0);
         ::close(fd);
       },
       tooLarge},
      {"with spaces  .bmp", [](const fs::path& p) { fs::copy_file(GoodBitmap, p); }, "loads 127x64"},
      {"nicht-ASCII \xc3\xa4\xe2\x82\xac\xf0\x9f\x96\xbc.bmp", [](const fs::path& p) { fs::copy_file(GoodBitmap, p); },
       "loads 127x64"},
      {"new\nline.BMP", [](const fs::path& p) { fs::copy_file(GoodBitmap, p); }, "loads 127x64"},
      {"text.bmp",
       [](const fs::path& p) { fs::copy_file(fs::path(PIXBLOCK_SOURCE_DIR) / "resources" / "main_window.form", p); },
       "Bitmap image is not valid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_ / c.name;
    c.make(path);
    TPicture picture;
    const std::string expected = c.expected.empty() ? "Cannot open file " + path.string() : c.expected;
    EXPECT_EQ(LoadOutcome(picture, path.string()), expected);
  }
}

// A failed load keeps the stored picture, whatever the file was.
TEST_F(HostileFileTest, AFailedLoadKeepsTheStoredPicture) {
  PIXBLOCK_NEED_CORPUS();
  const fs::path good = folder_ / "good.bmp";
  fs::copy_file(GoodBitmap, good);
  TPicture picture;
  picture.LoadFromFile(good.string());
  const TGraphic* stored = picture.Graphic;
  fs::create_directory(folder_ / "folder.jpg");
  for (const std::string name : {"folder.jpg", "missing.ico"})
    EXPECT_FALSE(LoadOutcome(picture, (folder_ / name).string()).starts_with("loads ")) << name << " must fail to load";
  EXPECT_EQ(static_cast<const TGraphic*>(picture.Graphic), stored);
  EXPECT_EQ(picture.Width, 127);
}

}  // namespace
