#include "metafile_fixtures.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <algorithm>
#include <filesystem>

#include "corpus.h"
#include "platform/imaging/metafile/metafile_player.h"

namespace metafile_test {

void put16(Bytes& b, std::uint16_t v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}

void put32(Bytes& b, std::uint32_t v) {
  put16(b, std::uint16_t(v));
  put16(b, std::uint16_t(v >> 16));
}

Bytes placeable_wmf(int left, int top, int right, int bottom, int unitsPerInch, const std::vector<WmfRecord>& records) {
  Bytes b;
  put32(b, 0x9AC6CDD7);
  put16(b, 0);
  for (int v : {left, top, right, bottom, unitsPerInch}) put16(b, std::uint16_t(v));
  put32(b, 0);
  std::uint16_t checksum = 0;
  for (std::size_t i = 0; i < 20; i += 2) checksum ^= std::uint16_t(b[i] | (b[i + 1] << 8));
  put16(b, checksum);
  std::vector<WmfRecord> all = records;
  all.push_back({0x0000, {}});
  std::uint32_t words = 9;
  for (const WmfRecord& r : all) words += 3 + std::uint32_t(r.params.size());
  put16(b, 1);  // mtType: memory
  put16(b, 9);
  put16(b, 0x300);
  put32(b, words);
  put16(b, 8);  // mtNoObjects
  put32(b, 64);
  put16(b, 0);
  for (const WmfRecord& r : all) {
    put32(b, 3 + std::uint32_t(r.params.size()));
    put16(b, r.function);
    for (std::uint16_t p : r.params) put16(b, p);
  }
  return b;
}

Bytes emf(int left, int top, int right, int bottom, const std::vector<EmfRecord>& records) {
  // szlDevice 960 x 960 pixels over 254 x 254 mm: 96 pixels per inch.
  return emf(EmfDevice{960, 960, 254, 254}, left, top, right, bottom, records);
}

Bytes emf(const EmfDevice& device, int left, int top, int right, int bottom, const std::vector<EmfRecord>& records) {
  std::vector<EmfRecord> all = records;
  all.push_back({14, {0, 16, 0}});
  const bool micrometers = device.micrometersX != 0 && device.micrometersY != 0;
  const std::uint32_t headerSize = micrometers ? 108 : 88;
  std::uint32_t total = headerSize;
  for (const EmfRecord& r : all) total += 8 + 4 * std::uint32_t(r.params.size());
  Bytes b;
  put32(b, 1);
  put32(b, headerSize);
  for (int v : {0, 0, 100, 100, left, top, right, bottom}) put32(b, std::uint32_t(v));
  put32(b, 0x464D4520);
  put32(b, 0x10000);
  put32(b, total);
  put32(b, std::uint32_t(all.size() + 1));
  put16(b, 8);  // nHandles
  put16(b, 0);
  for (std::uint32_t v : {0u, 0u, 0u}) put32(b, v);  // description, palette
  for (int v : {device.pixelsX, device.pixelsY, device.millimetersX, device.millimetersY}) put32(b, std::uint32_t(v));
  if (micrometers) {
    for (std::uint32_t v : {0u, 0u, 0u}) put32(b, v);  // cbPixelFormat, offPixelFormat, bOpenGL
    put32(b, std::uint32_t(device.micrometersX));
    put32(b, std::uint32_t(device.micrometersY));
  }
  for (const EmfRecord& r : all) {
    put32(b, r.type);
    put32(b, 8 + 4 * std::uint32_t(r.params.size()));
    for (std::uint32_t p : r.params) put32(b, p);
  }
  return b;
}

Picture played(const pixblock::Metafile& file, QRgb ground) {
  QImage target(file.width, file.height, QImage::Format_RGB32);
  target.fill(ground);
  pixblock::PlayMetafile(file, target, QPoint(0, 0), QRegion(target.rect()));
  return ToPicture(target);
}

Picture played(const Bytes& bytes, QRgb ground) { return played(pixblock::ReadMetafile(bytes), ground); }

Picture ToPicture(const QImage& target) {
  const QImage rgb = target.convertToFormat(QImage::Format_ARGB32);
  Picture picture(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
    std::copy(row, row + rgb.width(), picture.Row(y));
  }
  return picture;
}

std::vector<std::string> files_in(const std::string& folder, const std::string& extension) {
  std::vector<std::string> out;
  for (const std::filesystem::path& path : pixblock::corpus::Files(folder, {extension})) {
    if (const auto unusable = pixblock::corpus::Unusable(path)) ADD_FAILURE() << *unusable;
    else out.push_back(path.string());
  }
  return out;
}

void put_utf16(std::vector<std::uint32_t>& params, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); i += 2)
    params.push_back(text[i] | (i + 1 < text.size() ? std::uint32_t(text[i + 1]) << 16 : 0));
}

std::vector<std::uint16_t> byte_words(const std::string& bytes) {
  std::vector<std::uint16_t> words;
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    words.push_back(
        std::uint16_t(std::uint8_t(bytes[i]) | (i + 1 < bytes.size() ? std::uint8_t(bytes[i + 1]) << 8 : 0)));
  return words;
}

// Keyed by the mixes' numbers rather than the player's names for them, so a
// wrong name cannot agree with itself.
std::uint32_t rop2_mix(int rop2, std::uint32_t p, std::uint32_t d) {
  const std::uint32_t mixed = [&] {
    switch (rop2) {
      case 1: return 0u;  // R2_BLACK
      case 2: return ~(p | d);
      case 3: return ~p & d;
      case 4: return ~p;
      case 5: return p & ~d;
      case 6: return ~d;  // R2_NOT
      case 7: return p ^ d;
      case 8: return ~(p & d);
      case 9: return p & d;
      case 10: return ~(p ^ d);
      case 11: return d;  // R2_NOP
      case 12: return ~p | d;
      case 13: return p;  // R2_COPYPEN
      case 14: return p | ~d;
      case 15: return p | d;
      default: return 0xFFFFFFu;  // R2_WHITE
    }
  }();
  return mixed & 0xFFFFFF;
}

}  // namespace metafile_test
