// See pixblock_session.h.
#include "pixblock_session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "clipboard.h"
#include "screen_capture.h"
#include "wait_until.h"
#include "window_layout.h"

namespace pixblock::e2e {

using test::Picture;

namespace {

std::string MakeWorkFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pixblock-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  return pattern;
}

// The title as a whole-name regular expression; it holds no special characters.
std::string TitlePattern() { return "^" + layout::Title + "$"; }

}  // namespace

std::string PixblockBinary() { return PIXBLOCK_BINARY; }

PixblockSession::PixblockSession(const Options& sessionOptions)
    // A scaled window needs a screen scaled alike to fit on, a managed one
    // room to be moved and resized.
    : server_(sessionOptions.windowManager
                  ? std::make_unique<XvfbServer>(1600, 1200, sessionOptions.depth)
                  : std::make_unique<XvfbServer>(1280 * sessionOptions.scale, 1024 * sessionOptions.scale,
                                                 sessionOptions.depth)),
      environment_(server_->Environment()),
      frames_(std::make_unique<XFrames>(environment_)),
      windows_(environment_),
      input_(environment_),
      workFolder_(MakeWorkFolder()),
      scale_(sessionOptions.scale) {
  if (sessionOptions.windowManager) StartWindowManager();
  ChildProcess::Options options;
  options.argv = {PixblockBinary()};
  options.environment = environment_;
  if (scale_ != 1) options.environment.push_back("QT_SCALE_FACTOR=" + std::to_string(scale_));
  // The file dialog opens in the current folder; a small one keeps it quick.
  options.workingDirectory = workFolder_;
  options.logFile = ProgramLog();
  program_ = std::make_unique<ChildProcess>(options);

  std::vector<WindowId> found;
  WaitUntil([&] {
    found = windows_.VisibleByName(TitlePattern());
    return !found.empty() || program_->HasEnded();
  });
  if (found.size() != 1) {
    throw std::runtime_error("expected one window titled \"" + layout::Title + "\", found " +
                             std::to_string(found.size()) + " (program log: " + ProgramLog() + ")");
  }
  mainWindow_ = found.front();
  startWindows_ = windows_.Visible();
  menuBarHeight_ = Outer().height - layout::ClientHeight * scale_;
}

void PixblockSession::StartWindowManager() {
  ChildProcess::Options options;
  options.argv = {"openbox"};
  options.environment = environment_;
  options.workingDirectory = workFolder_;
  options.logFile = workFolder_ + "/openbox.log";
  windowManager_ = std::make_unique<ChildProcess>(options);
  if (!WaitUntil([&] { return frames_->ManagerRunning() || windowManager_->HasEnded(); }) || !frames_->ManagerRunning())
    throw std::runtime_error("openbox did not come up (log: " + options.logFile + ")");
}

PixblockSession::~PixblockSession() {
  clipboardOwner_.reset();
  program_.reset();
  windowManager_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(workFolder_, ignored);
}

Picture PixblockSession::Screen() const { return CaptureScreen(environment_); }

Picture PixblockSession::Client() const {
  const WindowGeometry outer = Outer();
  return Screen().Crop({outer.x, outer.y + menuBarHeight_, outer.width, outer.height - menuBarHeight_});
}

std::pair<int, int> PixblockSession::ToScreen(int clientX, int clientY) const {
  const WindowGeometry outer = Outer();
  // The block's top-left screen pixel: Qt's X11 platform rounds a scaled
  // pointer position to the nearest client pixel, so the other screen
  // pixels of a block may count as the next client pixel.
  return {outer.x + clientX * scale_, outer.y + menuBarHeight_ + clientY * scale_};
}

void PixblockSession::ClickClient(int x, int y) const {
  auto [screenX, screenY] = ToScreen(x, y);
  input_.Click(screenX, screenY);
}

std::vector<WindowId> PixblockSession::NewWindows() const {
  std::vector<WindowId> fresh;
  for (WindowId window : windows_.Visible()) {
    if (std::find(startWindows_.begin(), startWindows_.end(), window) == startWindows_.end()) fresh.push_back(window);
  }
  return fresh;
}

WindowId PixblockSession::WaitForNewWindow() const {
  std::vector<WindowId> fresh;
  WaitUntil([&] {
    fresh = NewWindows();
    return !fresh.empty();
  });
  if (fresh.empty()) throw std::runtime_error("no new window appeared");
  return fresh.back();
}

void PixblockSession::ChooseFromFileMenu(FileItem item) const {
  const WindowGeometry outer = Outer();
  // "File" is the menu bar's first title, a few pixels in from the left.
  input_.Click(outer.x + 20, outer.y + menuBarHeight_ / 2);
  const WindowId menuWindow = WaitForNewWindow();
  const WindowGeometry menu = windows_.Geometry(menuWindow);
  // The menu holds "Load", a separator and "Exit": the items fill the
  // upper and lower halves, with the separator between them.
  const int itemY = item == FileItem::Load ? menu.height / 4 : menu.height * 3 / 4;
  input_.Click(menu.x + menu.width / 2, menu.y + itemY);
  // Until the menu is unmapped it is still a new window, and on a loaded
  // machine the next WaitForNewWindow would take it for the dialog.
  WaitUntil([&] {
    const std::vector<WindowId> visible = windows_.Visible();
    return std::find(visible.begin(), visible.end(), menuWindow) == visible.end();
  });
}

void PixblockSession::OfferOnClipboard(const std::string& text) {
  const std::string file = workFolder_ + "/clipboard.txt";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  clipboardOwner_.reset();
  ChildProcess::Options options;
  // -quiet keeps xclip in the foreground, so that it is ours to stop.
  options.argv = {"xclip", "-quiet", "-in", "-selection", "clipboard", file};
  options.environment = environment_;
  options.logFile = workFolder_ + "/xclip.log";
  clipboardOwner_ = std::make_unique<ChildProcess>(options);
  if (!WaitUntil([&] { return ReadClipboard(environment_) == text || clipboardOwner_->HasEnded(); }) ||
      ReadClipboard(environment_) != text)
    throw std::runtime_error("xclip did not take the clipboard (log: " + options.logFile + ")");
}

void PixblockSession::EnterFileName(const std::string& path) {
  OfferOnClipboard(path);
  input_.Key("ctrl+a");
  input_.Key("ctrl+v");
  input_.Key("Return");
}

}  // namespace pixblock::e2e
