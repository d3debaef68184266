#include "platform/forms/open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>

#include "platform/forms/application.h"

struct TOpenDialog::DialogLink {
  QPointer<QFileDialog> dialog;
};

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner), dialog_(std::make_unique<DialogLink>()) {}

TOpenDialog::~TOpenDialog() { delete dialog_->dialog.data(); }

bool TOpenDialog::Execute() { return Application->Modal().ExecuteOpenDialog(*this); }

bool TOpenDialog::RunDialog() {
  QPointer<QFileDialog>& dialog = dialog_->dialog;
  if (!dialog) {
    dialog = new QFileDialog;
    // Qt's own dialog: it accepts a typed name that does not exist, and
    // shows every file, as this dialog must.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setWindowModality(Qt::ApplicationModal);
  }
  // Each completer gets back the field it was let go of when the dialog
  // last closed (see below), before anything can ask it to complete.
  for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
    if (field->completer()) field->completer()->setWidget(field);
  if (!FileName.empty()) dialog->selectFile(QString::fromStdString(FileName));
  const bool chosen = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  // Accepting a typed name with Return can leave the name field's suggestion
  // list open, where it would swallow the next click; and a directory
  // listing that arrives later makes the completer show it again. So each
  // list is closed and its completer let go of the field until the next
  // run. No events are run here: queued
  // input waits until the handler that opened the dialog has returned.
  for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
    if (completer->popup()) completer->popup()->hide();
    completer->setWidget(nullptr);
  }
  if (!chosen) return false;
  FileName = dialog->selectedFiles().constFirst().toStdString();
  return true;
}
