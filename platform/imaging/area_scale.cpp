#include "platform/imaging/area_scale.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pixblock {

namespace {

// The source pixels one new pixel covers along one axis, with the share of
// each; the shares add up to the new pixel's extent in source pixels.
struct Span {
  int first = 0;
  std::vector<double> shares;
};

std::vector<Span> Spans(int sourceLength, int length) {
  std::vector<Span> spans(static_cast<std::size_t>(length));
  const double step = double(sourceLength) / length;
  for (int i = 0; i < length; ++i) {
    const double begin = i * step, end = std::min(double(sourceLength), (i + 1) * step);
    Span& span = spans[std::size_t(i)];
    span.first = std::min(sourceLength - 1, int(std::floor(begin)));
    for (int s = span.first; s < sourceLength && s < end; ++s)
      span.shares.push_back(std::min(end, s + 1.0) - std::max(begin, double(s)));
  }
  return spans;
}

// One pixel's channels, colour premultiplied by alpha (0..1).
struct Sum {
  double a = 0, r = 0, g = 0, b = 0;
};

std::uint8_t ToByte(double value) { return std::uint8_t(std::clamp(std::lround(value), 0l, 255l)); }

}  // namespace

RasterImage ScaleByArea(const raster::ImageRows& source, int width, int height) {
  const std::vector<Span> columns = Spans(source.width, width), rows = Spans(source.rows, height);
  RasterImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(std::size_t(width) * std::size_t(height));
  if (source.alpha) out.alpha.resize(out.pixels.size());
  std::vector<Sum> across(static_cast<std::size_t>(width)), down(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    std::fill(down.begin(), down.end(), Sum{});
    const Span& span = rows[std::size_t(y)];
    for (std::size_t k = 0; k < span.shares.size(); ++k) {
      const std::size_t row = std::size_t(span.first) + k;
      const std::uint32_t* in = source.pixels + row * std::size_t(source.width);
      const std::uint8_t* alphaIn = source.alpha ? source.alpha + row * std::size_t(source.width) : nullptr;
      for (int x = 0; x < width; ++x) {
        const Span& column = columns[std::size_t(x)];
        Sum sum;
        for (std::size_t j = 0; j < column.shares.size(); ++j) {
          const std::size_t at = std::size_t(column.first) + j;
          const double weight = column.shares[j] * (alphaIn ? alphaIn[at] / 255.0 : 1.0);
          sum.a += weight;
          sum.r += weight * ((in[at] >> 16) & 0xFF);
          sum.g += weight * ((in[at] >> 8) & 0xFF);
          sum.b += weight * (in[at] & 0xFF);
        }
        across[std::size_t(x)] = sum;
      }
      for (int x = 0; x < width; ++x) {
        Sum& d = down[std::size_t(x)];
        const Sum& s = across[std::size_t(x)];
        const double share = span.shares[k];
        d.a += share * s.a;
        d.r += share * s.r;
        d.g += share * s.g;
        d.b += share * s.b;
      }
    }
    double rowExtent = 0;
    for (double share : span.shares) rowExtent += share;
    for (int x = 0; x < width; ++x) {
      const Sum& d = down[std::size_t(x)];
      double columnExtent = 0;
      for (double share : columns[std::size_t(x)].shares) columnExtent += share;
      const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
      // Colour is the alpha-weighted mean; where nothing shows, black.
      const double covered = d.a > 0 ? d.a : 1;
      out.pixels[at] = 0xFF000000u | std::uint32_t(ToByte(d.r / covered)) << 16 |
                       std::uint32_t(ToByte(d.g / covered)) << 8 | ToByte(d.b / covered);
      if (source.alpha) out.alpha[at] = ToByte(255.0 * d.a / (rowExtent * columnExtent));
    }
  }
  return out;
}

}  // namespace pixblock
