// TCheckBox: a box the user ticks; its state is read when needed.
#pragma once

#include "platform/controls/control.h"

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(TComponent* AOwner);

  Property<bool> Checked;

  bool SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                   pixblock::BindContext& context) override;

 protected:
  void ApplyFont() override;
  void ApplyCaption() override;
};
