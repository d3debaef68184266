#include "mainwindow/main_window.h"

#include "mainwindow/panel_placement.h"
#include "picture/block_copy.h"
#include "picture/channel_filter.h"
#include "picture/mirror.h"
#include "picture/picture_display.h"
#include "picture/selection.h"

TForm1* Form1 = nullptr;

int StartX = 0, StartY = 0, EndX = 0, EndY = 0;
bool Tracking = false;
bool MovingPanel = false;
int GrabX = 0, GrabY = 0;

namespace {

using pixblock::Handler;
using pixblock::Member;

const pixblock::FormClass& Form1Class() {
  static const pixblock::FormClass formClass{
      "TForm1",
      "main_window.form",
      {
          Handler("FormMouseDown", &TForm1::FormMouseDown),
          Handler("FormMouseMove", &TForm1::FormMouseMove),
          Handler("FormMouseUp", &TForm1::FormMouseUp),
          Handler("btnClearClick", &TForm1::btnClearClick),
          Handler("btnCopyClick", &TForm1::btnCopyClick),
          Handler("Button1Click", &TForm1::Button1Click),
          Handler("btnShowImageClick", &TForm1::btnShowImageClick),
          Handler("FormPaint", &TForm1::FormPaint),
          Handler("Exit1Click", &TForm1::Exit1Click),
          Handler("Load1Click", &TForm1::Load1Click),
          Handler("GroupBox1MouseDown", &TForm1::GroupBox1MouseDown),
          Handler("GroupBox1MouseMove", &TForm1::GroupBox1MouseMove),
          Handler("GroupBox1MouseUp", &TForm1::GroupBox1MouseUp),
          Handler("btnRefreshClick", &TForm1::btnRefreshClick),
          Handler("FormResize", &TForm1::FormResize),
          Handler("btnTestClick", &TForm1::btnTestClick),
      },
      {
          Member("Image1", &TForm1::Image1),
          Member("MainMenu1", &TForm1::MainMenu1),
          Member("File1", &TForm1::File1),
          Member("Load1", &TForm1::Load1),
          Member("N1", &TForm1::N1),
          Member("Exit1", &TForm1::Exit1),
          Member("OpenDialog1", &TForm1::OpenDialog1),
          Member("GroupBox1", &TForm1::GroupBox1),
          Member("btnShowImage", &TForm1::btnShowImage),
          Member("Button1", &TForm1::Button1),
          Member("btnCopy", &TForm1::btnCopy),
          Member("btnClear", &TForm1::btnClear),
          Member("btnRefresh", &TForm1::btnRefresh),
          Member("ckBoxRed", &TForm1::ckBoxRed),
          Member("ckBoxGreen", &TForm1::ckBoxGreen),
          Member("ckBoxBlue", &TForm1::ckBoxBlue),
          Member("Bevel1", &TForm1::Bevel1),
          Member("Bevel2", &TForm1::Bevel2),
          Member("btnTest", &TForm1::btnTest),
      },
  };
  return formClass;
}

// The module's state in and out of the plain values the operations take.
pixblock::Selection CurrentSelection() { return {StartX, StartY, EndX, EndY, Tracking}; }

void Keep(const pixblock::Selection& selection) {
  StartX = selection.StartX;
  StartY = selection.StartY;
  EndX = selection.EndX;
  EndY = selection.EndY;
  Tracking = selection.Tracking;
}

pixblock::PanelGrab CurrentGrab() { return {MovingPanel, GrabX, GrabY}; }

void Keep(const pixblock::PanelGrab& grab) {
  MovingPanel = grab.MovingPanel;
  GrabX = grab.GrabX;
  GrabY = grab.GrabY;
}

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner, Form1Class()) {}

void TForm1::FormMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  Keep(pixblock::StartSelection(*Form1->Canvas, X, Y));
}

void TForm1::FormMouseMove(TObject*, TShiftState, int X, int Y) {
  Keep(pixblock::FollowPointer(*Form1->Canvas, CurrentSelection(), X, Y));
}

void TForm1::FormMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  Keep(pixblock::FinishSelection(*Form1->Canvas, CurrentSelection()));
}

void TForm1::btnClearClick(TObject*) { pixblock::ToggleOutline(*Form1->Canvas, CurrentSelection()); }

void TForm1::btnCopyClick(TObject*) {
  Keep(pixblock::CopyBlockBeside(*Form1->Canvas, CurrentSelection(), Image1->Width));
}

void TForm1::Button1Click(TObject*) {
  const TColor mask = pixblock::ChannelMask(ckBoxRed->Checked, ckBoxGreen->Checked, ckBoxBlue->Checked);
  pixblock::KeepChannels(*Form1->Canvas, Image1->Width, Image1->Height, mask);
}

void TForm1::btnShowImageClick(TObject*) { pixblock::DrawStoredPicture(*Form1->Canvas, *Image1->Picture); }

void TForm1::FormPaint(TObject*) { pixblock::DrawStoredPicture(*Form1->Canvas, *Image1->Picture); }

void TForm1::Exit1Click(TObject*) { Close(); }

void TForm1::Load1Click(TObject*) {
  if (!OpenDialog1->Execute()) return;
  pixblock::LoadStoredPicture(*Image1->Picture, OpenDialog1->FileName);
  Form1->Refresh();
  pixblock::DrawStoredPicture(*Form1->Canvas, *Image1->Picture);
}

void TForm1::GroupBox1MouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) { Keep(pixblock::GrabPanel(X, Y)); }

void TForm1::GroupBox1MouseMove(TObject*, TShiftState, int X, int Y) {
  pixblock::DragPanel(*GroupBox1, CurrentGrab(), X, Y);
}

void TForm1::GroupBox1MouseUp(TObject*, TMouseButton, TShiftState, int, int) {
  Keep(pixblock::DropPanel(CurrentGrab()));
}

void TForm1::btnRefreshClick(TObject*) { Form1->Refresh(); }

void TForm1::FormResize(TObject*) { pixblock::AnchorPanel(*GroupBox1, Form1->ClientWidth, Form1->ClientHeight); }

void TForm1::btnTestClick(TObject*) { pixblock::MirrorPictureArea(*Form1->Canvas, Image1->Width, Image1->Height); }
