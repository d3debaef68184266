#include "test_pictures.h"

#include <cstdint>
#include <cstdlib>

namespace pixblock::writers {

namespace {

RasterImage Blank(int width, int height) {
  RasterImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  return image;
}

std::uint32_t Rgb(unsigned r, unsigned g, unsigned b) {
  return 0xFF000000u | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

// Colour i of a table: odd multipliers are invertible modulo 256, so red
// alone tells the 256 entries apart.
std::uint32_t TableColour(int i) { return Rgb(37u * i + 11, 91u * i + 200, 53u * i + 70); }

}  // namespace

RasterImage TrueColour(int width, int height) {
  RasterImage image = Blank(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          Rgb(x * 255 / (width - 1), y * 255 / (height - 1), ((x / 4 + y / 3) % 2) ? 40 + 5 * x : 230 - 6 * y);
  return image;
}

RasterImage Palette(int width, int height, int colours) {
  RasterImage image = Blank(width, height);
  for (int y = 0; y < height; ++y) {
    int x = 0;
    for (int run = 0; x < width; ++run) {
      const int length = 1 + (run + y) % 5;
      const std::uint32_t colour = TableColour((run * 3 + y * 7) % colours);
      for (int i = 0; i < length && x < width; ++i, ++x) image.pixels[static_cast<std::size_t>(y) * width + x] = colour;
    }
  }
  return image;
}

RasterImage BlackAndWhite(int width, int height) {
  RasterImage image = Blank(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool inside = (x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) < height * height / 5;
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          (inside != ((x + y) % 7 == 0)) ? Rgb(255, 255, 255) : Rgb(0, 0, 0);
    }
  return image;
}

RasterImage Translucent(int width, int height) {
  RasterImage image = TrueColour(width, height);
  image.alpha.resize(image.pixels.size());
  for (std::size_t i = 0; i < image.alpha.size(); ++i)
    image.alpha[i] = static_cast<std::uint8_t>((i * 255) / (image.alpha.size() - 1));
  return image;
}

RasterImage Masked(int width, int height) {
  RasterImage image = Palette(width, height, 15);
  image.alpha.resize(image.pixels.size());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int dx = 2 * x - width, dy = 2 * y - height;
      const bool ring = std::abs(dx * dx + dy * dy - width * height / 2) < width * 2;
      image.alpha[static_cast<std::size_t>(y) * width + x] = ring ? 0 : 255;
    }
  return image;
}

}  // namespace pixblock::writers
