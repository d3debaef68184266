#include "platform/forms/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMessageBox>

namespace pixblock {

std::string MessageBoxClipboardText(const std::string& caption, const std::string& text) {
  const std::string rule = "---------------------------\n";
  return rule + caption + "\n" + rule + text + "\n" + rule + "OK   \n" + rule;
}

namespace {

// Qt copies a message box's text only on Windows; users expect it here too.
class CopyOnCtrlC : public QObject {
 public:
  CopyOnCtrlC(QWidget* box, std::string caption, std::string text)
      : box_(box), caption_(std::move(caption)), text_(std::move(text)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        QApplication::activeModalWidget() == box_) {
      QApplication::clipboard()->setText(QString::fromStdString(MessageBoxClipboardText(caption_, text_)));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* box_;
  std::string caption_, text_;
};

}  // namespace

void ShowErrorBox(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  // Watched application-wide: the key reaches the box's focused button first.
  CopyOnCtrlC copy(&box, caption, text);
  qApp->installEventFilter(&copy);
  box.exec();
  qApp->removeEventFilter(&copy);
}

}  // namespace pixblock
