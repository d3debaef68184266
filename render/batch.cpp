#include "render/batch.h"

#include <cstdio>
#include <map>
#include <vector>

#include "platform/graphics/offscreen_gui.h"
#include "render/convert.h"
#include "render/worker.h"

namespace pixblock::render {

std::string BatchOutputName(const std::string& file) {
  std::string name = file.substr(file.find_last_of('/') + 1);
  // A leading dot starts a hidden name, not an extension.
  if (const auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name + ".png";
}

namespace {

// The faces metafiles name most, and the one symbol text is drawn in.
const std::vector<std::string> CommonFaces = {"Arial", "Times New Roman", "Courier New", "MS Sans Serif", "Symbola"};

void Refuse(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "pixblock-render: %s: %s\n", file.c_str(), reason.c_str());
}

}  // namespace

int ConvertEach(const Options& options, const char* programPath) {
  OffscreenGui gui(programPath, FallbackFontConfig());
  gui.WarmFaces(CommonFaces);
  std::vector<Job> jobs;
  for (const std::string& file : options.inputs)
    jobs.push_back({file, options.outputDir + "/" + BatchOutputName(file)});
  Worker worker(options, jobs);
  // Each output belongs to the first file that names it: a later file with
  // the same NAME would silently replace it.
  std::map<std::string, std::string> owners;
  bool failed = false;
  for (std::size_t index = 0; index < jobs.size(); ++index) {
    const Job& job = jobs[index];
    const auto [owner, fresh] = owners.emplace(job.output, job.file);
    if (!fresh) {
      Refuse(job.file, "not converted: its output " + job.output + " is already " + owner->second + "'s");
      failed = true;
      continue;
    }
    if (!worker.Convert(index)) failed = true;
  }
  return failed ? 1 : 0;
}

}  // namespace pixblock::render
