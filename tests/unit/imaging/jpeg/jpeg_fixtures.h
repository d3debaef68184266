// Test-only helpers that read corpus JPEGs and build damaged copies of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pixblock::test {

using Bytes = std::vector<std::uint8_t>;

// A file of the corpus' jpeg/ folder, e.g. "ljt_testorig.jpg".
Bytes corpus_jpeg(const std::string& name);

// Offset of the first marker segment of that type (0xC0 for SOF0), walking
// the segments from SOI up to the first SOS; npos when there is none.
std::size_t find_segment(const Bytes& file, std::uint8_t marker);

// A copy whose first SOFn (baseline or progressive) declares this size.
Bytes with_frame_size(Bytes file, int width, int height);

}  // namespace pixblock::test
