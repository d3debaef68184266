/*
 * Finds the picture test corpus under the folder fixed at build time by PIXBLOCK_CORPUS, and
 * counts it as present only when its MANIFEST.md exists. Files lists one folder's files in sorted
 * order, and Unusable turns what Files returned into a reason for a test to skip.
 */
#include "corpus.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace pixblock::corpus {

namespace fs = std::filesystem;

fs::path Root() { return fs::path(PIXBLOCK_CORPUS); }

bool Present() {
  std::error_code error;
  return fs::is_regular_file(Root() / "MANIFEST.md", error);
}

std::string MissingReason() {
  return "the picture test corpus is not at " + Root().string() +
         " (configure with -DPIXBLOCK_CORPUS=<folder> to point the tests at it)";
}

fs::path Path(std::string_view relative) { return Root() / fs::path(relative); }

namespace {

std::string LowerExtension(const fs::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace

// Extensions must be given in lowercase with the dot, since the files' extensions are lowered
// first: ".bmp" matches "A.BMP". An iteration error ends the listing early.
std::vector<fs::path> Files(std::string_view folder, std::initializer_list<std::string_view> extensions) {
  std::vector<fs::path> files;
  std::error_code error;
  if (Present()) {
    for (fs::directory_iterator it(Path(folder), error), end; !error && it != end; it.increment(error)) {
      const std::string extension = LowerExtension(it->path());
      if (it->is_regular_file() && std::find(extensions.begin(), extensions.end(), extension) != extensions.end())
        files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  // With no corpus or no matching file, the folder itself becomes the only entry, so a
  // parameterised test still gets one case, and Unusable reports it.
  if (files.empty()) files.push_back(Path(folder));
  return files;
}

std::optional<std::string> Unusable(const fs::path& file) {
  // The corpus check comes first; a directory here is the placeholder that Files returns.
  if (!Present()) return MissingReason();
  std::error_code error;
  if (fs::is_directory(file, error)) return "the corpus folder " + file.string() + " holds no files of its kind";
  if (!fs::is_regular_file(file, error)) return "the corpus file " + file.string() + " is missing";
  return std::nullopt;
}

}  // namespace pixblock::corpus
