// TForm: a top-level window with an optional menu bar and a client area
// that the program draws on through Canvas. The form keeps the frame, the
// menu and the building from the description; what needs painting and when
// is its paint cycle's (paint_cycle.h), which it tells of every change.
#pragma once

#include <memory>

#include "platform/controls/control.h"
#include "platform/forms/published.h"
#include "platform/graphics/canvas.h"

class TMainMenu;
class QRegion;
class QVBoxLayout;

namespace pixblock {
class ClientArea;
class FrameWatcher;
class PaintCycle;
}  // namespace pixblock

class TForm : public TWinControl {
 public:
  TForm(TComponent* AOwner, const pixblock::FormClass& formClass);
  ~TForm() override;

  // Creates the components from the form's description and lays them out.
  void Build();
  // The same from a description's text.
  void BuildFromDescription(std::string_view text);

 private:
  std::unique_ptr<pixblock::PaintCycle> paint_;

 public:
  TCanvas* const Canvas;
  ReadOnlyProperty<int> ClientWidth;
  ReadOnlyProperty<int> ClientHeight;
  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TColor Color = clBtnFace;

  // Repaints the whole client area at once, before returning.
  void Refresh();
  // Marks the client area, or a part of it, for painting later.
  void Invalidate();
  void InvalidateRegion(const QRegion& region);
  void Close();
  void Show();
  // 3 maximised, 7 minimised, anything else normal.
  void ShowWithState(int showCmd);

  QWidget* Widget() const override;
  QWidget* ClientWidget() const override;
  void ChildBoundsChanged(TControl* child, const TRect& old) override;
  void ScaleBy(int M, int D) override;

  bool SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                   pixblock::BindContext& context) override;
  bool SetEvent(std::string_view name, const pixblock::EventHandler& handler) override;

  // What the window system reported exposed, in the top-level window's
  // coordinates (menu bar included).
  void WindowExposed(const QRegion& region);

 protected:
  void ApplyBounds() override;
  void ApplyCaption() override;
  void ApplyFont() override;

 private:
  void ClientResized(int width, int height);
  void FrameMoved();
  void ApplyDescribedScaling();
  void SetUpFocusChain();
  void AttachMenu(TMainMenu* menu);
  void ResolveFonts(TWinControl& container);

  const pixblock::FormClass& class_;
  std::unique_ptr<QWidget> frame_;
  pixblock::ClientArea* client_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  std::unique_ptr<pixblock::FrameWatcher> frameWatcher_;
  TMainMenu* menu_ = nullptr;
  bool loading_ = false;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  // The client size OnResize last ran for.
  int reportedWidth_ = -1;
  int reportedHeight_ = -1;
};
