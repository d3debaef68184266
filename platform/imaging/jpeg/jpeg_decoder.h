// JPEG files decoded with libjpeg into RasterImage: the header alone (for
// loading), or the whole picture once (for the first drawing), keeping the
// rows decoded before an error. Decodes 8-bit baseline, extended, progressive
// and arithmetic-coded files in greyscale, YCbCr, RGB, CMYK and YCCK; libjpeg
// refuses 12-bit and lossless files, and those are reported like any other
// libjpeg error. Exif orientation and ICC profiles are ignored.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/exception.h"
#include "platform/imaging/raster_image.h"

namespace pixblock {

enum class JpegColorSpace { Greyscale, YCbCr, Rgb, Cmyk, Ycck, Other };

struct JpegHeader {
  int width = 0;
  int height = 0;
  int components = 0;
  JpegColorSpace colorSpace = JpegColorSpace::Other;
  bool progressive = false;
};

// Parses the markers up to the first scan. Throws EJPEG("JPEG error #N", N)
// with libjpeg's message code N for anything libjpeg refuses (an empty span
// included: JERR_INPUT_EMPTY), and with JERR_IMAGE_TOO_BIG for a picture over
// MaxPictureSide or MaxPicturePixels, or one whose coefficients far exceed
// what its file length can hold (see TooBig).
JpegHeader ReadJpegHeader(std::span<const std::uint8_t> file);

struct JpegDecodeResult {
  // Rows of out, from the top, that hold decoded pixels.
  int rowsDecoded = 0;
  // Corrupt data that libjpeg worked around (a truncated file among them:
  // libjpeg pads it and warns JWRN_JPEG_EOF); the picture is still complete.
  int warnings = 0;
  int firstWarning = 0;  // libjpeg's message code, 0 when there was none
  // Set when libjpeg gave up; the rows above stay valid. Thrown by the caller
  // once it has kept them.
  std::optional<EJPEG> error;
};

// Decodes the whole file once with the floating-point inverse transform,
// block smoothing and fancy upsampling. out gets the header's size with every
// pixel 0 (transparent black, so undecoded rows are recognisable), then each
// decoded row in 0xFFRRGGBB; a header error leaves out empty. Greyscale files
// are quantised by libjpeg to at most 236 grey levels with Floyd-Steinberg
// dithering. CMYK and YCCK files show as Adobe-inverted CMYK.
JpegDecodeResult DecodeJpeg(std::span<const std::uint8_t> file, RasterImage& out);

}  // namespace pixblock
