#include "tests/window/window_fixture.h"

#include <QDir>
#include <fstream>
#include <iterator>

#include "platform/forms/application.h"
#include "platform/forms/open_dialog.h"
#include "platform/forms/testing/input_injection.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"

namespace pixblock::testing {

void ScriptedModalUi::ShowError(const std::string& caption, const std::string& text) {
  messages.push_back({caption, text});
}

bool ScriptedModalUi::ExecuteOpenDialog(TOpenDialog& dialog) {
  ++dialogsShown;
  if (fileChoices.empty()) return false;
  auto choice = fileChoices.front();
  fileChoices.pop_front();
  if (!choice) return false;
  dialog.FileName = *choice;
  return true;
}

void MainWindowTest::SetUp() {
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

QImage MainWindowTest::Client() const {
  QImage image(Form1->ClientWidth, Form1->ClientHeight, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const TColor c = Form1->Canvas->Pixels[x][y];
      row[x] = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
  }
  return image;
}

const RasterImage& MainWindowTest::BuiltInPicture() {
  static const RasterImage picture = [] {
    std::ifstream in(PIXBLOCK_SOURCE_DIR "/resources/builtin_picture.jpg", std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RasterImage image;
    DecodeJpeg(bytes, image);
    return image;
  }();
  return picture;
}

QImage ToQImage(const RasterImage& image) {
  QImage out(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.pixels.data() + static_cast<std::size_t>(y) * image.width, image.width,
                reinterpret_cast<QRgb*>(out.scanLine(y)));
  return out;
}

namespace {
QString FailureFolder() {
  const QString dir = QDir::tempPath() + "/pixblock_window_test";
  QDir().mkpath(dir);
  return dir;
}
QString TestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return QString("%1_%2").arg(info ? info->test_suite_name() : "test", info ? info->name() : "case").replace('/', '_');
}
}  // namespace

::testing::AssertionResult SamePixels(const QImage& a, const QImage& b, const QRect& rect, int dx, int dy) {
  long differing = 0;
  QPoint first(-1, -1);
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QPoint other(x - dx, y - dy);
      const bool inside = a.rect().contains(x, y) && b.rect().contains(other);
      if (inside && (a.pixel(x, y) & 0xFFFFFF) == (b.pixel(other) & 0xFFFFFF)) continue;
      if (differing++ == 0) first = QPoint(x, y);
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  const QString base = FailureFolder() + "/" + TestName();
  a.save(base + "_actual.png");
  b.save(base + "_expected.png");
  return ::testing::AssertionFailure()
         << differing << " pixels differ, the first at (" << first.x() << ", " << first.y() << "): 0x" << std::hex
         << (a.rect().contains(first) ? a.pixel(first) & 0xFFFFFF : 0u) << " instead of 0x"
         << (b.rect().contains(first - QPoint(dx, dy)) ? b.pixel(first - QPoint(dx, dy)) & 0xFFFFFF : 0u) << std::dec
         << "; images in " << base.toStdString() << "_{actual,expected}.png";
}

::testing::AssertionResult AllPixels(const QImage& image, const QRect& rect, QRgb color, const QRect& except) {
  long differing = 0;
  QPoint first(-1, -1);
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (except.contains(x, y)) continue;
      if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) continue;
      if (differing++ == 0) first = QPoint(x, y);
    }
  if (differing == 0) return ::testing::AssertionSuccess();
  const QString path = FailureFolder() + "/" + TestName() + "_actual.png";
  image.save(path);
  return ::testing::AssertionFailure() << differing << " pixels are not 0x" << std::hex << (color & 0xFFFFFF)
                                       << ", the first at (" << std::dec << first.x() << ", " << first.y() << ") is 0x"
                                       << std::hex << (image.pixel(first) & 0xFFFFFF) << std::dec << "; image in "
                                       << path.toStdString();
}

}  // namespace pixblock::testing
