/*
 * Wraps a QPushButton for TButton and routes its clicked signal into TControl::Click, so the bound
 * OnClick runs guarded. TBitBtn first applies the base font, then puts the font's colour into the
 * button text palette.
 */
#include "platform/controls/button.h"

#include <QKeyEvent>
#include <QPushButton>

#include "platform/controls/palette.h"

namespace {
class ButtonWidget : public QPushButton {
 public:
  // Turned off so that, inside a dialog, taking the focus does not make this the default button.
  // Enter is handled below instead.
  ButtonWidget() { setAutoDefault(false); }

 protected:
  // Qt clicks a focused push button with Enter only inside dialogs.
  void keyPressEvent(QKeyEvent* event) override {
    // Both the main and keypad Enter keys click the button and are consumed. All other keys,
    // including space, get Qt's usual handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};
}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new ButtonWidget) {
  QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked, [this] { Click(); });
}

void TButton::ApplyFont() { Widget()->setFont(Font()->ToQFont()); }

void TButton::ApplyCaption() { static_cast<QPushButton*>(Widget())->setText(QString::fromStdString(Caption)); }

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::ApplyFont() {
  TButton::ApplyFont();
  QPalette palette = Widget()->palette();
  palette.setColor(QPalette::ButtonText, pixblock::ToQColor(Font()->Color));
  Widget()->setPalette(palette);
}
