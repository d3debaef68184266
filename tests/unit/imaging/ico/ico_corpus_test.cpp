// Every valid icon of the corpus decodes, to its shipped reference where
// there is one (alpha exactly, colour wherever alpha > 0: the colour under
// a fully transparent pixel is arbitrary and references disagree on it);
// every broken one is refused with an icon or size message, or decoded
// leniently, as its row states.
#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "corpus.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/imaging/ico/ico_decoder.h"
#include "program_pictures.h"

namespace pixblock {
namespace {

const std::string Folder = corpus::Path("ico").string() + "/";

using test::Outcome;

Outcome Decode(const std::string& path) {
  return test::DecodeFile(path, [](std::span<const std::uint8_t> bytes) { return DecodeIco(bytes); });
}

struct ValidCase {
  const char* file;
  int width;
  int height;
  const char* reference;  // empty: none shipped
};

const ValidCase ValidCases[] = {
    {"pillow_black_and_white.ico", 16, 16, ""},
    {"pillow_hopper_mask.ico", 16, 16, "pillow_hopper_mask.png"},
    {"pillow_hopper.ico", 16, 16, ""},
    {"pillow_hopper_256x256.ico", 256, 256, ""},
    {"pillow_python.ico", 48, 48, ""},
    {"pillow_pillow.ico", 256, 256, ""},  // the PNG entry
    {"pillow_hopper_draw.ico", 16, 16, ""},
    {"pillow_deerstalker.cur", 32, 32, ""},
    {"imagers_smile.ico", 32, 32, "imagers_smile.ico.png"},
    {"imagers_multiple_entries_with_different_bit_depth.ico", 48, 48,
     "imagers_multiple_entries_with_different_bit_depth.ico.png"},
    {"imagers_bmp-24bpp-mask.ico", 32, 32, "imagers_bmp-24bpp-mask.ico.png"},
    {"imagers_bmp-32bpp-alpha.ico", 32, 32, "imagers_bmp-32bpp-alpha.ico.png"},
    {"imagers_bmp-32bpp-conflicting-and-mask.ico", 16, 16, ""},
    {"imagers_bmp_v5_with_icc.ico", 127, 64, ""},
    {"imagers_png-32bpp-alpha.ico", 32, 32, "imagers_png-32bpp-alpha.ico.png"},
    {"imagers_png_l8.ico", 32, 32, "imagers_png_l8.ico.png"},
    {"imagers_png_rgb8.ico", 32, 32, "imagers_png_rgb8.ico.png"},
    // The reference is the first of the two equal entries.
    {"imagers_two-entry-order-test.ico", 48, 48, "imagers_two-entry-order-test.ico.png"},
    {"imagers_lenient-bpp.ico", 256, 256, "imagers_lenient-bpp.ico.png"},
};

TEST(IcoCorpus, EveryValidFileDecodesToItsReference) {
  PIXBLOCK_NEED_CORPUS();
  for (const ValidCase& c : ValidCases) {
    SCOPED_TRACE(c.file);
    const Outcome outcome = Decode(Folder + c.file);
    ASSERT_TRUE(outcome.image) << outcome.message;
    const RasterImage& image = *outcome.image;
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    ASSERT_EQ(image.alpha.size(), image.pixels.size());
    if (std::string(c.reference).empty()) continue;
    const auto expected = test::ReadPng(Folder + c.reference);
    ASSERT_TRUE(expected) << c.reference;
    EXPECT_TRUE(test::MatchesReference(image, *expected, 0, test::AlphaRule::ColourAndAlpha, c.file));
  }
}

TEST(IcoCorpus, ConflictingAndMaskLosesToTheAlphaChannel) {
  PIXBLOCK_NEED_CORPUS();
  const Outcome outcome = Decode(Folder + "imagers_bmp-32bpp-conflicting-and-mask.ico");
  ASSERT_TRUE(outcome.image) << outcome.message;
  for (std::uint8_t alpha : outcome.image->alpha) ASSERT_EQ(alpha, 128);
}

struct BrokenCase {
  const char* file;
  const char* message;  // empty: decoded leniently
};

const char* const InvalidIcon = "Icon image is not valid";
const char* const SystemError = "System Error.  Code: 12.\nCannot allocate memory";

const BrokenCase BrokenCases[] = {
    // The DIB declares 65535 x 32767: too large to create.
    {"pillow_decompression_bomb.ico", SystemError},
    // Only the directory is wrong; the DIB's own 16 x 16 is used.
    {"pillow_hopper_unexpected.ico", ""},
    // The entry's length leaves its pixels cut short.
    {"imagers_Bad_smile-incorrect-image-length.ico", InvalidIcon},
    // The alpha channel is complete; only the unused mask is cut short.
    {"imagers_truncated_mask_32bpp.ico", ""},
    {"imagers_crash-981fee302fe0fc543ee48292cc3d6ace7e97e633.ico", InvalidIcon},
    {"imagers_oom-0d0085eb7f66ea55d9119206235cd29e089b9140.ico", SystemError},
    // The row's byte count runs past the end, but a PNG is read from its
    // offset, and its header declares a width too large to create.
    {"imagers_oom-ff076e7064c13ec1f8e2c5bbbfb7a77a08db2361.ico", SystemError},
};

TEST(IcoCorpus, EveryBrokenFileIsRefusedOrDecodedLeniently) {
  PIXBLOCK_NEED_CORPUS();
  for (const BrokenCase& c : BrokenCases) {
    SCOPED_TRACE(c.file);
    const Outcome outcome = Decode(Folder + "broken/" + c.file);
    EXPECT_EQ(outcome.message, c.message);
    EXPECT_EQ(outcome.image.has_value(), std::string(c.message).empty());
  }
}

}  // namespace
}  // namespace pixblock
