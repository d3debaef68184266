// The fixture of every end-to-end test: a PixblockSession of its own (so
// tests can run in parallel), waits on what the client area shows, and on
// failure the screen, the compared pictures and the program's log saved in
// e2e_artifacts/ under the test's working folder, with the path in the
// failure message.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "picture.h"
#include "pixblock_session.h"
#include "window_layout.h"

namespace pixblock::e2e {

class PixblockE2eTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  PixblockSession& Session() { return *session_; }
  // How the program is started; a fixture overrides this for, say, a scale factor.
  virtual PixblockSession::Options SessionOptions() const { return {}; }

  // Polls the client area until check() returns "" (it describes what is
  // wrong otherwise); on timeout the last screen is saved.
  ::testing::AssertionResult WaitForClient(const std::string& what,
                                           const std::function<std::string(const test::Picture& client)>& check);
  // Waits until the client pixels from (x, y) equal expected; on timeout
  // the actual, expected and difference pictures are saved side by side.
  ::testing::AssertionResult WaitForClientPixels(const std::string& what, int x, int y, const test::Picture& expected);
  // The same at a place that depends on the client area's size, worked out
  // from each capture: a window manager may report the frame back in place
  // a moment before the client has its new size.
  using Placement = std::function<std::pair<int, int>(const test::Picture& client)>;
  ::testing::AssertionResult WaitForClientPixels(const std::string& what, const Placement& place,
                                                 const test::Picture& expected);

  // e2e_artifacts/<suite>.<test>-<label><extension>, the folder made if needed.
  std::string ArtifactPath(const std::string& label, const std::string& extension = ".png") const;

  // Screen point of a point of the panel whose top-left is at panel (client).
  std::pair<int, int> PanelToScreen(const test::Area& panel, layout::PanelPoint point) const;
  void ClickPanel(const test::Area& panel, layout::PanelPoint point) const;

 private:
  std::unique_ptr<PixblockSession> session_;
  test::Picture lastClient_;
};

// The built-in picture as the program must show it.
test::Picture BuiltinPicture();

// One way for the user to end the program, for tests run once per way.
struct Ending {
  const char* name;
  std::function<void(PixblockSession&)> end;
  friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

}  // namespace pixblock::e2e
