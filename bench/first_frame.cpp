// Starts a program on the X display in $DISPLAY and times it to its first
// painted frame: until a window of the given name shows the picture's
// top-left 8 x 8 pixels (within the small differences between JPEG
// decoders) near its (10, 10). Then reads the program's peak resident size
// a second later, ends it, and prints "first_frame_ms=T cpu_ms=C peak_kB=M":
// C is the CPU time of all its threads and child processes, from its exec to
// the first frame; a figure a busy machine moves much less than the clock.
// Usage: pixblock_first_frame WINDOW_NAME PICTURE.jpg PROGRAM [ARGUMENTS...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <linux/perf_event.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int Patch = 8;
using Clock = std::chrono::steady_clock;

struct Rgb {
  int red, green, blue;
};

std::array<Rgb, Patch * Patch> PictureCorner(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) std::exit(2);
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  std::vector<unsigned char> row(std::size_t{3} * info.output_width);
  std::array<Rgb, Patch * Patch> corner{};
  for (int y = 0; y < Patch; ++y) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (int x = 0; x < Patch; ++x) corner[y * Patch + x] = {row[3 * x], row[3 * x + 1], row[3 * x + 2]};
  }
  jpeg_abort_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return corner;
}

Window FindWindow(Display* display, const char* name) {
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    char* title = nullptr;
    if (XFetchName(display, children[i], &title) && title) {
      if (std::strcmp(title, name) == 0) found = children[i];
      XFree(title);
    }
  }
  if (children) XFree(children);
  return found;
}

// Whether the patch shows anywhere in the window's top-left corner: the
// picture sits at client (10, 10), below a menu bar where there is one.
bool ShowsPicture(Display* display, Window window, const std::array<Rgb, Patch * Patch>& corner) {
  constexpr int Width = 24, Height = 120;
  XImage* image = XGetImage(display, window, 0, 0, Width, Height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool shown = false;
  for (int top = 0; top + Patch <= Height && !shown; ++top)
    for (int left = 0; left + Patch <= Width && !shown; ++left) {
      long difference = 0;
      for (int i = 0; i < Patch * Patch; ++i) {
        const unsigned long pixel = XGetPixel(image, left + i % Patch, top + i / Patch);
        const Rgb want = corner[i];
        difference += std::abs(static_cast<int>((pixel >> 16) & 0xFF) - want.red) +
                      std::abs(static_cast<int>((pixel >> 8) & 0xFF) - want.green) +
                      std::abs(static_cast<int>(pixel & 0xFF) - want.blue);
      }
      shown = difference <= 4L * 3 * Patch * Patch;  // at most 4 levels a channel on average
    }
  XDestroyImage(image);
  return shown;
}

long PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

int ErrorsIgnored(Display*, XErrorEvent*) { return 0; }  // windows may vanish while we look

// A task-clock counter on a process that has not yet exec'd, started by its
// exec and inherited by every thread and process it starts; reading it sums
// them all, those that have ended included. -1 where perf events are refused.
int CpuClockOf(pid_t pid) {
  perf_event_attr attributes{};
  attributes.type = PERF_TYPE_SOFTWARE;
  attributes.size = sizeof attributes;
  attributes.config = PERF_COUNT_SW_TASK_CLOCK;
  attributes.disabled = 1;
  attributes.enable_on_exec = 1;
  attributes.inherit = 1;
  return static_cast<int>(syscall(SYS_perf_event_open, &attributes, pid, -1, -1, PERF_FLAG_FD_CLOEXEC));
}

double CpuMilliseconds(int counter) {
  std::uint64_t nanoseconds = 0;
  if (counter < 0 || read(counter, &nanoseconds, sizeof nanoseconds) != sizeof nanoseconds) return -1;
  return static_cast<double>(nanoseconds) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s WINDOW_NAME PICTURE.jpg PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const auto corner = PictureCorner(argv[2]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  XSetErrorHandler(ErrorsIgnored);

  // The child waits on the pipe until its counter is attached.
  int go[2];
  if (pipe(go) != 0) return 2;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(go[1]);
    char byte;
    if (read(go[0], &byte, 1) != 1) _exit(127);
    close(go[0]);
    execv(argv[3], argv + 3);
    _exit(127);
  }
  close(go[0]);
  const int counter = CpuClockOf(child);
  if (write(go[1], "x", 1) != 1) return 2;
  close(go[1]);
  const auto deadline = start + std::chrono::seconds(30);
  double milliseconds = -1, cpu = -1;
  while (Clock::now() < deadline) {
    const Window window = FindWindow(display, argv[1]);
    if (window && ShowsPicture(display, window, corner)) {
      milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      cpu = CpuMilliseconds(counter);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long peak = PeakKilobytes(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  if (milliseconds < 0) {
    std::fprintf(stderr, "%s: no picture within 30 s\n", argv[1]);
    return 1;
  }
  std::printf("first_frame_ms=%.1f cpu_ms=%.1f peak_kB=%ld\n", milliseconds, cpu, peak);
  return 0;
}
