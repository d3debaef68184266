// TApplication: the one application object. It owns the Qt application and
// every form, runs the event loop, and reports every error that escapes a
// handler in the error message box, after which the loop goes on.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "platform/controls/component.h"
#include "platform/core/exception.h"
#include "platform/forms/modal_ui.h"

class QApplication;
class TForm;
namespace pixblock {
class FontSetUp;
}

class TApplication : public TComponent {
 public:
  // Qt is given the program's name and nothing else of the command line.
  explicit TApplication(const char* programPath);
  ~TApplication() override;

  void Initialize();
  // Creates the form and builds it from its description; `reference` holds
  // the instance while it is built and is reset if building fails. The
  // first form created is the main form.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>(this);
    reference = form.get();
    try {
      form->Build();
    } catch (...) {
      reference = nullptr;
      throw;
    }
    FormCreated(Adopt(std::move(form)));
  }
  // Shows the main form and runs the event loop until it closes.
  void Run();
  void ShowException(const Exception& E);
  std::string Title() const;

  // How the main form is first shown: 3 maximised, 7 minimised, anything
  // else normally. This platform starts programs with no show state.
  int ShowCmd = 1;

  TForm* MainForm() const { return mainForm_; }
  pixblock::ModalUi& Modal() { return *modal_; }
  // Installs another stand-in for the user's side of the modal dialogs.
  void SetModalUi(std::unique_ptr<pixblock::ModalUi> modal) { modal_ = std::move(modal); }

  // What happens to an error that escaped a handler.
  void HandleException(std::exception_ptr error);

 protected:
  void Notification(TComponent* component) override;

 private:
  void FormCreated(TForm* form);

  std::string programPath_;
  std::unique_ptr<pixblock::FontSetUp> fonts_;
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<pixblock::ModalUi> modal_;
  TForm* mainForm_ = nullptr;
};

extern TApplication* Application;
