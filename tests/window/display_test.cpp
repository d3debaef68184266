// Start-up, picture display, "Show Image", "Form Refresh", exposure, the
// error box and the form description's errors, on the real main window.
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <fstream>

#include "platform/forms/application.h"
#include "platform/forms/testing/input_injection.h"
#include "platform/graphics/surface.h"
#include "tests/window/window_fixture.h"

namespace pixblock::testing {
namespace {

constexpr std::uint32_t BtnFace = 0xF0F0F0;
const Area PictureArea{10, 10, 284, 400};
const Area Panel{368, 64, 177, 241};
// The picture at (10, 10) of the client area.
constexpr test::Comparison AtTenTen(const Area& area) { return {.area = area, .dx = 10, .dy = 10}; }
constexpr test::Comparison Over(const Area& area, const Area& except = {}) { return {.area = area, .except = except}; }

class DisplayTest : public MainWindowTest {
 protected:
  // Draws black over a strip that crosses the picture and the background.
  void Scribble() {
    Form1->Canvas->Pen->Mode = pmCopy;
    Form1->Canvas->Brush->Color = clBlack;
    Form1->Canvas->FillRect(Rect(100, 300, 360, 440));
  }
};

TEST_F(DisplayTest, StartsWithThePictureAtTenTenOnTheWindowColour) {
  EXPECT_EQ(Form1->Widget()->windowTitle().toStdString(), "Selecting block part of image");
  EXPECT_EQ(Form1->ClientWidth, 675);
  EXPECT_EQ(Form1->ClientHeight, 455);
  EXPECT_EQ(Form1->Image1->Width, 284);
  EXPECT_EQ(Form1->Image1->Height, 400);
  const Picture client = Client();
  EXPECT_TRUE(SamePixels(client, BuiltInPicture(), AtTenTen(PictureArea)));
  EXPECT_TRUE(AllPixels(client, BtnFace, Over({0, 0, 675, 10})));
  EXPECT_TRUE(AllPixels(client, BtnFace, Over({294, 0, 675 - 294, 455}, Panel)));
  EXPECT_TRUE(AllPixels(client, BtnFace, Over({0, 410, 294, 45})));
}

TEST_F(DisplayTest, PanelHoldsItsControlsAtTheirDesignedPlaces) {
  struct Case {
    TControl* control;
    TRect bounds;
    const char* caption;
  };
  const Case cases[] = {
      {Form1->GroupBox1, Rect(368, 64, 545, 305), "Functions"},
      {Form1->btnCopy, Rect(8, 24, 169, 49), "Copy To"},
      {Form1->btnShowImage, Rect(8, 53, 169, 78), "Show Image"},
      {Form1->btnRefresh, Rect(8, 82, 169, 107), "Form Refresh"},
      {Form1->btnClear, Rect(8, 112, 169, 137), "Clear Rectangle"},
      {Form1->ckBoxRed, Rect(8, 149, 57, 166), "Red"},
      {Form1->ckBoxGreen, Rect(59, 149, 116, 166), "Green"},
      {Form1->ckBoxBlue, Rect(121, 149, 170, 166), "Blue"},
      {Form1->Button1, Rect(8, 173, 169, 198), "Pick Image Color"},
      {Form1->btnTest, Rect(88, 208, 169, 233), "Test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(c.control->BoundsRect(), c.bounds);
    EXPECT_EQ(std::string(c.control->Caption), c.caption);
    const QRect g = c.control->Widget()->geometry();
    EXPECT_EQ(ToTRect(g), c.bounds);
  }
  EXPECT_FALSE(Form1->ckBoxRed->Checked);
  EXPECT_FALSE(Form1->ckBoxGreen->Checked);
  EXPECT_FALSE(Form1->ckBoxBlue->Checked);
}

TEST_F(DisplayTest, FontsFollowTheDescription) {
  struct Case {
    TControl* control;
    TColor color;
  };
  const Case cases[] = {{Form1->GroupBox1, clPurple}, {Form1->btnCopy, clPurple},  {Form1->btnTest, clPurple},
                        {Form1->ckBoxRed, clRed},     {Form1->ckBoxGreen, clTeal}, {Form1->ckBoxBlue, clBlue}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control->Caption));
    const QFont font = c.control->Widget()->font();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_EQ(c.control->Font()->Name, "Arial");
    EXPECT_EQ(c.control->Font()->Color, c.color);
  }
  // The self-drawn button shows its font's colour; the plain ones the system's.
  EXPECT_EQ(Form1->btnTest->Widget()->palette().color(QPalette::ButtonText), QColor(0x80, 0, 0x80));
  EXPECT_EQ(Form1->btnCopy->Widget()->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

TEST_F(DisplayTest, FocusStartsOnShowImageAndTabFollowsTheTabOrder) {
  Activate(*Form1);
  const std::vector<TControl*> order = {Form1->btnShowImage, Form1->Button1,    Form1->btnCopy,
                                        Form1->btnClear,     Form1->btnRefresh, Form1->ckBoxRed,
                                        Form1->ckBoxGreen,   Form1->ckBoxBlue,  Form1->btnTest};
  EXPECT_TRUE(Form1->btnShowImage->Widget()->hasFocus());
  for (std::size_t i = 0; i + 1 < order.size(); ++i)
    EXPECT_EQ(order[i]->Widget()->nextInFocusChain(), order[i + 1]->Widget()) << i;
}

TEST_F(DisplayTest, ShowImageRestoresThePictureAreaAndLeavesTheRest) {
  Scribble();
  Click(*Form1->btnShowImage);
  const Picture client = Client();
  EXPECT_TRUE(SamePixels(client, BuiltInPicture(), AtTenTen(PictureArea)));
  EXPECT_TRUE(AllPixels(client, 0x000000, Over({294, 300, 66, 140})));
  EXPECT_TRUE(AllPixels(client, 0x000000, Over({100, 410, 194, 30})));
}

TEST_F(DisplayTest, EnterAndSpaceClickTheFocusedButton) {
  Activate(*Form1);
  for (int key : {Qt::Key_Return, Qt::Key_Space}) {
    Scribble();
    Key(key);
    EXPECT_TRUE(SamePixels(Client(), BuiltInPicture(), AtTenTen(PictureArea))) << key;
  }
}

TEST_F(DisplayTest, FormRefreshLeavesOnlyTheWindowColourAndThePicture) {
  Scribble();
  Click(*Form1->btnRefresh);
  const Picture client = Client();
  EXPECT_TRUE(SamePixels(client, BuiltInPicture(), AtTenTen(PictureArea)));
  // Left out: the rectangle that bounds both the picture and the panel.
  const Area pictureAndPanel{PictureArea.x, PictureArea.y, Panel.x + Panel.width - PictureArea.x, PictureArea.height};
  EXPECT_TRUE(AllPixels(client, BtnFace, Over(client.Whole(), pictureAndPanel)));
}

TEST_F(DisplayTest, UncoveringRepaintsJustThatPart) {
  Scribble();
  Expose(*Form1, Rect(150, 320, 330, 380));
  const Picture client = Client();
  // Inside the exposed part: the picture and the window colour again.
  EXPECT_TRUE(SamePixels(client, BuiltInPicture(), AtTenTen({150, 320, 144, 60})));
  EXPECT_TRUE(AllPixels(client, BtnFace, Over({294, 320, 36, 60})));
  // Around it, the scribble stays.
  EXPECT_TRUE(AllPixels(client, 0x000000, Over({100, 300, 50, 140})));
  EXPECT_TRUE(AllPixels(client, 0x000000, Over({330, 300, 30, 140})));
  EXPECT_TRUE(AllPixels(client, 0x000000, Over({150, 380, 180, 60})));
}

TEST_F(DisplayTest, AnErrorInAHandlerShowsOneBoxAndTheWindowGoesOn) {
  const std::string bad = ::testing::TempDir() + "not_a_bitmap.bmp";
  std::ofstream(bad) << "This is a text file, not a bitmap at all.";
  modal->fileChoices = {bad};
  Form1->Load1->Click();
  ASSERT_EQ(modal->messages.size(), 1u);
  EXPECT_EQ(modal->messages[0].text, "Bitmap image is not valid.");
  // Captioned with the program file's name, here the test's own.
  EXPECT_EQ(modal->messages[0].caption, "window_test");
  // The next event is handled as usual.
  Scribble();
  Click(*Form1->btnShowImage);
  EXPECT_TRUE(SamePixels(Client(), BuiltInPicture(), AtTenTen(PictureArea)));
}

// Left and Top follow the window wherever the window system puts it, and a
// change of size never moves it back to the designed place.
TEST_F(DisplayTest, PlaceFollowsTheWindowAndAResizeKeepsIt) {
  EXPECT_EQ(Form1->Left, 192);
  EXPECT_EQ(Form1->Top, 114);
  Form1->Widget()->move(500, 400);  // as the user's drag through a window manager does
  ProcessEvents();
  EXPECT_EQ(Form1->Left, 500);
  EXPECT_EQ(Form1->Top, 400);
  ResizeClient(*Form1, 600, 380);
  EXPECT_EQ(Form1->Widget()->pos(), QPoint(500, 400));
  EXPECT_EQ(Form1->Left, 500);
  EXPECT_EQ(Form1->Top, 400);
  EXPECT_EQ(Form1->ClientWidth, 600);
}

TEST_F(DisplayTest, ExitClosesTheWindow) {
  ASSERT_TRUE(Form1->Widget()->isVisible());
  Form1->Exit1->Click();
  EXPECT_FALSE(Form1->Widget()->isVisible());
}

struct DescriptionCase {
  const char* name;
  std::string from, to;  // a replacement in the real description
  std::string message;   // what the start-up error must say
};

void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class DescriptionErrorTest : public ::testing::TestWithParam<DescriptionCase> {};

std::string RealDescription() {
  QFile file(":/pixblock/main_window.form");
  file.open(QIODevice::ReadOnly);
  return file.readAll().toStdString();
}

TEST_P(DescriptionErrorTest, NamesTheLineAndTheWord) {
  const DescriptionCase& c = GetParam();
  std::string text = RealDescription();
  const auto at = text.find(c.from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, c.from.size(), c.to);
  auto form = std::make_unique<TForm1>(Application);
  Form1 = form.get();
  try {
    form->BuildFromDescription(text);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), c.message);
  }
  Form1 = nullptr;
}

// A window font that measures other than 13 pixels a line scales the
// layout, but the picture holder keeps its picture's size, so the picture
// area of the operations stays the picture's.
TEST(ScaledLayout, ImageKeepsThePicturesSizeAndTheOperationsItsArea) {
  std::string text = RealDescription();
  const std::string designed = "Font.Height = -11\n  Font.Name = \"MS Sans Serif\"";
  const auto at = text.find(designed);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, designed.size(), "Font.Height = -22\n  Font.Name = \"MS Sans Serif\"");
  auto form = std::make_unique<TForm1>(Application);
  Form1 = form.get();
  form->BuildFromDescription(text);
  form->Show();
  ProcessEvents();
  EXPECT_GT(form->GroupBox1->Width, 177) << "the layout was not scaled";
  EXPECT_GT(form->Image1->Left, 16) << "the picture holder's place was not scaled";
  EXPECT_EQ(form->Image1->Width, 284);
  EXPECT_EQ(form->Image1->Height, 400);
  // "Pick Image Color" with no box ticked blackens exactly the picture area.
  form->Button1->Click();
  const auto pixel = [&](int x, int y) { return static_cast<TColor>(form->Canvas->Pixels[x][y]); };
  EXPECT_EQ(pixel(10, 10), clBlack);
  EXPECT_EQ(pixel(293, 409), clBlack);
  EXPECT_EQ(pixel(294, 409), clBtnFace);
  EXPECT_EQ(pixel(293, 410), clBtnFace);
  Form1 = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Form, DescriptionErrorTest,
    ::testing::Values(
        DescriptionCase{"UnknownHandler", "OnClick = btnTestClick", "OnClick = btnTestClack",
                        "Form description, line 159: unknown handler 'btnTestClack'"},
        DescriptionCase{"UnknownClass", "btnTest: TBitBtn", "btnTest: TFancyButton",
                        "Form description, line 152: unknown class 'TFancyButton'"},
        DescriptionCase{"UnknownProperty", "Shape = bsBottomLine", "Shap = bsBottomLine",
                        "Form description, line 56: unknown property 'Shap'"},
        DescriptionCase{"UnknownValue", "Color = clBtnFace", "Color = clNoSuchColour",
                        "Form description, line 8: bad value for Color (unknown colour): 'clNoSuchColour'"},
        DescriptionCase{"MissingMember", "btnTest: TBitBtn", "btnTast: TBitBtn",
                        "Form description, line 2: published member missing from the description: 'btnTest'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pixblock::testing
