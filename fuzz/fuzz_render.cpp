// Fuzz target: pixblock-render's scaled path. Any picture, of the class
// its first byte picks, played or resampled onto a size the input also
// gives, with or without a ground. Input: the class (1 byte), width and
// height less one (2 bytes each, little-endian, up to 1024), the ground (1
// byte: 0 none, else a grey), then the picture's bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz/offscreen_gui.h"
#include "platform/core/exception.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picture_render.h"

namespace {

constexpr std::array<std::string_view, 4> Classes{"TBitmap", "TIcon", "TMetafile", "TJPEGImage"};
constexpr std::size_t HeaderBytes = 6;
// Sides up to this keep each input fast; the cost of a size is the point
// here, not its magnitude.
constexpr int MaxSide = 1024;

int Side(const std::uint8_t* bytes) { return (bytes[0] | bytes[1] << 8) % MaxSide + 1; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pixblock::fuzz::start_gui();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < HeaderBytes) return 0;
  const std::string_view className = Classes[data[0] % Classes.size()];
  const int width = Side(data + 1), height = Side(data + 3);
  const std::optional<TColor> ground = data[5] == 0 ? std::nullopt : std::optional<TColor>(TColor(data[5]) * 0x010101u);
  TPicture picture;
  try {
    picture.LoadFromClassData(className, std::vector<std::uint8_t>(data + HeaderBytes, data + size));
    TGraphic* graphic = picture.Graphic;
    if (graphic && !graphic->Empty()) pixblock::RenderPicture(*graphic, width, height, ground);
  } catch (const Exception&) {
  }
  return 0;
}
