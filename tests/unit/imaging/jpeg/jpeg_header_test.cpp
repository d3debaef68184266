// The header alone: what loading learns of a file, and the files it refuses
// before any pixel is decoded.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include "corpus.h"
#include "jpeg_fixtures.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"

namespace pixblock {
namespace {

using test::Bytes;

Bytes first_bytes(const Bytes& file, std::size_t count) { return Bytes(file.begin(), file.begin() + count); }

TEST(JpegHeader, ReportsSizeComponentsAndCoding) {
  PIXBLOCK_NEED_CORPUS();
  struct Case {
    const char* file;
    JpegHeader expected;
  };
  const Case cases[] = {
      {"ljt_testorig.jpg", {227, 149, 3, JpegColorSpace::YCbCr, false}},
      {"ljt_testimgp.jpg", {227, 149, 3, JpegColorSpace::YCbCr, true}},
      {"ljt_testimggray.jpg", {227, 149, 1, JpegColorSpace::Greyscale, false}},
      {"jpegdec_rgb.jpg", {500, 333, 3, JpegColorSpace::Rgb, false}},
      {"jpegdec_jpg-cmyk-1.jpg", {32, 32, 4, JpegColorSpace::Cmyk, false}},
      {"pillow_pil_sample_cmyk.jpg", {100, 100, 4, JpegColorSpace::Ycck, false}},
      {"jpegdec_grayscale_long.jpg", {1, 1000, 1, JpegColorSpace::Greyscale, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    JpegHeader header = ReadJpegHeader(test::corpus_jpeg(c.file));
    EXPECT_EQ(header.width, c.expected.width);
    EXPECT_EQ(header.height, c.expected.height);
    EXPECT_EQ(header.components, c.expected.components);
    EXPECT_EQ(header.colorSpace, c.expected.colorSpace);
    EXPECT_EQ(header.progressive, c.expected.progressive);
  }
}

TEST(JpegHeader, RefusesWithLibjpegsErrorNumber) {
  PIXBLOCK_NEED_CORPUS();
  const Bytes baseline = test::corpus_jpeg("ljt_testorig.jpg");
  const std::size_t frame = test::find_segment(baseline, 0xC0);
  const std::size_t scan = test::find_segment(baseline, 0xDA);
  ASSERT_NE(frame, std::string::npos);
  struct Case {
    const char* what;
    Bytes file;
    int code;
  };
  const Case cases[] = {
      {"empty input", {}, JERR_INPUT_EMPTY},
      {"a bitmap file", {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0}, JERR_NO_SOI},
      {"one byte", {0xFF}, JERR_NO_SOI},
      // At the end of the data libjpeg reads a fake EOI marker (and warns),
      // so what a cut header reports depends on where it was cut.
      {"SOI alone", {0xFF, 0xD8}, JERR_NO_IMAGE},
      {"cut inside the quantisation tables", first_bytes(baseline, 60), JERR_NO_IMAGE},
      // The fake marker's bytes become the component count, which then
      // disagrees with the segment length.
      {"cut inside the frame header", first_bytes(baseline, frame + 9), JERR_BAD_LENGTH},
      {"cut before the scan header", first_bytes(baseline, scan), JERR_SOF_NO_SOS},
      {"width 0", test::with_frame_size(baseline, 0, 149), JERR_EMPTY_IMAGE},
      {"wider than libjpeg allows", test::with_frame_size(baseline, 65535, 16), JERR_IMAGE_TOO_BIG},
      // 8193 x 8192 is one row of pixels over MaxPicturePixels (2^26).
      {"more pixels than MaxPicturePixels", test::with_frame_size(baseline, 8193, 8192), JERR_IMAGE_TOO_BIG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadJpegHeader(c.file);
      ADD_FAILURE() << "accepted";
    } catch (const EJPEG& error) {
      EXPECT_EQ(error.ErrorCode(), c.code);
      EXPECT_EQ(error.Message(), "JPEG error #" + std::to_string(c.code));
    }
    RasterImage picture;
    JpegDecodeResult result = DecodeJpeg(c.file, picture);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->ErrorCode(), c.code);
    EXPECT_TRUE(picture.empty());
    EXPECT_TRUE(picture.pixels.empty());
  }
}

TEST(JpegHeader, AcceptsExactlyMaxPicturePixels) {
  PIXBLOCK_NEED_CORPUS();
  Bytes file = test::with_frame_size(test::corpus_jpeg("ljt_testorig.jpg"), 8192, 8192);
  // Long enough to be believed at that size (bytes after EOI count too);
  // a few kilobytes declaring 8192 x 8192 are refused (hostile_tests).
  file.resize(file.size() + (std::size_t{256} << 10), 0);
  ASSERT_EQ(std::size_t{8192} * 8192, MaxPicturePixels);
  JpegHeader header = ReadJpegHeader(file);
  EXPECT_EQ(header.width, 8192);
  EXPECT_EQ(header.height, 8192);
}

}  // namespace
}  // namespace pixblock
