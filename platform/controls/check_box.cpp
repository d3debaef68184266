/*
 * Backs TCheckBox with a QCheckBox. The Checked property reads and writes the widget's state
 * directly, so no separate copy is kept. A user click runs the guarded OnClick, and the font's
 * colour goes into the window-text role that colours the label.
 */
#include "platform/controls/check_box.h"

#include <QCheckBox>

#include "platform/controls/palette.h"

namespace {
QCheckBox* Box(QWidget* w) { return static_cast<QCheckBox*>(w); }
}  // namespace

TCheckBox::TCheckBox(TComponent* AOwner)
    : TWinControl(AOwner, new QCheckBox),
      Checked([this] { return Box(Widget())->isChecked(); }, [this](bool v) { Box(Widget())->setChecked(v); }) {
  // Qt emits clicked only for user interaction and not for setChecked, so setting Checked from
  // code never runs OnClick.
  QObject::connect(Box(Widget()), &QCheckBox::clicked, [this] { Click(); });
}

bool TCheckBox::SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                            pixblock::BindContext& context) {
  if (name == "Checked") {
    // Assigning through the property writes straight into the widget.
    Checked = pixblock::BoolValue(value);
    return true;
  }
  return TWinControl::SetProperty(name, value, context);
}

void TCheckBox::ApplyFont() {
  Widget()->setFont(Font()->ToQFont());
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::WindowText, pixblock::ToQColor(Font()->Color));
  Widget()->setPalette(palette);
}

void TCheckBox::ApplyCaption() { Box(Widget())->setText(QString::fromStdString(Caption)); }
