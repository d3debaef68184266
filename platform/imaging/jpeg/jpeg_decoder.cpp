#include "platform/imaging/jpeg/jpeg_decoder.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

#include "platform/core/messages.h"
#include "platform/imaging/jpeg/jpeg_row_conversion.h"
#include "platform/imaging/jpeg/jpeg_session.h"

#include <jerror.h>

namespace pixblock {

namespace {

using jpeg::DecompressSession;

// libjpeg's BGRA byte order is our 0xAARRGGBB word only on a little-endian
// machine.
static_assert(std::endian::native == std::endian::little);

// Greyscale pictures get a palette of at most this many colours, leaving
// room for the system colours of an 8-bit screen.
constexpr int GreyColours = 236;

enum class RowForm { Bgra, GreyIndices, Cmyk };

EJPEG JpegError(int code) { return EJPEG(messages::FormatD(messages::JpegError, code), code); }

// Coefficients the file declares: 64 two-byte values per 8 x 8 block of each
// component. libjpeg holds them all for a progressive or multi-scan file,
// and decoding walks them all in any file.
std::size_t CoefficientBytes(const jpeg_decompress_struct& info) {
  std::size_t total = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    total += std::size_t{component.width_in_blocks} * component.height_in_blocks * 128;
  }
  return total;
}

// A real picture's file grows with its size: the corpus's photographs hold
// at most 90 bytes of coefficients per byte of file, a blank page about 430.
// A few kilobytes declaring a huge picture would otherwise cost seconds and
// hundreds of megabytes of padding (91 KB patched to 8192 x 8192: 33 s,
// 659 MB). Pictures needing at most 16 MiB of coefficients (some 5
// megapixels in colour) are accepted whatever their file's length.
constexpr std::size_t CoefficientsPerFileByte = 1024;
constexpr std::size_t CoefficientsAlwaysAllowed = std::size_t{16} << 20;

bool TooBig(const jpeg_decompress_struct& info, std::size_t fileBytes) {
  if (ExceedsPictureLimits(info.image_width, info.image_height)) return true;
  const std::size_t coefficients = CoefficientBytes(info);
  return coefficients > CoefficientsAlwaysAllowed && coefficients / CoefficientsPerFileByte > fileBytes;
}

JpegColorSpace ColorSpaceOf(J_COLOR_SPACE space) {
  switch (space) {
    case JCS_GRAYSCALE: return JpegColorSpace::Greyscale;
    case JCS_YCbCr: return JpegColorSpace::YCbCr;
    case JCS_RGB: return JpegColorSpace::Rgb;
    case JCS_CMYK: return JpegColorSpace::Cmyk;
    case JCS_YCCK: return JpegColorSpace::Ycck;
    default: return JpegColorSpace::Other;
  }
}

RowForm ChooseOutput(jpeg_decompress_struct& info) {
  info.dct_method = JDCT_FLOAT;
  info.do_block_smoothing = TRUE;
  info.do_fancy_upsampling = TRUE;
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
      info.out_color_space = JCS_GRAYSCALE;
      info.quantize_colors = TRUE;
      info.desired_number_of_colors = GreyColours;
      info.dither_mode = JDITHER_FS;
      info.two_pass_quantize = FALSE;  // libjpeg quantises one component in one pass anyway
      return RowForm::GreyIndices;
    case JCS_CMYK:
    case JCS_YCCK: info.out_color_space = JCS_CMYK; return RowForm::Cmyk;
    default:
      // BGRA, not BGRX: libjpeg-turbo promises 0xFF only in an alpha byte.
      // Other colour spaces (2 or 5+ components) make libjpeg refuse the
      // conversion in Start().
      info.out_color_space = JCS_EXT_BGRA;
      return RowForm::Bgra;
  }
}

struct RowTarget {
  RowForm form;
  int width;
  jpeg::GreyPalette palette;
  std::vector<std::uint8_t> indices;  // one row of palette indices
};

