#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace kv {

class Component;

/// What the engine knows of a component class.
struct ComponentType {
  std::string_view name;
  /// Gives null for an abstract class.
  std::unique_ptr<Component> (*make)();
  /// The component as this class, or null.
  void* (*cast)(Component*);
  /// Whether it overrides the fixed step, the update and the late update.
  std::array<bool, 3> overrides;
  bool watchesPose;
  int order;
};

template <class T>
const ComponentType& ComponentTypeOf();

void RegisterComponentType(const ComponentType& type);
const ComponentType* FindComponentType(std::string_view name);
std::vector<const ComponentType*> RegisteredComponentTypes();

/// Lets content name these classes. A base class needs it too when a field refers to it. Repeating does no harm.
template <class... T>
void RegisterComponents() {
  (RegisterComponentType(ComponentTypeOf<T>()), ...);
}

}  // namespace kv
