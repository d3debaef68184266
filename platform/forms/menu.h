// TMainMenu and TMenuItem: a window's menu bar and its items. A caption of
// "-" is a separator line. The Qt menu bar is built once the description
// has been applied.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/component.h"

class QMenuBar;
class QMenu;
class QRect;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* AOwner);

  std::string Caption;
  TNotifyEvent OnClick;

  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }
  // Runs OnClick, guarded: the layer's entry point for a chosen item.
  void Click();

  bool SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                   pixblock::BindContext& context) override;
  bool SetEvent(std::string_view name, const pixblock::EventHandler& handler) override;

 private:
  std::vector<TMenuItem*> items_;
};

class TMainMenu : public TComponent {
 public:
  explicit TMainMenu(TComponent* AOwner);
  ~TMainMenu() override;

  void Add(TMenuItem* item) { items_.push_back(item); }
  const std::vector<TMenuItem*>& Items() const { return items_; }

  void Loaded() override;
  QMenuBar* Bar() const;
  // Called with each drop-down's screen rectangle as it closes.
  std::function<void(const QRect&)> OnDropDownClosed;

 private:
  void Fill(QMenu* menu, const TMenuItem& item);
  std::vector<TMenuItem*> items_;
  // A guarded link: the bar dies with the window it is placed on.
  struct BarLink;
  std::unique_ptr<BarLink> bar_;
};
