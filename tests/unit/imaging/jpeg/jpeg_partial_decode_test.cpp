// Damaged data after a sound header: what the first drawing gets. libjpeg
// pads a file that ends early and only warns, so such a picture is complete;
// a fatal error keeps every row decoded before it, and the untouched rows
// keep their initial 0.
#include <algorithm>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include "corpus.h"
#include "jpeg_fixtures.h"
#include "picture_compare.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "program_pictures.h"

namespace pixblock {
namespace {

using test::Bytes;

RasterImage decode_whole(const Bytes& file) {
  RasterImage picture;
  JpegDecodeResult result = DecodeJpeg(file, picture);
  EXPECT_FALSE(result.error);
  return picture;
}

// Rows [first, last) of a picture, as a picture of their own.
test::Picture rows_of(const RasterImage& picture, int first, int last) {
  return test::ToPicture(picture).Crop({0, first, picture.width, last - first});
}

// Index of the first row that differs between two pictures of one size.
int first_differing_row(const RasterImage& a, const RasterImage& b) {
  for (int y = 0; y < a.height; ++y)
    if (!std::equal(a.pixels.begin() + y * a.width, a.pixels.begin() + (y + 1) * a.width,
                    b.pixels.begin() + y * b.width))
      return y;
  return a.height;
}

TEST(JpegPartialDecode, TruncatedFileIsPaddedWithAWarning) {
  PIXBLOCK_NEED_CORPUS();
  struct Case {
    const char* file;
    double keptFraction;
  };
  const Case cases[] = {
      {"ljt_testorig.jpg", 0.5},  // baseline: the rows before the cut are exact
      {"ljt_testimgp.jpg", 0.5},  // progressive: the later, finer scans are missing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes whole = test::corpus_jpeg(c.file);
    const RasterImage reference = decode_whole(whole);
    Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * c.keptFraction));
    RasterImage picture;
    JpegDecodeResult result = DecodeJpeg(cut, picture);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(result.rowsDecoded, reference.height);
    EXPECT_GE(result.warnings, 1);
    EXPECT_EQ(result.firstWarning, JWRN_JPEG_EOF);
    ASSERT_EQ(picture.width, reference.width);
    ASSERT_EQ(picture.height, reference.height);
    EXPECT_EQ(std::count_if(picture.pixels.begin(), picture.pixels.end(),
                            [](std::uint32_t pixel) { return pixel >> 24 != 0xFF; }),
              0)
        << "pixels not opaque";
    EXPECT_GT(test::Compare(test::ToPicture(picture), test::ToPicture(reference)).count, 0);
  }
}

TEST(JpegPartialDecode, TruncatedBaselineKeepsTheRowsBeforeTheCut) {
  PIXBLOCK_NEED_CORPUS();
  const Bytes whole = test::corpus_jpeg("ljt_testorig.jpg");
  const RasterImage reference = decode_whole(whole);
  Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
  RasterImage picture;
  DecodeJpeg(cut, picture);
  int intact = first_differing_row(picture, reference);
  // Half the data holds several of the 16-row MCU rows of this 4:2:0 file.
  EXPECT_GE(intact, 32);
  EXPECT_LT(intact, reference.height);
  EXPECT_TRUE(test::SamePixels(rows_of(picture, 0, intact), rows_of(reference, 0, intact), test::EveryBit));
}

// libjpeg reads the scan data only as rows are asked for and the markers
// after it in the final step, so an error there comes after the last row.
TEST(JpegPartialDecode, ErrorAfterTheLastRowKeepsEveryRow) {
  PIXBLOCK_NEED_CORPUS();
  const Bytes whole = test::corpus_jpeg("ljt_testorig.jpg");
  const RasterImage reference = decode_whole(whole);
  ASSERT_EQ(whole[whole.size() - 1], 0xD9);
  Bytes damaged = whole;
  damaged.insert(damaged.end() - 2, {0xFF, 0xD8});  // a second SOI before EOI
  RasterImage picture;
  JpegDecodeResult result = DecodeJpeg(damaged, picture);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->ErrorCode(), JERR_SOI_DUPLICATE);
  EXPECT_EQ(result.error->Message(), "JPEG error #" + std::to_string(JERR_SOI_DUPLICATE));
  EXPECT_EQ(result.rowsDecoded, reference.height);
  EXPECT_TRUE(test::SamePixels(test::ToPicture(picture), test::ToPicture(reference), test::EveryBit));
}

// A progressive file reads all its scans before the first row, so an error
// in a later scan leaves no row decoded, and the picture its size and zeros.
TEST(JpegPartialDecode, ErrorBeforeTheFirstRowLeavesTheRowsUntouched) {
  PIXBLOCK_NEED_CORPUS();
  RasterImage picture;
  JpegDecodeResult result = DecodeJpeg(test::corpus_jpeg("broken/imagers_oss-fuzz-36829.jpeg"), picture);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->ErrorCode(), JERR_BAD_COMPONENT_ID);
  EXPECT_EQ(result.rowsDecoded, 0);
  EXPECT_FALSE(picture.empty());
  EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
  EXPECT_TRUE(
      std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t pixel) { return pixel == 0; }));
}

// Thousands of cheap scans would keep the decoder busy for minutes on a
// large picture; past the limit the file is refused before any row.
TEST(JpegPartialDecode, RefusesAFileWithTooManyScans) {
  PIXBLOCK_NEED_CORPUS();
  // An 8 x 8 greyscale progressive file with a single scan, that scan then
  // repeated: libjpeg only warns of the repeated progression.
  const Bytes one_scan = test::corpus_jpeg("jpegdec_progressive-missing-ac.jpg");
  const std::size_t scan = test::find_segment(one_scan, 0xDA);
  ASSERT_NE(scan, std::string::npos);
  ASSERT_EQ(one_scan[one_scan.size() - 1], 0xD9);
  const Bytes scanBytes(one_scan.begin() + static_cast<std::ptrdiff_t>(scan), one_scan.end() - 2);
  struct Case {
    int scans;
    bool refused;
  };
  for (Case c : {Case{500, false}, Case{501, true}}) {
    SCOPED_TRACE(c.scans);
    Bytes file(one_scan.begin(), one_scan.begin() + static_cast<std::ptrdiff_t>(scan));
    for (int i = 0; i < c.scans; ++i) file.insert(file.end(), scanBytes.begin(), scanBytes.end());
    file.insert(file.end(), {0xFF, 0xD9});
    RasterImage picture;
    JpegDecodeResult result = DecodeJpeg(file, picture);
    EXPECT_EQ(result.error.has_value(), c.refused);
    if (c.refused) {
      EXPECT_EQ(result.error->ErrorCode(), JERR_BAD_SCAN_SCRIPT);
      EXPECT_EQ(result.rowsDecoded, 0);
    } else {
      EXPECT_EQ(result.rowsDecoded, 8);
    }
  }
}

}  // namespace
}  // namespace pixblock
