/*
 * Object trees are made here from template data or from existing objects. Both ways first create
 * all objects and components and then fill in the fields, so a reference can point forward in the
 * tree. The root stays inactive meanwhile and is switched on last, which holds back `OnCreate` and
 * `OnEnable` until names, poses and fields are complete. Faults in the data are collected by the
 * loader, and building continues around them.
 */
#include "engine/scene/template.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/scene/project_settings.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

namespace kv {
namespace {

/// Builds a template in two passes, so that a field can refer to any object or component of it.
class Builder {
 public:
  /// The root is left switched off.
  Builder(const Template& source, Object* parent)
      : root(World::Current().NewObject("", parent, false)), loader(source.File(), source.Store(), root, root) {
    CreateTree(*root, source.Root());
    LoadTree(*root, source.Root());
    // `OnLoaded` gets a pass of its own, so a component can rely on the fields of all others in
    // the template. The step names the object and component in fault messages.
    for (Component* component : root->GetAllInChildren<Component>(Search::All)) {
      loader.MoveTo(component->Owner());
      const Loader::Step step(loader, component->Owner()->Name() + ':' + std::string(component->Type().name));
      component->OnLoaded(loader);
    }
  }

  // Declared before `loader`, whose constructor takes it: members are initialized in the order of
  // declaration. Passed as the loader's top, it also keeps paths from leading out of the template.
  Object* root;
  SceneLoader loader;

 private:
  void CreateTree(Object& object, const Data& node) {
    if (!loader.Expect(node.IsMap(), "an object", node)) return;
    object.SetName(node["name"].AsText());
    for (const auto& [key, value] : node.Members()) {
      const Loader::Step step(loader, key);
      SetProperty(object, key, value);
    }
    for (const Data& child : node["children"].Items()) {
      const Loader::Step step(loader, child["name"].AsText());
      // The object is created before its node is checked, so even a faulty node takes up its
      // place. `LoadTree` depends on this to pair children with nodes by index.
      CreateTree(*World::Current().NewObject("", &object, child["active"].AsBool(true)), child);
    }
  }

  void SetProperty(Object& object, std::string_view key, const Data& value) {
    // For these first three keys only the kind of value is checked. `CreateTree` reads the name
    // and the children itself, and the active flag is used when a child is created or, for the
    // root, in `Activate`.
    if (key == "name") {
      loader.Expect(value.IsText(), "a text", value);
    } else if (key == "active") {
      loader.Expect(value.IsBool(), "true or false", value);
    } else if (key == "children") {
      loader.Expect(value.IsList(), "a list", value);
    } else if (key == "layer") {
      const int layer = Layers::Find(value.AsText());
      if (loader.Expect(layer >= 0, "a layer", value)) object.SetLayer(layer);
    } else if (key == "tag") {
      const bool known = std::ranges::count(ProjectSettings::Current().tags, value.AsText()) > 0;
      if (loader.Expect(known, "a tag", value)) object.SetTag(value.AsText());
    } else if (key == "position") {
      object.SetLocalPosition(Read(value, Vec3()));
    } else if (key == "rotation") {
      object.SetLocalRotation(Read(value, Quat()));
    } else if (key == "scale") {
      // A single number scales all axes alike: 2 becomes (2, 2, 2).
      object.SetLocalScale(value.IsNumber() ? Vec3(Read(value, 1.0f)) : Read(value, Vec3(1)));
    } else if (key == "components") {
      if (loader.Expect(value.IsMap(), "a map", value)) CreateComponents(object, value);
    } else {
      loader.Fail("unknown key");
    }
  }

  void CreateComponents(Object& object, const Data& components) {
    for (const auto& [key, fields] : components.Members()) {
      if (fields.IsNull()) continue;
      // Keys in a map are unique, so a suffix tells several components of one type apart: "Text"
      // and "Text#2" both make a `Text`. Without a "#", `find` gives `npos` and the whole key is
      // the type.
      const ComponentType* type = FindComponentType(std::string_view(key).substr(0, key.find('#')));
      if (Component* component = type ? World::Current().NewComponent(object, *type) : nullptr) {
        // The address of the data is the key, so `LoadTree` must walk this same tree and not a
        // copy of it.
        made_[&fields] = component;
      } else {
        loader.Fail(fmt::format("unknown component \"{}\"", key));
      }
    }
  }

