// TButton, a push button drawn by the system, and TBitBtn, one that paints
// its caption in its font's colour. A click comes from the mouse, from the
// space bar and from Enter while the button has the focus.
#pragma once

#include "platform/controls/control.h"

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* AOwner);

 protected:
  void ApplyFont() override;
  void ApplyCaption() override;
};

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* AOwner);

 protected:
  void ApplyFont() override;
};
