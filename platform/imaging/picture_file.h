// Reading a picture file: the extension that picks its class, and the
// bytes, read whole into memory before any decoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pixblock {

// The text after the name's last ".", or "" when a folder separator ("/",
// or "\" and ":" as older systems write them) follows that "." or there is
// no "." at all.
std::string_view FileExtension(std::string_view fileName);

// Files above this size are refused before they are read: no picture that
// the decoders accept needs more.
inline constexpr std::uint64_t MaxPictureFileBytes = std::uint64_t{1} << 29;

// Reads a regular file whole, holding a shared lock so that cooperating
// writers wait. Throws EFOpenError ("Cannot open file <name>") for a file
// that is missing, unreadable, locked for writing, or not a regular file,
// and EOutOfResources for a file too large to hold.
std::vector<std::uint8_t> ReadPictureFile(const std::string& fileName);

}  // namespace pixblock
