// See image_files.h.
#include "image_files.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "child_process.h"

namespace pixblock::e2e {
namespace {

Image DecodeToolOutput(const std::vector<std::string>& argv, const std::string& path) {
  ToolResult result = RunTool(argv, ClientEnvironment(""));
  if (result.exitCode != 0) throw std::runtime_error(argv[0] + " failed on " + path + ": " + result.err);
  return DecodePpm(result.out);
}

}  // namespace

Image DecodeJpegReference(const std::string& path) {
  return DecodeToolOutput({"djpeg", "-dct", "float", "-ppm", path}, path);
}

Image DecodeWithConvert(const std::string& path) {
  // Without -depth 8 a 16-bit PNG would come out as 16-bit PPM.
  return DecodeToolOutput({"convert", path, "-depth", "8", "ppm:-"}, path);
}

void SavePng(const Image& image, const std::string& path) {
  const std::string ppmPath = path + ".ppm";
  {
    std::ofstream file(ppmPath, std::ios::binary);
    file << EncodePpm(image);
    if (!file) throw std::runtime_error("cannot write " + ppmPath);
  }
  ToolResult result = RunTool({"convert", "ppm:" + ppmPath, "png:" + path}, ClientEnvironment(""));
  std::remove(ppmPath.c_str());
  if (result.exitCode != 0) throw std::runtime_error("cannot write " + path + ": " + result.err);
}

}  // namespace pixblock::e2e
