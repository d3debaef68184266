// Small metafiles built byte by byte for the tests, and corpus helpers.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"
#include "platform/imaging/metafile/metafile.h"

namespace metafile_test {

using Bytes = std::vector<std::uint8_t>;
using pixblock::test::Picture;

void put16(Bytes& b, std::uint16_t v);
void put32(Bytes& b, std::uint32_t v);

// A placeable WMF: box (left, top, right, bottom) at unitsPerInch, then the
// given records (each: function and 16-bit parameters), then META_EOF.
struct WmfRecord {
  std::uint16_t function;
  std::vector<std::uint16_t> params;
};
Bytes placeable_wmf(int left, int top, int right, int bottom, int unitsPerInch, const std::vector<WmfRecord>& records);

// An EMF with rclFrame in 0.01 mm on a 96-dpi reference device, then the
// given records (type and 32-bit parameters), then EMR_EOF.
struct EmfRecord {
  std::uint32_t type;
  std::vector<std::uint32_t> params;
};
Bytes emf(int left, int top, int right, int bottom, const std::vector<EmfRecord>& records);

// The same on a reference device of the given size: szlDevice in pixels,
// szlMillimeters, and szlMicrometers when both of those are non-zero (the
// header then runs to 108 bytes).
struct EmfDevice {
  int pixelsX, pixelsY, millimetersX, millimetersY;
  int micrometersX = 0, micrometersY = 0;
};
Bytes emf(const EmfDevice& device, int left, int top, int right, int bottom, const std::vector<EmfRecord>& records);

// Text as record parameters: UTF-16 code units two to a 32-bit word (EMF),
// bytes two to a 16-bit word (WMF), the last word padded with zero.
void put_utf16(std::vector<std::uint32_t>& params, const std::u16string& text);
std::vector<std::uint16_t> byte_words(const std::string& bytes);

// GDI's R2_* mix n (1..16) of pen or brush p over target d, bit by bit,
// as each code is defined; 24-bit colours.
std::uint32_t rop2_mix(int rop2, std::uint32_t p, std::uint32_t d);

// The file played at its natural size at (0, 0) onto a picture filled with
// ground, clipped to nothing but the picture.
Picture played(const Bytes& bytes, QRgb ground = 0xFFFFFFFF);
Picture played(const pixblock::Metafile& file, QRgb ground = 0xFFFFFFFF);

// The player's target, a QImage as it draws on, as the tests' picture.
Picture ToPicture(const QImage& target);
inline QRgb PixelAt(const Picture& picture, QPoint at) { return picture.At(at.x(), at.y()); }
// The files of a corpus folder ("wmf/broken") with the given extension;
// a folder with none fails the running test.
std::vector<std::string> files_in(const std::string& folder, const std::string& extension);

}  // namespace metafile_test
