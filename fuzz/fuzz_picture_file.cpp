// Fuzz target: a picture file loaded as "File › Load" loads it, through
// TPicture::LoadFromFile (the class picked by the extension, the file
// reader, the class's load), then drawn as the window paints it. The first
// byte picks the name's extension and the rest is the file, so any content
// meets any class, and the names no class takes are refused.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/offscreen_gui.h"
#include "fuzz/window_canvas.h"
#include "platform/core/exception.h"
#include "platform/imaging/picture.h"

namespace {

// Mixed case because extensions match whatever their case; "txt" has no class.
constexpr std::array<std::string_view, 8> Extensions{"bmp", "ico", "wmf", "emf", "jpg", "jpeg", "Emf", "txt"};

std::filesystem::path folder;

void remove_folder() { std::filesystem::remove_all(folder); }

bool write_file(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pixblock::fuzz::start_gui();
  std::string pattern = (std::filesystem::temp_directory_path() / "pixblock_fuzz_XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  folder = pattern;
  std::atexit(remove_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string name = (folder / "input.").string() + std::string(Extensions[data[0] % Extensions.size()]);
  if (!write_file(name, data + 1, size - 1)) std::abort();
  TPicture picture;
  try {
    picture.LoadFromFile(name);
    pixblock::fuzz::WindowCanvas().Draw(picture.Graphic);
  } catch (const Exception&) {
  }
  std::filesystem::remove(name);
  return 0;
}
