// Pictures on disk for the tests: binary PGM (P5) and PPM (P6) with 8-bit
// samples, the form of the reference decodes and of every screenshot tool's
// output, and PNG in any colour type through libpng. Read pictures are
// 0xAARRGGBB, opaque unless a PNG says otherwise. 16-bit PPM means a tool was
// called without -depth 8, and is refused rather than guessed at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "picture.h"

namespace pixblock::test {

// The bytes of a file; empty when it cannot be read.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// Throws std::runtime_error, saying what is wrong, on anything but a
// well-formed 8-bit P5 or P6 file (a tool's output, which must be one).
Picture DecodeNetpbm(const std::string& bytes);
// A reference decode: empty when the file is missing or not an 8-bit P5/P6,
// so that a test can tell a file that has a reference from one that has none.
std::optional<Picture> ReadNetpbm(const std::string& path);

// P6; alpha is not kept.
std::string EncodePpm(const Picture& picture);
bool WritePpm(const std::string& path, const Picture& picture);

// Any PNG colour type and depth, as 8-bit RGBA; empty when unreadable.
std::optional<Picture> ReadPng(const std::string& path);
// RGBA, alpha as each pixel's top byte.
bool WritePng(const std::string& path, const Picture& picture);

}  // namespace pixblock::test
