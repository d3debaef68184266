#include "platform/imaging/jpeg/jpeg_session.h"

#include <jerror.h>

#include "platform/imaging/raster_image.h"

namespace pixblock::jpeg {

namespace {

// A progressive or multi-scan file keeps every coefficient until its last
// scan: 64 two-byte coefficients per 8 x 8 block, 2 bytes a sample. Files
// reaching that buffer have at most 4 components (libjpeg has no colour
// conversion for more and stops before allocating it), so a picture of
// MaxPicturePixels needs at most 512 MiB; 64 MiB more covers the padding to
// whole MCUs and libjpeg's row buffers. Beyond this libjpeg would want a
// backing store, which it lacks, and fails with JERR_NO_BACKING_STORE.
constexpr long MaxLibraryMemory = static_cast<long>(4 * 2 * MaxPicturePixels) + (64L << 20);

// Real progressive files have about ten scans. Each scan walks the whole
// coefficient buffer, so a file of thousands of tiny scans would keep the
// decoder busy for minutes; refuse it as an unacceptable scan sequence.
constexpr int MaxScans = 500;

void LeaveOnError(j_common_ptr common) {
  auto* trap = reinterpret_cast<ErrorTrap*>(common->err);
  std::longjmp(trap->jump, 1);
}

// Level -1 is a warning (corrupt data that libjpeg works around); higher
// levels are trace messages. Neither stops the decode, and nothing is printed.
void CountWarning(j_common_ptr common, int level) {
  if (level != -1) return;
  auto* trap = reinterpret_cast<ErrorTrap*>(common->err);
  if (trap->warnings == 0) trap->firstWarning = common->err->msg_code;
  ++trap->warnings;
}

void PrintNothing(j_common_ptr) {}

void LimitScans(j_common_ptr common) {
  auto* info = reinterpret_cast<j_decompress_ptr>(common);
  if (info->input_scan_number > MaxScans) {
    common->err->msg_code = JERR_BAD_SCAN_SCRIPT;
    common->err->error_exit(common);
  }
}

}  // namespace

template <class Step>
bool DecompressSession::Guarded(Step step) {
  if (failed_) return false;
  if (setjmp(trap_.jump) != 0) {
    failed_ = true;
    errorCode_ = trap_.manager.msg_code;
    return false;
  }
  step();
  return true;
}

DecompressSession::DecompressSession(std::span<const std::uint8_t> file) {
  info_.err = jpeg_std_error(&trap_.manager);
  trap_.manager.error_exit = LeaveOnError;
  trap_.manager.emit_message = CountWarning;
  trap_.manager.output_message = PrintNothing;
  Guarded([this] { jpeg_create_decompress(&info_); });
  Guarded([this, file] { AttachSource(file); });
}

// Safe after any failure: with no memory manager yet it does nothing.
DecompressSession::~DecompressSession() { jpeg_destroy_decompress(&info_); }

void DecompressSession::AttachSource(std::span<const std::uint8_t> file) {
  info_.mem->max_memory_to_use = MaxLibraryMemory;
  progress_.progress_monitor = LimitScans;
  info_.progress = &progress_;
  // An empty span raises JERR_INPUT_EMPTY here, as an empty file does.
  jpeg_mem_src(&info_, file.data(), static_cast<unsigned long>(file.size()));
}

bool DecompressSession::ReadHeader() {
  return Guarded([this] { jpeg_read_header(&info_, TRUE); });
}

bool DecompressSession::Start() {
  return Guarded([this] { jpeg_start_decompress(&info_); });
}

bool DecompressSession::ReadRow(std::uint8_t* row) {
  JSAMPROW rows[1] = {row};
  JDIMENSION delivered = 0;
  if (!Guarded([this, &rows, &delivered] { delivered = jpeg_read_scanlines(&info_, rows, 1); })) return false;
  // The in-memory source never suspends, so this cannot happen; should it,
  // the caller must not count a row that was never written.
  if (delivered != 1) {
    Refuse(JERR_CANT_SUSPEND);
    return false;
  }
  return true;
}

void DecompressSession::Refuse(int code) {
  failed_ = true;
  errorCode_ = code;
}

bool DecompressSession::Finish() {
  return Guarded([this] { jpeg_finish_decompress(&info_); });
}

}  // namespace pixblock::jpeg
