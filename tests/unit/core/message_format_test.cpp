// The message box's text and caption: the "." rule and the title taken from
// the program file's name.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/message_format.h"

namespace pixblock {
namespace {

struct TextCase {
  std::string message;
  std::string shown;
};

TEST(DisplayText, AddsAFullStopOnlyAfterBytesThatSortAfterIt) {
  const TextCase cases[] = {
      {"", ""},
      {"Bitmap image is not valid", "Bitmap image is not valid."},
      {"JPEG error #42", "JPEG error #42."},
      {"System Error.  Code: 12.\nCannot allocate memory", "System Error.  Code: 12.\nCannot allocate memory."},
      {"Unknown picture file extension (.)", "Unknown picture file extension (.)"},
      {"Unknown picture file extension (.txt)", "Unknown picture file extension (.txt)"},
      {"Done.", "Done."},
      {"Stop!", "Stop!"},
      {"trailing blank ", "trailing blank "},
      {"dash-", "dash-"},     // 0x2D, just before "."
      {"slash/", "slash/."},  // 0x2F, just after it
      // A byte above 0x7F (the end of a UTF-8 "é") sorts after "." as a
      // byte, though it is negative as a signed char.
      {"caf\xC3\xA9", "caf\xC3\xA9."},
  };
  for (const TextCase& c : cases) EXPECT_EQ(DisplayText(c.message), c.shown) << c.message;
}

struct TitleCase {
  std::string programPath;
  std::string title;
};

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotWithTheRestAfterTheFirstLetterLowered) {
  const TitleCase cases[] = {
      {"/usr/bin/pixblock", "pixblock"},
      {"pixblock", "pixblock"},
      {"PixBlock.exe", "Pixblock"},
      {"/opt/PIXBLOCK", "Pixblock"},
      {"a.b.c", "a"},
      {"./my.tool.bin", "my"},
      {"/home/a.b/Prog", "Prog"},  // a "." in a folder does not cut
      {"/usr/bin/2PIX", "2pix"},
      {"x", "x"},
      {".hidden", ""},
      {"", ""},
  };
  for (const TitleCase& c : cases) EXPECT_EQ(ApplicationTitle(c.programPath), c.title) << c.programPath;
}

}  // namespace
}  // namespace pixblock
