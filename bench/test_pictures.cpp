#include "bench/test_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include <benchmark/benchmark.h>
#include <jpeglib.h>

namespace pixblock::bench {

namespace {

// Smooth shading with fine texture, so the JPEG compresses like a photograph
// (about 2 bits a pixel at quality 90) rather than like a flat test card.
void SampleRow(int width, int height, int y, std::vector<std::uint8_t>& rgb) {
  std::uint32_t noise = 0x9E3779B9u * static_cast<std::uint32_t>(y + 1);
  for (int x = 0; x < width; ++x) {
    noise = noise * 1664525u + 1013904223u;
    const int grain = static_cast<int>(noise >> 28) - 8;
    const double u = x / double(width), v = y / double(height);
    const double wave = 40.0 * std::sin(u * 37.0 + v * 11.0) * std::cos(v * 23.0);
    auto channel = [&](double base) { return static_cast<std::uint8_t>(std::clamp(base + wave + grain, 0.0, 255.0)); };
    rgb[3 * x + 0] = channel(60 + 150 * u);
    rgb[3 * x + 1] = channel(90 + 100 * v);
    rgb[3 * x + 2] = channel(200 - 120 * u * v);
  }
}

Bytes EncodeJpeg(int width, int height, bool progressive) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);  // a failure here exits: acceptable for a benchmark
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<std::uint8_t> rgb(std::size_t{3} * static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    SampleRow(width, height, y, rgb);
    JSAMPROW row = rgb.data();
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

void PutU16(Bytes& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<std::uint8_t>(value);
  out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
void PutU32(Bytes& out, std::size_t at, std::uint32_t value) {
  PutU16(out, at, value & 0xFFFF);
  PutU16(out, at + 2, value >> 16);
}

// A bottom-up BITMAPINFOHEADER file; rows are padded to 4 bytes.
Bytes EncodeBmp(int width, int height, int bitCount) {
  const std::size_t stride = (std::size_t(width) * bitCount / 8 + 3) / 4 * 4;
  const std::size_t paletteBytes = bitCount == 8 ? 256 * 4 : 0;
  const std::size_t offset = 14 + 40 + paletteBytes;
  Bytes out(offset + stride * static_cast<std::size_t>(height));
  out[0] = 'B';
  out[1] = 'M';
  PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
  PutU32(out, 10, static_cast<std::uint32_t>(offset));
  PutU32(out, 14, 40);
  PutU32(out, 18, static_cast<std::uint32_t>(width));
  PutU32(out, 22, static_cast<std::uint32_t>(height));
  PutU16(out, 26, 1);
  PutU16(out, 28, static_cast<std::uint32_t>(bitCount));
  PutU32(out, 34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)));
  for (std::size_t i = 0; i < paletteBytes / 4; ++i) {
    out[54 + 4 * i + 0] = static_cast<std::uint8_t>(i);
    out[54 + 4 * i + 1] = static_cast<std::uint8_t>(255 - i);
    out[54 + 4 * i + 2] = static_cast<std::uint8_t>(i * 7);
  }
  std::vector<std::uint8_t> rgb(std::size_t{3} * static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    SampleRow(width, height, y, rgb);
    std::uint8_t* row = out.data() + offset + stride * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      if (bitCount == 8) {
        row[x] = static_cast<std::uint8_t>((rgb[3 * x] + rgb[3 * x + 1] + rgb[3 * x + 2]) / 3);
      } else {
        row[3 * x + 0] = rgb[3 * x + 2];
        row[3 * x + 1] = rgb[3 * x + 1];
        row[3 * x + 2] = rgb[3 * x + 0];
      }
    }
  }
  return out;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

const Bytes& ProgressiveJpeg(int width, int height) {
  static std::map<std::pair<int, int>, Bytes> made;
  const auto key = std::make_pair(width, height);
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, EncodeJpeg(width, height, true)).first;
  return found->second;
}

const Bytes& Bmp24(int width, int height) {
  static std::map<std::pair<int, int>, Bytes> made;
  const auto key = std::make_pair(width, height);
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, EncodeBmp(width, height, 24)).first;
  return found->second;
}

const Bytes& LargeProgressiveJpeg() { return ProgressiveJpeg(LargeWidth, LargeHeight); }

const Bytes& LargeBaselineJpeg() {
  static const Bytes bytes = EncodeJpeg(LargeWidth, LargeHeight, false);
  return bytes;
}

const Bytes& LargeBmp24() { return Bmp24(LargeWidth, LargeHeight); }

const Bytes& LargeBmp8() {
  static const Bytes bytes = EncodeBmp(LargeWidth, LargeHeight, 8);
  return bytes;
}

const Bytes& BuiltInJpeg() {
  static const Bytes bytes = ReadFile(PIXBLOCK_SOURCE_DIR "/resources/builtin_picture.jpg");
  return bytes;
}

std::string WriteTemporary(const std::string& name, std::span<const std::uint8_t> bytes) {
  const char* folder = std::getenv("TMPDIR");
  const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
  return path;
}

void BareLibjpegDecode(const Bytes& file) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  info.dct_method = JDCT_FLOAT;
  info.do_block_smoothing = TRUE;
  info.do_fancy_upsampling = TRUE;
  info.out_color_space = JCS_EXT_BGRA;
  // Allocated as the decoder allocates a picture, and when: new memory, not
  // written first, sized from the header before libjpeg starts (for a
  // progressive file, before it reads every scan into its own buffers).
  const std::size_t width = info.image_width;
  const auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(width * info.image_height);
  jpeg_start_decompress(&info);
  if (info.output_width != width || info.output_components != 4) std::abort();
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels.get() + width * info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  benchmark::DoNotOptimize(pixels.get());
}

}  // namespace pixblock::bench
