/*
 * Implements the fixture that each window test runs inside. A scripted modal UI records error
 * boxes and answers open dialogs from a queue, so the window's dialogs never wait for a person.
 * SetUp clears the window's shared selection and panel-drag globals, installs the scripted UI and
 * only then creates and shows the form. TearDown frees the form and handles the resulting events,
 * so the next test starts with a fresh form. The remaining helpers turn the form's canvas or a Qt
 * image into a Picture for comparison.
 */
#include "tests/window/window_fixture.h"

#include <algorithm>

#include "picture_files.h"
#include "platform/core/color.h"
#include "platform/forms/application.h"
#include "platform/forms/open_dialog.h"
#include "platform/forms/testing/input_injection.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "program_pictures.h"

namespace pixblock::testing {

void ScriptedModalUi::ShowError(const std::string& caption, const std::string& text) {
  messages.push_back({caption, text});
}

bool ScriptedModalUi::ExecuteOpenDialog(TOpenDialog& dialog) {
  ++dialogsShown;
  // An empty queue cancels just like a nullopt entry, and dialogsShown counts both, so a test can
  // see the dialog opened even when nothing was scripted.
  if (fileChoices.empty()) return false;
  auto choice = fileChoices.front();
  fileChoices.pop_front();
  if (!choice) return false;
  dialog.FileName = *choice;
  return true;
}

void MainWindowTest::SetUp() {
  // These globals outlive the form, so each test must reset them or it inherits the previous
  // test's selection.
  StartX = StartY = EndX = EndY = 0;
  Tracking = MovingPanel = false;
  GrabX = GrabY = 0;
  auto scripted = std::make_unique<ScriptedModalUi>();
  modal = scripted.get();
  Application->SetModalUi(std::move(scripted));
  Application->CreateForm(Form1);
  Form1->Show();
  ProcessEvents();
}

void MainWindowTest::TearDown() {
  if (Form1) Form1->Free();
  Form1 = nullptr;
  ProcessEvents();
}

Picture MainWindowTest::Client() const {
  Picture client(Form1->ClientWidth, Form1->ClientHeight);
  for (int y = 0; y < client.height; ++y)
    for (int x = 0; x < client.width; ++x)
      client.At(x, y) = ColorToPixel(static_cast<TColor>(Form1->Canvas->Pixels[x][y]));
  return client;
}

const Picture& MainWindowTest::BuiltInPicture() {
  // The static local decodes the JPEG once for the whole run, and every later call returns the
  // same object.
  static const Picture picture = [] {
    RasterImage image;
    DecodeJpeg(test::ReadFileBytes(PIXBLOCK_SOURCE_DIR "/resources/builtin_picture.jpg"), image);
    return test::ToPicture(image);
  }();
  return picture;
}

Picture FromQImage(const QImage& image) {
  // Converting to ARGB32 makes each scan line a run of 0xAARRGGBB QRgb values, which copy_n can
  // then copy straight into a Picture row.
  const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
  Picture picture(rgb.width(), rgb.height());
  for (int y = 0; y < picture.height; ++y)
    std::copy_n(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), picture.width, picture.Row(y));
  return picture;
}

Area AreaOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace pixblock::testing
