/*
 * Implements the placement, visibility, font and event plumbing shared by all controls, plus the
 * widget parenting of windowed ones. SetParent keeps the parent link in step by calling the
 * parent's InsertControl and RemoveControl. Those two reparent the Qt widget and report the change
 * through ChildBoundsChanged. Bounds are stored as a rectangle and pushed to the widget only when
 * they change. The mouse and click entry points run their handlers through RunGuarded.
 */
#include "platform/controls/control.h"

#include <QPointer>
#include <QWidget>
#include <algorithm>

#include "platform/controls/event_guard.h"
#include "platform/core/mul_div.h"
#include "platform/core/saturating.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

// Detaches from the parent so that its control list keeps no dangling pointer.
TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  // Returning early on the same parent stops the control from being listed twice.
  if (parent_ == parent) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) parent_->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  const TRect old = bounds_;
  // Width and height become right and bottom edges. Left 10 with width 100 gives Right 110.
  bounds_ = TRect{ALeft, ATop, pixblock::SaturatingAdd(ALeft, AWidth), pixblock::SaturatingAdd(ATop, AHeight)};
  // Unchanged bounds skip both the widget update and the notice to the parent.
  if (old == bounds_) return;
  ApplyBounds();
  // The parent receives the old rectangle so it can repaint what was uncovered.
  if (parent_) parent_->ChildBoundsChanged(this, old);
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  if (Widget()) Widget()->setVisible(visible);
  // Showing or hiding changes what the parent shows, so the parent is told, with the current
  // bounds.
  if (parent_) parent_->ChildBoundsChanged(this, bounds_);
}

void TControl::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  ApplyCaption();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // RunGuarded calls the lambda before returning, so capturing by reference is enough. An unbound
  // handler does nothing.
  pixblock::RunGuarded([&] {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
  });
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  pixblock::RunGuarded([&] {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
  });
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  pixblock::RunGuarded([&] {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
  });
}

void TControl::Click() {
  pixblock::RunGuarded([&] {
    if (OnClick) OnClick(this);
  });
}

// Edges are scaled instead of sizes, so two controls that share an edge still share it after
// scaling.
void TControl::ScaleBy(int M, int D) {
  using pixblock::MulDiv;
  const int left = MulDiv(bounds_.Left, M, D), top = MulDiv(bounds_.Top, M, D);
  const int right = MulDiv(bounds_.Right, M, D), bottom = MulDiv(bounds_.Bottom, M, D);
  SetBounds(left, top, right - left, bottom - top);
  // A font inherited from the parent is not scaled here, because ResolveFont copies the parent's
  // font.
  if (!ParentFont) font_.Height = MulDiv(font_.Height, M, D);
}

void TControl::ResolveFont() {
  // Without a parent, the control's own font is kept even when ParentFont is set.
  if (ParentFont && parent_) font_ = *parent_->Font();
  ApplyFont();
}

bool TControl::SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                           pixblock::BindContext& context) {
  using namespace pixblock;
  if (name == "Left") Left = IntValue(value);
  else if (name == "Top") Top = IntValue(value);
  else if (name == "Width") Width = IntValue(value);
  else if (name == "Height") Height = IntValue(value);
  else if (name == "Visible") Visible = BoolValue(value);
  else if (name == "Caption") Caption = StringValue(value);
  else if (name == "ParentFont") ParentFont = BoolValue(value);
  else if (name == "TabOrder") TabOrder = IntValue(value);
  else if (name.starts_with("Font.")) {
    // Setting any part of the font makes it the control's own, as designers expect.
    if (!font_.SetProperty(name.substr(5), value)) return false;
    // Reached only when TFont accepted the name. An unknown Font name returns false and leaves
    // ParentFont unchanged.
    ParentFont = false;
  } else return TComponent::SetProperty(name, value, context);
  return true;
}

bool TControl::SetEvent(std::string_view name, const pixblock::EventHandler& handler) {
  // A handler of the wrong kind makes BindHandler throw BadPropertyValue instead of returning
  // false.
  if (name == "OnMouseDown") pixblock::BindHandler(OnMouseDown, handler);
  else if (name == "OnMouseMove") pixblock::BindHandler(OnMouseMove, handler);
  else if (name == "OnMouseUp") pixblock::BindHandler(OnMouseUp, handler);
  else if (name == "OnClick") pixblock::BindHandler(OnClick, handler);
  else return TComponent::SetEvent(name, handler);
  return true;
}

// QPointer turns null when Qt deletes the widget, so Widget() then returns nullptr instead of a
// dangling pointer.
struct TWinControl::WidgetLink {
  QPointer<QWidget> widget;
};

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget)
    : TControl(AOwner), widget_(std::make_unique<WidgetLink>(WidgetLink{widget})) {}

TWinControl::~TWinControl() {
  // Iterates a copy of the list, because each SetParent(nullptr) calls RemoveControl, which erases
  // from controls_.
  for (TControl* child : std::vector<TControl*>(controls_)) child->SetParent(nullptr);
  // data() is null if Qt already destroyed the widget, and deleting null has no effect.
  delete widget_->widget.data();
}

QWidget* TWinControl::Widget() const { return widget_->widget; }

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  // A plain control has no widget and is only recorded in the list.
  if (QWidget* w = control->Widget()) {
    w->setParent(ClientWidget());
    const TRect r = control->BoundsRect();
    w->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    w->setVisible(control->Visible);
  }
  // The parent is also told about controls without widgets, using their current rectangle.
  ChildBoundsChanged(control, control->BoundsRect());
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  // Only a widget still parented to this client is hidden and unparented. A widget that Qt has
  // moved elsewhere is left alone.
  if (QWidget* w = control->Widget(); w && w->parentWidget() == ClientWidget()) {
    w->hide();
    w->setParent(nullptr);
  }
  ChildBoundsChanged(control, control->BoundsRect());
}

void TWinControl::ChildBoundsChanged(TControl*, const TRect&) {}

void TWinControl::ApplyBounds() {
  // A widget with no parent is not repositioned here. Only child widgets take their bounds from
  // this call.
  if (Widget() && Widget()->parentWidget()) {
    const TRect r = BoundsRect();
    Widget()->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
}

void TWinControl::ScaleBy(int M, int D) {
  TControl::ScaleBy(M, D);
  // Children are scaled after this control's own bounds, and each one recurses through its own
  // ScaleBy.
  for (TControl* child : controls_) child->ScaleBy(M, D);
}
