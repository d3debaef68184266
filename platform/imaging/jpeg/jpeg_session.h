// One libjpeg decompressor reading a JPEG file from memory, with libjpeg's
// fatal errors turned into a false return and its warnings counted. It knows
// nothing of our pixel form; jpeg_decoder.cpp sets the output parameters and
// drives it. Compression and suspending data sources are not used.
#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including them
#include <span>

#include <jpeglib.h>

namespace pixblock::jpeg {

// Fatal errors leave through longjmp rather than a C++ throw from
// error_exit: throwing through libjpeg's C frames works only where the C
// library was built with unwind tables, while longjmp is what libjpeg itself
// documents. The price is that no object with a destructor may be alive in
// the frames between setjmp and the jump, so every library call runs inside
// DecompressSession::guarded, which holds none.
struct ErrorTrap {
  jpeg_error_mgr manager;  // first member: libjpeg's err pointer is the trap's address
  std::jmp_buf jump;
  int warnings;
  int firstWarning;  // libjpeg message code of the first warning, 0 when none
};

class DecompressSession {
 public:
  // file must outlive the session: libjpeg reads it in place.
  explicit DecompressSession(std::span<const std::uint8_t> file);
  ~DecompressSession();
  DecompressSession(const DecompressSession&) = delete;
  DecompressSession& operator=(const DecompressSession&) = delete;

  // Each step returns false once libjpeg has given up, in this step or an
  // earlier one; errorCode() then holds libjpeg's message code. After a
  // failure the decompressor is only destroyed, never called again.
  bool ReadHeader();
  bool Start();
  bool ReadRow(std::uint8_t* row);
  bool Finish();

  // Gives up on the caller's behalf, as if libjpeg had raised code.
  void Refuse(int code);

  jpeg_decompress_struct& Info() { return info_; }
  bool Failed() const { return failed_; }
  int ErrorCode() const { return errorCode_; }
  int Warnings() const { return trap_.warnings; }
  int FirstWarning() const { return trap_.firstWarning; }

 private:
  template <class Step>
  bool Guarded(Step step);
  void AttachSource(std::span<const std::uint8_t> file);

  ErrorTrap trap_{};
  jpeg_progress_mgr progress_{};
  jpeg_decompress_struct info_{};
  bool failed_ = false;
  int errorCode_ = 0;
};

}  // namespace pixblock::jpeg
