// The two modal interactions of the program, behind one interface so that
// tests can stand in for the user: the error message box and the open-file
// dialog. The default shows the real dialogs.
#pragma once

#include <string>

class TOpenDialog;

namespace pixblock {

class ModalUi {
 public:
  virtual ~ModalUi() = default;
  // A modal box with the stop icon and one OK button.
  virtual void ShowError(const std::string& caption, const std::string& text) = 0;
  // Runs the dialog; true with dialog.FileName set when the user chose.
  virtual bool ExecuteOpenDialog(TOpenDialog& dialog) = 0;
};

class DesktopModalUi : public ModalUi {
 public:
  void ShowError(const std::string& caption, const std::string& text) override;
  bool ExecuteOpenDialog(TOpenDialog& dialog) override;
};

}  // namespace pixblock
