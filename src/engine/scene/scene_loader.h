#pragma once

#include "engine/assets/asset_store.h"
#include "engine/scene/object.h"

namespace kv {

/// Reads the fields of components, finding objects by the paths of docs/content.md.
class SceneLoader : public AssetLoader {
 public:
  /// Paths start at `object` and stay within `top`; without a `top` they reach the whole scene.
  SceneLoader(std::string_view file, AssetStore* store, Object* top, Object* object)
      : AssetLoader(file, store), top_(top), object_(object) {}

  void MoveTo(Object* object) { object_ = object; }
  Object* CurrentObject() const override { return object_; }
  void LoadReference(RefBase& reference, std::string_view type, const Data& data) override;

 private:
  Object* FindObject(std::string_view path);
  Object* FindNearest(std::string_view name);
  Object* ParentOf(const Object* object) const { return object == top_ ? nullptr : object->Parent(); }
  Component* FindComponent(const Object& object, std::string_view type, std::string_view selector);

  Object* top_;
  Object* object_;
};

}  // namespace kv
