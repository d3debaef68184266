// Every text the user can see in an error message, in one table, and the
// helpers that fill in their placeholders. Each text is used where it is
// raised; nothing else composes user-visible errors.
#pragma once

#include <string>
#include <string_view>

namespace pixblock::messages {

inline constexpr std::string_view UnknownExtension = "Unknown picture file extension (.%s)";
inline constexpr std::string_view CannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view StreamReadError = "Stream read error";
inline constexpr std::string_view InvalidBitmap = "Bitmap image is not valid";
inline constexpr std::string_view SystemError = "System Error.  Code: %d.\n%s";
inline constexpr std::string_view InvalidIcon = "Icon image is not valid";
inline constexpr std::string_view InvalidMetafile = "Metafile is not valid";
inline constexpr std::string_view JpegError = "JPEG error #%d";
inline constexpr std::string_view OutOfMemory = "Out of memory";
inline constexpr std::string_view UnknownPictureClass = "Unknown picture class %s";
inline constexpr std::string_view FormDescriptionError = "Form description, line %d: %s";

// The system's own error for an object it cannot create: the code and text
// of "not enough memory" on this platform.
inline constexpr int OutOfMemoryCode = 12;  // ENOMEM
inline constexpr std::string_view OutOfMemoryText = "Cannot allocate memory";

// Replaces the first %s with text.
std::string FormatS(std::string_view pattern, std::string_view text);
// Replaces the first %d with number.
std::string FormatD(std::string_view pattern, long long number);

}  // namespace pixblock::messages
