/*
 * Turns a parsed description tree into the live components of a form, in passes over one list.
 * Bind walks the tree depth first: it creates each component from the fixed class table, places it
 * under its parent, stores it in the published member of the same name, and records it with its
 * entry, the form first. It then checks that every published member was found, applies each
 * entry's properties and events in the recorded order, and finally calls Loaded on each component
 * in that same order. Each failure found here goes through ThrowDescriptionError with a line
 * number.
 */
#include "platform/forms/form_binder.h"

#include <array>
#include <memory>

#include "platform/controls/bevel.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/group_box.h"
#include "platform/controls/image.h"
#include "platform/core/exception.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/open_dialog.h"

namespace pixblock {

namespace {

// One entry of the class table: the name a description uses, and a function that makes a fresh
// component of that class with the given owner.
struct ComponentClass {
  std::string_view name;
  std::unique_ptr<TComponent> (*create)(TComponent* owner);
};

template <class T>
std::unique_ptr<TComponent> Create(TComponent* owner) {
  return std::make_unique<T>(owner);
}

// These are the only class names a description may use. CreateComponent searches the table
// linearly, so the order of entries does not matter, but a tenth entry needs the array size
// raised.
constexpr std::array<ComponentClass, 9> Classes{{
    {"TImage", &Create<TImage>},
    {"TGroupBox", &Create<TGroupBox>},
    {"TButton", &Create<TButton>},
    {"TBitBtn", &Create<TBitBtn>},
    {"TCheckBox", &Create<TCheckBox>},
    {"TBevel", &Create<TBevel>},
    {"TMainMenu", &Create<TMainMenu>},
    {"TMenuItem", &Create<TMenuItem>},
    {"TOpenDialog", &Create<TOpenDialog>},
}};

class Binder {
 public:
  Binder(TForm& form, const FormClass& formClass, BindContext& context)
      : form_(form), class_(formClass), context_(context) {}

  void Bind(const ObjectEntry& root) {
    // Only a description of this form's own class can bind to it, so a root with any other class
    // name is refused before anything is created.
    if (root.className != class_.className) ThrowDescriptionError(root.line, "unknown form class", root.className);
    form_.Name = root.name;
    // Components first, properties after: a property may name any
    // component of the form (Menu = MainMenu1).
    std::vector<std::pair<TComponent*, const ObjectEntry*>> created{{&form_, &root}};
    // Depth first, so each parent's pair comes before its children's, and the later passes handle
    // a parent before its children.
    for (const ObjectEntry& child : root.children) CreateTree(child, &form_, created);
    // Runs only after the whole tree exists, so a member counts as missing only if no entry at any
    // depth bears its name.
    CheckMembers(root);
    for (auto& [component, entry] : created) ApplyProperties(*component, *entry);
    // Loaded runs only after every component has received all its properties, so each Loaded call
    // sees the whole form's values already set.
    for (auto& [component, entry] : created) component->Loaded();
  }

 private:
  void CreateTree(const ObjectEntry& entry, TComponent* parent,
                  std::vector<std::pair<TComponent*, const ObjectEntry*>>& created) {
    TComponent* component = CreateComponent(entry);
    Place(*component, *parent, entry);
    created.emplace_back(component, &entry);
    for (const ObjectEntry& child : entry.children) CreateTree(child, component, created);
  }

  TComponent* CreateComponent(const ObjectEntry& entry) {
    // A class name that is not in the table falls through the loop to the unknown-class error
    // below.
    for (const ComponentClass& c : Classes) {
      if (c.name != entry.className) continue;
      // Names must be unique across the whole form, not just among siblings, because lookup goes
      // through the form. The check comes before creation, so a duplicate is never built.
      if (form_.FindComponent(entry.name)) ThrowDescriptionError(entry.line, "duplicate component name", entry.name);
      // Every component is created with the form as its owner, whatever its parent in the tree;
      // Place sets the visual parent separately.
      TComponent* component = form_.Adopt(c.create(&form_));
      component->Name = entry.name;
      // A component whose name matches no published member is still created, just not stored in a
      // member.
      AssignMember(*component, entry);
      return component;
    }
    ThrowDescriptionError(entry.line, "unknown class", entry.className);
  }

  void Place(TComponent& component, TComponent& parent, const ObjectEntry& entry) {
    auto* control = dynamic_cast<TControl*>(&component);
    auto* container = dynamic_cast<TWinControl*>(&parent);
    // A control may go under any windowed container, including the form itself.
    if (control && container) {
      control->SetParent(container);
      return;
    }
    // Menu items nest only under a main menu or under another item. A non-control component may
    // sit only directly on the form, so one nested anywhere else reaches the error below.
    if (auto* item = dynamic_cast<TMenuItem*>(&component)) {
      if (auto* menu = dynamic_cast<TMainMenu*>(&parent)) return menu->Add(item);
      if (auto* owner = dynamic_cast<TMenuItem*>(&parent)) return owner->Add(item);
    } else if (!control && &parent == &form_) {
      return;  // a non-visual component: the form only owns it
    }
    ThrowDescriptionError(entry.line, "cannot be placed in its parent:", entry.name);
  }

  void AssignMember(TComponent& component, const ObjectEntry& entry) {
    for (const PublishedMember& member : class_.members) {
      if (member.name != entry.name) continue;
      // assign returning false is reported as the component's class not fitting the member.
      if (!member.assign(&form_, &component))
        ThrowDescriptionError(entry.line, "class does not fit the published member", entry.name);
      return;
    }
  }

  void CheckMembers(const ObjectEntry& root) {
    for (const PublishedMember& member : class_.members)
      if (!form_.FindComponent(member.name))
        ThrowDescriptionError(root.line, "published member missing from the description:", member.name);
  }

  void ApplyProperties(TComponent& component, const ObjectEntry& entry) {
    for (const PropertyEntry& property : entry.properties) {
      try {
        // Any name beginning with On is treated as an event, so a property with such a name can
        // never reach SetProperty.
        if (property.name.starts_with("On")) BindEvent(component, property);
        else if (!component.SetProperty(property.name, property.value, context_))
          ThrowDescriptionError(property.line, "unknown property", property.name);
      } catch (const BadPropertyValue& bad) {
        ThrowDescriptionError(property.line,
                              std::string("bad value for ") + property.name + " (" + bad.what() + "):", property.word);
      }
    }
  }

  void BindEvent(TComponent& component, const PropertyEntry& property) {
    // Only a bare identifier can name a handler; a number, a text or a set here is a bad value.
    const auto* name = std::get_if<Identifier>(&property.value);
    if (!name) throw BadPropertyValue("a handler name was expected");
    for (const PublishedHandler& handler : class_.handlers) {
      if (handler.name != name->name) continue;
      // The handler is bound to the form, and the component decides whether it has an event of
      // this name at all.
      if (!component.SetEvent(property.name, handler.bind(&form_)))
        ThrowDescriptionError(property.line, "unknown event", property.name);
      return;
    }
    ThrowDescriptionError(property.line, "unknown handler", name->name);
  }

  TForm& form_;
  const FormClass& class_;
  BindContext& context_;
};

}  // namespace

void BindForm(TForm& form, const ObjectEntry& root, const FormClass& formClass, BindContext& context) {
  // The binder lives only for this call and holds references to the arguments.
  Binder(form, formClass, context).Bind(root);
}

}  // namespace pixblock
