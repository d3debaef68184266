#include "platform/forms/open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>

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
  // Each completer gets back the field it was let go of when the dialog
  // last closed (see below), before anything can ask it to complete.
  for (QLineEdit* field : dialog_->findChildren<QLineEdit*>())
    if (field->completer()) field->completer()->setWidget(field);
  if (!FileName.empty()) dialog_->selectFile(QString::fromStdString(FileName));
  const bool chosen = dialog_->exec() == QDialog::Accepted && !dialog_->selectedFiles().isEmpty();
  // Accepting a typed name with Return can leave the name field's suggestion
  // list open, where it would swallow the next click; and a directory
  // listing that arrives later makes the completer show it again. So each
  // list is closed and its completer let go of the field until the next
  // run. No events are run here: queued
  // input waits until the handler that opened the dialog has returned.
  for (QCompleter* completer : dialog_->findChildren<QCompleter*>()) {
    if (completer->popup()) completer->popup()->hide();
    completer->setWidget(nullptr);
  }
  if (!chosen) return false;
  FileName = dialog_->selectedFiles().constFirst().toStdString();
  return true;
}
