#include "platform/forms/form.h"

#include <QApplication>
#include <QExposeEvent>
#include <QFile>
#include <QFontMetrics>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <optional>

#include "platform/controls/event_guard.h"
#include "platform/core/exception.h"
#include "platform/core/mul_div.h"
#include "platform/forms/client_area.h"
#include "platform/forms/form_binder.h"
#include "platform/forms/form_description.h"
#include "platform/forms/menu.h"
#include "platform/forms/paint_cycle.h"

namespace pixblock {

// The classic frame around a client area: a 4-pixel sizing border on each
// side, a 19-pixel caption and a 19-pixel menu bar. The designed outer size
// less these is the client size the program was laid out for.
constexpr int FrameWidth = 2 * 4;
constexpr int FrameHeight = 2 * 4 + 19 + 19;

// Passes the window system's word on the form's window to the form: where
// the user or the window manager moved it, the parts it exposed, and each
// press of the user's (closed drop-downs are forgotten at the next one,
// after their exposure has come).
class FrameWatcher : public QObject {
 public:
  struct Listeners {
    std::function<void()> moved;
    std::function<void(const QRegion&)> exposed;
    std::function<void()> pressed;
  };

  FrameWatcher(QWidget* frame, Listeners listeners) : frame_(frame), listeners_(std::move(listeners)) {
    qApp->installEventFilter(this);
  }
  ~FrameWatcher() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Move && watched == frame_) {
      listeners_.moved();
    } else if (event->type() == QEvent::Expose && watched == frame_->windowHandle()) {
      QT_WARNING_PUSH
      QT_WARNING_DISABLE_DEPRECATED
      // Still filled in by Qt 6 for X11; without a compositor it is the
      // only word of which part of the window was uncovered.
      listeners_.exposed(static_cast<QExposeEvent*>(event)->region());
      QT_WARNING_POP
    } else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
      listeners_.pressed();
    }
    return false;
  }

 private:
  QWidget* frame_;
  Listeners listeners_;
};

namespace {

class DescriptionContext : public BindContext {
 public:
  explicit DescriptionContext(TForm& form) : form_(form) {}
  TComponent* FindComponent(const std::string& name) override { return form_.FindComponent(name); }
  std::vector<std::uint8_t> LoadEmbedded(const std::string& resource) override {
    QFile file(QString(":/pixblock/") + QString::fromStdString(resource));
    if (!file.open(QIODevice::ReadOnly)) throw BadPropertyValue("no such embedded resource");
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
  }

 private:
  TForm& form_;
};

}  // namespace
}  // namespace pixblock

using namespace pixblock;

TForm::TForm(TComponent* AOwner, const FormClass& formClass)
    : TWinControl(AOwner, nullptr),
      paint_(std::make_unique<PaintCycle>(PaintCycle::Hooks{
          .present = [this](const TRect& r) { client_->update(ToQRect(r)); },
          .schedule = [this] { client_->RequestPaint(); },
          .paint =
              [this] {
                RunGuarded([this] {
                  if (OnPaint) OnPaint(this);
                });
              },
      })),
      Canvas(&paint_->Canvas()),
      ClientWidth([this] { return client_->width(); }),
      ClientHeight([this] { return client_->height(); }),
      class_(formClass),
      frame_(std::make_unique<QWidget>()) {
  layout_ = new QVBoxLayout(frame_.get());
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  client_ = new ClientArea(this, &paint_->ClientSurface());
  layout_->addWidget(client_);
  client_->OnResized = [this](int w, int h) { ClientResized(w, h); };
  client_->OnPaintRequest = [this] { paint_->PaintPending(Color); };
}

TForm::~TForm() {
  // Components first: they detach from this form's widgets as they go.
  DestroyComponents();
}

QWidget* TForm::Widget() const { return frame_.get(); }
QWidget* TForm::ClientWidget() const { return client_; }

