// pixblock-render: converts BMP, ICO, WMF, EMF and JPEG pictures to PNG, on
// the window program's own decoders and metafile player, and serves as the
// desktop's thumbnailer. No window and no display.
#include <cstdio>
#include <string>
#include <vector>

#include "render/batch.h"
#include "render/convert.h"
#include "render/options.h"

namespace {

constexpr const char* Usage =
    "Usage: pixblock-render [-s SIZE | --width W --height H] [OPTION...] INPUT OUTPUT.png\n"
    "       pixblock-render [-s SIZE | --width W --height H] [OPTION...] --output-dir DIR FILE...\n";

constexpr const char* Help =
    "Converts a BMP, ICO, WMF, EMF or JPEG picture (chosen by its extension) to PNG.\n"
    "OUTPUT may be - for standard output.\n"
    "\n"
    "  -s SIZE            the longer side becomes SIZE, keeping the aspect ratio;\n"
    "                     a raster picture is never enlarged (the thumbnailer form)\n"
    "  --width W          the width; alone, the height keeps the aspect ratio\n"
    "  --height H         the height; alone, the width keeps the aspect ratio\n"
    "  --background '#rrggbb'\n"
    "                     the ground under the picture (default: white under a\n"
    "                     metafile; an icon keeps its transparency)\n"
    "  --output-dir DIR   converts each FILE to DIR/NAME.png\n"
    "  --timeout SECONDS  the most time one picture may take (default 5)\n"
    "  --cpu-time SECONDS the most processor time (default: the timeout)\n"
    "  --memory MIB       the most memory one picture may take (default 1024)\n"
    "  --help             shows this help\n"
    "  --version          shows the version\n"
    "\n"
    "Exit status: 0 when written, 1 when a picture could not be converted,\n"
    "2 for a usage error.\n";

}  // namespace

int main(int argc, char* argv[]) {
  using namespace pixblock::render;
  const ParseResult parsed = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "pixblock-render: %s\n%s", parsed.error.c_str(), Usage);
    return 2;
  }
  switch (parsed.options.action) {
    case Action::Help: std::printf("%s\n%s", Usage, Help); return 0;
    case Action::Version: std::printf("pixblock-render %s\n", PIXBLOCK_VERSION); return 0;
    case Action::Batch: return ConvertEach(parsed.options, argv[0]);
    case Action::Convert: break;
  }
  return ConvertOne(parsed.options, argv[0]);
}
