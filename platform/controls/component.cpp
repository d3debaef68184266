#include "platform/controls/component.h"

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  while (!owned_.empty()) owned_.pop_back();
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  for (const auto& c : owned_)
    if (c->Name == name) return c.get();
  return nullptr;
}

bool TComponent::SetProperty(std::string_view name, const pixblock::PropertyValue& value,
                             pixblock::BindContext&) {
  if (name == "Name") {
    Name = pixblock::StringValue(value);
    return true;
  }
  return false;
}

bool TComponent::SetEvent(std::string_view, const pixblock::EventHandler&) { return false; }
