#include "platform/forms/open_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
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
  const bool chosen = dialog_->exec() == QDialog::Accepted && !dialog_->selectedFiles().isEmpty();
  // Accepting a typed name with Return leaves the name field's suggestion
  // list open on the screen, where it would swallow the next click; the
  // dialog reopens it while it winds down, so it is closed once that is done.
  QCoreApplication::processEvents();
  for (QCompleter* completer : dialog_->findChildren<QCompleter*>())
    if (completer->popup()) completer->popup()->hide();
  if (!chosen) return false;
  FileName = dialog_->selectedFiles().constFirst().toStdString();
  return true;
}
