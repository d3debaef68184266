#include "platform/forms/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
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

// The default visual of the screen a client of `display` gets.
struct DefaultVisual {
  int depth = 0;
  std::uint8_t visualClass = XCB_VISUAL_CLASS_STATIC_GRAY;
};

std::optional<DefaultVisual> FindDefaultVisual(xcb_connection_t* connection, int screenNumber) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem <= 0) return std::nullopt;
  const xcb_screen_t* screen = screens.data;
  for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(screen); depths.rem > 0;
       xcb_depth_next(&depths)) {
    for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
         xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == screen->root_visual)
        return DefaultVisual{screen->root_depth, visuals.data->_class};
    }
  }
  return std::nullopt;
}

const char* VisualClassName(std::uint8_t visualClass) {
  switch (visualClass) {
    case XCB_VISUAL_CLASS_STATIC_GRAY: return "StaticGray";
    case XCB_VISUAL_CLASS_GRAY_SCALE: return "GrayScale";
    case XCB_VISUAL_CLASS_STATIC_COLOR: return "StaticColor";
    case XCB_VISUAL_CLASS_PSEUDO_COLOR: return "PseudoColor";
    case XCB_VISUAL_CLASS_TRUE_COLOR: return "TrueColor";
    case XCB_VISUAL_CLASS_DIRECT_COLOR: return "DirectColor";
  }
  return "unknown";
}

// Qt's X11 platform draws through images of 15 bits or more a pixel with
// the colour in the pixel's own bits. On a palette visual, or one of 8 bits
// or fewer, it has no image format: nothing is drawn and it then crashes.
bool QtCanDrawOn(const DefaultVisual& visual) {
  const bool colourInPixel =
      visual.visualClass == XCB_VISUAL_CLASS_TRUE_COLOR || visual.visualClass == XCB_VISUAL_CLASS_DIRECT_COLOR;
  return colourInPixel && visual.depth >= 15;
}

struct XDisplayCheck {
  bool answers = false;
  std::optional<DefaultVisual> undrawable;  // set when Qt could not draw on its default visual
};

// A full X connection, authorisation included, as Qt's own would be.
XDisplayCheck CheckXDisplay(const std::string& display) {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
  XDisplayCheck check;
  check.answers = xcb_connection_has_error(connection) == 0;
  if (check.answers) {
    const std::optional<DefaultVisual> visual = FindDefaultVisual(connection, screenNumber);
    if (visual && !QtCanDrawOn(*visual)) check.undrawable = visual;
  }
  xcb_disconnect(connection);
  return check;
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

// What went wrong with one platform: `what` is empty when it can be used.
// A display that answers but cannot be drawn on needs a sentence of its own.
struct Problem {
  std::string what;
  bool undrawable = false;
};

Problem XcbProblem(std::string_view program) {
  const std::string display = Environment("DISPLAY");
  if (display.empty()) return {"no X display is set (DISPLAY is empty)"};
  const XDisplayCheck check = CheckXDisplay(display);
  if (!check.answers) return {"the X display \"" + display + "\" refused the connection"};
  if (check.undrawable) {
    const std::string name(program);
    return {name + " cannot draw on the X display \"" + display + "\", whose default visual is " +
                std::to_string(check.undrawable->depth) + "-bit " + VisualClassName(check.undrawable->visualClass) +
                ": it needs a TrueColor or DirectColor visual of 15 bits or more, as an X server at a depth of 16 "
                "or 24 offers",
            true};
  }
  return {};
}

Problem PlatformProblem(const std::string& platform, std::string_view program) {
  if (platform == "xcb") return XcbProblem(program);
  if (platform.rfind("wayland", 0) == 0) {
    std::string display = Environment("WAYLAND_DISPLAY");
    if (display.empty()) display = "wayland-0";  // Qt's default, as the compositor's
    if (!WaylandDisplayAnswers(display)) return {"the Wayland display \"" + display + "\" cannot be reached"};
    return {};
  }
  return {};  // offscreen, minimal, vnc, eglfs, linuxfb: nothing to connect to first
}

}  // namespace

std::optional<std::string> UnusableDisplay(std::string_view program) {
  const std::vector<std::string> platforms = QtPlatforms();
  Problem first;
  for (const std::string& platform : platforms) {
    Problem problem = PlatformProblem(platform, program);
    if (problem.what.empty()) return std::nullopt;
    if (first.what.empty()) first = std::move(problem);
  }
  if (platforms.empty()) return std::nullopt;
  if (first.undrawable) return first.what;
  const std::string name(program);
  const std::string what = Environment("DISPLAY").empty() && Environment("WAYLAND_DISPLAY").empty()
                               ? "no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set)"
                               : first.what;
  return name + " needs a graphical display (X11 or Wayland), but " + what +
         "; run it from a desktop session, or on a machine without one as: xvfb-run -a " + name;
}

}  // namespace pixblock
