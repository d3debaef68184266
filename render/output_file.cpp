#include "render/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include <dirent.h>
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
constexpr std::string_view TemporarySuffix = "XXXXXX";  // mkstemp's

std::string TemporaryTemplate(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return folder + "." + name + "." + std::string(TemporarySuffix);
}

// Copies the finished temporary file into an existing output, keeping the
// output's own inode; returns 0 or the error. An output cut short by a
// failure is emptied, which clients take for no thumbnail.
int CopyInto(const std::string& temporary, const std::string& path) {
  const int in = open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  const int out = open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (out < 0) {
    const int error = errno;
    close(in);
    return error;
  }
  int error = 0;
  char buffer[1 << 16];
  for (ssize_t got; !error && (got = read(in, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      if (errno != EINTR) error = errno;
      continue;
    }
    for (ssize_t put = 0; !error && put < got;) {
      const ssize_t wrote = write(out, buffer + put, static_cast<std::size_t>(got - put));
      if (wrote < 0 && errno != EINTR) error = errno;
      if (wrote > 0) put += wrote;
    }
  }
  if (!error && fsync(out) != 0) error = errno;
  if (error) static_cast<void>(ftruncate(out, 0) == 0);  // the first error is the one reported
  if (close(out) != 0 && !error) error = errno;
  close(in);
  return error;
}

bool IsRegularFile(const std::string& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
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
  int fd = -1;
  {
    const LimitsHeld held;
    fd = mkstemp(temporary.data());
    if (fd >= 0) SetPendingOutput(temporary.c_str());
  }
  if (fd < 0) Fail(path, errno);
  std::FILE* out = fdopen(fd, "wb");
  int error = 0;
  if (!out) {
    error = errno;
    close(fd);
  } else {
    if (!EncodePng(picture, out) || fchmod(fd, NewFileMode()) != 0 || fsync(fd) != 0) error = errno ? errno : EIO;
    if (std::fclose(out) != 0 && !error) error = errno;
  }
  {
    // Put in place and forgotten as one step: a limit that ran out in
    // between would report a failure and leave the output in place. A
    // client that made the output file itself may read the thumbnail through
    // the descriptor it holds (tumbler does): renaming over the file would
    // leave it reading its own empty one, so an existing file is filled in place.
    const LimitsHeld held;
    bool renamed = false;
    if (!error) {
      if (IsRegularFile(path)) {
        error = CopyInto(temporary, path);
      } else if (std::rename(temporary.c_str(), path.c_str()) == 0) {
        renamed = true;
      } else {
        error = errno;
      }
    }
    if (!renamed) unlink(temporary.c_str());
    SetPendingOutput(nullptr);
  }
  if (error) Fail(path, error);
}

void RemoveTemporaries(const std::string& path) {
  const std::string pattern = TemporaryTemplate(path);
  const auto slash = pattern.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : pattern.substr(0, slash);
  const std::string prefix = pattern.substr(slash + 1, pattern.size() - slash - 1 - TemporarySuffix.size());
  DIR* listing = opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + TemporarySuffix.size() && name.starts_with(prefix))
      unlinkat(dirfd(listing), entry->d_name, 0);
  }
  closedir(listing);
}

}  // namespace pixblock::render
