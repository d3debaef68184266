// What a form class publishes to its description: handler methods and
// component members, each by name, so the binder can find them.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/controls/component.h"
#include "platform/controls/events.h"

class TForm;

namespace pixblock {

struct PublishedHandler {
  std::string_view name;
  std::function<EventHandler(TForm* form)> bind;
};

struct PublishedMember {
  std::string_view name;
  // Stores the component in the member; false when its class does not fit.
  std::function<bool(TForm* form, TComponent* component)> assign;
};

template <class Form, class... Args>
PublishedHandler Handler(std::string_view name, void (Form::*method)(Args...)) {
  return {name, [method](TForm* form) -> EventHandler {
            Form* typed = static_cast<Form*>(form);
            return std::function<void(Args...)>([typed, method](Args... args) { (typed->*method)(args...); });
          }};
}

template <class Form, class Component>
PublishedMember Member(std::string_view name, Component* Form::*member) {
  return {name, [member](TForm* form, TComponent* component) {
            auto* typed = dynamic_cast<Component*>(component);
            if (!typed) return false;
            static_cast<Form*>(form)->*member = typed;
            return true;
          }};
}

// Everything the binder needs to know of a form class.
struct FormClass {
  std::string_view className;
  std::string_view descriptionResource;
  std::vector<PublishedHandler> handlers;
  std::vector<PublishedMember> members;
};

}  // namespace pixblock
