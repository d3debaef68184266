// TForm1: the main window. Its published members and handlers are bound by
// name from the form description; each handler hands the window's state and
// what it needs of the form to the operation that carries it out.
#pragma once

#include "platform/controls/bevel.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/group_box.h"
#include "platform/controls/image.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/open_dialog.h"

class TForm1 : public TForm {
 public:  // published
  TImage* Image1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Load1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TOpenDialog* OpenDialog1 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TButton* btnShowImage = nullptr;
  TButton* Button1 = nullptr;
  TButton* btnCopy = nullptr;
  TButton* btnClear = nullptr;
  TButton* btnRefresh = nullptr;
  TCheckBox* ckBoxRed = nullptr;
  TCheckBox* ckBoxGreen = nullptr;
  TCheckBox* ckBoxBlue = nullptr;
  TBevel* Bevel1 = nullptr;
  TBevel* Bevel2 = nullptr;
  TBitBtn* btnTest = nullptr;

  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void btnClearClick(TObject* Sender);
  void btnCopyClick(TObject* Sender);
  void Button1Click(TObject* Sender);
  void btnShowImageClick(TObject* Sender);
  void FormPaint(TObject* Sender);
  void Exit1Click(TObject* Sender);
  void Load1Click(TObject* Sender);
  void GroupBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void GroupBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void GroupBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void btnRefreshClick(TObject* Sender);
  void FormResize(TObject* Sender);
  void btnTestClick(TObject* Sender);

 public:
  explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;

// The window module's state, kept for the whole run: the selection's
// corners and drag flag, and the panel drag's flag and grab point.
extern int StartX, StartY, EndX, EndY;
extern bool Tracking;
extern bool MovingPanel;
extern int GrabX, GrabY;
