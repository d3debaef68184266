// 8-bit text of metafile records in the code page its font's character set
// (lfCharSet) names: ANSI text is Windows-1252, not Latin-1 (curly quotes,
// dashes and the euro sign lie at 0x80–0x9F), Cyrillic, Greek, Central
// European and the others their own single-byte pages, Japanese, Chinese
// and Korean text double-byte pages. A symbol font's bytes, and those of
// DEFAULT_CHARSET or a set with no page here, are the font's own codes and
// stay as they are.
#pragma once

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

namespace pixblock::metafile {

struct CodePageText {
  QString text;
  std::vector<double> advances;  // one a character; empty when none were given
};

// advances: one a byte, as 8-bit records carry them, or empty. A character
// written in two bytes advances by the sum of both (the lead byte carries
// its advance, the trail byte 0). A byte sequence the page does not map
// becomes U+FFFD; a lead byte cut off at the end is dropped.
CodePageText DecodeCodePage(std::span<const std::uint8_t> bytes, std::uint8_t charSet,
                            std::span<const double> advances = {});

}  // namespace pixblock::metafile
