// What a written picture file holds, read from its headers, so that each
// row of the writers' table can show the writer wrote what its options
// promise (a writer that quietly fell back to another layout would make
// the row test nothing).
#pragma once

#include <string>

namespace pixblock::writers {

// BMP: "<header> header, <n> bits[, <compression>]", the header named by
// its size ("12-byte", "40-byte", ...) and, when rows are stored top row
// first, ", top-down".
// ICO: its entries, "; "-separated: "<w>x<h> <n> bits" or "<w>x<h> PNG".
// JPEG: the frame ("baseline", "extended", "progressive", each with
// " arithmetic" where so coded), the components' sampling factors, and
// ", restart markers", ", Exif orientation <n>", ", Adobe" where present.
// Anything unreadable: "unreadable".
std::string DescribeFile(const std::string& path);

}  // namespace pixblock::writers
