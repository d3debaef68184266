// Started where no display can be reached, the program says so in one
// sentence on standard error and exits with 1, instead of Qt's abort (a
// core dump and exit code 134).
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "pixblock_session.h"

namespace pixblock::e2e {
namespace {

struct NoDisplay {
  const char* name;
  std::vector<std::string> extraEnvironment;
  const char* named;  // what the sentence must name
  friend void PrintTo(const NoDisplay& c, std::ostream* out) { *out << c.name; }
};

// An X display number whose socket does not exist: nothing listens there.
std::string UnusedXDisplay() {
  for (int number = 4711;; ++number) {
    struct stat info {};
    if (::stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) != 0) return ":" + std::to_string(number);
  }
}

class NoDisplayTest : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(NoDisplayTest, SaysWhatIsMissingInOneSentenceAndExitsWithOne) {
  std::vector<std::string> environment = ClientEnvironment("");
  environment.erase(std::remove_if(environment.begin(), environment.end(),
                                   [](const std::string& v) { return v.rfind("XDG_SESSION_TYPE=", 0) == 0; }),
                    environment.end());
  for (std::string variable : GetParam().extraEnvironment) {
    if (variable == "DISPLAY=unused") variable = "DISPLAY=" + UnusedXDisplay();
    environment.push_back(variable);
  }
  const ToolResult result = RunTool({PixblockBinary()}, environment);
  EXPECT_EQ(result.exitCode, 1) << "stderr: " << result.err;
  EXPECT_EQ(result.out, "");
  ASSERT_FALSE(result.err.empty());
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(result.err.back(), '\n');
  EXPECT_EQ(result.err.rfind("pixblock needs a graphical display", 0), 0u) << result.err;
  EXPECT_NE(result.err.find(GetParam().named), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("xvfb-run -a pixblock"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, NoDisplayTest,
                         ::testing::Values(NoDisplay{"NeitherIsSet", {}, "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                                           NoDisplay{"XDisplayRefuses", {"DISPLAY=unused"}, "refused the connection"},
                                           NoDisplay{
                                               "WaylandSocketMissing",
                                               {"QT_QPA_PLATFORM=wayland",
                                                "WAYLAND_DISPLAY=pixblock-no-such-compositor", "XDG_RUNTIME_DIR=/tmp"},
                                               "\"pixblock-no-such-compositor\" cannot be reached"}),
                         [](const ::testing::TestParamInfo<NoDisplay>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixblock::e2e
