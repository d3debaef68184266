// The error message box: stop icon, one OK button, modal for the whole
// application. Ctrl+C copies its caption, text and button as plain text.
#pragma once

#include <string>

namespace pixblock {

void ShowErrorBox(const std::string& caption, const std::string& text);

// The text Ctrl+C puts on the clipboard: caption, text and buttons between
// dashed lines.
std::string MessageBoxClipboardText(const std::string& caption, const std::string& text);

}  // namespace pixblock
