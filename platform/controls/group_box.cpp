#include "platform/controls/group_box.h"

#include <QGroupBox>
#include <memory>

#include "platform/controls/palette.h"
#include "platform/controls/pointer_widget.h"

namespace {
class GroupBoxWidget : public pixblock::PointerWidget<QGroupBox> {
 public:
  explicit GroupBoxWidget(TWinControl* control) : PointerWidget(control) {
    // Opaque: the window's pixels behind the panel are never shown through it.
    setAutoFillBackground(true);
  }
};
}  // namespace

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner, new GroupBoxWidget(this)) {}

void TGroupBox::ApplyFont() {
  auto* box = static_cast<QGroupBox*>(Widget());
  box->setFont(Font()->ToQFont());
  QPalette palette = box->palette();
  // The caption takes the font's colour; children keep their own.
  palette.setColor(QPalette::WindowText, pixblock::ToQColor(Font()->Color));
  palette.setColor(QPalette::Text, pixblock::ToQColor(Font()->Color));
  box->setPalette(palette);
}

void TGroupBox::ApplyCaption() { static_cast<QGroupBox*>(Widget())->setTitle(QString::fromStdString(Caption)); }