void TForm::Build() {
  QFile file(QString(":/pixblock/") +
             QString::fromUtf8(class_.descriptionResource.data(), static_cast<int>(class_.descriptionResource.size())));
  if (!file.open(QIODevice::ReadOnly))
    throw Exception("The form description " + std::string(class_.descriptionResource) + " is missing");
  const QByteArray text = file.readAll();
  BuildFromDescription(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void TForm::BuildFromDescription(std::string_view text) {
  loading_ = true;
  DescriptionContext context(*this);
  BindForm(*this, ParseFormDescription(text), class_, context);
  ApplyDescribedScaling();
  ResolveFonts(*this);
  SetUpFocusChain();
  reportedWidth_ = Width - FrameWidth;
  reportedHeight_ = Height - FrameHeight;
  ApplyBounds();
  loading_ = false;
}

void TForm::ApplyDescribedScaling() {
  const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
  if (dpi != pixelsPerInch_) Font()->Height = MulDiv(Font()->Height, dpi, pixelsPerInch_);
  // The line height of "0", which is what the layout was designed around.
  const int measured = QFontMetrics(Font()->ToQFont()).boundingRect("0").height();
  if (measured != textHeight_) ScaleBy(measured, textHeight_);
}

void TForm::ScaleBy(int M, int D) {
  // The window keeps its designed size; everything on it scales.
  for (TControl* child : Controls()) child->ScaleBy(M, D);
}

void TForm::ResolveFonts(TWinControl& container) {
  for (TControl* child : container.Controls()) {
    child->ResolveFont();
    if (auto* inner = dynamic_cast<TWinControl*>(child)) ResolveFonts(*inner);
  }
}

void TForm::SetUpFocusChain() {
  std::vector<QWidget*> chain;
  std::function<void(const TWinControl&)> walk = [&](const TWinControl& container) {
    std::vector<TControl*> ordered(container.Controls());
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TControl* a, const TControl* b) { return a->TabOrder < b->TabOrder; });
    for (TControl* child : ordered) {
      QWidget* w = child->Widget();
      if (!w) continue;
      if (w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
      if (auto* inner = dynamic_cast<TWinControl*>(child)) walk(*inner);
    }
  };
  walk(*this);
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
  if (!chain.empty()) chain.front()->setFocus();
}

void TForm::ApplyBounds() {
  const int menuHeight = layout_->menuBar() ? layout_->menuBar()->sizeHint().height() : 0;
  frame_->move(Left, Top);
  frame_->resize(std::max(0, Width - FrameWidth), std::max(0, Height - FrameHeight + menuHeight));
}

void TForm::ApplyCaption() { frame_->setWindowTitle(QString::fromStdString(Caption)); }

void TForm::ApplyFont() { client_->setFont(Font()->ToQFont()); }

bool TForm::SetProperty(std::string_view name, const PropertyValue& value, BindContext& context) {
  if (name == "Color") Color = ColorByName(IdentifierValue(value));
  else if (name == "PixelsPerInch") pixelsPerInch_ = std::max(1, IntValue(value));
  else if (name == "TextHeight") textHeight_ = std::max(1, IntValue(value));
  else if (name == "OldCreateOrder") BoolValue(value);  // creation order is always the new one here
  else if (name == "Menu") {
    auto* menu = dynamic_cast<TMainMenu*>(context.FindComponent(IdentifierValue(value)));
    if (!menu) throw BadPropertyValue("a main menu of this form was expected");
    AttachMenu(menu);
  } else return TWinControl::SetProperty(name, value, context);
  return true;
}

bool TForm::SetEvent(std::string_view name, const EventHandler& handler) {
  if (name == "OnPaint") BindHandler(OnPaint, handler);
  else if (name == "OnResize") BindHandler(OnResize, handler);
  else return TWinControl::SetEvent(name, handler);
  return true;
}

void TForm::AttachMenu(TMainMenu* menu) {
  menu_ = menu;
  layout_->setMenuBar(menu->Bar());
  // Drop-downs restore what they covered, as the classic desktop's did: the
  // exposure their closing causes repaints nothing.
  menu->OnDropDownClosed = [this](const QRect& r) { paint_->DropDownClosed(r); };
}

void TForm::Show() { ShowWithState(1); }

void TForm::ShowWithState(int showCmd) {
  if (!frameWatcher_) {
    frame_->winId();  // the native window exists from here on, for exposures
    frameWatcher_ = std::make_unique<FrameWatcher>(
        frame_.get(), FrameWatcher::Listeners{
                          .moved = [this] { FrameMoved(); },
                          .exposed = [this](const QRegion& region) { WindowExposed(region); },
                          .pressed = [this] { paint_->ForgetDropDowns(); },
                      });
  }
  Invalidate();
  if (showCmd == 3) frame_->showMaximized();
  else if (showCmd == 7) frame_->showMinimized();
  else frame_->show();
}

void TForm::Close() { frame_->close(); }

void TForm::Invalidate() {
  InvalidateRegion(QRegion(0, 0, std::max(client_->width(), 0), std::max(client_->height(), 0)));
}

void TForm::InvalidateRegion(const QRegion& region) { paint_->Invalidate(region); }

void TForm::Refresh() {
  Invalidate();
  paint_->PaintPending(Color);
}

void TForm::ClientResized(int width, int height) {
  paint_->Resize(width, height, Color);
  // The window's new size, taken as it is: it must not move the window.
  StoreBounds(TRect{Left, Top, Left + width + FrameWidth, Top + height + FrameHeight});
  if (loading_ || (width == reportedWidth_ && height == reportedHeight_)) return;
  reportedWidth_ = width;
  reportedHeight_ = height;
  RunGuarded([this] {
    if (OnResize) OnResize(this);
  });
}

void TForm::FrameMoved() {
  // Left and Top follow wherever the user or the window manager puts the
  // window; only setting them moves it.
  const QPoint place = frame_->pos();
  StoreBounds(TRect{place.x(), place.y(), place.x() + Width, place.y() + Height});
}

void TForm::ChildBoundsChanged(TControl* child, const TRect& old) {
  if (!child->Widget()) return;
  std::vector<TRect> children;
  for (TControl* shown : Controls())
    if (shown->Widget() && shown->Visible) children.push_back(shown->BoundsRect());
  paint_->SetChildren(children);
  const bool shown = child->Visible && std::find(Controls().begin(), Controls().end(), child) != Controls().end();
  paint_->ChildMoved(old, shown ? std::optional<TRect>(child->BoundsRect()) : std::nullopt);
}

void TForm::WindowExposed(const QRegion& region) {
  paint_->WindowExposed(region, frame_->mapToGlobal(QPoint(0, 0)), client_->pos());
}
