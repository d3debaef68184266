#include "render/sizing.h"

#include <algorithm>

namespace pixblock::render {

namespace {

// other * side / along, rounded half up, at least 1: the side that keeps the
// aspect ratio when `along` becomes `side`.
std::int64_t Proportional(std::int64_t other, std::int64_t side, std::int64_t along) {
  return std::max<std::int64_t>(1, (2 * other * side + along) / (2 * along));
}

}  // namespace

std::variant<OutputSize, std::string> ChooseOutputSize(OutputSize natural, bool enlargeable,
                                                       const SizeRequest& request) {
  std::int64_t width = natural.width, height = natural.height;
  if (request.longest) {
    const std::int64_t longer = std::max(width, height), side = *request.longest;
    if (enlargeable || side < longer) {
      if (width >= height) {
        height = Proportional(height, side, width);
        width = side;
      } else {
        width = Proportional(width, side, height);
        height = side;
      }
    }
  } else if (request.width && request.height) {
    width = *request.width;
    height = *request.height;
  } else if (request.width) {
    height = Proportional(height, *request.width, width);
    width = *request.width;
  } else if (request.height) {
    width = Proportional(width, *request.height, height);
    height = *request.height;
  }
  // Both sides are at most 2^20 before this, so the product cannot overflow;
  // a proportional side can be far larger, so it is checked first.
  const bool asked = request.longest || request.width || request.height;
  if (width > MaxAskedSide || height > MaxAskedSide || width * height > MaxOutputPixels) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    const std::string cap = "more than the " + std::to_string(MaxOutputPixels) + " pixels a picture may have";
    if (asked) return "the size asked for, " + size + ", is " + cap + "; ask for less with -s, --width or --height";
    return "the picture is " + size + " pixels, " + cap + "; choose a smaller size with -s SIZE or --width/--height";
  }
  return OutputSize{int(width), int(height)};
}

}  // namespace pixblock::render