  void LoadTree(Object& object, const Data& node) {
    // Relative paths start at this object. Its components are loaded before the recursion moves
    // the loader on to the children, so it needn't be moved back.
    loader.MoveTo(&object);
    for (const auto& [key, data] : node["components"].Members()) {
      const auto made = made_.find(&data);
      // Entries with null data or an unknown type made no component in the first pass.
      if (made == made_.end()) continue;
      const Loader::Step step(loader, key);
      bool enabled = true;
      Fields fields;
      made->second->Describe(fields);
      // "enabled" isn't among the fields a component describes, so it is read into a local next to
      // them and applied once the rest is loaded.
      fields.Add("enabled", enabled);
      fields.Load(data, loader);
      if (!enabled) made->second->SetEnabled(false);
    }
    const std::vector<Data>& children = node["children"].Items();
    for (size_t index = 0; index < children.size(); ++index) {
      const Loader::Step step(loader, children[index]["name"].AsText());
      LoadTree(*object.Children()[index], children[index]);
    }
  }

  template <class T>
  T Read(const Data& data, T value) {
    LoadField(value, data, loader);
    return value;
  }

  std::unordered_map<const Data*, Component*> made_;
};

Object* Activate(Object* root, const Template& source) {
  root->SetActive(source.Root()["active"].AsBool(true));
  return root;
}

/// Copies the objects and makes their components, whose fields wait until every clone exists.
Object* CloneTree(const Object& source, Object* parent, bool activeSelf, CloneMap& clones) {
  const std::vector<Object*> children = source.Children();
  Object* clone = World::Current().NewObject(source.Name(), parent, activeSelf);
  clone->SetTag(source.Tag());
  clone->SetLayer(source.Layer());
  clone->SetLocalPosition(source.LocalPosition());
  clone->SetLocalRotation(source.LocalRotation());
  clone->SetLocalScale(source.LocalScale());
  // Objects and components alike are entered under their originals, so that `Clone` can look up
  // the counterpart of either.
  clones[&source] = clone;
  for (const auto& component : source.Components()) {
    clones[component.get()] = World::Current().NewComponent(*clone, component->Type());
  }
  for (const Object* child : children) CloneTree(*child, clone, child->IsActiveSelf(), clones);
  return clone;
}

}  // namespace

// Builds the template for real, as a root in the current world, and destroys it again. It is never
// activated, but `OnLoaded` does run.
std::vector<std::string> Template::Validate() const {
  const Builder builder(*this, nullptr);
  DestroyNow(builder.root);
  return builder.loader.Faults();
}

Object* InstantiateInactive(const Template& source, Object* parent) {
  const Builder builder(source, parent);
  // Faults don't stop the build: the caller gets the object with whatever could be read.
  builder.loader.LogFaults();
  return builder.root;
}

Object* Instantiate(const Template& source, Object* parent) {
  return Activate(InstantiateInactive(source, parent), source);
}

Object* Instantiate(const Template& source, Vec3 position, Quat rotation, Object* parent) {
  Object* root = InstantiateInactive(source, parent);
  // The pose is set before activation, so `OnCreate` and `OnEnable` already see it.
  root->SetPose(position, rotation);
  return Activate(root, source);
}

Object* Instantiate(const Asset<Template>& source, Object* parent) {
  return source ? Instantiate(*source, parent) : nullptr;
}

Object* Instantiate(std::string_view resource, Object* parent) {
  return Instantiate(Resources::Load<Template>(resource), parent);
}

Object* Clone(const Object* source, Object* parent) {
  if (!source) return nullptr;
  // Gathered before anything is copied, and the copy has no parent until its fields are filled. So
  // an object can be cloned into its own subtree without the copy being copied too.
  const std::vector<Component*> originals = source->GetAllInChildren<Component>(Search::All);
  CloneMap clones;
  Object* root = CloneTree(*source, nullptr, false, clones);
  for (Component* original : originals) {
    auto* clone = static_cast<Component*>(clones.at(original));
    Fields fields;
    Fields originalFields;
    clone->Describe(fields);
    original->Describe(originalFields);
    // The map leads from originals to copies, so references within the source can be turned to
    // their counterparts in the clone.
    fields.CopyFrom(originalFields, clones);
    clone->SetEnabled(original->IsEnabled());
  }
  // The local pose is kept, so under a new parent the clone takes the same place relative to it as
  // the source has relative to its own. Activation comes last, when all fields are set.
  root->SetParent(parent, false);
  root->SetActive(source->IsActiveSelf());
  return root;
}

}  // namespace kv
