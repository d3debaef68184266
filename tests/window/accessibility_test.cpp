// The main window for users without a mouse: what assistive technology is
// told about each control (its caption as the accessible name, its role,
// its checked state), and that Tab, Shift+Tab and Space walk and work the
// panel as a keyboard user expects.
#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <string>
#include <vector>

#include "platform/forms/testing/input_injection.h"
#include "tests/window/window_fixture.h"

namespace pixblock::testing {
namespace {

QAccessibleInterface* Accessible(const TControl* control) {
  return QAccessible::queryAccessibleInterface(control->Widget());
}

class AccessibilityTest : public MainWindowTest {
 protected:
  // The panel's controls in tab order.
  std::vector<TControl*> TabOrder() const {
    return {Form1->btnShowImage, Form1->Button1,    Form1->btnCopy,   Form1->btnClear, Form1->btnRefresh,
            Form1->ckBoxRed,     Form1->ckBoxGreen, Form1->ckBoxBlue, Form1->btnTest};
  }
  static std::string FocusedName() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return "(nothing)";
    return QAccessible::queryAccessibleInterface(focused)->text(QAccessible::Name).toStdString();
  }
};

TEST_F(AccessibilityTest, EveryControlExposesItsCaptionAndRole) {
  struct Case {
    TControl* control;
    const char* name;
    QAccessible::Role role;
  };
  const Case cases[] = {
      {Form1->GroupBox1, "Functions", QAccessible::Grouping},
      {Form1->btnCopy, "Copy To", QAccessible::Button},
      {Form1->btnShowImage, "Show Image", QAccessible::Button},
      {Form1->btnRefresh, "Form Refresh", QAccessible::Button},
      {Form1->btnClear, "Clear Rectangle", QAccessible::Button},
      {Form1->ckBoxRed, "Red", QAccessible::CheckBox},
      {Form1->ckBoxGreen, "Green", QAccessible::CheckBox},
      {Form1->ckBoxBlue, "Blue", QAccessible::CheckBox},
      {Form1->Button1, "Pick Image Color", QAccessible::Button},
      {Form1->btnTest, "Test", QAccessible::Button},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* accessible = Accessible(c.control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), c.name);
    EXPECT_EQ(accessible->role(), c.role);
    EXPECT_FALSE(accessible->state().invisible);
  }
  // Each control sits inside the panel in the accessibility tree, as on screen.
  EXPECT_EQ(Accessible(Form1->btnTest)->parent()->object(), Form1->GroupBox1->Widget());
}

TEST_F(AccessibilityTest, WindowAndMenuAreNamedAsShown) {
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1->Widget());
  EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Selecting block part of image");

  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Form1->Widget()->findChild<QMenuBar*>());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::MenuBar);
  ASSERT_EQ(bar->childCount(), 1);
  EXPECT_EQ(bar->child(0)->role(), QAccessible::MenuItem);
  EXPECT_EQ(bar->child(0)->text(QAccessible::Name).toStdString(), "File");
}

TEST_F(AccessibilityTest, CheckedStateIsReportedAsTheBoxChanges) {
  QAccessibleInterface* green = Accessible(Form1->ckBoxGreen);
  EXPECT_FALSE(green->state().checked);
  Form1->ckBoxGreen->Checked = true;
  EXPECT_TRUE(green->state().checked);
  EXPECT_TRUE(green->state().checkable);
}

TEST_F(AccessibilityTest, TabAndShiftTabWalkThePanelInTabOrder) {
  Activate(*Form1);
  const std::vector<TControl*> order = TabOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(QApplication::focusWidget(), order[i]->Widget()) << "forward step " << i << ", at " << FocusedName();
    Key(Qt::Key_Tab);
  }
  // Past the last control the walk comes round to the first again.
  EXPECT_EQ(QApplication::focusWidget(), order.front()->Widget()) << "wrapped to " << FocusedName();
  for (std::size_t i = order.size(); i-- > 0;) {
    Key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), order[i]->Widget()) << "backward step " << i << ", at " << FocusedName();
  }
}

TEST_F(AccessibilityTest, SpaceTogglesTheFocusedCheckBoxAndNoOther) {
  Activate(*Form1);
  Form1->ckBoxGreen->Widget()->setFocus();
  Key(Qt::Key_Space);
  EXPECT_TRUE(Form1->ckBoxGreen->Checked);
  EXPECT_FALSE(Form1->ckBoxRed->Checked);
  EXPECT_FALSE(Form1->ckBoxBlue->Checked);
  Key(Qt::Key_Space);
  EXPECT_FALSE(Form1->ckBoxGreen->Checked);
}

}  // namespace
}  // namespace pixblock::testing
