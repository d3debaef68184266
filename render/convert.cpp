#include "render/convert.h"

#include <climits>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "platform/core/exception.h"
#include "platform/graphics/offscreen_gui.h"
#include "platform/imaging/metafile_image.h"
#include "platform/imaging/picture.h"
#include "platform/imaging/picture_render.h"
#include "render/limits.h"
#include "render/output_file.h"
#include "render/sizing.h"

namespace pixblock::render {

// Found from where the program itself lies: bin/../share/pixblock/fonts.conf.
std::string FallbackFontConfig() {
  char self[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return "";
  std::string path(self, std::size_t(length));
  path.erase(path.find_last_of('/'));
  path.erase(path.find_last_of('/') + 1);
  return path + "share/pixblock/fonts.conf";
}

namespace {

// One line, whatever the message holds.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

void Report(const std::string& file, const std::string& message) {
  std::fprintf(stderr, "pixblock-render: %s: %s\n", file.c_str(), OneLine(message).c_str());
}

void Convert(const Options& options, const std::string& file, const std::string& output) {
  TPicture picture;
  picture.LoadFromFile(file);
  TGraphic* graphic = picture.Graphic;
  if (!graphic || graphic->Empty()) throw std::runtime_error("the picture is empty");
  // Only a zero-length JPEG holds data but has no size: drawing it reports
  // its error, as the window's first drawing does.
  if (graphic->Width() <= 0 || graphic->Height() <= 0) {
    RenderPicture(*graphic, 1, 1, options.background);
    throw std::runtime_error("the picture is empty");
  }
  const bool vector = dynamic_cast<TMetafile*>(graphic) != nullptr;
  const auto size = ChooseOutputSize({graphic->Width(), graphic->Height()}, vector, options.size);
  if (const auto* refused = std::get_if<std::string>(&size)) throw std::runtime_error(*refused);
  const OutputSize& chosen = std::get<OutputSize>(size);
  const RenderedPicture rendered = RenderPicture(*graphic, chosen.width, chosen.height, options.background);
  WriteOutput(rendered, output);
}

}  // namespace

Outcome ConvertUnderLimits(const Options& options, const std::string& file, const std::string& output,
                           Conversions conversions) {
  const Limits limits{options.timeoutSeconds, options.cpuSeconds.value_or(options.timeoutSeconds),
                      std::size_t(options.memoryMiB) << 20};
  if (conversions == Conversions::One) SetLimits(limits, file);
  else SetLimitsForNextFile(limits, file);
  try {
    Convert(options, file, output);
    return Outcome::Written;
  } catch (const Exception& e) {
    Report(file, e.Message());
  } catch (const std::bad_alloc&) {
    Report(file, "needs more memory than the " + std::to_string(options.memoryMiB) + " MiB allowed (see --memory)");
    return Outcome::FailedUnsound;
  } catch (const std::exception& e) {
    Report(file, e.what());
  }
  return Outcome::Failed;
}

int ConvertOne(const Options& options, const char* programPath) {
  const OffscreenGui gui(programPath, FallbackFontConfig());
  return ConvertUnderLimits(options, options.inputs.front(), options.output, Conversions::One) == Outcome::Written ? 0
                                                                                                                   : 1;
}

}  // namespace pixblock::render
