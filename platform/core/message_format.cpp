#include "platform/core/message_format.h"

#include <cctype>

namespace pixblock {

std::string DisplayText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) text += '.';
  return text;
}

std::string ApplicationTitle(std::string_view programPath) {
  if (auto slash = programPath.find_last_of('/'); slash != std::string_view::npos) programPath.remove_prefix(slash + 1);
  if (auto dot = programPath.find('.'); dot != std::string_view::npos) programPath = programPath.substr(0, dot);
  std::string title(programPath);
  // The first character stays as it is; only the rest is lowered.
  for (std::size_t i = 1; i < title.size(); ++i)
    title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  return title;
}

}  // namespace pixblock
