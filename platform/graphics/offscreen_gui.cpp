#include "platform/graphics/offscreen_gui.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "platform/graphics/designed_faces.h"

namespace pixblock {

namespace {

int QtArgc = 1;
char* QtArgv[2] = {nullptr, nullptr};

void ChooseFontConfig(const std::string& fallback) {
  if (std::getenv("FONTCONFIG_FILE") || fallback.empty()) return;
  if (access("/etc/fonts/fonts.conf", R_OK) == 0) return;
  setenv("FONTCONFIG_FILE", fallback.c_str(), 1);
  // Where the system has no configuration it has no font cache either (a
  // sandbox binds /usr alone): fontconfig reads the fonts afresh and, with
  // nowhere to write a cache, says so once a folder on standard error. It
  // is read here, with that said to /dev/null; Qt then finds it read.
  std::fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  FcInit();
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (null >= 0) close(null);
}

// Qt looks into the runtime folder once as it starts (whether it runs in a
// sandbox that wants portals), and without XDG_RUNTIME_DIR it creates
// $TMPDIR/runtime-USER for that and leaves it behind. A private folder of
// our own stands in for the start and is removed straight after; the empty
// path when none was needed.
std::string LendRuntimeFolder() {
  if (std::getenv("XDG_RUNTIME_DIR")) return "";
  const char* temporary = std::getenv("TMPDIR");
  std::string folder = std::string(temporary && *temporary ? temporary : "/tmp") + "/pixblock-runtime-XXXXXX";
  if (!mkdtemp(folder.data())) return "";
  setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return folder;
}

void ReturnRuntimeFolder(const std::string& folder) {
  if (folder.empty()) return;
  rmdir(folder.c_str());
  unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace

OffscreenGui::OffscreenGui(const char* programPath, const std::string& fallbackFontConfig)
    : programPath_(programPath ? programPath : "") {
  ChooseFontConfig(fallbackFontConfig);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Sizes are pixels at 96 dpi whatever the desktop's scaling says.
  for (const char* scaling : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_QPA_PLATFORMTHEME"})
    unsetenv(scaling);
  // No session bus: a platform theme or accessibility bridge would connect.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  QtArgv[0] = programPath_.data();
  const std::string runtimeFolder = LendRuntimeFolder();
  app_ = std::make_unique<QGuiApplication>(QtArgc, QtArgv);
  ReturnRuntimeFolder(runtimeFolder);
  SubstituteDesignedFaces();
}

OffscreenGui::~OffscreenGui() = default;

void OffscreenGui::WarmFaces(const std::vector<std::string>& families) {
  QImage image(64, 16, QImage::Format_RGB32);
  QPainter painter(&image);
  for (const std::string& family : families) {
    painter.setFont(QFont(QString::fromStdString(family), 12));
    painter.drawText(0, 12, QStringLiteral("Warm 0123"));
  }
}

}  // namespace pixblock
