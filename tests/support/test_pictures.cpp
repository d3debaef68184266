// See test_pictures.h.
#include "test_pictures.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace pixblock::test {
namespace {

// Builds an opaque pixel with alpha in the top byte; each channel keeps only its low 8 bits, so
// 300 becomes 44.
std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
  return 0xFF000000u | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Colour i of a table: odd multipliers are invertible modulo 256, so red
// alone tells the 256 entries apart.
std::uint32_t TableColour(int i) { return Rgb(37u * i + 11, 91u * i + 200, 53u * i + 70); }

std::uint32_t WithAlpha(std::uint32_t pixel, unsigned alpha) { return (pixel & 0x00FFFFFFu) | (alpha << 24); }

}  // namespace

Picture RandomPicture(int width, int height, std::mt19937& random) {
  Picture picture(width, height);
  for (std::uint32_t& pixel : picture.pixels) pixel = 0xFF000000u | (random() & 0x00FFFFFFu);
  return picture;
}

Picture TrueColour(int width, int height) {
  Picture picture(width, height);
  // Red runs from 0 at x = 0 to 255 at x = width - 1, and green likewise down the rows, so both
  // sizes must be at least 2.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.At(x, y) =
          Rgb(x * 255 / (width - 1), y * 255 / (height - 1), ((x / 4 + y / 3) % 2) ? 40 + 5 * x : 230 - 6 * y);
  return picture;
}

Picture Palette(int width, int height, int colours) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y) {
    int x = 0;
    for (int run = 0; x < width; ++run) {
      // Lengths cycle from 1 to 5, shifted by one per row; the last run is cut where the row ends.
      const int length = 1 + (run + y) % 5;
      const std::uint32_t colour = TableColour((run * 3 + y * 7) % colours);
      for (int i = 0; i < length && x < width; ++i, ++x) picture.At(x, y) = colour;
    }
  }
  return picture;
}

Picture BlackAndWhite(int width, int height) {
  Picture picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // A disc of squared radius height² / 5 about the centre, flipped along every diagonal where
      // (x + y) % 7 == 0.
      const bool inside = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) < height * height / 5;
      picture.At(x, y) = (inside != ((x + y) % 7 == 0)) ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    }
  return picture;
}

Picture Translucent(int width, int height) {
  Picture picture = TrueColour(width, height);
  // Alpha i * 255 / last runs from 0 at the first pixel to 255 at the last; a 3 x 2 picture gives
  // 0, 51, 102, 153, 204, 255.
  const std::size_t last = picture.pixels.size() - 1;
  for (std::size_t i = 0; i <= last; ++i)
    picture.pixels[i] = WithAlpha(picture.pixels[i], static_cast<unsigned>((i * 255) / last));
  return picture;
}

Picture Masked(int width, int height) {
  Picture picture = Palette(width, height, 15);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = 2 * x - width, dy = 2 * y - height;
      // Doubled offsets keep the centre exact on odd sizes; for 16 x 16 the ring holds squared
      // distances from 97 to 159.
      const bool ring = std::abs(dx * dx + dy * dy - width * height / 2) < width * 2;
      picture.At(x, y) = WithAlpha(picture.At(x, y), ring ? 0 : 255);
    }
  return picture;
}

}  // namespace pixblock::test
