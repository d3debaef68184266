// See e2e_test.h.
#include "e2e_test.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "jpeg_reference.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "wait_until.h"

namespace pixblock::e2e {

using test::Area;
using test::Picture;

namespace {

// A file-name-safe form of a description: "picture at (10, 10)" becomes
// "picture-at-10-10".
std::string Slug(const std::string& text) {
  std::string slug;
  for (char c : text) {
    const bool plain = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (plain) slug.push_back(c);
    else if (!slug.empty() && slug.back() != '-') slug.push_back('-');
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  return slug;
}

// The lines of the program's output that report a sanitizer finding: an
// AddressSanitizer error, a leak at exit, undefined behaviour. Only a
// sanitizer build writes them.
std::string SanitizerReport(const std::string& logPath) {
  std::ifstream log(logPath);
  std::string report, line;
  while (std::getline(log, line))
    if (line.find("==ERROR: ") != std::string::npos || line.find(": runtime error: ") != std::string::npos ||
        line.rfind("SUMMARY: ", 0) == 0)
      report += line + "\n";
  return report;
}

}  // namespace

void PixblockE2eTest::SetUp() { session_ = std::make_unique<PixblockSession>(SessionOptions()); }

void PixblockE2eTest::TearDown() {
  if (!session_) return;
  // A program that ended (or died) by now has written its report; one still
  // running is stopped with SIGTERM, which runs no leak check.
  EXPECT_EQ(SanitizerReport(session_->ProgramLog()), "") << "the program's sanitizers reported";
  if (!HasFailure()) return;
  try {
    const std::string screen = ArtifactPath("final-screen");
    if (!test::WritePng(screen, session_->Screen())) throw std::runtime_error("cannot write " + screen);
    const std::string log = ArtifactPath("pixblock-log", ".txt");
    std::filesystem::copy_file(session_->ProgramLog(), log, std::filesystem::copy_options::overwrite_existing);
    std::cerr << "e2e: the screen at the end is in " << screen << ", the program's output in " << log << "\n";
  } catch (const std::exception& error) {
    std::cerr << "e2e: could not save the final screen: " << error.what() << "\n";
  }
}

std::string PixblockE2eTest::ArtifactPath(const std::string& label, const std::string& extension) const {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // A parameterised suite's name holds a "/", so its files get a folder.
  const auto path = std::filesystem::current_path() / "e2e_artifacts" /
                    (std::string(test->test_suite_name()) + "." + test->name() + "-" + Slug(label) + extension);
  std::filesystem::create_directories(path.parent_path());
  return path.string();
}

::testing::AssertionResult PixblockE2eTest::WaitForClient(
    const std::string& what, const std::function<std::string(const Picture& client)>& check) {
  std::string problem;
  const bool met = WaitUntil([&] {
    lastClient_ = session_->Client();
    problem = check(lastClient_);
    return problem.empty();
  });
  if (met) return ::testing::AssertionSuccess();
  const std::string path = ArtifactPath(what + " client");
  test::WritePng(path, lastClient_);
  return ::testing::AssertionFailure() << what << ": " << problem << " (client area saved to " << path << ")";
}

::testing::AssertionResult PixblockE2eTest::WaitForClientPixels(const std::string& what, int x, int y,
                                                                const Picture& expected) {
  return WaitForClientPixels(
      what,
      [x, y](const Picture&) {
        return std::pair{x, y};
      },
      expected);
}

::testing::AssertionResult PixblockE2eTest::WaitForClientPixels(const std::string& what, const Placement& place,
                                                                const Picture& expected) {
  const auto placedIn = [&](const Picture& client) {
    const auto [x, y] = place(client);
    return test::PlacedAt(x, y, expected);
  };
  auto result = WaitForClient(
      what, [&](const Picture& client) { return test::Compare(client, expected, placedIn(client)).Describe(); });
  if (result) return result;
  const std::string stem = ArtifactPath(what, "");
  test::WriteComparisonImages(lastClient_, expected, placedIn(lastClient_), stem);
  return result << "; compare " << stem << ".{actual,expected,diff}.png";
}

std::pair<int, int> PixblockE2eTest::PanelToScreen(const Area& panel, layout::PanelPoint point) const {
  return session_->ToScreen(panel.x + point.x, panel.y + point.y);
}

void PixblockE2eTest::ClickPanel(const Area& panel, layout::PanelPoint point) const {
  auto [x, y] = PanelToScreen(panel, point);
  session_->Input().Click(x, y);
}

Picture BuiltinPicture() {
  static const Picture picture =
      DecodeJpegReference(std::string(PIXBLOCK_SOURCE_DIR) + "/resources/builtin_picture.jpg");
  return picture;
}

}  // namespace pixblock::e2e
