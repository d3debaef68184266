#include "platform/forms/application.h"

#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/controls/event_guard.h"
#include "platform/controls/palette.h"
#include "platform/controls/pointer_router.h"
#include "platform/core/message_format.h"
#include "platform/core/messages.h"
#include "platform/forms/display_check.h"
#include "platform/forms/font_setup.h"
#include "platform/forms/form.h"
#include "platform/forms/message_box.h"
#include "platform/forms/open_dialog.h"
#include "platform/graphics/designed_faces.h"

TApplication* Application = nullptr;

namespace {

// Guards every event dispatch, including Qt's own, so that an error can
// never leave the event loop.
class GuardedQApplication : public QApplication {
 public:
  GuardedQApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (...) {
      if (Application) Application->HandleException(std::current_exception());
      return true;
    }
  }
};

int QtArgc = 1;
char* QtArgv[2] = {nullptr, nullptr};

}  // namespace

TApplication::TApplication(const char* programPath)
    : TComponent(nullptr), programPath_(programPath ? programPath : "") {
  fonts_ = std::make_unique<pixblock::FontSetUp>();
  // Without a display Qt would abort with a core dump, and on one it cannot
  // draw on it would crash; say what is wrong instead, before Qt starts, and
  // end as a failed command does.
  const std::string program = programPath_.substr(programPath_.find_last_of('/') + 1);
  if (const auto problem = pixblock::UnusableDisplay(program)) {
    std::fprintf(stderr, "%s\n", problem->c_str());
    std::exit(1);
  }
  // The window shows its menu bar itself. Without this, building a
  // QMenuBar asks the session bus whether a global menu is offered.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QtArgv[0] = programPath_.data();
  qt_ = std::make_unique<GuardedQApplication>(QtArgc, QtArgv);
  modal_ = std::make_unique<pixblock::DesktopModalUi>();
  Application = this;
  pixblock::SetErrorSink([this](std::exception_ptr error) { HandleException(error); });
}

TApplication::~TApplication() {
  pixblock::SetErrorSink(nullptr);
  DestroyComponents();  // the forms' widgets go before the Qt application
  Application = nullptr;
}

void TApplication::Initialize() {
  // One look on every desktop, with the window face the program paints.
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QApplication::setPalette(pixblock::DesktopPalette());
  pixblock::SubstituteDesignedFaces();
  // The forms measure text from here on.
  fonts_->Wait();
}

void TApplication::FormCreated(TForm* form) {
  if (!mainForm_) mainForm_ = form;
}

void TApplication::Notification(TComponent* component) {
  if (component == mainForm_) mainForm_ = nullptr;
}

void TApplication::Run() {
  if (!mainForm_) return;
  mainForm_->ShowWithState(ShowCmd);
  qt_->exec();
}

std::string TApplication::Title() const {
  return pixblock::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
}

void TApplication::ShowException(const Exception& E) { modal_->ShowError(Title(), pixblock::DisplayText(E.Message())); }

void TApplication::HandleException(std::exception_ptr error) {
  pixblock::CancelCapture();
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    // dropped without a word
  } catch (const Exception& e) {
    ShowException(e);
  } catch (const std::bad_alloc&) {
    ShowException(Exception(std::string(pixblock::messages::OutOfMemory)));
  } catch (const std::exception& e) {
    ShowException(Exception(e.what()));
  } catch (...) {
    ShowException(Exception(""));
  }
}

namespace pixblock {

void DesktopModalUi::ShowError(const std::string& caption, const std::string& text) { ShowErrorBox(caption, text); }

bool DesktopModalUi::ExecuteOpenDialog(TOpenDialog& dialog) { return dialog.RunDialog(); }

}  // namespace pixblock
