// Fuzz target: a metafile loaded as a TMetafile, then played as the window
// paints it (window_canvas.h). Built twice, as fuzz_wmf and fuzz_emf: each
// is seeded with files of its format, so most mutations stay in that
// format's reader and player.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/offscreen_gui.h"
#include "fuzz/window_canvas.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile_image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pixblock::fuzz::start_gui();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TMetafile picture;
  try {
    picture.LoadFromBytes(std::vector<std::uint8_t>(data, data + size));
  } catch (const Exception&) {
    return 0;
  }
  pixblock::fuzz::WindowCanvas().Draw(&picture);
  return 0;
}
