#include "platform/imaging/ico/png_entry.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/core/exception.h"
#include "platform/core/messages.h"
#include "platform/imaging/decoder_errors.h"

namespace pixblock::icon {

namespace {

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint32_t ReadBigEndian(std::span<const std::uint8_t> data, std::size_t at) {
  return (std::uint32_t{data[at]} << 24) | (std::uint32_t{data[at + 1]} << 16) | (std::uint32_t{data[at + 2]} << 8) |
         data[at + 3];
}

int ChannelCount(int colorType) {
  switch (colorType) {
    case 0: return 1;  // grey
    case 2: return 3;  // RGB
    case 3: return 1;  // palette
    case 4: return 2;  // grey and alpha
    case 6: return 4;  // RGBA
    default: return 0;
  }
}

// libpng reports errors by longjmp. The functions that call into it under
// setjmp hold only plain pointers, so nothing with a destructor is jumped
// over; C++ objects live in the caller.
struct MemoryReader {
  std::span<const std::uint8_t> data;
  std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > reader->data.size() - reader->at) png_error(png, "truncated");
  std::memcpy(out, reader->data.data() + reader->at, length);
  reader->at += length;
}

void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Reads the header and sets the transforms that give 8-bit RGBA.
bool ReadInfoGuarded(png_structp png, png_infop info, png_uint_32* width, png_uint_32* height) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  *width = png_get_image_width(png, info);
  *height = png_get_image_height(png, info);
  return png_get_rowbytes(png, info) == std::size_t{*width} * 4;
}

bool ReadRowsGuarded(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  return true;
}

// Owns libpng's read and info structures.
class PngReadStructs {
 public:
  PngReadStructs() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (png_ != nullptr) info_ = png_create_info_struct(png_);
    if (png_ == nullptr || info_ == nullptr) {
      Release();
      ThrowOutOfMemory();
    }
  }
  ~PngReadStructs() { Release(); }
  PngReadStructs(const PngReadStructs&) = delete;
  PngReadStructs& operator=(const PngReadStructs&) = delete;
  png_structp png() const { return png_; }
  png_infop info() const { return info_; }

 private:
  void Release() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

RasterImage ToRaster(const std::vector<std::uint8_t>& rgba, int width, int height) {
  RasterImage image;
  image.width = width;
  image.height = height;
  const std::size_t count = std::size_t(width) * std::size_t(height);
  image.pixels.resize(count);
  image.alpha.resize(count);
  const std::uint8_t* p = rgba.data();
  for (std::size_t i = 0; i < count; ++i, p += 4) {
    image.pixels[i] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    image.alpha[i] = p[3];
  }
  return image;
}

}  // namespace

bool IsPng(std::span<const std::uint8_t> data) {
  return data.size() >= sizeof Signature && std::memcmp(data.data(), Signature, sizeof Signature) == 0;
}

std::optional<PngSize> ReadPngSize(std::span<const std::uint8_t> data) {
  // Signature, then the IHDR chunk: length 13, type, width, height, depth, colour type.
  constexpr std::size_t HeaderEnd = 8 + 8 + 10;
  if (!IsPng(data) || data.size() < HeaderEnd) return std::nullopt;
  if (ReadBigEndian(data, 8) != 13 || std::memcmp(data.data() + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  PngSize size;
  size.width = ReadBigEndian(data, 16);
  size.height = ReadBigEndian(data, 20);
  size.bitsPerPixel = data[24] * ChannelCount(data[25]);
  if (size.width == 0 || size.height == 0 || size.bitsPerPixel == 0) return std::nullopt;
  return size;
}

RasterImage DecodePng(std::span<const std::uint8_t> data) {
  const std::optional<PngSize> declared = ReadPngSize(data);
  if (!declared) ThrowInvalidIcon();
  RefuseOversized(declared->width, declared->height);

  PngReadStructs structs;
  MemoryReader reader{data, 0};
  png_set_read_fn(structs.png(), &reader, ReadFromMemory);
  // Our own limits are checked above; libpng's default ones are lower.
  png_set_user_limits(structs.png(), MaxPictureSide, MaxPictureSide);
  // libpng allocates an ancillary chunk's declared length before reading
  // it (its "too large" check is only a warning), so 350 bytes claiming an
  // 800 MB text chunk cost 800 MB. We use none of those chunks: skip them
  // all, which libpng does through a small fixed buffer. tRNS, which gives
  // palette and grey entries their alpha, is always read.
  png_set_keep_unknown_chunks(structs.png(), PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  if (!ReadInfoGuarded(structs.png(), structs.info(), &width, &height)) ThrowInvalidIcon();
  if (width != declared->width || height != declared->height) ThrowInvalidIcon();

  std::vector<std::uint8_t> rgba(std::size_t{width} * height * 4);
  std::vector<png_bytep> rows(height);
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + std::size_t{y} * width * 4;
  if (!ReadRowsGuarded(structs.png(), rows.data())) ThrowInvalidIcon();
  return ToRaster(rgba, static_cast<int>(width), static_cast<int>(height));
}

}  // namespace pixblock::icon
