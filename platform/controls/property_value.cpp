#include "platform/controls/property_value.h"

#include <limits>

namespace pixblock {

int IntValue(const PropertyValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
    throw BadPropertyValue("a number was expected");
  return static_cast<int>(*number);
}

bool BoolValue(const PropertyValue& value) {
  const std::string word = IdentifierValue(value);
  if (word == "true") return true;
  if (word == "false") return false;
  throw BadPropertyValue("true or false was expected");
}

std::string StringValue(const PropertyValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  if (!text) throw BadPropertyValue("a quoted text was expected");
  return *text;
}

std::string IdentifierValue(const PropertyValue& value) {
  const auto* word = std::get_if<Identifier>(&value);
  if (!word) throw BadPropertyValue("a name was expected");
  return word->name;
}

}  // namespace pixblock
