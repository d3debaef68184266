#include "png_reference.h"

#include <png.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pixblock::testing {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<ReferenceImage> LoadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
  png.format = PNG_FORMAT_BGRA;  // little-endian BGRA bytes are 0xAARRGGBB words
  ReferenceImage image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels.resize(std::size_t(png.width) * png.height);
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

void SavePng(const std::string& path, const RasterImage& image) {
  std::vector<std::uint32_t> bgra(image.pixels);
  for (std::size_t i = 0; i < bgra.size(); ++i) {
    const std::uint32_t alpha = image.alpha.empty() ? 255 : image.alpha[i];
    bgra[i] = (bgra[i] & 0x00FFFFFFu) | (alpha << 24);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_BGRA;
  png_image_write_to_file(&png, path.c_str(), 0, bgra.data(), 0, nullptr);
}

namespace {

int ChannelDifference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  }
  return worst;
}

std::string Hex(std::uint32_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << value;
  return out.str();
}

RasterImage FromReference(const ReferenceImage& reference) {
  RasterImage image;
  image.width = reference.width;
  image.height = reference.height;
  image.pixels = reference.pixels;
  image.alpha.resize(reference.pixels.size());
  for (std::size_t i = 0; i < reference.pixels.size(); ++i) image.alpha[i] = reference.pixels[i] >> 24;
  return image;
}

}  // namespace

::testing::AssertionResult MatchesReference(const RasterImage& actual, const ReferenceImage& expected, int tolerance,
                                            AlphaRule rule, const std::string& name) {
  if (actual.width != expected.width || actual.height != expected.height) {
    return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height << ", expected "
                                         << expected.width << "x" << expected.height;
  }
  if (rule == AlphaRule::ColourAndAlpha && actual.alpha.size() != actual.pixels.size()) {
    return ::testing::AssertionFailure() << name << ": no alpha decoded";
  }
  if (rule != AlphaRule::ColourAndAlpha && !actual.alpha.empty()) {
    return ::testing::AssertionFailure() << name << ": unexpected alpha";
  }
  std::size_t count = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    const std::uint32_t want = expected.pixels[i];
    const int wantAlpha = int(want >> 24);
    bool differs = false;
    if (rule == AlphaRule::ColourAndAlpha) {
      differs =
          actual.alpha[i] != wantAlpha || (wantAlpha > 0 && ChannelDifference(actual.pixels[i], want) > tolerance);
    } else if (rule == AlphaRule::Opaque || wantAlpha > 0) {
      differs = ChannelDifference(actual.pixels[i], want) > tolerance;
    }
    if (differs && count++ == 0) first = i;
  }
  if (count == 0) return ::testing::AssertionSuccess();

  const std::string stem = ::testing::TempDir() + name;
  SavePng(stem + ".actual.png", actual);
  SavePng(stem + ".expected.png", FromReference(expected));
  const int x = int(first % std::size_t(actual.width));
  const int y = int(first / std::size_t(actual.width));
  const int alpha = actual.alpha.empty() ? 255 : actual.alpha[first];
  return ::testing::AssertionFailure() << name << ": " << count << " pixels differ; first at (" << x << ", " << y
                                       << "): " << Hex(actual.pixels[first]) << " alpha " << alpha << ", expected "
                                       << Hex(expected.pixels[first]) << " (0xAARRGGBB); images written to " << stem
                                       << ".{actual,expected}.png";
}

}  // namespace pixblock::testing
