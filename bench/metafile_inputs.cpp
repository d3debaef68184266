#include "bench/metafile_inputs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "platform/imaging/metafile/format_constants.h"
#include "platform/imaging/metafile/record_types.h"

namespace pixblock::bench {

namespace {

using namespace pixblock::metafile;

// Records are appended after a header left to be filled in by Finish.
class EmfWriter {
 public:
  // The plotting programs' page: MM_ANISOTROPIC, UnitsPerPixel units a pixel.
  EmfWriter() : EmfWriter(PageWidth, PageHeight) {
    Record(EMR_SETMAPMODE, {MM_ANISOTROPIC});
    Record(EMR_SETWINDOWEXTEX, {PageWidth * UnitsPerPixel, PageHeight * UnitsPerPixel});
    Record(EMR_SETVIEWPORTEXTEX, {PageWidth, PageHeight});
  }
  // A page of width x height pixels in MM_TEXT: logical units are pixels.
  EmfWriter(int width, int height) : width_(width), height_(height) { bytes_.resize(88); }

  void Record(std::uint32_t type, std::initializer_list<std::int64_t> words) {
    Start(type);
    for (std::int64_t w : words) Put32(std::uint32_t(w));
    End();
  }
  // A record of 16-bit points after `words`: POLYLINE16 and POLYGON16.
  void Points16(std::uint32_t type, const std::vector<std::int16_t>& xy) {
    Start(type);
    for (int i = 0; i < 4; ++i) Put32(0);  // bounds
    Put32(std::uint32_t(xy.size() / 2));
    for (std::int16_t v : xy) Put16(std::uint16_t(v));
    End();
  }
  void Start(std::uint32_t type) {
    start_ = bytes_.size();
    Put32(type);
    Put32(0);
  }
  void End() {
    while (bytes_.size() % 4) bytes_.push_back(0);
    Patch(start_ + 4, std::uint32_t(bytes_.size() - start_));
    ++records_;
  }
  void Put16(std::uint16_t v) {
    bytes_.push_back(std::uint8_t(v));
    bytes_.push_back(std::uint8_t(v >> 8));
  }
  void Put32(std::uint32_t v) {
    Put16(std::uint16_t(v));
    Put16(std::uint16_t(v >> 16));
  }
  std::size_t Size() const { return bytes_.size(); }

  Bytes Finish() {
    Record(EMR_EOF, {0, 16, 20});
    const std::uint32_t header[22] = {EMR_HEADER, 88, 0, 0, std::uint32_t(width_ - 1), std::uint32_t(height_ - 1),
                                      // rclFrame in 0.01 mm: the page at 96 pixels an inch
                                      0, 0, std::uint32_t(width_ * 2540 / 96), std::uint32_t(height_ * 2540 / 96),
                                      0x464D4520, 0x10000, std::uint32_t(bytes_.size()), records_ + 1,
                                      16,  // nHandles, then reserved
                                      0, 0, 0,
                                      // szlDevice 960 x 960 pixels over 254 x 254 mm
                                      960, 960, 254, 254};
    for (std::size_t i = 0; i < 22; ++i) Patch(4 * i, header[i]);
    return std::move(bytes_);
  }

