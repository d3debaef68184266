// TGroupBox: a captioned frame holding other controls; its own face takes
// mouse events.
#pragma once

#include "platform/controls/control.h"

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* AOwner);

 protected:
  void ApplyFont() override;
  void ApplyCaption() override;
};
