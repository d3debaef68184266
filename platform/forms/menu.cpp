#include "platform/forms/menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/controls/event_guard.h"

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

void TMenuItem::Click() {
  pixblock::RunGuarded([this] {
    if (OnClick) OnClick(this);
  });
}

bool TMenuItem::SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                            pixblock::BindContext& context) {
  if (name != "Caption") return TComponent::SetProperty(name, value, context);
  Caption = pixblock::StringValue(value);
  return true;
}

bool TMenuItem::SetEvent(std::string_view name, const pixblock::EventHandler& handler) {
  if (name != "OnClick") return TComponent::SetEvent(name, handler);
  pixblock::BindHandler(OnClick, handler);
  return true;
}

struct TMainMenu::BarLink {
  QPointer<QMenuBar> bar;
};

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), bar_(std::make_unique<BarLink>(BarLink{new QMenuBar})) {}

TMainMenu::~TMainMenu() { delete bar_->bar.data(); }

QMenuBar* TMainMenu::Bar() const { return bar_->bar; }

namespace {
// Captions are shown as written: "&" marks no accelerator here.
QString Plain(const std::string& caption) { return QString::fromStdString(caption).replace("&", "&&"); }
}  // namespace

void TMainMenu::Loaded() {
  for (TMenuItem* item : items_) {
    QMenu* menu = Bar()->addMenu(Plain(item->Caption));
    QObject::connect(menu, &QMenu::aboutToHide, [this, menu] {
      if (OnDropDownClosed) OnDropDownClosed(menu->geometry());
    });
    Fill(menu, *item);
  }
}

void TMainMenu::Fill(QMenu* menu, const TMenuItem& item) {
  for (TMenuItem* child : item.Items()) {
    if (child->Caption == "-") {
      menu->addSeparator();
    } else if (!child->Items().empty()) {
      Fill(menu->addMenu(Plain(child->Caption)), *child);
    } else {
      QAction* action = menu->addAction(Plain(child->Caption));
      QObject::connect(action, &QAction::triggered, [child] { child->Click(); });
    }
  }
}
