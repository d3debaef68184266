// File › Load on the real main window, with the file chosen through the
// dialog's test seam.
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <fstream>
#include <functional>

#include "corpus.h"
#include "picture_files.h"
#include "platform/forms/application.h"
#include "platform/forms/open_dialog.h"
#include "platform/forms/testing/input_injection.h"
#include "platform/imaging/bmp/bmp_decoder.h"
#include "program_pictures.h"
#include "tests/window/window_fixture.h"

namespace pixblock::testing {
namespace {

const QRect Panel(368, 64, 177, 241);

std::string Corpus(const std::string& name) { return corpus::Path(name).string(); }

std::string TempFile(const std::string& name, const std::string& content) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

class LoadTest : public MainWindowTest {
 protected:
  void Load(const std::string& path) {
    modal->fileChoices = {path};
    Form1->Load1->Click();
    ProcessEvents();
  }
  // The window as a repaint with `picture` drawn at (10, 10) leaves it.
  static Picture Expected(const Picture& picture) {
    Picture expected(675, 455, 0xFFF0F0F0);
    for (int y = 0; y < picture.height && y + 10 < 455; ++y)
      for (int x = 0; x < picture.width && x + 10 < 675; ++x)
        if (!Panel.contains(x + 10, y + 10)) expected.At(x + 10, y + 10) = picture.At(x, y);
    return expected;
  }
};

TEST_F(LoadTest, ABitmapReplacesThePictureAndImageTakesItsSize) {
  PIXBLOCK_NEED_CORPUS();
  const std::string path = Corpus("bmpsuite/g/rgb24.bmp");
  Load(path);
  ASSERT_EQ(modal->messages.size(), 0u) << modal->messages[0].text;
  EXPECT_EQ(Form1->Image1->Width, 127);
  EXPECT_EQ(Form1->Image1->Height, 64);
  const Picture picture = test::ToPicture(DecodeBmp(test::ReadFileBytes(path)));
  EXPECT_TRUE(SamePixels(Client(), Expected(picture)));
  // The new size is what the operations use: "Test" mirrors 127 columns.
  const Picture before = Client();
  Click(*Form1->btnTest);
  const Picture after = Client();
  EXPECT_EQ(after.At(10, 20), before.At(136, 20));
  EXPECT_EQ(after.At(137, 20), before.At(137, 20));
}

TEST_F(LoadTest, UpperCaseExtensionLoadsAsJpeg) {
  const auto bytes = test::ReadFileBytes(PIXBLOCK_SOURCE_DIR "/resources/builtin_picture.jpg");
  Load(TempFile("PICTURE.JPG", std::string(bytes.begin(), bytes.end())));
  EXPECT_EQ(modal->messages.size(), 0u);
  EXPECT_TRUE(SamePixels(Client(), Expected(BuiltInPicture())));
}

// A placeable WMF of 40 x 30 pixels (96 units an inch) holding one
// rectangle: blue pen, red brush, corners (5, 4) and (30, 24).
std::string RectangleWmf() {
  std::vector<std::uint16_t> words = {0xCDD7, 0x9AC6, 0, 0, 0, 40, 30, 96, 0, 0};
  std::uint16_t checksum = 0;
  for (std::uint16_t w : words) checksum ^= w;
  words.push_back(checksum);
  const std::vector<std::vector<std::uint16_t>> records = {
      {0x02FC, 0, 0x00FF, 0x0000, 0},     // CreateBrushIndirect: solid, 0x0000FF (red)
      {0x012D, 0},                        // SelectObject 0
      {0x02FA, 0, 1, 0, 0x0000, 0x00FF},  // CreatePenIndirect: solid, 1 wide, 0xFF0000 (blue)
      {0x012D, 1},                        // SelectObject 1
      {0x041B, 24, 30, 4, 5},             // Rectangle: bottom, right, top, left
      {0x0000},                           // EOF
  };
  std::uint32_t size = 9;
  for (const auto& r : records) size += 2 + std::uint32_t(r.size());
  // mtType, mtHeaderSize, mtVersion, mtSize, mtNoObjects, mtMaxRecord (the pen, 8 words), mtNoParameters
  for (int w : {1, 9, 0x300, int(size & 0xFFFF), int(size >> 16), 2, 8, 0, 0}) words.push_back(std::uint16_t(w));
  for (const auto& r : records) {
    std::uint32_t recordWords = 2 + std::uint32_t(r.size());
    words.push_back(std::uint16_t(recordWords));
    words.push_back(std::uint16_t(recordWords >> 16));
    words.insert(words.end(), r.begin(), r.end());
  }
  std::string bytes;
  for (std::uint16_t w : words) bytes += {char(w & 0xFF), char(w >> 8)};
  return bytes;
}

TEST_F(LoadTest, AMetafileIsDrawnAtTenTenAtItsNaturalSize) {
  Load(TempFile("rectangle.wmf", RectangleWmf()));
  ASSERT_EQ(modal->messages.size(), 0u) << modal->messages[0].text;
  EXPECT_EQ(Form1->Image1->Width, 40);
  EXPECT_EQ(Form1->Image1->Height, 30);
  // GDI's rectangle leaves out its right and bottom edges: the outline runs
  // over columns 5..29 and rows 4..23, the fill inside it; the metafile
  // draws nothing else, so the rest keeps the window's face colour.
  Picture expected(675, 455, 0xFFF0F0F0);
  const QRect outline(QPoint(10 + 5, 10 + 4), QPoint(10 + 29, 10 + 23));
  for (int y = outline.top(); y <= outline.bottom(); ++y)
    for (int x = outline.left(); x <= outline.right(); ++x)
      expected.At(x, y) = outline.adjusted(1, 1, -1, -1).contains(x, y) ? 0xFFFF0000 : 0xFF0000FF;
  EXPECT_TRUE(SamePixels(Client(), expected));
}

// An EMF page of 12047 x 15591 pixels at 96 dpi (3.19 x 4.13 m), far over
// any raster picture's 2^26 pixels: the whole page red, and a blue box at
// device (20, 20)-(60, 40), which lands at (30, 30)-(70, 50) in the window.
std::string PosterEmf() {
  const std::vector<std::vector<std::uint32_t>> records = {
      {39, 24, 1, 0, 0x0000FF, 0},                                            // CREATEBRUSHINDIRECT 1: solid red
      {37, 12, 1},                                                            // SELECTOBJECT 1
      {37, 12, 0x80000008},                                                   // SELECTOBJECT NULL_PEN
      {86, 44, 0, 0, 0, 0, 4, 0, 12047, 15591u << 16 | 12047, 15591u << 16},  // POLYGON16, the page
      {39, 24, 2, 0, 0xFF0000, 0},                                            // CREATEBRUSHINDIRECT 2: solid blue
      {37, 12, 2},                                                            // SELECTOBJECT 2
      {86, 44, 0, 0, 0, 0, 4, 20u << 16 | 20, 20u << 16 | 60, 40u << 16 | 60, 40u << 16 | 20},  // POLYGON16
      {14, 20, 0, 16, 0},                                                                       // EOF
  };
  std::uint32_t total = 88;
  for (const auto& r : records) total += r[1];
  // iType, nSize, rclBounds, rclFrame (0.01 mm), " EMF", nVersion, nBytes,
  // nRecords, nHandles, nDescription, offDescription, nPalEntries, then a
  // 96-dpi reference device: 960 x 960 pixels over 254 x 254 mm.
  std::vector<std::uint32_t> words = {1,       88,    0, 0, 12046, 15590, 0, 0,   318744, 412512, 0x464D4520,
                                      0x10000, total, 9, 3, 0,     0,     0, 960, 960,    254,    254};
  for (const auto& r : records) words.insert(words.end(), r.begin(), r.end());
  std::string bytes;
  for (std::uint32_t w : words) bytes += {char(w), char(w >> 8), char(w >> 16), char(w >> 24)};
  return bytes;
}

// The window with the poster drawn: red over the client from (10, 10), the
// blue box, the window's face colour at the edges and under the panel.
Picture PosterInTheWindow(std::uint32_t box) {
  Picture expected(675, 455, 0xFFF0F0F0);
  for (int y = 10; y < 455; ++y)
    for (int x = 10; x < 675; ++x)
      if (!Panel.contains(x, y)) expected.At(x, y) = QRect(30, 30, 40, 20).contains(x, y) ? box : 0xFFFF0000;
  return expected;
}

// The picture takes the page's size and draws its top-left part; "Copy To",
// "Pick Image Color" and "Test" work on that area as on any other, on the
// window's pixels it covers.
TEST_F(LoadTest, ALargeMetafileTakesItsSizeAndTheOperationsWorkOnTheWindowsPart) {
  Load(TempFile("poster.emf", PosterEmf()));
  ASSERT_EQ(modal->messages.size(), 0u) << modal->messages[0].text;
  EXPECT_EQ(Form1->Image1->Width, 12047);
  EXPECT_EQ(Form1->Image1->Height, 15591);
  EXPECT_TRUE(SamePixels(Client(), PosterInTheWindow(0xFF0000FF)));
  // The copy lands 12062 pixels to the right, outside the window; the
  // selection's outline is taken off before it.
  Press(*Form1, mbLeft, 20, 20);
  Move(*Form1, 60, 60);
  Release(*Form1, mbLeft, 60, 60);
  Click(*Form1->btnCopy);
  EXPECT_TRUE(SamePixels(Client(), PosterInTheWindow(0xFF0000FF)));
  // Red only: the blue box turns black, the red stays.
  Form1->ckBoxRed->Checked = true;
  Form1->ckBoxGreen->Checked = false;
  Form1->ckBoxBlue->Checked = false;
  Click(*Form1->Button1);
  EXPECT_TRUE(SamePixels(Client(), PosterInTheWindow(0xFF000000)));
  // The mirror of a 12047-pixel area brings its far end into the window:
  // pixels beyond the client, which read as the window's face colour.
  Click(*Form1->btnTest);
  EXPECT_TRUE(AllPixels(Client(), 0xF0F0F0, {.area = {0, 0, 675, 455}}));
}

// An EMF whose drawing reaches above, left of and past its 48 x 48 frame,
// device (24, 24)-(71, 71) on a 96-dpi reference device, so device (d)
// lands at client (d - 14): a red box at device (0, 0)-(40, 30) and a blue
// bar at device (30, 80)-(420, 90), both with no pen.
std::string SpillingEmf() {
  const std::vector<std::vector<std::uint32_t>> records = {
      {37, 12, 0x80000008},                                       // SELECTOBJECT NULL_PEN
      {39, 24, 1, 0, 0x0000FF, 0},                                // CREATEBRUSHINDIRECT 1: red
      {37, 12, 1},                                                // SELECTOBJECT 1
      {86, 44, 0, 0, 0, 0, 4, 0, 40, 30u << 16 | 40, 30u << 16},  // POLYGON16
      {39, 24, 2, 0, 0xFF0000, 0},                                // CREATEBRUSHINDIRECT 2: blue
      {37, 12, 2},                                                // SELECTOBJECT 2
      {86, 44, 0, 0, 0, 0, 4, 80u << 16 | 30, 80u << 16 | 420, 90u << 16 | 420, 90u << 16 | 30},  // POLYGON16
      {14, 20, 0, 16, 0},                                                                         // EOF
  };
  std::uint32_t total = 88;
  for (const auto& r : records) total += r[1];
  // rclBounds (0, 0)-(419, 89) and rclFrame (635, 635)-(1905, 1905) in
  // 0.01 mm: device (24, 24)-(72, 72).
  std::vector<std::uint32_t> words = {1,       88,    0, 0, 419, 89, 635, 635, 1905, 1905, 0x464D4520,
                                      0x10000, total, 9, 3, 0,   0,  0,   960, 960,  254,  254};
  for (const auto& r : records) words.insert(words.end(), r.begin(), r.end());
  std::string bytes;
  for (std::uint32_t w : words) bytes += {char(w), char(w >> 8), char(w >> 16), char(w >> 24)};
  return bytes;
}

// Playback maps the frame onto the picture at (10, 10) and does not clip to
// it: the red box shows above and left of the picture from the client's
// top-left corner, (0, 0)-(26, 16), the rest of it cut by the client's
// edges; the blue bar runs right of the picture, (16, 66)-(406, 76), cut
// out by the panel from x 368. Loading, "Show Image" and "Form Refresh"
// draw the same.
TEST_F(LoadTest, AMetafileDrawsOutsideItsFrameOntoTheWindowAroundThePicture) {
  Picture expected(675, 455, 0xFFF0F0F0);
  for (int y = 0; y < 455; ++y)
    for (int x = 0; x < 675; ++x) {
      if (QRect(0, 0, 26, 16).contains(x, y)) expected.At(x, y) = 0xFFFF0000;
      if (QRect(16, 66, 390, 10).contains(x, y) && !Panel.contains(x, y)) expected.At(x, y) = 0xFF0000FF;
    }
  Load(TempFile("spilling.emf", SpillingEmf()));
  ASSERT_EQ(modal->messages.size(), 0u) << modal->messages[0].text;
  EXPECT_EQ(Form1->Image1->Width, 48);
  EXPECT_EQ(Form1->Image1->Height, 48);
  EXPECT_TRUE(SamePixels(Client(), expected)) << "loaded";
  Click(*Form1->btnShowImage);
  EXPECT_TRUE(SamePixels(Client(), expected)) << "Show Image";
  Click(*Form1->btnRefresh);
  EXPECT_TRUE(SamePixels(Client(), expected)) << "Form Refresh";
}

TEST_F(LoadTest, AFailedLoadShowsTheMessageAndChangesNothing) {
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {TempFile("notes.txt", "text"), "Unknown picture file extension (.txt)"},
      {TempFile("noextension", "text"), "Unknown picture file extension (.)"},
      {TempFile("short.bmp", "BM"), "Stream read error."},
      {TempFile("bad.bmp", "This is a text file and not a bitmap."), "Bitmap image is not valid."},
      {TempFile("short.ico", "\0\0"), "Stream read error."},
      {TempFile("bad.wmf", "This is a text file and not a metafile."), "Metafile is not valid."},
      {::testing::TempDir() + "missing.bmp", "Cannot open file " + ::testing::TempDir() + "missing.bmp."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    modal->messages.clear();
    const Picture before = Client();
    Load(c.path);
    ASSERT_EQ(modal->messages.size(), 1u);
    EXPECT_EQ(modal->messages[0].text, c.message);
    EXPECT_EQ(Form1->Image1->Width, 284);
    EXPECT_EQ(Form1->Image1->Height, 400);
    EXPECT_TRUE(SamePixels(Client(), before));
  }
}

TEST_F(LoadTest, AnEmptyBitmapDrawsNothingAndKeepsTheOldSize) {
  Load(TempFile("empty.bmp", ""));
  EXPECT_EQ(modal->messages.size(), 0u);
  EXPECT_EQ(Form1->Image1->Width, 284);
  EXPECT_EQ(Form1->Image1->Height, 400);
  EXPECT_TRUE(AllPixels(Client(), 0xF0F0F0, {.area = {0, 0, 675, 455}, .except = AreaOf(Panel)}));
}

TEST_F(LoadTest, AnEmptyJpegFailsOnItsFirstDrawing) {
  Load(TempFile("empty.jpg", ""));
  ASSERT_EQ(modal->messages.size(), 1u);
  EXPECT_EQ(modal->messages[0].text.rfind("JPEG error #", 0), 0u) << modal->messages[0].text;
  // Later drawings show what was decoded: nothing, and no second report.
  Click(*Form1->btnShowImage);
  EXPECT_EQ(modal->messages.size(), 1u);
}

// The real file dialog, with the user's side played by `user` once the
// dialog is up.
class RealDialogModalUi : public ScriptedModalUi {
 public:
  std::function<void(QFileDialog&)> user;
  bool ExecuteOpenDialog(TOpenDialog& dialog) override {
    QTimer::singleShot(0, [this] {
      if (auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) user(*shown);
    });
    return dialog.RunDialog();
  }
};

// A click that reaches the window while the dialog is closing waits in the
// queue: the program's handlers run one at a time, so it is handled after
// "Load" has finished, not in the middle of it.
TEST_F(LoadTest, AClickQueuedAsTheDialogClosesIsHandledAfterLoadReturns) {
  const auto bytes = test::ReadFileBytes(PIXBLOCK_SOURCE_DIR "/resources/builtin_picture.jpg");
  const std::string path = TempFile("queued.jpg", std::string(bytes.begin(), bytes.end()));
  auto real = std::make_unique<RealDialogModalUi>();
  RealDialogModalUi* ui = real.get();
  Application->SetModalUi(std::move(real));
  QWidget* test = Form1->btnTest->Widget();
  ui->user = [&](QFileDialog& dialog) {
    dialog.selectFile(QString::fromStdString(path));
    static_cast<QDialog&>(dialog).accept();  // QFileDialog hides its override
    // "Test" clicked just as the dialog went: press and release wait in the queue.
    const QPointF centre(test->width() / 2.0, test->height() / 2.0);
    const QPointF global = test->mapToGlobal(centre);
    QCoreApplication::postEvent(test, new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                      Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(test, new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                      Qt::NoButton, Qt::NoModifier));
  };
  const Picture& picture = BuiltInPicture();
  constexpr test::Comparison pictureArea{.area = {10, 10, 284, 400}, .dx = 10, .dy = 10};
  Form1->Load1->Click();
  // "Load" has drawn the new picture; the click has not been handled yet.
  EXPECT_TRUE(SamePixels(Client(), picture, pictureArea));
  ProcessEvents();
  // Now it has: the picture area is mirrored.
  EXPECT_TRUE(SamePixels(Client(), test::MirroredLeftToRight(picture), pictureArea))
      << "the queued click on \"Test\" was lost or ran inside \"Load\"";
}

// Closing the suggestion list must leave completion working on the next run.
TEST_F(LoadTest, TheNameFieldCompletesAgainWhenTheDialogOpensAgain) {
  auto real = std::make_unique<RealDialogModalUi>();
  RealDialogModalUi* ui = real.get();
  Application->SetModalUi(std::move(real));
  bool completes = false;
  ui->user = [&](QFileDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
    completes = field && field->completer() && field->completer()->widget() == field;
    dialog.reject();
  };
  Form1->Load1->Click();
  ASSERT_TRUE(completes) << "the first run's name field has no completer";
  completes = false;
  Form1->Load1->Click();
  EXPECT_TRUE(completes) << "the second run's name field lost its completer";
}

TEST_F(LoadTest, CancellingChangesNothing) {
  const Picture before = Client();
  modal->fileChoices = {std::nullopt};
  Form1->Load1->Click();
  EXPECT_EQ(modal->dialogsShown, 1);
  EXPECT_TRUE(modal->messages.empty());
  EXPECT_TRUE(SamePixels(Client(), before));
  EXPECT_EQ(Form1->Image1->Width, 284);
}

}  // namespace
}  // namespace pixblock::testing