 private:
  void Patch(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
  }
  int width_, height_;
  Bytes bytes_;
  std::size_t start_ = 0;
  std::uint32_t records_ = 0;
};

void OnePixelPen(EmfWriter& w, std::uint32_t colour) {
  w.Record(EMR_CREATEPEN, {1, PS_SOLID, 0, 0, colour});  // width 0
  w.Record(EMR_SELECTOBJECT, {1});
}

}  // namespace

Bytes PlotEmf(int segments) {
  EmfWriter w;
  OnePixelPen(w, 0xA00000);
  constexpr int PerCurve = 1000;
  const double width = PageWidth * UnitsPerPixel, height = PageHeight * UnitsPerPixel;
  for (int curve = 0, done = 0; done < segments; ++curve) {
    const int here = std::min(PerCurve, segments - done);
    const double phase = curve * 0.7, amplitude = height * (0.1 + 0.3 * ((curve * 37) % 100) / 100.0);
    auto at = [&](int i) {
      const double x = width * i / PerCurve;
      return std::pair<std::int64_t, std::int64_t>(
          std::llround(x), std::llround(height / 2 + amplitude * std::sin(phase + 12.0 * i / PerCurve)));
    };
    auto [x0, y0] = at(0);
    w.Record(EMR_MOVETOEX, {x0, y0});
    for (int i = 1; i <= here; ++i) {
      auto [x, y] = at(i);
      w.Record(EMR_LINETO, {x, y});
    }
    done += here;
  }
  return w.Finish();
}

Bytes DensePlotEmf(int segments) {
  EmfWriter w(DensePageWidth, DensePageHeight);
  OnePixelPen(w, 0xA00000);
  // A ringing decay, five times weaker at the right than at the left: at
  // the start a column's samples span tens of pixels, at the end a few.
  constexpr double Left = 20, Across = 1240, Middle = DensePageHeight / 2.0, Amplitude = 400, Periods = 25;
  auto at = [&](int i) {
    const double t = double(i) / segments;
    return std::pair<std::int64_t, std::int64_t>(
        std::llround(Left + Across * t),
        std::llround(Middle + Amplitude * std::exp(-1.6 * t) * std::sin(2 * std::numbers::pi * Periods * t)));
  };
  auto [x0, y0] = at(0);
  w.Record(EMR_MOVETOEX, {x0, y0});
  for (int i = 1; i <= segments; ++i) {
    auto [x, y] = at(i);
    w.Record(EMR_LINETO, {x, y});
  }
  return w.Finish();
}

Bytes MarkerEmf(int count) {
  EmfWriter w(DensePageWidth, DensePageHeight);
  w.Record(EMR_CREATEBRUSHINDIRECT, {1, BS_SOLID, 0x2080C0, 0});
  w.Record(EMR_SELECTOBJECT, {1});
  w.Record(EMR_SELECTOBJECT, {ENHMETA_STOCK_OBJECT | NULL_PEN});
  std::vector<std::int16_t> xy(6);
  for (int i = 0; i < count; ++i) {
    // Upright triangles, 12 pixels wide and 11 high, over the page.
    const int left = (i * 97) % (DensePageWidth - 20), top = (i * 53) % (DensePageHeight - 20);
    const std::int16_t pts[6] = {std::int16_t(left),     std::int16_t(top + 11), std::int16_t(left + 12),
                                 std::int16_t(top + 11), std::int16_t(left + 6), std::int16_t(top)};
    xy.assign(pts, pts + 6);
    w.Points16(EMR_POLYGON16, xy);
  }
  return w.Finish();
}

Bytes PolylineEmf(int count, int points) {
  EmfWriter w;
  OnePixelPen(w, 0x006000);
  std::vector<std::int16_t> xy(std::size_t(points) * 2);
  for (int i = 0; i < count; ++i) {
    // Zigzags of 30 x 20 pixels over the page.
    const int left = (i * 97) % (PageWidth - 40), top = (i * 53) % (PageHeight - 30);
    for (int p = 0; p < points; ++p) {
      xy[std::size_t(2 * p)] = std::int16_t((left + p * 30 / points) * UnitsPerPixel);
      xy[std::size_t(2 * p + 1)] = std::int16_t((top + (p % 2) * 20 + p % 3) * UnitsPerPixel);
    }
    w.Points16(EMR_POLYLINE16, xy);
  }
  return w.Finish();
}

Bytes TriangleEmf(int count) {
  EmfWriter w;
  w.Record(EMR_CREATEBRUSHINDIRECT, {1, BS_SOLID, 0x2080C0, 0});
  w.Record(EMR_SELECTOBJECT, {1});
  w.Record(EMR_SELECTOBJECT, {ENHMETA_STOCK_OBJECT | NULL_PEN});
  std::vector<std::int16_t> xy(6);
  for (int i = 0; i < count; ++i) {
    // Triangles of about 24 x 24 pixels over the page.
    const int left = (i * 97) % (PageWidth - 30), top = (i * 53) % (PageHeight - 30);
    const std::int16_t pts[6] = {std::int16_t(left * UnitsPerPixel),        std::int16_t(top * UnitsPerPixel),
                                 std::int16_t((left + 24) * UnitsPerPixel), std::int16_t((top + 6) * UnitsPerPixel),
                                 std::int16_t((left + 9) * UnitsPerPixel),  std::int16_t((top + 24) * UnitsPerPixel)};
    xy.assign(pts, pts + 6);
    w.Points16(EMR_POLYGON16, xy);
  }
  return w.Finish();
}

Bytes TextEmf(int count, int characters) {
  EmfWriter w;
  // EXTCREATEFONTINDIRECTW: ihFont, then LOGFONTW: height -160 (16 pixels), width, escapement,
  // orientation, weight 400, then italic/underline/strike/charset and the rest, then the face.
  w.Start(EMR_EXTCREATEFONTINDIRECTW);
  for (std::uint32_t v : {1u, std::uint32_t(-16 * UnitsPerPixel), 0u, 0u, 0u, 400u, 0u, 0u}) w.Put32(v);
  const std::u16string face = u"Arial";
  for (std::size_t i = 0; i < 32; ++i) w.Put16(i < face.size() ? face[i] : 0);
  w.End();
  w.Record(EMR_SELECTOBJECT, {1});
  w.Record(EMR_SETBKMODE, {TRANSPARENT});
  w.Record(EMR_SETTEXTCOLOR, {0x202020});
  const std::u16string alphabet = u"Sample text, 0123456789 of a chart's labels";
  const int advance = 9 * UnitsPerPixel;
  for (int i = 0; i < count; ++i) {
    const int x = ((i * 131) % (PageWidth - 120)) * UnitsPerPixel, y = ((i * 29) % (PageHeight - 20)) * UnitsPerPixel;
    // EMR_EXTTEXTOUTW: bounds, graphics mode, scales, then EMRTEXT: reference, nChars,
    // offString, options, rcl, offDx; then the string and the advances.
    const std::uint32_t stringAt = 76, advancesAt = stringAt + std::uint32_t((2 * characters + 3) / 4 * 4);
    w.Start(EMR_EXTTEXTOUTW);
    for (std::uint32_t v : {0u, 0u, 0u, 0u, 1u}) w.Put32(v);
    for (float f : {1.0f, 1.0f}) {
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      w.Put32(bits);
    }
    for (std::uint32_t v :
         {std::uint32_t(x), std::uint32_t(y), std::uint32_t(characters), stringAt, 0u, 0u, 0u, 0u, 0u, advancesAt})
      w.Put32(v);
    for (int c = 0; c < characters; ++c) w.Put16(alphabet[std::size_t(i + c) % alphabet.size()]);
    if (characters % 2) w.Put16(0);
    for (int c = 0; c < characters; ++c) w.Put32(std::uint32_t(advance));
    w.End();
  }
  return w.Finish();
}

}  // namespace pixblock::bench
