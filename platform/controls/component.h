// TComponent: a named object owned by another, set up from the form
// description. An owner frees what it owns, last created first.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/events.h"
#include "platform/controls/property_value.h"
#include "platform/core/object.h"

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  std::string Name;
  TComponent* Owner() const { return owner_; }

  // Takes ownership of a component created for this owner.
  template <class T>
  T* Adopt(std::unique_ptr<T> component) {
    T* raw = component.get();
    owned_.push_back(std::move(component));
    return raw;
  }
  TComponent* FindComponent(std::string_view name) const;
  // Destroys this component through its owner, which forgets it.
  void Free();

  // Sets a property from the form description; false when the name is not
  // a property of this class. Throws BadPropertyValue for a value it can't take.
  virtual bool SetProperty(std::string_view name, const pixblock::PropertyValue& value, pixblock::BindContext& context);
  // Binds an event by name; false when this class has no such event.
  virtual bool SetEvent(std::string_view name, const pixblock::EventHandler& handler);
  // Called once every property of the description has been applied.
  virtual void Loaded() {}

 protected:
  // Frees every owned component now, last created first.
  void DestroyComponents();
  // Told of each owned component just before it is destroyed.
  virtual void Notification(TComponent*) {}

 private:
  TComponent* owner_;
  std::vector<std::unique_ptr<TComponent>> owned_;
};

namespace pixblock {
// Binds handler into slot when it has the slot's kind; otherwise throws
// BadPropertyValue.
template <class Slot>
void BindHandler(Slot& slot, const EventHandler& handler) {
  const auto* typed = std::get_if<Slot>(&handler);
  if (!typed) throw BadPropertyValue("the handler does not fit this event");
  slot = *typed;
}
}  // namespace pixblock
