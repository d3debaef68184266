// See picture.h.
#include "picture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace pixblock::test {

// Every pixel starts as `fill`; the count is multiplied in size_t rather than int, so the product
// of two large sides is not formed in int.
Picture::Picture(int w, int h, std::uint32_t fill)
    : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

// The vector is moved in as given, row by row, with no copy of its pixels.
Picture::Picture(int w, int h, std::vector<std::uint32_t> given) : width(w), height(h), pixels(std::move(given)) {
  // A wrong count throws here rather than letting At and Row index past the vector later; for
  // example, 2 x 2 with three pixels throws.
  if (pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
    throw std::invalid_argument("Picture: the pixel count is not width * height");
}

// The result has the area's own size, with every pixel 0 from the constructor.
Picture Picture::Crop(const Area& area) const {
  Picture part(area.width, area.height);
  for (int row = 0; row < area.height; ++row)
    for (int column = 0; column < area.width; ++column)
      if (Contains(area.x + column, area.y + row)) part.At(column, row) = At(area.x + column, area.y + row);
  return part;
}

Picture MirroredLeftToRight(Picture picture) {
  // Each row is reversed in place through its Row pointer; the picture comes by value, so the
  // caller's copy is untouched.
  for (int y = 0; y < picture.height; ++y) std::reverse(picture.Row(y), picture.Row(y) + picture.width);
  return picture;
}

Picture WithInvertedOutline(Picture picture, const Area& outline) {
  const int right = outline.x + outline.width, bottom = outline.y + outline.height;
  // A pixel on both an edge row and an edge column, such as a corner, meets the test once and so
  // is inverted once; a second inversion would restore it.
  for (int y = outline.y; y < bottom; ++y)
    for (int x = outline.x; x < right; ++x)
      if (y == outline.y || y == bottom - 1 || x == outline.x || x == right - 1)
        picture.At(x, y) = Inverted(picture.At(x, y));
  return picture;
}

}  // namespace pixblock::test
