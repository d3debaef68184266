/*
 * Keeps the ownership tree. Each owner holds its components in creation order, frees them from the
 * back, and notifies itself before each one is destroyed.
 */
#include "platform/controls/component.h"

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  while (!owned_.empty()) {
    // The notification comes before pop_back, so the owner still sees a live component.
    Notification(owned_.back().get());
    owned_.pop_back();
  }
}

void TComponent::Free() {
  // An unowned component deletes itself. An owned one that its owner no longer lists falls through
  // the loop and is left alone.
  if (!owner_) {
    delete this;
    return;
  }
  auto& siblings = owner_->owned_;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (it->get() != this) continue;
    owner_->Notification(this);
    std::unique_ptr<TComponent> doomed = std::move(*it);
    siblings.erase(it);
    return;  // doomed goes here, after the owner has let go of it
  }
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // Only directly owned components are searched. When names are duplicated, the earliest created
  // one wins.
  for (const auto& c : owned_)
    if (c->Name == name) return c.get();
  return nullptr;
}

bool TComponent::SetProperty(std::string_view name, const pixblock::PropertyValue& value, pixblock::BindContext&) {
  if (name == "Name") {
    Name = pixblock::StringValue(value);
    return true;
  }
  return false;
}

// The base class binds no events, so every name reports false.
bool TComponent::SetEvent(std::string_view, const pixblock::EventHandler&) { return false; }
