// A property value as the form description gives it, and what a component
// may ask of the description while it takes one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

class TComponent;

namespace pixblock {

struct Identifier {
  std::string name;
};
struct IdentifierSet {
  std::vector<std::string> names;
};
struct EmbeddedData {
  std::string resource;
};
using PropertyValue = std::variant<std::int64_t, std::string, Identifier, IdentifierSet, EmbeddedData>;

class BindContext {
 public:
  virtual ~BindContext() = default;
  virtual TComponent* FindComponent(const std::string& name) = 0;
  virtual std::vector<std::uint8_t> LoadEmbedded(const std::string& resource) = 0;
};

// Thrown by a component for a value it cannot take; the reader adds the
// line and the word.
class BadPropertyValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Readers of the value kinds; each throws BadPropertyValue on a mismatch.
int IntValue(const PropertyValue& value);
bool BoolValue(const PropertyValue& value);
std::string StringValue(const PropertyValue& value);
std::string IdentifierValue(const PropertyValue& value);

}  // namespace pixblock
