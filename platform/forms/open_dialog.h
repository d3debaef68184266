// TOpenDialog: the open-file dialog. One dialog lives as long as the
// component, so the folder and the name last chosen are offered again.
#pragma once

#include <memory>
#include <string>

#include "platform/controls/component.h"

class QFileDialog;

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;

  // The chosen file's full path; kept when the user cancels.
  std::string FileName;

  // Modal; true when the user chose a file. A typed name that does not
  // exist is accepted: opening it reports the error.
  bool Execute();

  // The real dialog, for the desktop's modal interactions.
  bool RunDialog();

 private:
  struct DialogLink;
  std::unique_ptr<DialogLink> dialog_;
};
