// The real main window, built from the real form description, on Qt's
// offscreen platform; the user's side of the modal dialogs is scripted.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/main_window.h"
#include "platform/forms/modal_ui.h"
#include "platform/imaging/raster_image.h"

namespace pixblock::testing {

// Records each message box and answers each open dialog from a script.
class ScriptedModalUi : public ModalUi {
 public:
  struct Message {
    std::string caption, text;
  };
  std::vector<Message> messages;
  std::deque<std::optional<std::string>> fileChoices;  // nullopt: the user cancels
  int dialogsShown = 0;

  void ShowError(const std::string& caption, const std::string& text) override;
  bool ExecuteOpenDialog(TOpenDialog& dialog) override;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The client area's pixels as 0xFFRRGGBB.
  QImage Client() const;
  // The built-in picture as the JPEG decoder gives it.
  static const RasterImage& BuiltInPicture();

  ScriptedModalUi* modal = nullptr;
};

// Compares two images pixel by pixel within rect (of a), a's pixel (x, y)
// against b's pixel (x - dx, y - dy); on failure names the first differing
// pixel and the count, and writes both images under the test's temp folder.
::testing::AssertionResult SamePixels(const QImage& a, const QImage& b, const QRect& rect, int dx = 0, int dy = 0);
// Every pixel of rect in image is color (0xFFRRGGBB), except inside `except`.
::testing::AssertionResult AllPixels(const QImage& image, const QRect& rect, QRgb color, const QRect& except = {});

QImage ToQImage(const RasterImage& image);

}  // namespace pixblock::testing
