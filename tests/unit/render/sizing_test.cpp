#include "render/sizing.h"

#include <gtest/gtest.h>

namespace pixblock::render {
namespace {

struct Case {
  const char* what;
  OutputSize natural;
  bool vector;
  SizeRequest request;
  OutputSize expected;
};

TEST(ChooseOutputSize, FitsWhatIsAskedFor) {
  const Case cases[] = {
      {"natural size", {640, 480}, false, {}, {640, 480}},
      {"-s on the longer side, across", {640, 480}, false, {.longest = 256}, {256, 192}},
      {"-s on the longer side, down", {480, 640}, false, {.longest = 256}, {192, 256}},
      {"-s on a page: 256 * 12047 / 15591 = 197.8", {12047, 15591}, true, {.longest = 256}, {198, 256}},
      {"-s rounds half up: 3 * 128 / 256 = 1.5", {256, 3}, false, {.longest = 128}, {128, 2}},
      {"-s keeps a thin side at 1 pixel", {10000, 1}, true, {.longest = 128}, {128, 1}},
      {"-s does not enlarge a raster", {100, 50}, false, {.longest = 256}, {100, 50}},
      {"-s at a raster's own size changes nothing", {256, 100}, false, {.longest = 256}, {256, 100}},
      {"-s enlarges a metafile", {100, 50}, true, {.longest = 256}, {256, 128}},
      {"--width alone keeps the aspect", {640, 480}, false, {.width = 320}, {320, 240}},
      {"--height alone keeps the aspect", {640, 480}, false, {.height = 120}, {160, 120}},
      {"--width enlarges a raster", {64, 32}, false, {.width = 128}, {128, 64}},
      {"both set both, aspect or not", {640, 480}, false, {.width = 100, .height = 100}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto size = ChooseOutputSize(c.natural, c.vector, c.request);
    ASSERT_TRUE(std::holds_alternative<OutputSize>(size)) << std::get<std::string>(size);
    EXPECT_EQ(std::get<OutputSize>(size).width, c.expected.width);
    EXPECT_EQ(std::get<OutputSize>(size).height, c.expected.height);
  }
}

TEST(ChooseOutputSize, RefusesMoreThanTheCapAndSaysWhichOptionsHelp) {
  struct Refusal {
    const char* what;
    OutputSize natural;
    SizeRequest request;
    const char* says;
  };
  const Refusal cases[] = {
      // 8193 x 8192 is one row over 2^26 pixels.
      {"a natural size one row over", {8192, 8193}, {}, "-s SIZE or --width/--height"},
      {"a page at 96 dpi", {12047, 15591}, {}, "the picture is 12047 x 15591 pixels"},
      {"both sides asked for", {100, 100}, {.width = 10000, .height = 10000}, "the size asked for, 10000 x 10000"},
      {"a width whose height follows far beyond a side", {1, 1048576}, {.width = 2}, "the size asked for, 2 x 2097152"},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    const auto size = ChooseOutputSize(c.natural, true, c.request);
    ASSERT_TRUE(std::holds_alternative<std::string>(size));
    EXPECT_NE(std::get<std::string>(size).find(c.says), std::string::npos) << std::get<std::string>(size);
  }
  // Exactly the cap is allowed.
  EXPECT_TRUE(std::holds_alternative<OutputSize>(ChooseOutputSize({8192, 8192}, false, {})));
}

}  // namespace
}  // namespace pixblock::render
