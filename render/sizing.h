// The size a picture is written at: its natural size, or what -s, --width
// and --height ask for, within the cap on the pixels one picture may have.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace pixblock::render {

// The largest picture written, as for decoded pictures: 2^26 pixels.
inline constexpr std::int64_t MaxOutputPixels = std::int64_t{1} << 26;
// The largest side that may be asked for, as the metafile player's.
inline constexpr int MaxAskedSide = 1 << 20;

struct SizeRequest {
  std::optional<int> longest{};  // -s: the longer side; rasters are not enlarged
  std::optional<int> width{};    // --width
  std::optional<int> height{};   // --height
};

struct OutputSize {
  int width = 0;
  int height = 0;
  bool operator==(const OutputSize&) const = default;
};

// natural: the picture's size (both at least 1). enlargeable: a vector
// picture, drawn as sharply at any size. The error names the options that
// choose a smaller size.
std::variant<OutputSize, std::string> ChooseOutputSize(OutputSize natural, bool enlargeable,
                                                       const SizeRequest& request);

}  // namespace pixblock::render
