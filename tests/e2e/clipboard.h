// The CLIPBOARD selection of a test's X server, read with xclip. The owner
// (the program) answers the request, so its event loop must be running.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pixblock::e2e {

// The clipboard's text, or nothing when no one owns the clipboard or the
// owner offers no text.
std::optional<std::string> ReadClipboard(const std::vector<std::string>& environment);

}  // namespace pixblock::e2e
