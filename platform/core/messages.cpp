#include "platform/core/messages.h"

namespace pixblock::messages {

namespace {
std::string ReplaceFirst(std::string_view pattern, std::string_view placeholder, std::string_view text) {
  std::string out(pattern);
  if (auto at = out.find(placeholder); at != std::string::npos) out.replace(at, 2, text);
  return out;
}
}  // namespace

std::string FormatS(std::string_view pattern, std::string_view text) { return ReplaceFirst(pattern, "%s", text); }

std::string FormatD(std::string_view pattern, long long number) {
  return ReplaceFirst(pattern, "%d", std::to_string(number));
}

}  // namespace pixblock::messages
