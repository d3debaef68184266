// Every corpus WMF and EMF (wmf/, emf/, emf/bounds/; not the broken
// folders) plays to the pixels recorded in corpus_pixels.txt beside this
// file: one line a file with its path in the corpus, the surface's width
// and height and a 64-bit FNV-1a digest of its rows, or "refused" where
// the file does not load. The table is what the player drew when it was
// written, so a change meant to draw nothing differently (a faster drawing
// path) is held to it; a change meant to draw differently writes it anew.
//
// Each file plays at its natural size onto a surface filled with a colour
// none of the files use, clipped to at most 2048 x 2048 pixels so the
// largest pages stay cheap. A file missing from the table, or a table
// entry whose file is gone, fails; a file whose pixels differ is named
// and its picture written for a look.
//
// To write the table anew from the player as it is now (build the tests
// first):
//   PIXBLOCK_WRITE_CORPUS_PIXELS=$PWD/tests/unit/imaging/metafile/corpus_pixels.txt QT_QPA_PLATFORM=offscreen
//     build-tests/tests/unit/imaging/metafile/metafile_test --gtest_filter='CorpusPixels.*'
// (one command, from the top of the worktree).
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "corpus.h"
#include "metafile_fixtures.h"
#include "picture_files.h"
#include "platform/core/exception.h"
#include "platform/imaging/metafile/metafile.h"
#include "platform/imaging/metafile/metafile_player.h"

namespace {

namespace fs = std::filesystem;

constexpr int LargestSide = 2048;
// Drawn by none of the corpus files, so an undrawn pixel is told from a drawn one.
constexpr QRgb Unpainted = 0xFF5A2E71;
const char* const Folders[] = {"wmf", "emf", "emf/bounds"};

fs::path TablePath() { return fs::path(PIXBLOCK_SOURCE_DIR) / "tests/unit/imaging/metafile/corpus_pixels.txt"; }

// What one file plays to: "<width> <height> <digest>", or "refused".
struct Played {
  std::string entry;
  QImage picture;  // empty when refused
};

std::uint64_t Fnv1a(std::uint64_t hash, const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
  return hash;
}

Played Play(const fs::path& file) {
  pixblock::Metafile metafile;
  try {
    metafile = pixblock::ReadMetafile(pixblock::test::ReadFileBytes(file.string()));
  } catch (const EInvalidGraphic&) {
    return {"refused", {}};
  }
  QImage target(std::min(metafile.width, LargestSide), std::min(metafile.height, LargestSide), QImage::Format_RGB32);
  target.fill(Unpainted);
  pixblock::PlayMetafile(metafile, target, QPoint(0, 0), QRegion(target.rect()));
  std::uint64_t hash = 0xCBF29CE484222325ull;
  const auto rowBytes = std::size_t(target.width()) * 4;
  for (int y = 0; y < target.height(); ++y) hash = Fnv1a(hash, target.constScanLine(y), rowBytes);
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return {std::to_string(target.width()) + " " + std::to_string(target.height()) + " " + digest, target};
}

// Corpus-relative path -> entry, for every file of the folders.
std::map<std::string, fs::path> CorpusFiles() {
  std::map<std::string, fs::path> files;
  for (const char* folder : Folders)
    for (const fs::path& path : pixblock::corpus::Files(folder, {".wmf", ".emf"})) {
      if (const auto unusable = pixblock::corpus::Unusable(path)) ADD_FAILURE() << *unusable;
      else files[fs::relative(path, pixblock::corpus::Root()).generic_string()] = path;
    }
  return files;
}

// The table's first line: what it holds and how to make it again.
constexpr const char* TableHeader =
    "# each corpus metafile as the player draws it: path, width, height, FNV-1a of the rows or refused;"
    " written by CorpusPixels.EveryFilePlaysAsTheTableRecords with PIXBLOCK_WRITE_CORPUS_PIXELS set to this file";

TEST(CorpusPixels, EveryFilePlaysAsTheTableRecords) {
  PIXBLOCK_NEED_CORPUS();
  const std::map<std::string, fs::path> files = CorpusFiles();

  if (const char* out = std::getenv("PIXBLOCK_WRITE_CORPUS_PIXELS")) {
    std::ofstream table(out);
    table << TableHeader << '\n';
    for (const auto& [name, path] : files) table << name << ' ' << Play(path).entry << '\n';
    ASSERT_TRUE(table.good()) << "could not write " << out;
    GTEST_SKIP() << "wrote " << files.size() << " entries to " << out;
  }

  std::ifstream in(TablePath());
  ASSERT_TRUE(in) << "no table at " << TablePath();
  std::map<std::string, std::string> expected;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const auto space = line.find(' ');
    ASSERT_NE(space, std::string::npos) << "table line without an entry: " << line;
    expected[line.substr(0, space)] = line.substr(space + 1);
  }
  for (const auto& [name, entry] : expected)
    EXPECT_TRUE(files.count(name)) << name << " is in the table but not in the corpus";

  const fs::path pictures = fs::path(::testing::TempDir()) / "pixblock_corpus_pixels";
  for (const auto& [name, path] : files) {
    const auto recorded = expected.find(name);
    if (recorded == expected.end()) {
      ADD_FAILURE() << name << " is not in the table";
      continue;
    }
    Played played = Play(path);
    if (played.entry == recorded->second) continue;
    std::string written;
    if (!played.picture.isNull()) {
      fs::create_directories(pictures);
      std::string stem = name;
      std::replace(stem.begin(), stem.end(), '/', '_');
      written = (pictures / (stem + ".actual.png")).string();
      if (!pixblock::test::WritePng(written, metafile_test::ToPicture(played.picture))) written = "(not written)";
    }
    ADD_FAILURE() << name << " plays to " << played.entry << ", the table has " << recorded->second
                  << (written.empty() ? "" : "; its picture: " + written);
  }
}

}  // namespace
