/*
 * Maps class names to component types through plain pointers, so a registered type must stay
 * alive; those from `ComponentTypeOf` are static and do.
 */
#include "engine/scene/component_type.h"

#include <map>

namespace kv {
namespace {

std::map<std::string_view, const ComponentType*> types;

}  // namespace

// Registering a name again just replaces the pointer.
void RegisterComponentType(const ComponentType& type) { types[type.name] = &type; }

const ComponentType* FindComponentType(std::string_view name) {
  const auto type = types.find(name);
  return type == types.end() ? nullptr : type->second;
}

std::vector<const ComponentType*> RegisteredComponentTypes() {
  std::vector<const ComponentType*> all;
  all.reserve(types.size());
  for (const auto& [name, type] : types) all.push_back(type);
  return all;
}

}  // namespace kv
