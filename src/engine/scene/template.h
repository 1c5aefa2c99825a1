#pragma once

#include "engine/assets/asset_store.h"
#include "engine/scene/object.h"

namespace kv {

/// A tree of objects as data, ready to be instantiated any number of times. See docs/content.md.
class Template {
 public:
  /// Its assets come from `store`, which may be null, or else from the packaged resources.
  explicit Template(Data root, std::string file = "inline", std::shared_ptr<AssetStore> store = nullptr)
      : root_(std::move(root)), file_(std::move(file)), store_(std::move(store)) {}

  const Data& Root() const { return root_; }
  const std::string& Name() const { return root_["name"].AsText(); }
  /// The fields of one of the root's components as written, to be read without instantiating anything.
  const Data& FieldsOf(std::string_view component) const { return root_["components"][component]; }
  const std::string& File() const { return file_; }
  AssetStore* Store() const { return store_.get(); }

  /// Builds the objects without activating them, and returns the faults that instantiating would log.
  std::vector<std::string> Validate() const;

 private:
  Data root_;
  std::string file_;
  std::shared_ptr<AssetStore> store_;
};

/// Builds the objects, sets every field, and then runs `OnCreate` and `OnEnable` down the tree. Faults in the data
/// are logged as errors and the rest is built. The root keeps its local pose.
Object* Instantiate(const Template& source, Object* parent = nullptr);
/// With the root at this pose in the scene before any callback runs.
Object* Instantiate(const Template& source, Vec3 position, Quat rotation, Object* parent = nullptr);
/// Null for an empty asset.
Object* Instantiate(const Asset<Template>& source, Object* parent = nullptr);
/// From the packaged resource of this name; null when there is none.
Object* Instantiate(std::string_view resource, Object* parent = nullptr);
/// With the root switched off, so that code can set fields before `SetActive(true)` runs the callbacks.
Object* InstantiateInactive(const Template& source, Object* parent = nullptr);

/// A copy of a live object and all below it, with the present values of the listed fields. References into the copied
/// tree point into the copy.
Object* Clone(const Object* source, Object* parent = nullptr);

}  // namespace kv
