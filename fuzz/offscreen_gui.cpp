#include "fuzz/offscreen_gui.h"

#include <QGuiApplication>

#include <cstdlib>

// fontconfig's caches, filled by the first text drawn and kept for the
// process's life, are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

namespace pixblock::fuzz {

void start_gui() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "pixblock_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

}  // namespace pixblock::fuzz
