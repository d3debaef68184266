#include "platform/imaging/picture_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/decoder_errors.h"

namespace pixblock {

std::string_view FileExtension(std::string_view fileName) {
  const auto dot = fileName.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view after = fileName.substr(dot + 1);
  if (after.find_first_of("/\\:") != std::string_view::npos) return {};
  return after;
}

namespace {

// Closes the descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void CannotOpen(const std::string& fileName) {
  throw EFOpenError(messages::FormatS(messages::CannotOpenFile, fileName));
}

}  // namespace

std::vector<std::uint8_t> ReadPictureFile(const std::string& fileName) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check
  // below then refuses it.
  FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) CannotOpen(fileName);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) CannotOpen(fileName);
  if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0) CannotOpen(fileName);
  const auto size = static_cast<std::uint64_t>(info.st_size);
  if (size > MaxPictureFileBytes) ThrowOutOfMemory();

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) CannotOpen(fileName);
    if (got == 0) break;  // the file shrank while we read it: keep what is there
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace pixblock
