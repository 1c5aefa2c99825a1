/*
 * References in content are written as text such as "Panel/Title:Text#2" and resolved here in two
 * stages. The part before the last colon leads to an object, starting from the current object, the
 * top or the nearest object of a name. The part after it picks a component there, which must also
 * fit the type of the field. Problems are reported through `Fail`, and a reference that finds
 * nothing stays empty.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace kv {
namespace {

/// Collects the objects of a name at or below each of `objects`, apart from the subtree `searched`.
void CollectNamed(const std::vector<Object*>& objects, std::string_view name, const Object* searched,
                  std::vector<Object*>& found) {
  for (Object* object : objects) {
    if (object == searched) continue;
    if (object->Name() == name) found.push_back(object);
    CollectNamed(object->Children(), name, searched, found);
  }
}

Object* ChildNamed(const std::vector<Object*>& children, std::string_view name) {
  const auto child = std::ranges::find(children, name, &Object::Name);
  return child == children.end() ? nullptr : *child;
}

}  // namespace

void SceneLoader::LoadReference(RefBase& reference, std::string_view type, const Data& data) {
  reference = {};
  if (data.IsNull() || !Expect(data.IsText(), "the path of an object", data)) return;
  const std::string_view path = data.AsText();
  // Without a colon `rfind` gives `npos`, which `min` cuts down to the length: the whole text is
  // then the object path and the selector below is empty. An empty object path, as in ":Text",
  // means the current object.
  const size_t colon = std::min(path.rfind(':'), path.size());
  Object* object = FindObject(path.substr(0, colon));
  if (!object) return Fail(fmt::format("\"{}\" finds no object", path));
  if (type == TypeName<Object>()) return reference.Assign(object, object);

  Component* component = FindComponent(*object, type, path.substr(std::min(colon + 1, path.size())));
  if (!component) return Fail(fmt::format("\"{}\" has no {}", path, type));
  reference.Assign(component, FindComponentType(type)->cast(component));
}

Object* SceneLoader::FindObject(std::string_view path) {
  const std::vector<std::string> steps = Split(path, '/');
  Object* object = object_;
  size_t next = 0;
  if (path.starts_with('#')) {
    object = FindNearest(std::string_view(steps[next++]).substr(1));
  } else if (path.starts_with('/')) {
    // "/Panel/Title" splits into "", "Panel" and "Title". With a `top_` the walk begins there and
    // takes "Panel" as its child; without one, "Panel" is itself a root and the walk goes on with
    // "Title".
    object = top_ ? top_ : ChildNamed(Scene::Roots(), steps[1]);
    next = top_ ? 1 : 2;
  }
  for (; object && next < steps.size(); ++next) {
    if (steps[next] == "..") {
      // Going above `top_` gives null, which ends the loop and makes the path find nothing.
      object = ParentOf(object);
    } else if (steps[next] != "." && !steps[next].empty()) {
      object = ChildNamed(object->Children(), steps[next]);
    }
  }
  return object;
}

// Widens the search one ancestor at a time: the scope itself, then what lies below it, except for
// the subtree already covered. The first scope with a match wins. Several matches in that scope
// are reported as ambiguous, though the first is still returned.
Object* SceneLoader::FindNearest(std::string_view name) {
  std::vector<Object*> found;
  const Object* searched = nullptr;
  for (Object* scope = object_; scope && found.empty(); scope = ParentOf(scope)) {
    if (scope->Name() == name) return scope;
    CollectNamed(scope->Children(), name, searched, found);
    searched = scope;
  }
  if (found.empty() && !top_) CollectNamed(Scene::Roots(), name, searched, found);
  if (found.size() > 1) Fail(fmt::format("\"#{}\" could be {} or {}", name, found[0]->Path(), found[1]->Path()));
  return found.empty() ? nullptr : found.front();
}

Component* SceneLoader::FindComponent(const Object& object, std::string_view type, std::string_view selector) {
  const std::vector<std::string> parts = Split(selector, '#');
  const ComponentType* wanted = FindComponentType(type);
  const ComponentType* selected = selector.empty() ? wanted : FindComponentType(parts[0]);
  if (!wanted || !selected) {
    Fail(fmt::format("{} is no registered component type", wanted ? selector : type));
    return nullptr;
  }
  // "Text#2" makes this 2, so the second match brings it to 0. Components count only if they fit
  // both the selector and the field's type. A number that can't be parsed gives 0, which the
  // decrement skips past, so nothing is found.
  double remaining = parts.size() > 1 ? ParseNumber(parts[1]).value_or(0) : 1;
  for (const auto& component : object.Components()) {
    if (selected->cast(component.get()) && wanted->cast(component.get()) && --remaining == 0) return component.get();
  }
  return nullptr;
}

}  // namespace kv
