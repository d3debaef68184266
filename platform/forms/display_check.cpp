#include "platform/forms/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace pixblock {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The platforms Qt will try, in order, as its start-up picks them.
std::vector<std::string> QtPlatforms() {
  std::string names = Environment("QT_QPA_PLATFORM");
  if (names.empty()) {
    const std::string desktop = Environment("XDG_CURRENT_DESKTOP") + Environment("XDG_SESSION_DESKTOP");
    const bool gnome = desktop.find("GNOME") != std::string::npos || desktop.find("gnome") != std::string::npos;
    // Qt ignores a Wayland session type on GNOME and stays on X11 there.
    names = Environment("XDG_SESSION_TYPE") == "wayland" && !gnome ? "wayland" : "xcb";
  }
  std::vector<std::string> platforms;
  for (std::size_t start = 0; start <= names.size();) {
    std::size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    name = name.substr(0, name.find(':'));  // "xcb:option=value"
    if (!name.empty()) platforms.push_back(name);
    start = end + 1;
  }
  return platforms;
}

// A full X connection, authorisation included, as Qt's own would be.
bool XDisplayAnswers(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

std::string WaylandSocketPath(const std::string& display) {
  if (!display.empty() && display.front() == '/') return display;
  const std::string runtime = Environment("XDG_RUNTIME_DIR");
  return runtime.empty() ? "" : runtime + "/" + display;
}

bool WaylandDisplayAnswers(const std::string& display) {
  const std::string path = WaylandSocketPath(display);
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// What went wrong with one platform; empty when it can be used.
std::string Problem(const std::string& platform) {
  if (platform == "xcb") {
    const std::string display = Environment("DISPLAY");
    if (display.empty()) return "no X display is set (DISPLAY is empty)";
    if (!XDisplayAnswers(display)) return "the X display \"" + display + "\" refused the connection";
    return "";
  }
  if (platform.rfind("wayland", 0) == 0) {
    std::string display = Environment("WAYLAND_DISPLAY");
    if (display.empty()) display = "wayland-0";  // Qt's default, as the compositor's
    if (!WaylandDisplayAnswers(display)) return "the Wayland display \"" + display + "\" cannot be reached";
    return "";
  }
  return "";  // offscreen, minimal, vnc, eglfs, linuxfb: nothing to connect to first
}

}  // namespace

std::optional<std::string> UnreachableDisplay(std::string_view program) {
  const std::vector<std::string> platforms = QtPlatforms();
  std::string first;
  for (const std::string& platform : platforms) {
    const std::string problem = Problem(platform);
    if (problem.empty()) return std::nullopt;
    if (first.empty()) first = problem;
  }
  if (platforms.empty()) return std::nullopt;
  const std::string name(program);
  const std::string what = Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty()
                               ? "no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                               : first;
  return name + " needs a graphical display (X11 or Wayland), but " + what +
         "; run it from a desktop session, or on a machine without one as: xvfb-run -a " + name;
}

}  // namespace pixblock
