// See x_windows.h.
#include "x_windows.h"

#include <sstream>
#include <stdexcept>

#include "child_process.h"
#include "x_frames.h"

namespace pixblock::e2e {
namespace {

// Joins the words with single spaces for error messages, so {"xdotool", "search"} gives "xdotool
// search".
std::string Joined(const std::vector<std::string>& argv) {
  std::string text;
  for (const auto& word : argv) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

// Returns the tool's standard output. With emptyIsFine, exit code 1 with no output counts as an
// empty answer; anything else non-zero throws with the command, its code and its error output.
std::string XWindows::Run(const std::vector<std::string>& argv, bool emptyIsFine) const {
  ToolResult result = RunTool(argv, environment_);
  // xdotool search exits with 1 when it finds nothing, which is an answer.
  if (result.exitCode == 0 || (emptyIsFine && result.exitCode == 1 && result.out.empty())) return result.out;
  throw std::runtime_error(Joined(argv) + " failed (" + std::to_string(result.exitCode) + "): " + result.err);
}

std::vector<WindowId> XWindows::Search(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv{"xdotool", "search", "--onlyvisible"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::istringstream ids(Run(argv, true));
  std::vector<WindowId> windows;
  // Reads whitespace-separated decimal ids and stops at the first non-number, so no output gives
  // an empty list.
  for (WindowId id; ids >> id;) windows.push_back(id);
  return windows;
}

std::vector<WindowId> XWindows::VisibleByName(const std::string& nameRegex) const {
  return Search({"--name", nameRegex});
}

// Searching by _NET_WM_PID missed windows of the program now and then, so
// this takes every name, the empty one too.
std::vector<WindowId> XWindows::Visible() const { return Search({"--name", ""}); }

// Opens a new X connection through a temporary XFrames on each call, which throws when DISPLAY is
// missing, and reads the place in root coordinates.
WindowGeometry XWindows::Geometry(WindowId window) const { return XFrames(environment_).Client(window); }

std::string XWindows::Name(WindowId window) const {
  std::string name = Run({"xdotool", "getwindowname", std::to_string(window)});
  // Drops the one newline the tool ends its output with.
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

// std::stoul throws when the output is not a number.
WindowId XWindows::Focused() const { return std::stoul(Run({"xdotool", "getwindowfocus", "-f"})); }

void XWindows::Resize(WindowId window, int width, int height) const {
  Run({"xdotool", "windowsize", std::to_string(window), std::to_string(width), std::to_string(height)});
}

void XWindows::Focus(WindowId window) const { Run({"xdotool", "windowfocus", "--sync", std::to_string(window)}); }

// Runs the helper command whose path is PIXBLOCK_CLOSE_REQUEST; a non-zero exit becomes an
// exception through Run.
void XWindows::RequestClose(WindowId window) const { Run({PIXBLOCK_CLOSE_REQUEST, std::to_string(window)}); }

}  // namespace pixblock::e2e
