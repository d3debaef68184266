#include "render/png_encoder.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace pixblock::render {

namespace {

// Runs the encoder under libpng's own error return, which jumps back here;
// nothing that needs destroying lives in this frame.
bool WriteRows(png_structp png, png_infop info, const RenderedPicture& picture, std::vector<png_byte>& row,
               std::FILE* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  const bool alpha = picture.Transparent();
  png_init_io(png, out);
  png_set_IHDR(png, info, png_uint_32(picture.Width()), png_uint_32(picture.Height()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::size_t channels = alpha ? 4 : 3;
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint32_t* in = picture.Row(y);
    png_byte* o = row.data();
    for (int x = 0; x < picture.Width(); ++x, o += channels) {
      o[0] = png_byte(in[x] >> 16);
      o[1] = png_byte(in[x] >> 8);
      o[2] = png_byte(in[x]);
      if (alpha) o[3] = png_byte(in[x] >> 24);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool EncodePng(const RenderedPicture& picture, std::FILE* out) {
  std::vector<png_byte> row(std::size_t(picture.Width()) * 4);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  const bool written = info && WriteRows(png, info, picture, row, out);
  png_destroy_write_struct(&png, &info);
  return written && std::fflush(out) == 0 && !std::ferror(out);
}

}  // namespace pixblock::render
