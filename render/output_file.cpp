#include "render/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "render/limits.h"
#include "render/png_encoder.h"

namespace pixblock::render {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

// The output's folder with a hidden name of its own, so the rename stays on
// one file system and a file manager listing the folder skips it.
std::string TemporaryTemplate(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + ".XXXXXX";
}

// A new file's permissions: mkstemp makes 0600, an ordinary file is 0666
// less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void WriteOutput(const RenderedPicture& picture, const std::string& path) {
  if (path == "-") {
    if (!EncodePng(picture, stdout)) Fail("standard output", errno ? errno : EIO);
    return;
  }
  std::string temporary = TemporaryTemplate(path);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) Fail(path, errno);
  SetPendingOutput(temporary.c_str());
  std::FILE* out = fdopen(fd, "wb");
  int error = 0;
  if (!out) {
    error = errno;
    close(fd);
  } else {
    if (!EncodePng(picture, out) || fchmod(fd, NewFileMode()) != 0 || fsync(fd) != 0) error = errno ? errno : EIO;
    if (std::fclose(out) != 0 && !error) error = errno;
  }
  if (!error && std::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error) {
    unlink(temporary.c_str());
    SetPendingOutput(nullptr);
    Fail(path, error);
  }
  SetPendingOutput(nullptr);
}

}  // namespace pixblock::render
