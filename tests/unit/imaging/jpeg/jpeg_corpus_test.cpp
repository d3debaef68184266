// Every JPEG of the corpus, valid and broken, held to what its folder and
// its reference decode promise: equal to the reference where there is one,
// otherwise refused with libjpeg's own error number, never a crash.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include "corpus.h"
#include "picture_compare.h"
#include "picture_files.h"
#include "platform/imaging/jpeg/jpeg_decoder.h"
#include "program_pictures.h"

namespace pixblock {
namespace {

namespace fs = std::filesystem;

const fs::path CorpusFolder = corpus::Path("jpeg");

// The floating-point inverse transform may round differently on another
// machine than on the one that made the references.
constexpr int ColourTolerance = 1;
// The quantiser's dithering carries each pixel's error to its neighbours,
// so a difference would spread; the greyscale references must match exactly.
constexpr int GreyTolerance = 0;
// A greyscale file with only the unquantised reference: 236 levels over 256
// values put each quantised sample within one of it (measured; dithering can
// pick the farther of the two nearest levels).
constexpr int QuantisedGreyTolerance = 1;

struct Refusal {
  int code;       // libjpeg's message code, the number the user sees
  bool inHeader;  // already refused when the file is loaded
};

// Files without a reference decode, and the libjpeg error each must give.
const std::map<std::string, Refusal> RefusedFiles = {
    {"ljt_testorig12.jpg", {JERR_BAD_PRECISION, true}},
    // The first scan header is sound; a later one names a component that
    // does not exist, found when the scans are read before the first row.
    {"imagers_oss-fuzz-36829.jpeg", {JERR_BAD_COMPONENT_ID, false}},
    {"jpegdec_jpg-size-6x6.jpg", {JERR_NO_SOI, true}},  // a PNG file
    {"jpegdec_empty.jpg", {JERR_INPUT_EMPTY, true}},
    {"jpegdec_missing-sof.jpg", {JERR_NO_IMAGE, true}},
    {"jpegdec_missing-sos.jpg", {JERR_SOF_NO_SOS, true}},
    {"jpegdec_missing-frame-image-1410.jpg", {JERR_NO_IMAGE, true}},
    {"jpegdec_invalid-dimensions.jpg", {JERR_EMPTY_IMAGE, true}},
    {"jpegdec_null_height.jpg", {JERR_EMPTY_IMAGE, true}},
    {"jpegdec_max_size.jpg", {JERR_IMAGE_TOO_BIG, true}},
    {"jpegdec_derive-huffman-codes-overflow.jpg", {JERR_BAD_HUFF_TABLE, true}},
    {"jpegdec_invalid-prediction-shift.jpg", {JERR_SOF_UNSUPPORTED, true}},  // lossless
};

// Files that decode but whose reference was too large to keep in the corpus.
const std::vector<std::string> DecodedWithoutReference = {
    "jpegdec_mjpeg.jpg",
    "pillow_junk_jpeg_header.jpg",
};

// Colour within the tolerance, and alpha exactly against the opaque
// reference: every pixel decoded.
test::Comparison Within(int tolerance) { return {.tolerance = tolerance, .alpha = true}; }

std::string test_name(const testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.parent_path().filename().string() + "_" + info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

class JpegCorpus : public testing::TestWithParam<fs::path> {};

TEST_P(JpegCorpus, DecodesLikeItsReferenceOrIsRefused) {
  const fs::path& path = GetParam();
  PIXBLOCK_CORPUS_FILE(path);
  const std::string file = path.filename().string();
  const std::string stem = path.stem().string();
  std::vector<std::uint8_t> bytes = test::ReadFileBytes(path.string());
  RasterImage picture;
  JpegDecodeResult result = DecodeJpeg(bytes, picture);

  auto grey = test::ReadNetpbm((CorpusFolder / "ref" / (stem + ".colors236.pgm")).string());
  auto colour = test::ReadNetpbm((CorpusFolder / "ref" / (stem + ".ppm")).string());
  bool decodes =
      grey || colour ||
      std::find(DecodedWithoutReference.begin(), DecodedWithoutReference.end(), file) != DecodedWithoutReference.end();
  if (decodes) {
    ASSERT_FALSE(result.error) << result.error->Message();
    EXPECT_EQ(result.rowsDecoded, picture.height);
    EXPECT_NO_THROW(ReadJpegHeader(bytes));
    if (grey) {
      EXPECT_TRUE(test::SamePixels(test::ToPicture(picture), *grey, Within(GreyTolerance), stem));
    } else if (colour) {
      int tolerance =
          ReadJpegHeader(bytes).colorSpace == JpegColorSpace::Greyscale ? QuantisedGreyTolerance : ColourTolerance;
      EXPECT_TRUE(test::SamePixels(test::ToPicture(picture), *colour, Within(tolerance), stem));
    }
    return;
  }
  auto expected = RefusedFiles.find(file);
  ASSERT_NE(expected, RefusedFiles.end()) << file << " has no reference and no expected error";
  const Refusal& refusal = expected->second;
  ASSERT_TRUE(result.error) << file << " decoded " << result.rowsDecoded << " rows";
  EXPECT_EQ(result.error->ErrorCode(), refusal.code);
  EXPECT_EQ(result.error->Message(), "JPEG error #" + std::to_string(refusal.code));
  EXPECT_EQ(result.rowsDecoded, 0);
  try {
    ReadJpegHeader(bytes);
    EXPECT_FALSE(refusal.inHeader) << "header of " << file << " accepted";
  } catch (const EJPEG& error) {
    EXPECT_TRUE(refusal.inHeader) << "header of " << file << " refused";
    EXPECT_EQ(error.ErrorCode(), refusal.code);
  }
}

INSTANTIATE_TEST_SUITE_P(Valid, JpegCorpus, testing::ValuesIn(corpus::Files("jpeg", {".jpg", ".jpeg"})), test_name);
INSTANTIATE_TEST_SUITE_P(Broken, JpegCorpus, testing::ValuesIn(corpus::Files("jpeg/broken", {".jpg", ".jpeg"})),
                         test_name);

}  // namespace
}  // namespace pixblock
