// The picture test corpus: real BMP, ICO, WMF, EMF and JPEG files from
// public test suites, with reference decodes. It lives outside this
// repository (its MANIFEST.md names each file's origin and licence), so a
// plain clone has none: tests that need it skip and say where they looked.
// Its folder is the build's PIXBLOCK_CORPUS, by default ../shared/corpus.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace pixblock::corpus {

std::filesystem::path Root();
bool Present();
// Why a corpus test cannot run here: the folder that is missing.
std::string MissingReason();
// A path inside the corpus, such as "bmpsuite/g/pal8.bmp".
std::filesystem::path Path(std::string_view relative);

// The regular files in a corpus folder whose extension (lower case, with
// its dot) is one of `extensions`, sorted. A parameterised test must have
// at least one case, so where there is nothing to walk the list holds the
// folder itself as a stand-in, which PIXBLOCK_CORPUS_FILE turns into a skip
// (no corpus) or a failure (a folder with no such files).
std::vector<std::filesystem::path> Files(std::string_view folder, std::initializer_list<std::string_view> extensions);
// One folder a list: {"a", "b"} would otherwise be taken as a string_view
// built from two pointers.
std::vector<std::filesystem::path> Files(std::initializer_list<std::string_view> folders,
                                         std::initializer_list<std::string_view> extensions) = delete;

// Empty when `file` is a real corpus file; otherwise why it is not.
std::optional<std::string> Unusable(const std::filesystem::path& file);

}  // namespace pixblock::corpus

// Skips the running test when the corpus is missing.
#define PIXBLOCK_NEED_CORPUS()                                                               \
  do {                                                                                       \
    if (!::pixblock::corpus::Present()) GTEST_SKIP() << ::pixblock::corpus::MissingReason(); \
  } while (false)

// Skips the running test when the corpus is missing, fails it when `file` is
// the stand-in for a corpus folder that holds no files of its kind.
#define PIXBLOCK_CORPUS_FILE(file)                                                     \
  do {                                                                                 \
    PIXBLOCK_NEED_CORPUS();                                                            \
    if (const auto unusable = ::pixblock::corpus::Unusable(file)) FAIL() << *unusable; \
  } while (false)
