// A property: reads and writes go through a getter and a setter, so program
// code can say `GroupBox1->Left = GroupBox1->Left + dx;` as written.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

template <class T>
class Property {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  Property(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
  Property(const Property&) = delete;

  operator T() const { return get_(); }
  T operator()() const { return get_(); }
  Property& operator=(T value) {
    set_(std::move(value));
    return *this;
  }
  Property& operator=(const Property& other) { return *this = other.get_(); }

  // For pointer-valued properties: Picture->Graphic->Width.
  T operator->() const requires std::is_pointer_v<T> { return get_(); }

 private:
  Getter get_;
  Setter set_;
};

// A property the program may only read.
template <class T>
class ReadOnlyProperty {
 public:
  explicit ReadOnlyProperty(std::function<T()> get) : get_(std::move(get)) {}
  ReadOnlyProperty(const ReadOnlyProperty&) = delete;
  ReadOnlyProperty& operator=(const ReadOnlyProperty&) = delete;

  operator T() const { return get_(); }
  T operator()() const { return get_(); }
  T operator->() const requires std::is_pointer_v<T> { return get_(); }

 private:
  std::function<T()> get_;
};