bool ReadConvertedRow(DecompressSession& session, RowTarget& target, std::uint32_t* row) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(row);
  switch (target.form) {
    case RowForm::Bgra: return session.ReadRow(bytes);
    case RowForm::Cmyk:
      if (!session.ReadRow(bytes)) return false;
      jpeg::CmykRowToRgb(row, target.width);
      return true;
    case RowForm::GreyIndices:
      if (!session.ReadRow(target.indices.data())) return false;
      jpeg::ExpandPaletteRow(target.indices.data(), target.palette, row, target.width);
      return true;
  }
  return false;
}

// libjpeg writes each row straight into ours, so its row must be exactly
// what we allocated: the header's width at 4 bytes a pixel, or 1 for indices.
// Without scaling it always is; this keeps a surprise from overrunning rows.
bool OutputFits(const jpeg_decompress_struct& info, RowForm form, const RasterImage& out) {
  int bytesPerPixel = form == RowForm::GreyIndices ? 1 : 4;
  return info.output_width == static_cast<JDIMENSION>(out.width) &&
         info.output_height == static_cast<JDIMENSION>(out.height) && info.output_components == bytesPerPixel;
}

// Rows go straight into out. Returns the number of complete rows.
int DecodeRows(DecompressSession& session, RowForm form, RasterImage& out) {
  if (!session.Start()) return 0;
  jpeg_decompress_struct& info = session.Info();
  if (!OutputFits(info, form, out)) {
    session.Refuse(JERR_CONVERSION_NOTIMPL);
    return 0;
  }
  RowTarget target{form, out.width, {}, {}};
  if (form == RowForm::GreyIndices) {
    target.palette = jpeg::MakeGreyPalette(info.colormap[0], info.actual_number_of_colors);
    target.indices.resize(static_cast<std::size_t>(out.width));
  }
  int rows = 0;
  for (; rows < out.height; ++rows) {
    std::uint32_t* row = out.pixels.data() + static_cast<std::size_t>(rows) * static_cast<std::size_t>(out.width);
    if (!ReadConvertedRow(session, target, row)) return rows;
  }
  // Reads the markers up to EOI; an error there still leaves every row.
  session.Finish();
  return rows;
}

// Sizes out from the header (already checked against the limits) before
// any row is decoded, so a later error leaves the picture's size in place.
int DecodePicture(DecompressSession& session, RasterImage& out) {
  jpeg_decompress_struct& info = session.Info();
  RowForm form = ChooseOutput(info);
  out.width = static_cast<int>(info.image_width);
  out.height = static_cast<int>(info.image_height);
  out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
  const int rows = DecodeRows(session, form, out);
  // Rows an error left undecoded read as zero, as they always have.
  std::fill(out.pixels.begin() + static_cast<std::ptrdiff_t>(rows) * out.width, out.pixels.end(), 0u);
  return rows;
}

}  // namespace

JpegHeader ReadJpegHeader(std::span<const std::uint8_t> file) {
  DecompressSession session(file);
  if (!session.ReadHeader()) throw JpegError(session.ErrorCode());
  const jpeg_decompress_struct& info = session.Info();
  if (TooBig(info, file.size())) throw JpegError(JERR_IMAGE_TOO_BIG);
  return JpegHeader{static_cast<int>(info.image_width), static_cast<int>(info.image_height), info.num_components,
                    ColorSpaceOf(info.jpeg_color_space), info.progressive_mode != FALSE};
}

JpegDecodeResult DecodeJpeg(std::span<const std::uint8_t> file, RasterImage& out) {
  out = RasterImage{};
  JpegDecodeResult result;
  DecompressSession session(file);
  if (session.ReadHeader()) {
    if (TooBig(session.Info(), file.size())) {
      result.error = JpegError(JERR_IMAGE_TOO_BIG);
    } else {
      result.rowsDecoded = DecodePicture(session, out);
    }
  }
  result.warnings = session.Warnings();
  result.firstWarning = session.FirstWarning();
  if (session.Failed()) result.error = JpegError(session.ErrorCode());
  return result;
}

}  // namespace pixblock
