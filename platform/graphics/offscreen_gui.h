// Qt's painting and fonts for a program that shows no window: Qt's
// offscreen platform, so no display is ever connected to (whatever DISPLAY
// and WAYLAND_DISPLAY say), at 96 pixels an inch, with the designed faces
// substituted as in the window program. Nothing is written: no runtime
// folder left behind, no session bus.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QGuiApplication;

namespace pixblock {

class OffscreenGui {
 public:
  // fallbackFontConfig: the fontconfig file used where the system has none
  // (inside a sandbox without /etc/fonts), so that faces still resolve
  // through the usual aliases. Must come before any other Qt or fontconfig
  // call of the process.
  OffscreenGui(const char* programPath, const std::string& fallbackFontConfig);
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

  // Draws a line of text in each family, so that fontconfig's configuration
  // and font list, the faces' files and their glyph caches are loaded now
  // and shared by processes forked from this one. Starts no thread.
  void WarmFaces(const std::vector<std::string>& families);

 private:
  std::string programPath_;
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace pixblock
