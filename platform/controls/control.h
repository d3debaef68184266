// TControl and TWinControl: components with a place on a parent. A windowed
// control is backed by one Qt widget, which it owns; a plain control (such as
// an image holder) has none.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/component.h"
#include "platform/controls/events.h"
#include "platform/controls/font.h"
#include "platform/core/property.h"
#include "platform/core/rect.h"

class QWidget;
class TWinControl;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  Property<int> Left{[this] { return bounds_.Left; },
                     [this](int v) { SetBounds(v, bounds_.Top, BoundsWidth(), BoundsHeight()); }};
  Property<int> Top{[this] { return bounds_.Top; },
                    [this](int v) { SetBounds(bounds_.Left, v, BoundsWidth(), BoundsHeight()); }};
  Property<int> Width{[this] { return BoundsWidth(); },
                      [this](int v) { SetBounds(bounds_.Left, bounds_.Top, v, BoundsHeight()); }};
  Property<int> Height{[this] { return BoundsHeight(); },
                       [this](int v) { SetBounds(bounds_.Left, bounds_.Top, BoundsWidth(), v); }};
  Property<bool> Visible{[this] { return visible_; }, [this](bool v) { SetVisible(v); }};
  Property<std::string> Caption{[this] { return caption_; }, [this](std::string v) { SetCaption(std::move(v)); }};

  TFont* Font() { return &font_; }
  bool ParentFont = true;
  int TabOrder = -1;

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnClick;

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  TRect BoundsRect() const { return bounds_; }
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

  // The layer's event entry points: each runs the bound handler, guarded.
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMove(TShiftState shift, int x, int y);
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Click();

  // Scales place, size and own font by M / D.
  virtual void ScaleBy(int M, int D);
  // Takes the parent's font when ParentFont is set, then shows the font.
  void ResolveFont();

  virtual QWidget* Widget() const { return nullptr; }

  bool SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                   pixblock::BindContext& context) override;
  bool SetEvent(std::string_view name, const pixblock::EventHandler& handler) override;

 protected:
  virtual void ApplyFont() {}
  virtual void ApplyCaption() {}
  virtual void ApplyBounds() {}
  void SetVisible(bool visible);
  void SetCaption(std::string caption);
  // Records a place and size that the widget already has, as when the
  // window system moved or resized it, without applying them again.
  void StoreBounds(const TRect& bounds) { bounds_ = bounds; }
  int BoundsWidth() const { return bounds_.Right - bounds_.Left; }
  int BoundsHeight() const { return bounds_.Bottom - bounds_.Top; }

 private:
  TWinControl* parent_ = nullptr;
  TRect bounds_{};
  bool visible_ = true;
  std::string caption_;
  TFont font_;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner, QWidget* widget);
  ~TWinControl() override;

  QWidget* Widget() const override;
  // Where the widgets of child controls live.
  virtual QWidget* ClientWidget() const { return Widget(); }

  const std::vector<TControl*>& Controls() const { return controls_; }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  // A child's place changed from `old`; windows that draw on themselves
  // repaint what the child uncovered.
  virtual void ChildBoundsChanged(TControl* child, const TRect& old);

  void ScaleBy(int M, int D) override;

 protected:
  void ApplyBounds() override;

 private:
  // A guarded link: Qt may destroy the widget with its parent first.
  struct WidgetLink;
  std::unique_ptr<WidgetLink> widget_;
  std::vector<TControl*> controls_;
};
