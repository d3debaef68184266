// Reading a picture file: the extension that picks the picture class, and
// the read itself, which takes regular files only and must never block.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/exception.h"
#include "platform/imaging/picture_file.h"

namespace pixblock {
namespace {

struct ExtensionCase {
  const char* fileName;
  const char* extension;
};

TEST(FileExtension, IsTheTextAfterTheLastDotUnlessAFolderFollows) {
  const ExtensionCase cases[] = {
      {"/home/me/a.bmp", "bmp"},
      {"/home/me/A.JPG", "JPG"},  // as typed: the lookup ignores case, not this
      {"archive.tar.gz", "gz"},
      {".bmp", "bmp"},
      {"/a.b/c.ico", "ico"},
      {"noextension", ""},
      {"/home/me.d/noextension", ""},
      {"C:\\pictures.d\\noextension", ""},
      {"picture.d:stream", ""},
      {"trailing.", ""},
      {"", ""},
  };
  for (const ExtensionCase& c : cases) EXPECT_EQ(FileExtension(c.fileName), c.extension) << c.fileName;
}

// A private folder for the files each test makes, removed afterwards.
class ReadPictureFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "pixblock-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  // The message of the EFOpenError that reading the path raises.
  static std::string OpenFailure(const std::string& path) {
    try {
      ReadPictureFile(path);
    } catch (const EFOpenError& e) {
      return e.Message();
    }
    return "read";
  }

  std::filesystem::path folder_;
};

TEST_F(ReadPictureFileTest, ReadsARegularFileWhole) {
  const std::vector<std::uint8_t> bytes = {'B', 'M', 0, 0xFF, 7};
  EXPECT_EQ(ReadPictureFile(Write("picture name.bmp", bytes)), bytes);
  EXPECT_TRUE(ReadPictureFile(Write("empty.bmp", {})).empty());
}

TEST_F(ReadPictureFileTest, RefusesWhatIsNotAReadableRegularFile) {
  const std::string fifo = (folder_ / "pipe.bmp").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // With no writer, a blocking open of the FIFO would wait for ever: this
  // test hangs (and times out) if the read is not made non-blocking.
  const std::string paths[] = {(folder_ / "missing.bmp").string(), folder_.string(), fifo, "/dev/null",
                               (folder_ / "missing" / "a.bmp").string()};
  for (const std::string& path : paths) EXPECT_EQ(OpenFailure(path), "Cannot open file " + path);
}

TEST_F(ReadPictureFileTest, RefusesAFileLockedForWriting) {
  const std::string path = Write("locked.bmp", {'B', 'M'});
  const int writer = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);
  EXPECT_EQ(OpenFailure(path), "Cannot open file " + path);
  ::close(writer);
  EXPECT_EQ(ReadPictureFile(path).size(), 2u);
}

// Permissions do not stop root, which CI runs the tests as: there the
// unreadable case cannot be made and is skipped.
TEST_F(ReadPictureFileTest, RefusesAnUnreadableFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
  const std::string path = Write("secret.bmp", {'B', 'M'});
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  EXPECT_EQ(OpenFailure(path), "Cannot open file " + path);
}

}  // namespace
}  // namespace pixblock
