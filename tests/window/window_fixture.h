// The real main window, built from the real form description, on Qt's
// offscreen platform; the user's side of the modal dialogs is scripted.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/main_window.h"
#include "picture.h"
#include "picture_compare.h"
#include "platform/forms/modal_ui.h"

namespace pixblock::testing {

using test::AllPixels;
using test::Area;
using test::Picture;
using test::SamePixels;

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
  Picture Client() const;
  // The built-in picture as the JPEG decoder gives it.
  static const Picture& BuiltInPicture();

  ScriptedModalUi* modal = nullptr;
};

// Qt's picture and rectangle as the comparisons take them.
Picture FromQImage(const QImage& image);
Area AreaOf(const QRect& rect);

}  // namespace pixblock::testing
