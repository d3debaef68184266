// The inputs of the benchmarks, made here so every run measures the same
// bytes: a photograph-like picture encoded as a progressive (and, at 24
// megapixels, a baseline) JPEG with libjpeg, and as 24- and 8-bit BMP files,
// at 24 megapixels and, for the growth figures, at other sizes. Each is
// built once per process and kept.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pixblock::bench {

// 6000 x 4000: the 24-megapixel size of a common camera.
inline constexpr int LargeWidth = 6000;
inline constexpr int LargeHeight = 4000;

using Bytes = std::vector<std::uint8_t>;

// Any size, for the figures of how cost grows with the area.
const Bytes& ProgressiveJpeg(int width, int height);
const Bytes& Bmp24(int width, int height);

const Bytes& LargeProgressiveJpeg();
const Bytes& LargeBaselineJpeg();
const Bytes& LargeBmp24();
const Bytes& LargeBmp8();
// resources/builtin_picture.jpg, as the program embeds it.
const Bytes& BuiltInJpeg();

// The floor of every JPEG figure: a bare libjpeg decode with the program's
// options (floating-point transform, smoothing) straight into 32-bit rows of
// a new buffer that is not written before libjpeg writes it.
// Errors exit through libjpeg's default handler; the inputs are our own.
void BareLibjpegDecode(const Bytes& file);

// Writes bytes to a file under the system's temporary folder; returns its path.
std::string WriteTemporary(const std::string& name, std::span<const std::uint8_t> bytes);

}  // namespace pixblock::bench
