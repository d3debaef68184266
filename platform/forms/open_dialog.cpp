#include "platform/forms/open_dialog.h"

#include <QFileDialog>

#include "platform/forms/application.h"

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

TOpenDialog::~TOpenDialog() { delete dialog_.data(); }

bool TOpenDialog::Execute() { return Application->Modal().ExecuteOpenDialog(*this); }

bool TOpenDialog::RunDialog() {
  if (!dialog_) {
    dialog_ = new QFileDialog;
    // Qt's own dialog: it accepts a typed name that does not exist, and
    // shows every file, as this dialog must.
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setWindowModality(Qt::ApplicationModal);
  }
  if (!FileName.empty()) dialog_->selectFile(QString::fromStdString(FileName));
  if (dialog_->exec() != QDialog::Accepted || dialog_->selectedFiles().isEmpty()) return false;
  FileName = dialog_->selectedFiles().constFirst().toStdString();
  return true;
}
