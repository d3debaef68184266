#include "render/options.h"

#include <gtest/gtest.h>

namespace pixblock::render {
namespace {

using Arguments = std::vector<std::string>;

TEST(ParseArguments, ReadsEachForm) {
  {
    const ParseResult r = ParseArguments({"in.emf", "out.png"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.action, Action::Convert);
    EXPECT_EQ(r.options.inputs, Arguments{"in.emf"});
    EXPECT_EQ(r.options.output, "out.png");
    EXPECT_FALSE(r.options.size.longest || r.options.size.width || r.options.size.height);
    EXPECT_FALSE(r.options.background);
  }
  for (const Arguments& thumbnailer :
       {Arguments{"-s", "256", "in.emf", "out.png"}, Arguments{"-s256", "in.emf", "out.png"},
        Arguments{"in.emf", "--size=256", "out.png"}}) {
    const ParseResult r = ParseArguments(thumbnailer);
    ASSERT_EQ(r.error, "") << thumbnailer[0];
    EXPECT_EQ(r.options.size.longest, 256);
    EXPECT_EQ(r.options.inputs, Arguments{"in.emf"});
    EXPECT_EQ(r.options.output, "out.png");
  }
  {
    const ParseResult r = ParseArguments({"--width", "300", "--height=200", "--background", "#FF8000", "--timeout",
                                          "0.5", "--cpu-time", "2", "--memory", "64", "in.bmp", "-"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.size.width, 300);
    EXPECT_EQ(r.options.size.height, 200);
    EXPECT_EQ(r.options.background, TColor(0x0080FF));  // 0x00BBGGRR
    EXPECT_DOUBLE_EQ(r.options.timeoutSeconds, 0.5);
    EXPECT_EQ(r.options.cpuSeconds, 2.0);
    EXPECT_EQ(r.options.memoryMiB, 64);
    EXPECT_EQ(r.options.output, "-");
  }
  {
    const ParseResult r = ParseArguments({"-s", "128", "--output-dir", "thumbs", "a.emf", "b.wmf", "--", "-odd.bmp"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.action, Action::Batch);
    EXPECT_EQ(r.options.outputDir, "thumbs");
    EXPECT_EQ(r.options.inputs, (Arguments{"a.emf", "b.wmf", "-odd.bmp"}));
  }
  EXPECT_EQ(ParseArguments({"in.emf", "--help"}).options.action, Action::Help);
  EXPECT_EQ(ParseArguments({"--version", "--bogus"}).options.action, Action::Version);
}

TEST(ParseArguments, RefusesWhatItCannotUse) {
  struct Case {
    Arguments arguments;
    const char* error;
  };
  const Case cases[] = {
      {{}, "INPUT and OUTPUT are needed"},
      {{"in.emf"}, "INPUT and OUTPUT are needed"},
      {{"a.emf", "b.png", "c.png"}, "too many arguments"},
      {{"--frobnicate", "a.emf", "b.png"}, "unknown option --frobnicate"},
      {{"-x", "a.emf", "b.png"}, "unknown option -x"},
      {{"--s", "5", "a.emf", "b.png"}, "unknown option --s"},
      {{"a.emf", "b.png", "-s"}, "-s needs a value"},
      {{"-s", "0", "a.emf", "b.png"}, "-s needs a whole number of pixels from 1 to 1048576"},
      {{"-s", "1048577", "a.emf", "b.png"}, "-s needs a whole number"},
      {{"-s", "12px", "a.emf", "b.png"}, "-s needs a whole number"},
      {{"--width", "-3", "a.emf", "b.png"}, "--width needs a whole number"},
      {{"-s", "64", "--width", "32", "a.emf", "b.png"}, "-s and --width/--height cannot be used together"},
      {{"--background", "red", "a.emf", "b.png"}, "--background needs a colour as #rrggbb"},
      {{"--background", "#12345g", "a.emf", "b.png"}, "--background needs a colour as #rrggbb"},
      {{"--timeout", "0", "a.emf", "b.png"}, "--timeout needs a number of seconds above 0"},
      {{"--timeout", "nan", "a.emf", "b.png"}, "--timeout needs a number of seconds above 0"},
      {{"--memory", "0", "a.emf", "b.png"}, "--memory needs a whole number of MiB"},
      {{"--output-dir", "out"}, "--output-dir needs at least one FILE"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseArguments(c.arguments);
    EXPECT_EQ(r.error.rfind(c.error, 0), 0u)
        << "got \"" << r.error << "\" for " << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace pixblock::render
