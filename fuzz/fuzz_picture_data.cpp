// Fuzz target: a form description's stored picture (class name, length,
// bytes) read as the image's Picture.Data property reads it, loaded into a
// TPicture by class name, then drawn as the window paints it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "fuzz/offscreen_gui.h"
#include "fuzz/window_canvas.h"
#include "platform/core/exception.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picture_data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pixblock::fuzz::start_gui();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<pixblock::StoredPicture> stored = pixblock::ParsePictureData(std::span(data, size));
  if (!stored) return 0;
  TPicture picture;
  try {
    picture.LoadFromClassData(stored->className, stored->bytes);
    pixblock::fuzz::WindowCanvas().Draw(picture.Graphic);
  } catch (const Exception&) {
  }
  return 0;
}
