// Entry point: brings up the application, creates the main window from its
// form description and runs the event loop. Any error that escapes is shown
// in the error message box; the program always exits with 0.
#include "mainwindow/main_window.h"
#include "platform/forms/application.h"

int main(int, char* argv[]) {
  TApplication application(argv[0]);
  try {
    try {
      Application->Initialize();
      Application->CreateForm(Form1);
      Application->Run();
    } catch (Exception& exception) {
      Application->ShowException(exception);
    }
  } catch (...) {
    // Anything that is not an Exception is shown as one with no text.
    try {
      throw Exception("");
    } catch (Exception& exception) {
      Application->ShowException(exception);
    }
  }
  return 0;
}
