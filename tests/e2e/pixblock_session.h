// One run of the real program on its own X server: starts Xvfb, starts
// pixblock in a fresh temporary folder with DISPLAY set, waits for its main
// window, and offers the user's view of it: the client area's pixels, input
// in client coordinates, the "File" menu, and the program's exit code. The
// program and the server are stopped when the session goes.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "child_process.h"
#include "picture.h"
#include "x_frames.h"
#include "x_input.h"
#include "x_windows.h"
#include "xvfb_server.h"

namespace pixblock::e2e {

// The program under test, as built.
std::string PixblockBinary();

class PixblockSession {
 public:
  struct Options {
    // Qt's scale factor for the program (QT_SCALE_FACTOR): each client
    // pixel then covers scale x scale screen pixels.
    int scale = 1;
    // Runs a real window manager (openbox) on the server before the
    // program, on a larger screen, so the window can be moved and resized.
    bool windowManager = false;
    // The X server's depth in bits a pixel.
    int depth = 24;
  };
  // Throws std::runtime_error when the window does not come up.
  PixblockSession() : PixblockSession(Options{}) {}
  explicit PixblockSession(const Options& options);
  ~PixblockSession();
  PixblockSession(const PixblockSession&) = delete;
  PixblockSession& operator=(const PixblockSession&) = delete;

  const std::vector<std::string>& Environment() const { return environment_; }
  const XWindows& Windows() const { return windows_; }
  const XInput& Input() const { return input_; }
  const XFrames& Frames() const { return *frames_; }
  ChildProcess& Program() { return *program_; }
  WindowId MainWindow() const { return mainWindow_; }
  const std::string& WorkFolder() const { return workFolder_; }
  std::string ProgramLog() const { return workFolder_ + "/pixblock.log"; }

  // The main window's outer geometry as the X server has it now.
  WindowGeometry Outer() const { return windows_.Geometry(mainWindow_); }
  // The menu bar's height in screen pixels: the rows of the window above
  // the client area.
  int MenuBarHeight() const { return menuBarHeight_; }
  int Scale() const { return scale_; }
  test::Picture Screen() const;
  // The client area as shown now, cut from a screenshot (in screen pixels,
  // so Scale() times the client size).
  test::Picture Client() const;
  // Client coordinates to screen coordinates, for the window's current
  // place: the first screen pixel of those that show that client pixel.
  std::pair<int, int> ToScreen(int clientX, int clientY) const;
  void ClickClient(int x, int y) const;

  enum class FileItem { Load, Exit };
  // Clicks "File" in the menu bar, waits for the menu, and clicks the item.
  void ChooseFromFileMenu(FileItem item) const;
  // Mapped windows that were not there when the main window had come up:
  // menus, dialogs, message boxes, popups.
  std::vector<WindowId> NewWindows() const;
  // Waits for one of those.
  WindowId WaitForNewWindow() const;

  // In the open file dialog, which must have the focus: replaces the name
  // field's text by `path` and presses Return. The path is pasted, in one
  // edit, not typed a key at a time: typed, each folder on the way
  // ("/tmp", then "/tmp/x") is an existing name that the dialog marks in
  // its file list, and when that folder's listing comes in while the rest
  // is typed the mark can outlive the text that made it; Return then
  // enters that folder instead of choosing the file, and the dialog stays
  // open.
  void EnterFileName(const std::string& path);

 private:
  void StartWindowManager();
  // Puts `text` on the clipboard, held by xclip until the next offer or
  // the session's end, and waits until the server hands it out.
  void OfferOnClipboard(const std::string& text);

  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::vector<std::string> environment_;
  std::unique_ptr<XFrames> frames_;
  XWindows windows_;
  XInput input_;
  std::string workFolder_;
  std::unique_ptr<ChildProcess> program_;
  std::unique_ptr<ChildProcess> clipboardOwner_;
  WindowId mainWindow_ = 0;
  std::vector<WindowId> startWindows_;
  int menuBarHeight_ = 0;
  int scale_ = 1;
};

}  // namespace pixblock::e2e
