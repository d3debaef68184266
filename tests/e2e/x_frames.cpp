// See x_frames.h.
#include "x_frames.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>

namespace pixblock::e2e {
namespace {

// Returns what follows the first entry that starts with "DISPLAY=", so "DISPLAY=:3" gives ":3";
// rfind from position 0 matches only at the start, so an entry such as "XDISPLAY=:1" is passed
// over.
std::string DisplayOf(const std::vector<std::string>& environment) {
  for (const std::string& variable : environment)
    if (variable.rfind("DISPLAY=", 0) == 0) return variable.substr(8);
  throw std::runtime_error("the environment names no DISPLAY");
}

// Source indication 2: the request comes from a pager or taskbar, that is
// from the user, not from the program.
constexpr long FromUser = 2;

}  // namespace

XFrames::XFrames(const std::vector<std::string>& environment) {
  const std::string display = DisplayOf(environment);
  // The connection belongs to this object and is closed in the destructor; copying is deleted, so
  // it is closed exactly once.
  display_ = XOpenDisplay(display.c_str());
  if (!display_) throw std::runtime_error("cannot open the X display " + display);
}

XFrames::~XFrames() { XCloseDisplay(display_); }

// Reads up to 1024 32-bit items of any type; items beyond that are left unread. The result is
// empty when the request fails, the property is not set (data stays null) or its format is not 32,
// so callers treat empty as "not set".
std::vector<long> XFrames::CardinalProperty(WindowId window, const char* name) const {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 1024, False, AnyPropertyType, &type,
                         &format, &count, &after, &data) == Success &&
      data && format == 32) {
    // Xlib hands 32-bit items over as longs.
    const long* items = reinterpret_cast<const long*>(data);
    values.assign(items, items + count);
  }
  // Freed in every case, including when the format did not match and nothing was copied.
  if (data) XFree(data);
  return values;
}

bool XFrames::ManagerRunning() const {
  // A manager announces itself before it has taken over the windows already
  // there; a window mapped in between is lost to openbox. The client list
  // (empty or not) is set once that is done.
  const Window root = DefaultRootWindow(display_);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A length of 0 fetches only the property's type and no items, so an empty client list still
  // sets type, while a missing one leaves it None.
  XGetWindowProperty(display_, root, XInternAtom(display_, "_NET_CLIENT_LIST", False), 0, 0, False, AnyPropertyType,
                     &type, &format, &count, &after, &data);
  if (data) XFree(data);
  return type != None && !CardinalProperty(root, "_NET_SUPPORTING_WM_CHECK").empty();
}

WindowGeometry XFrames::Client(WindowId window) const {
  Window root = None, child = None;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  // XGetGeometry gives the place relative to the parent, which under a reparenting manager is the
  // frame; width and height are the window's own, border not counted.
  if (!XGetGeometry(display_, window, &root, &x, &y, &width, &height, &border, &depth))
    throw std::runtime_error("no geometry for window " + std::to_string(window));
  // Replaces x and y with the window's origin translated into root coordinates.
  XTranslateCoordinates(display_, window, root, 0, 0, &x, &y, &child);
  return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

FrameExtents XFrames::Extents(WindowId window) const {
  const std::vector<long> extents = CardinalProperty(window, "_NET_FRAME_EXTENTS");
  // Anything but exactly four items, the unset property included, gives all-zero extents, so Frame
  // then equals Client; the items come in the order left, right, top, bottom.
  if (extents.size() != 4) return {};
  return {static_cast<int>(extents[0]), static_cast<int>(extents[1]), static_cast<int>(extents[2]),
          static_cast<int>(extents[3])};
}

WindowGeometry XFrames::Frame(WindowId window) const {
  const WindowGeometry client = Client(window);
  const FrameExtents e = Extents(window);
  // Grows the client by the extents: a client 792 x 574 at (504, 422) with extents 4, 4, 22, 4
  // gives a frame 800 x 600 at (500, 400).
  return {client.x - e.left, client.y - e.top, client.width + e.left + e.right, client.height + e.top + e.bottom};
}

bool XFrames::Minimised(WindowId window) const {
  const std::vector<long> state = CardinalProperty(window, "WM_STATE");
  // An unset WM_STATE counts as not minimised; only the first item, the state, is looked at.
  return !state.empty() && state[0] == IconicState;
}

bool XFrames::Maximised(WindowId window) const {
  const std::vector<long> states = CardinalProperty(window, "_NET_WM_STATE");
  const auto has = [&](const char* name) {
    return std::find(states.begin(), states.end(), static_cast<long>(XInternAtom(display_, name, False))) !=
           states.end();
  };
  // Needs both the vertical and the horizontal atom, so a window maximised in one direction only
  // reports false.
  return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

std::vector<WindowId> XFrames::Stacking() const {
  std::vector<WindowId> windows;
  // Stays empty when no manager sets the list; the order is the manager's, bottom to top.
  for (long id : CardinalProperty(DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING"))
    windows.push_back(static_cast<WindowId>(id));
  return windows;
}

// Pads or cuts data to the five longs a client message carries, with missing ones zero. Sending to
// the root with the substructure masks lets the manager receive it; XSync only makes sure the
// server has it, and the manager may act later, hence the polling in the tests.
void XFrames::SendToRoot(WindowId window, const char* message, std::vector<long> data) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, message, False);
  event.xclient.format = 32;
  data.resize(5);
  std::copy(data.begin(), data.end(), event.xclient.data.l);
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display_, False);
}

void XFrames::RequestMaximised(WindowId window, bool maximised) const {
  // The first item is 1 to add the state and 0 to remove it, and both maximise atoms change
  // together.
  SendToRoot(window, "_NET_WM_STATE",
             {maximised ? 1 : 0, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
              static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), FromUser});
}

void XFrames::RequestMinimise(WindowId window) const {
  // XIconifyWindow asks the manager through the root window; the sync flushes it before Minimised
  // is polled.
  XIconifyWindow(display_, window, DefaultScreen(display_));
  XSync(display_, False);
}

void XFrames::RequestActivate(WindowId window) const {
  // The data is the source, the timestamp, and 0 for the window that is active now.
  SendToRoot(window, "_NET_ACTIVE_WINDOW", {FromUser, CurrentTime, 0});
}

}  // namespace pixblock::e2e
